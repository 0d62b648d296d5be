// What the rest of the system does with sort dates: orders them, shows them in report or
// GEDCOM words, finds the earliest and latest day they can mean, takes differences between
// them and words those differences as ages or times before and after life events.
// Day numbers and differences are year * 10000 + month * 100 + day.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlet {

struct CustomTexts;
struct TIndi;

// Held where a day number, bound or difference is not known.
inline constexpr std::int32_t kUnknownDay = 2147483647;

// Earliest and latest day that a date can mean.
struct DateBoundsResult {
    std::int32_t earliest = kUnknownDay;
    std::int32_t latest = kUnknownDay;
};

// A difference of two dates as a range: years * 10000 + months * 100 + days, signed.
struct DateDifference {
    std::int32_t minimum = kUnknownDay;
    std::int32_t maximum = kUnknownDay;
};

// What the reference date of a difference is: 'B' birth (an age), 'D' and 'E' death,
// 'L' and 'R' marriage, 'V' divorce, 'W' widowhood.
using DifferenceKind = char;

enum class DateTextMode { Report = 1, Gedcom = 2 };

// a sorts before b: comparison by UTF-16 code unit, a proper prefix first.
bool DateBefore(std::string_view a, std::string_view b);

// Whether a year of the Gregorian calendar is a leap year: 2000 and 2024 are, 1900 is not.
inline bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}
// Days in the month of a day number (Gregorian leap years); 0 for a month outside 1 to 12.
int DaysInMonth(std::int32_t dayNumber);
// 15 MAR 1901 gives the day number 19010315.
inline std::int32_t DayNumber(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

// Both unknown unless the value is a Gregorian A.D. real date.
DateBoundsResult DateBounds(std::string_view sortDate);

// later minus earlier, normalised to read as years, months and days.
DateDifference DateDiff(std::string_view later, std::string_view earlier);

// "age 34", "age 34 to 35", "2y before birth", "1 to 3y after death", "married 5y"...
// Empty when both bounds are unknown.
std::string DifferenceText(std::int32_t minimum, std::int32_t maximum, DifferenceKind kind,
                           const CustomTexts& texts);

// The report's words ("about Fri 5 Jan 1900") or GEDCOM words ("ABT 5 JAN 1900").
std::string DateText(std::string_view sortDate, DateTextMode mode, const CustomTexts& texts);

// The problem list kept in an unreadable value ("Month invalid"); empty for any other form.
std::string_view DateProblemList(std::string_view sortDate);

// "1900", "044BC", "1750/51"; empty unless a Gregorian real date.
std::string ShortYear(std::string_view sortDate, const CustomTexts& texts);

// "1850-1921", "1850-??", "??-1921", "1850"; empty when nothing is known.
std::string LifeYears(const TIndi& person, const CustomTexts& texts);

} // namespace kinlet
