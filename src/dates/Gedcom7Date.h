// Dates as the GEDCOM 7.0 standard writes them: its date grammar (calendars GREGORIAN, JULIAN,
// FRENCH_R and HEBREW or an extension calendar, months of the calendar, BCE, the words FROM TO
// BET AND BEF AFT ABT CAL EST in capitals, single spaces) read into the sort dates every other
// date is kept as, and the phrase of a date (its PHRASE line) joined to its sort date.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct CustomTexts;

enum class Gedcom7DateKind {
    Value,  // any date, a range, an approximation, a period, or nothing
    Period, // "FROM x", "TO x", "FROM x TO y", or nothing
    Exact,  // day, month, year in the Gregorian calendar: "5 JAN 2001"
};

// What reading a value found.
struct Gedcom7DateReading {
    // Empty for a date of the kind; else the custom-text code of what is wrong ("~PDINV",
    // "~PMONTH", "~PDAYM", ...).
    std::string_view problem;
    // A date of the GEDCOM 7.0 standard, but not of the kind asked for ("BEF 1900" as a period).
    bool otherKind = false;
};

// Reads value as a date of the kind into sortDate (a buffer whose capacity is reused): for a
// date, the sort date ParseDate would make ("FROM 1 JAN 1900 TO 1910" gives two points); for an
// empty value, empty; for a date in an extension calendar, which Kinlet cannot order, or with a
// year above 9999, the value in parentheses as a date phrase; for a value that is no date, the
// value with its problem as ParseDate keeps what it cannot read (an exact date: as written).
Gedcom7DateReading ReadGedcom7Date(std::string_view value, Gedcom7DateKind kind,
                                   const CustomTexts& texts, std::string& sortDate);

// The sort date of a date with its phrase ("(phrase)" after the point or points; "(phrase)"
// alone for an empty date), as the report shows "8 Jan 1699 (8 JAN 1701/99)". False, leaving
// sortDate as it is, when it holds no date the phrase can follow (a value that is no date).
bool AddDatePhrase(std::string& sortDate, std::string_view phrase);

} // namespace kinlet
