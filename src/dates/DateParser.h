// Reads GEDCOM date values into sort dates: fixed-width texts of 12-character date points
// (calendar, era, year, month, day, prefix, double year) that order by plain comparison.
// Common deviations are corrected with a plain message; unreadable values are kept as text
// with their problem list. The codes of months and prefixes live here too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kinlet {

struct CustomTexts;

// The point every parse starts from: Gregorian, A.D., no year, month, day or double year.
inline constexpr std::string_view kEmptyDatePoint = "/2///////3//";
inline constexpr std::size_t kDatePointLength = 12;

// What ParseDate gives back. Keep one per reader and pass it again: the strings keep their
// buffers, so reading a date allocates nothing once they have grown.
struct ParsedDate {
    std::string sortDate; // one of the five forms
    std::string messages; // the corrections, joined with ". "; empty when none
    std::string problems; // why the value could not be read, joined with ", "; else empty
};

// Reads one date value. Never fails: every value yields a sort date.
void ParseDate(std::string_view value, const CustomTexts& texts, ParsedDate& out);
// In place, as the value checks use it: value becomes its sort date.
void ParseDate(std::string& value, std::string& messages, const CustomTexts& texts);
// The sort date alone, for dates the program builds itself.
std::string SortDateOf(std::string_view value, const CustomTexts& texts);

// A real date (one or two points, or an interpreted date) rather than a phrase or an
// unreadable value.
inline bool IsRealDate(std::string_view sortDate) {
    return !sortDate.empty() && sortDate.front() != '(';
}

// Compares the text at cursor, upper-cased, with keyword (upper case). On a full match not
// followed by a letter or digit, moves cursor past it and answers true.
bool MatchKeyword(std::string_view text, std::size_t& cursor, std::string_view keyword);

// "BEF", "TO", "ABT", "CAL", "EST", "INT", "AND", "FROM", "BET", "AFT"; empty for "3"
// (no prefix) and any other code.
std::string_view PrefixWord(char code);
// The GEDCOM abbreviation of a month code ("JAN", "VEND", "TSH"...); empty when unknown.
std::string_view MonthWord(char code);

// ---- Sort dates of date points that another date grammar has read ----
// (The GEDCOM 7.0 standard's: its years may have fewer digits, its B.C. dates may have months.)

// Calendar codes of a date point.
inline constexpr char kGregorianCalendar = '/';
inline constexpr char kJulianCalendar = 'A';
inline constexpr char kFrenchCalendar = 'F';
inline constexpr char kHebrewCalendar = 'H';
inline constexpr char kNoDatePrefix = '3';

struct DatePointFields {
    char calendar = kGregorianCalendar;
    bool bc = false;
    int year = 0;                // 0 to 9999
    char month = 0;              // a month code (MonthCode); 0 for none
    int day = 0;                 // 0 for none
    char prefix = kNoDatePrefix; // a prefix code (PrefixCode)
};

// The code of the calendar's month written as word ("JAN" in the Gregorian and the Julian
// calendar, "VEND" in the French, "TSH" in the Hebrew); 0 when the calendar has no such month.
char MonthCode(std::string_view word, char calendar);
// The code of a date prefix ("BEF", "FROM", "AND", ...); 0 when there is none.
char PrefixCode(std::string_view word);
// The sort date of one point, or of two when second is not null, as ParseDate makes it. False,
// with problem "~PDAYM", when a day is not in its month. Hebrew months are those of the GEDCOM
// 7.0 standard: ADR is the first Adar of a leap year (30 days), ADS the Adar of every year.
bool SortDateOfPoints(const DatePointFields& first, const DatePointFields* second,
                      std::string& sortDate, std::string_view& problem);

} // namespace kinlet
