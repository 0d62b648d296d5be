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

} // namespace kinlet
