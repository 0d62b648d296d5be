// Reading of GEDCOM date values into sort dates. One pass over the value with a bounded
// cursor: prefix, then each date point field by field into a fixed 12-character buffer, then
// the second part of a range, period or interpreted date. Corrections are collected as plain
// messages; the first problem ends the reading and the value is kept as written.
#include "dates/DateParser.h"

#include <algorithm>
#include <array>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "core/CustomTexts.h"
#include "core/Utils.h"
#include "dates/DateValues.h"

namespace kinlet {
namespace {

using Point = std::array<char, kDatePointLength>;

// Field positions inside a date point (0-based).
constexpr std::size_t kCalendarPos = 0;
constexpr std::size_t kEraPos = 1;
// Years take four characters (2 to 5), days two (7 and 8) and double years two (10 and 11).
// Calendar, era, month and prefix take one character each, so every month and prefix code is a
// single character.
constexpr std::size_t kYearPos = 2;
constexpr std::size_t kMonthPos = 6;
constexpr std::size_t kDayPos = 7;
constexpr std::size_t kPrefixPos = 9;
constexpr std::size_t kDoubleYearPos = 10;

// Short local names for the shared calendar codes, compared against point[kCalendarPos] throughout
// the reader.
constexpr char kGregorian = kGregorianCalendar;
constexpr char kJulian = kJulianCalendar;
constexpr char kFrench = kFrenchCalendar;
constexpr char kHebrew = kHebrewCalendar;

constexpr char kNoPrefix = kNoDatePrefix;
// These codes must agree with kPrefixes. ReadDate, Finish and Below test them directly, and since
// points are compared byte by byte, '1' to '9' and then 'A', 'B' keep the table's sorting order.
constexpr char kPrefixTO = '2';
constexpr char kPrefixINT = '7';
constexpr char kPrefixAND = '8';
constexpr char kPrefixFROM = '9';
constexpr char kPrefixBET = 'A';
constexpr char kPrefixAFT = 'B';

// The UTF-8 bytes of the en dash, accepted wherever a '-' is accepted: as a leading range marker
// and between two points.
constexpr std::string_view kEnDash = "\xE2\x80\x93";

// One standard prefix. Its code is stored at kPrefixPos, and its word is matched
// case-insensitively and must end at a word boundary.
struct PrefixRow {
    char code;
    std::string_view word;
    bool leads; // may begin a value (AND only follows BET)
};
// In code order, which is also the order in which points of one day sort.
constexpr PrefixRow kPrefixes[] = {
    {'1', "BEF", true}, {'2', "TO", true},  {'4', "ABT", true},  {'5', "CAL", true},
    {'6', "EST", true}, {'7', "INT", true}, {'8', "AND", false}, {'9', "FROM", true},
    {'A', "BET", true}, {'B', "AFT", true},
};

// A long or foreign prefix spelling. It is tried only when no standard prefix matched, and each
// match adds its message to the output.
struct PrefixCorrectionRow {
    std::string_view written;
    char code;
    std::string_view message;
};
// A row whose code is kNoPrefix, such as "UM", consumes the word and leaves the point without a
// prefix.
constexpr PrefixCorrectionRow kPrefixCorrections[] = {
    {"ABOUT", '4', "The date prefix is invalid. Kinlet will use \"ABT\""},
    {"AFTER", 'B', "The date prefix is invalid. Kinlet will use \"AFT\""},
    {"BEFORE", '1', "The date prefix is invalid. Kinlet will use \"BEF\""},
    {"BETWEEN", 'A', "The date prefix is invalid. Kinlet will use \"BET\""},
    {"CALC", '5', "The date prefix is invalid. Kinlet will use \"CAL\""},
    {"CA", '4', "The date prefix is invalid. Kinlet will use \"ABT\""},
    {"UM", kNoPrefix,
     "The German word \"UM\" meaning \"at\" is not allowed or needed. Kinlet will remove it"},
    {"VOR", '1', "The German word \"VOR\" is not allowed. Kinlet will replaced it with \"BEF\""},
};

// Used both when a dash begins the value (it becomes TO) and when a dash joins two points (the
// first becomes FROM).
constexpr std::string_view kHyphenMessage = "Date range with hyphen should be FROM .. TO";

// Codes run '1' to 'C' for the Gregorian months, 'D' to 'P' for the French ones, and 'Q' to 'c'
// for the Hebrew ones. Because lower-case letters come after 'Z' in byte order, months of one
// calendar sort in table order.
struct MonthRow {
    char code;
    std::string_view word;
    char calendar; // '/' for the Gregorian and Julian months
};
// The calendar column decides which rows ReadMonth tries in each pass: '/' rows first, then 'H',
// then 'F'.
constexpr MonthRow kMonths[] = {
    {'1', "JAN", '/'},  {'2', "FEB", '/'},  {'3', "MAR", '/'},  {'4', "APR", '/'},
    {'5', "MAY", '/'},  {'6', "JUN", '/'},  {'7', "JUL", '/'},  {'8', "AUG", '/'},
    {'9', "SEP", '/'},  {'A', "OCT", '/'},  {'B', "NOV", '/'},  {'C', "DEC", '/'},
    {'D', "VEND", 'F'}, {'E', "BRUM", 'F'}, {'F', "FRIM", 'F'}, {'G', "NIVO", 'F'},
    {'H', "PLUV", 'F'}, {'I', "VENT", 'F'}, {'J', "GERM", 'F'}, {'K', "FLOR", 'F'},
    {'L', "PRAI", 'F'}, {'M', "MESS", 'F'}, {'N', "THER", 'F'}, {'O', "FRUC", 'F'},
    {'P', "COMP", 'F'}, {'Q', "TSH", 'H'},  {'R', "CSH", 'H'},  {'S', "KSL", 'H'},
    {'T', "TVT", 'H'},  {'U', "SHV", 'H'},  {'V', "ADR", 'H'},  {'W', "ADS", 'H'},
    {'X', "NSN", 'H'},  {'Y', "IYR", 'H'},  {'Z', "SVN", 'H'},  {'a', "TMZ", 'H'},
    {'b', "AAV", 'H'},  {'c', "ELL", 'H'},
};

// Every row maps to a Gregorian month code, so ReadMonth rejects these spellings in Hebrew and
// French dates, just as it rejects the standard Gregorian words there.
struct MonthSpellingRow {
    std::string_view written;
    char code;
};
// Each corrected with "Month should be" and the abbreviation.
constexpr MonthSpellingRow kMonthSpellings[] = {
    {"APRIL", '4'},       {"APRL", '4'},    {"AUGUST", '8'},   {"DECEMBER", 'C'}, {"DEZ", 'C'},
    {"FEBRUARY", '2'},    {"JANUARY", '1'}, {"JUNE", '6'},     {"JULY", '7'},     {"MARCH", '3'},
    {"M\xC3\x84RZ", '3'}, {"MARZ", '3'},    {"NOVEMBER", 'B'}, {"OCTOBER", 'A'},  {"OKT", 'A'},
    {"SEPTEMBER", '9'},   {"SEPT", '9'},
};

// One calendar escape. An escape not listed here gives ~PDCALU.
struct CalendarRow {
    std::string_view escape;
    char calendar;            // 0: not accepted
    std::string_view message; // correction, or empty
};
// Match requires the exact characters up to the closing '@'. "@#DFRENCHR@" therefore never matches
// the "@#DFRENCH R@" row, and it reaches its own correction row.
constexpr CalendarRow kCalendars[] = {
    {"@#DJULIAN@", kJulian, ""},
    {"@#DHEBREW@", kHebrew, ""},
    {"@#DFRENCH R@", kFrench, ""},
    {"@#DGREGORIAN@", kGregorian, ""},
    {"@#DROMAN@", 0, ""},
    {"@#DUNKNOWN@", kGregorian,
     "\"@#DUNKNOWN@\" indicates the calendar is not known. Kinlet assumes Gregorian."},
    {"@#DFRENCHR@", kFrench, "\"@#DFRENCHR@\" should be \"@#DFRENCH R@\""},
    {"@#DFRENCH@", kFrench, "\"@#DFRENCH@\" should be \"@#DFRENCH R@\""},
};

struct EraRow {
    std::string_view written;
    std::string_view message;
};
// The rows that begin with a space let ReadPoint accept an era written after a blank. If nothing
// matches, the space stays for the caller to handle.
constexpr EraRow kEras[] = {
    {"B.C.", ""},
    {"BC", "\"BC\" should be \"B.C.\""},
    {" B.C.", "There should not be a space between the year and \"B.C.\""},
    {" BC", "\" BC\" should be \"B.C\" with no space before it"},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
int DigitValue(char c) {
    return c - '0';
}
// Expects d in 0..9, and the callers only pass single digits.
char DigitChar(int d) {
    return static_cast<char>('0' + d);
}

// Upper case of the byte at i, with the second byte of a Latin-1 letter ("ä" -> "Ä").
unsigned char UpperAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    // After the lead byte 0xC3, the second byte covers U+00C0 to U+00FF. From 0xA0, each
    // lower-case letter is 0x20 above its capital, and 0xB7, the division sign, has no capital.
    // Only this byte changes, so the result matches the upper-case bytes in the tables.
    if (i > 0 && static_cast<unsigned char>(text[i - 1]) == 0xC3 && c >= 0xA0 && c <= 0xBE &&
        c != 0xB7)
        return static_cast<unsigned char>(c - 0x20);
    return c;
}

// MatchKeyword uses this to refuse a keyword that runs on into more letters or digits, so
// "JANUARY" is not taken as "JAN" followed by text.
bool IsLetterOrDigitAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // ASCII fast path. OR-ing with 0x20 folds capitals onto lower case for one range test.
    if (c < 0x80) return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    // A character is at most 4 bytes: decode from a window so that any length is safe.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + i);
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(4, text.size() - i));
    std::int32_t at = 0;
    UChar32 cp = 0;
    U8_NEXT(bytes, at, length, cp);
    // U8_NEXT gives a negative code point for a malformed sequence. Such a byte counts as a
    // boundary, so the keyword before it still matches.
    return cp >= 0 && u_isalnum(cp);
}

// Reads one value. The state is the cursor over the value and the two output lists.
class DateReader {
public:
    // Only references are kept, so texts and out must outlive the reader.
    DateReader(std::string_view value, const CustomTexts& texts, ParsedDate& out)
        : v_(value), texts_(texts), out_(out) {}

    void Read(int depth);

private:
    // Read may narrow this view past leading spaces and reset pos_ to 0.
    std::string_view v_;
    // Byte offset into v_. It only moves forward, except where ReadPoint rewinds over digits it
    // has looked at.
    std::size_t pos_ = 0;
    const CustomTexts& texts_;
    // Receives the sort date, the joined correction messages and the joined problem texts.
    ParsedDate& out_;

    bool AtEnd() const { return pos_ >= v_.size(); }
    bool At(char c) const { return pos_ < v_.size() && v_[pos_] == c; }
    bool AtDigit() const { return pos_ < v_.size() && IsDigit(v_[pos_]); }
    // A character of code value above c (non-ASCII bytes count as above every ASCII one).
    bool AtAbove(char c) const {
        return pos_ < v_.size() &&
               static_cast<unsigned char>(v_[pos_]) > static_cast<unsigned char>(c);
    }
    bool AtDash() const { return At('-') || v_.substr(pos_).starts_with(kEnDash); }
    // Call only after AtDash answered true; otherwise the cursor would jump by the en dash's
    // length.
    void SkipDash() { pos_ += At('-') ? 1 : kEnDash.size(); }
    // On success, pos_ moves past the keyword. Keywords must be upper case, because only the text
    // side is upper-cased.
    bool Match(std::string_view keyword) {
        // The tables are tried keyword by keyword, and most differ at their first letter.
        if (pos_ < v_.size() && !keyword.empty() &&
            UpperAt(v_, pos_) != static_cast<unsigned char>(keyword.front()))
            return false;
        return MatchKeyword(v_, pos_, keyword);
    }
    void SkipSpaces() {
        while (At(' '))
            ++pos_;
    }
    // One space is expected; more are corrected with "Extra space(s) after the " + what.
    void SkipOneSpace(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        if (!At(' ')) return;
        ++pos_;
        // A single space is taken silently. Only a second one adds a message: "JAN  1900" gives
        // "Extra space(s) after the month".
        if (!At(' ')) return;
        Message("Extra space(s) after the ", a, b, c);
        SkipSpaces();
    }
    // Looks ahead without moving the cursor, so callers can choose between day and year before
    // consuming anything.
    int CountDigits() const {
        std::size_t end = pos_;
        while (end < v_.size() && IsDigit(v_[end]))
            ++end;
        return static_cast<int>(end - pos_);
    }

    void Message(std::string_view a, std::string_view b = {}, std::string_view c = {},
                 std::string_view d = {}) {
        std::string& m = out_.messages;
        // Messages are joined into one sentence list, for example "Period after the month. Day
        // follows month".
        if (!m.empty()) m += ". ";
        m += a;
        m += b;
        m += c;
        m += d;
    }
    // Records a problem; reading ends with it, so callers answer false.
    bool Problem(std::string_view code) {
        std::string& p = out_.problems;
        if (!p.empty()) p += ", ";
        // A custom text defined for the code replaces it; otherwise the code itself is stored.
        // Problems are joined with ", ".
        const TCustomTextInfo* entry = FindCustomText(texts_, code);
        p += entry ? std::string_view(entry->CustomText) : code;
        return false;
    }

    char ReadPrefix();
    bool ReadPoint(Point& point, const char* firstYear);
    bool ReadMonth(Point& point);
    bool CheckDay(const Point& point);
    bool CheckDoubleYear(const Point& point);
    bool ReadDate();
    bool ReadPeriodEnd(Point& first, Point& second);
    void MakeForm5(std::string_view value);
};

// Free helpers defined below, used by ReadDate for the order check and the final encoding.
bool Below(const Point& a, const Point& b);
void Finish(Point& point, bool first);

char DateReader::ReadPrefix() {
    char code = kNoPrefix;
    bool found = false;
    // Only prefixes that may begin a value are tried, and the first match wins. AND is left to
    // ReadDate after BET.
    for (const PrefixRow& row : kPrefixes) {
        if (row.leads && Match(row.word)) {
            code = row.code;
            found = true;
            break;
        }
    }
    if (!found) {
        for (const PrefixCorrectionRow& row : kPrefixCorrections) {
            if (Match(row.written)) {
                code = row.code;
                found = true;
                Message(row.message);
                break;
            }
        }
    }
    // A dash before any point, as in "-1900", is read as "TO 1900" with the hyphen message.
    if (!found && AtDash()) {
        SkipDash();
        code = kPrefixTO;
        found = true;
        Message(kHyphenMessage);
    }
    // For example, "ABT. 1900" loses its period with a message.
    if (found && At('.')) {
        Message("The date keyword should not be followed by a period");
        ++pos_;
    }
    SkipOneSpace("\"", PrefixWord(code), "\"");
    // kNoPrefix with the cursor unmoved when nothing matched.
    return code;
}

// firstYear is given only for the point after AND. It points at the first point's year digits,
// whose first two give a two-digit final year its century.
bool DateReader::ReadPoint(Point& point, const char* firstYear) {
    // 1. Calendar escape.
    if (At('@')) {
        const CalendarRow* calendar = nullptr;
        for (const CalendarRow& row : kCalendars) {
            if (Match(row.escape)) {
                calendar = &row;
                break;
            }
        }
        // Every problem return ends the whole reading, and the value is then kept as written.
        if (!calendar) return Problem("~PDCALU");
        if (calendar->calendar == 0) return Problem("~PDROMAN");
        point[kCalendarPos] = calendar->calendar;
        if (!calendar->message.empty()) Message(calendar->message);
        SkipOneSpace("calendar");
    }
    // Without an escape, the calendar is the one already in the point, as copied from
    // kEmptyDatePoint.
    const char calendar = point[kCalendarPos];

    // 2. Day before the month.
    bool hasDay = false;
    // One or two leading digits may be a day. The next character decides.
    if (AtDigit()) {
        const std::size_t start = pos_;
        char d1 = '0';
        char d2 = v_[pos_++];
        if (AtDigit()) {
            d1 = d2;
            d2 = v_[pos_++];
        }
        if (At(' ')) {
            hasDay = true;
            SkipOneSpace("day");
        } else if (AtEnd() || !AtAbove('@')) {
            pos_ = start; // the digits begin the year
        } else {
            hasDay = true;
            // For example, "5JAN 1900" is still read as day 5 of January.
            Message("A space is missing after the day");
        }
        // A one-digit day is padded: "5 JAN" is stored as "05".
        if (hasDay) {
            point[kDayPos] = d1;
            point[kDayPos + 1] = d2;
        }
    }

    // 3. Month.
    if (AtAbove('@')) {
        if (!ReadMonth(point)) return false;
        if (At('.')) {
            Message("Period after the month");
            ++pos_;
        }
        SkipOneSpace("month");
    } else if (hasDay) {
        // A day with no month ("31 484") names no day that can be ordered or counted.
        return Problem(calendar == kHebrew   ? "~PMONHE"
                       : calendar == kFrench ? "~PMONFR"
                                             : "~PMONTH");
    }
    // '/' marks an unset field, as kEmptyDatePoint leaves it. Finish and CheckDoubleYear rely on
    // the same marker.
    const bool hasMonth = point[kMonthPos] != '/';

    // 4. Day after the month.
    if (hasMonth && !hasDay && AtDigit()) {
        const std::size_t start = pos_;
        const int digits = CountDigits();
        if (digits <= 2) {
            hasDay = true;
            point[kDayPos] = digits == 2 ? v_[pos_] : '0';
            point[kDayPos + 1] = v_[pos_ + digits - 1];
            pos_ += digits;
            // The "Day follows month" message and the comma handling apply only outside the point
            // after AND.
            if (!firstYear) {
                Message("Day follows month");
                if (At(',')) {
                    ++pos_;
                    Message("Comma in date");
                    SkipSpaces();
                }
            }
        } else {
            pos_ = start;
        }
    }

    // 5. Year.
    SkipSpaces();
    const int digits = CountDigits();
    // "BET 1960 AND 69": the final year takes "19" from the first point and becomes 1969.
    if (digits == 2 && firstYear) {
        point[kYearPos] = firstYear[0];
        point[kYearPos + 1] = firstYear[1];
        point[kYearPos + 2] = v_[pos_];
        point[kYearPos + 3] = v_[pos_ + 1];
        pos_ += 2;
        Message("Two digit final year converted to 4 digits");
        // The point is complete, but its day must still exist ("AND JAN 60 69").
        return CheckDay(point);
    }
    // A missing year, or one of 1, 2 or 5+ digits, is a problem. A three-digit year is padded:
    // "484" is stored as "0484".
    if (digits < 3 || digits > 4) return Problem("~PYMISS");
    if (digits == 3) {
        point[kYearPos] = '0';
        std::memcpy(&point[kYearPos + 1], v_.data() + pos_, 3);
    } else {
        std::memcpy(&point[kYearPos], v_.data() + pos_, 4);
    }
    pos_ += static_cast<std::size_t>(digits);

    // 6. Double year.
    if (At('/')) {
        if (calendar != kGregorian) return Problem("~PYDCAL");
        ++pos_;
        const int doubleDigits = CountDigits();
        if (doubleDigits == 2) {
            point[kDoubleYearPos] = v_[pos_];
            point[kDoubleYearPos + 1] = v_[pos_ + 1];
            pos_ += 2;
        } else if (doubleDigits != 0) {
            pos_ += static_cast<std::size_t>(doubleDigits);
            return Problem("~PYD2");
        }
    }

    // 7. B.C.
    if (At('B') || At(' ')) {
        for (const EraRow& row : kEras) {
            if (Match(row.written)) {
                point[kEraPos] = '1';
                if (!row.message.empty()) Message(row.message);
                break;
            }
        }
        // An era combined with a month, or with a double year, is rejected.
        if (point[kEraPos] == '1') {
            if (hasMonth) return Problem("~PYBCMON");
            if (point[kDoubleYearPos] != '/') return Problem("~PYBCD");
        }
    }

    // 8. Day. 9. Double year.
    if (!CheckDay(point)) return false;
    return CheckDoubleYear(point);
}

// Tries standard Gregorian words, then common misspellings, then Hebrew and then French words.
// Each pass checks that the word suits the point's calendar.
bool DateReader::ReadMonth(Point& point) {
    const char calendar = point[kCalendarPos];
    char code = 0;
    for (const MonthRow& row : kMonths) {
        if (row.calendar == '/' && Match(row.word)) {
            code = row.code;
            break;
        }
    }
    if (!code) {
        for (const MonthSpellingRow& row : kMonthSpellings) {
            if (Match(row.written)) {
                code = row.code;
                Message("Month should be \"", MonthWord(code), "\"");
                break;
            }
        }
    }
    if (code) {
        // A Gregorian word in a Hebrew or French date is rejected even when spelled correctly.
        if (calendar == kHebrew) return Problem("~PMONHE");
        if (calendar == kFrench) return Problem("~PMONFR");
        point[kMonthPos] = code;
        return true;
    }
    // code is still 0 on entry. A pass that finds nothing outside its own calendar falls through
    // to the next one.
    for (const char other : {kHebrew, kFrench}) {
        for (const MonthRow& row : kMonths) {
            if (row.calendar == other && Match(row.word)) {
                code = row.code;
                break;
            }
        }
        const bool inCalendar = calendar == other;
        // A word of the other calendar: "@#DFRENCH R@ TSH 5780" finds TSH in the Hebrew pass and
        // gives ~PMONHE2.
        if (code && !inCalendar) return Problem(other == kHebrew ? "~PMONHE2" : "~PMONFR2");
        if (!code && inCalendar) return Problem(other == kHebrew ? "~PMONHE" : "~PMONFR");
        if (code) {
            point[kMonthPos] = code;
            return true;
        }
    }
    // No table knows the word.
    return Problem("~PMONTH");
}

// The custom-text code of why the point's day or month does not exist; empty when it does.
// adarFirst: the Hebrew ADR is the first Adar of a leap year, 30 days long, as the GEDCOM 7.0
// standard names it, and ADS the Adar every year has; else ADR is Adar and ADS the second Adar,
// which only leap years have.
std::string_view DayProblem(const Point& point, bool adarFirst) {
    const char calendar = point[kCalendarPos];
    const char month = point[kMonthPos];
    // The four year characters as a number; unset digits are never expected here.
    int year = DigitValue(point[kYearPos]) * 1000 + DigitValue(point[kYearPos + 1]) * 100 +
               DigitValue(point[kYearPos + 2]) * 10 + DigitValue(point[kYearPos + 3]);
    // There is no year 0: 1 B.C. is the leap year before 1 A.D.
    if (point[kEraPos] == '1') year -= 1;
    if (point[kDayPos] != '/') {
        const int day = DigitValue(point[kDayPos]) * 10 + DigitValue(point[kDayPos + 1]);
        bool valid = day >= 1; // day 0 names no day
        if (calendar == kGregorian || calendar == kJulian) {
            // Julian years are leap every fourth year; Gregorian years use IsLeapYear. "29 FEB
            // 1900" is valid in the Julian calendar only.
            const bool leap = calendar == kJulian ? year % 4 == 0 : IsLeapYear(year);
            // APR, JUN, SEP and NOV.
            const bool shortMonth = month == '4' || month == '6' || month == '9' || month == 'B';
            if (day > 31 || (day == 31 && (month == '2' || shortMonth)) ||
                (day == 30 && month == '2') || (day == 29 && month == '2' && !leap))
                valid = false;
        } else if (calendar == kHebrew) {
            // The plain Adar is the 29-day month: ADS when adarFirst is set, ADR otherwise.
            const char adar = adarFirst ? 'W' : 'V';
            // Together with the plain Adar, these months have at most 29 days; the other Hebrew
            // months have 30.
            const bool shortMonth =
                month == 'Y' || month == 'a' || month == 'c' || month == 'T' || month == adar;
            if (day > 30 || (day == 30 && shortMonth)) valid = false;
        } else if (calendar == kFrench) {
            // French months, including COMP, allow up to 30 days here.
            if (day >= 31) valid = false;
        }
        if (!valid) return "~PDAYM";
    }
    // The second Adar exists only in Hebrew leap years, whether or not a day is given.
    if (!adarFirst && calendar == kHebrew && month == 'W' && (7 * year + 1) % 19 >= 7)
        return "~PLEAP";
    return {};
}

bool DateReader::CheckDay(const Point& point) {
    // The reader uses the older Adar naming; SortDateOfPoints uses the GEDCOM 7.0 naming.
    const std::string_view problem = DayProblem(point, false);
    return problem.empty() || Problem(problem);
}

bool DateReader::CheckDoubleYear(const Point& point) {
    if (point[kDoubleYearPos] == '/') return true;
    const char y3 = point[kYearPos + 2];
    const char y4 = point[kYearPos + 3];
    const char d1 = point[kDoubleYearPos];
    const char d2 = point[kDoubleYearPos + 1];
    bool consecutive = false;
    // The double year must be the next year's last two digits: "1720/21", "1729/30" and "1799/00"
    // all pass, while "1720/22" does not.
    if (y4 != '9')
        consecutive = d1 == y3 && d2 == y4 + 1;
    else if (y3 != '9')
        consecutive = d1 == y3 + 1 && d2 == '0';
    else
        consecutive = d1 == '0' && d2 == '0';
    if (!consecutive) return Problem("~PDNOTC");
    const std::string_view year(&point[kYearPos], 4);
    // A plain text comparison works because both sides are four digits. The year must lie between
    // 1582 and 1918.
    if (year < "1582" || year > "1918") return Problem("~PDYEAR");
    return true;
}

// Each digit d becomes 9-d, so "0044" becomes "9955" and a larger B.C. year sorts before a smaller
// one.
void ComplementYear(Point& point) {
    for (std::size_t i = kYearPos; i < kYearPos + 4; ++i)
        if (IsDigit(point[i])) point[i] = DigitChar(9 - DigitValue(point[i]));
}

// The points as they will be stored with respect to B.C., before the "z" fill.
bool Below(const Point& a, const Point& b) {
    // Works on copies, so the points keep their plain years until Finish.
    Point x = a;
    Point y = b;
    if (x[kEraPos] == '1') ComplementYear(x);
    if (y[kEraPos] == '1') ComplementYear(y);
    // The prefix character takes part in the comparison: in "FROM 1900 TO 1900", '9' is not below
    // '2', so ReadDate reports ~PDORDER.
    return std::memcmp(x.data(), y.data(), kDatePointLength) < 0;
}

// B.C. years are stored complemented so that they run in time order; an open-ended first
// point ("FROM 1900", "AFT JAN 1900") sorts after every point of its year or month.
void Finish(Point& point, bool first) {
    if (point[kEraPos] == '1') ComplementYear(point);
    if (!first) return;
    const char prefix = point[kPrefixPos];
    if (prefix != kPrefixFROM && prefix != kPrefixBET && prefix != kPrefixAFT) return;
    // 'z' sorts after every digit and month code, so "AFT 1900" comes after "DEC 1900" and after
    // any day of it.
    if (point[kDayPos] == '/') point[kDayPos] = point[kDayPos + 1] = 'z';
    if (point[kMonthPos] == '/') point[kMonthPos] = 'z';
}

// Builds the fallback form: the value in parentheses, then the problems between asterisks. A
// leading calendar escape is replaced by its name, lower-cased and passed to Capitalize.
void DateReader::MakeForm5(std::string_view value) {
    std::string& s = out_.sortDate;
    s.clear();
    s += '(';
    const std::size_t close =
        value.starts_with("@#D") ? value.find('@', 3) : std::string_view::npos;
    if (close != std::string_view::npos) {
        s += Capitalize(ToLower(value.substr(3, close - 3)));
        s += value.substr(close + 1);
    } else {
        s += value;
    }
    s += ")*";
    s += out_.problems;
    s += '*';
}

// Everything after a leading parenthesis: prefix, first point and what may follow it.
// Answers whether a result was made (in out_.sortDate).
bool DateReader::ReadDate() {
    Point first;
    std::memcpy(first.data(), kEmptyDatePoint.data(), kDatePointLength);
    // A digit never begins a prefix; skipping the search keeps plain dates cheap.
    if (AtAbove(',') && !AtDigit()) first[kPrefixPos] = ReadPrefix();
    if (!ReadPoint(first, nullptr)) return false;
    SkipOneSpace("date");

    const char prefix = first[kPrefixPos];
    Point second;
    std::memcpy(second.data(), kEmptyDatePoint.data(), kDatePointLength);
    bool twoPoints = false;
    // BET needs AND before any further text. "BET 1900" alone ends here as a single point with the
    // BET prefix.
    if (prefix == kPrefixBET) {
        if (Match("AND")) {
            second[kPrefixPos] = kPrefixAND;
            SkipOneSpace("\"AND\"");
            if (!ReadPoint(second, &first[kYearPos])) return false;
            twoPoints = true;
        } else if (!AtEnd()) {
            return Problem("~PDAND");
        }
    } else if (prefix == kPrefixFROM || AtDash()) {
        if (AtDash()) {
            SkipDash();
            SkipSpaces();
            if (prefix == kNoPrefix) {
                first[kPrefixPos] = kPrefixFROM;
                Message(kHyphenMessage);
            }
            if (!AtEnd()) {
                if (!ReadPeriodEnd(first, second)) return false;
                twoPoints = true;
            }
        } else if (Match("TO")) {
            SkipOneSpace("\"TO\"");
            if (!ReadPeriodEnd(first, second)) return false;
            twoPoints = true;
        } else if (!AtEnd()) {
            return Problem("~PDTO");
        }
    } else if (prefix == kPrefixINT) {
        const std::string_view rest = v_.substr(pos_);
        if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return Problem("~PDINT");
        Finish(first, true);
        out_.sortDate.assign(first.data(), kDatePointLength);
        out_.sortDate += rest;
        pos_ = v_.size();
        return true;
    } else if (!AtEnd()) {
        return Problem("~PDINV");
    }

    // The order is checked before Finish, so the 'z' fill of an open-ended first point cannot
    // affect it.
    if (twoPoints && !Below(first, second)) return Problem("~PDORDER");
    Finish(first, true);
    out_.sortDate.assign(first.data(), kDatePointLength);
    if (twoPoints) {
        Finish(second, false);
        out_.sortDate.append(second.data(), kDatePointLength);
    }
    return true;
}

// The point after TO or a hyphen.
bool DateReader::ReadPeriodEnd(Point& first, Point& second) {
    second[kPrefixPos] = kPrefixTO;
    // Only a value ending in exactly two digits takes the short-year path; anything else is read
    // as a full point.
    const std::string_view rest = TrimSpaces(v_.substr(pos_));
    if (rest.size() != 2 || !IsDigit(rest[0]) || !IsDigit(rest[1]))
        return ReadPoint(second, nullptr);
    // "1890-05": the final year takes the century of the first, or the next century when it
    // would not come later ("1890-95" is 1895, "1890-05" is 1905).
    int century = DigitValue(first[kYearPos]) * 10 + DigitValue(first[kYearPos + 1]);
    // Two-character comparison: for "1890-05", "05" is not above "90", so the century becomes 19
    // and the year 1905; "1890-95" stays 1895, and "1890-90" gives 1990. Century 99 never grows to
    // three digits.
    if (rest <= std::string_view(&first[kYearPos + 2], 2) && century < 99) ++century;
    second[kYearPos] = DigitChar(century / 10);
    second[kYearPos + 1] = DigitChar(century % 10);
    second[kYearPos + 2] = rest[0];
    second[kYearPos + 3] = rest[1];
    // Spaces after the digits remain, and Read then reports them as extra spaces after the date.
    pos_ += 2;
    return true;
}

void DateReader::Read(int depth) {
    // All three outputs are cleared first, so one ParsedDate can be reused.
    out_.sortDate.clear();
    out_.messages.clear();
    out_.problems.clear();

    // A blank value stores the ~NODATE custom text in parentheses, or the code itself when none is
    // defined.
    if (TrimSpaces(v_).empty()) {
        Message("A blank date is not allowed.");
        out_.sortDate += '(';
        const TCustomTextInfo* entry = FindCustomText(texts_, "~NODATE");
        out_.sortDate += entry ? std::string_view(entry->CustomText) : "~NODATE";
        out_.sortDate += ')';
        return;
    }
    // The view is narrowed past the spaces, so the later front() and back() tests see the trimmed
    // value.
    if (At(' ')) {
        Message("Extra space(s) before the date");
        SkipSpaces();
        v_ = v_.substr(pos_);
        pos_ = 0;
    }

    bool haveResult = false;
    bool closeParenthesis = false;
    // A value wholly in parentheses is a phrase. At depth 0 its inside is read once, and a real
    // date found there replaces the phrase, as with "(ABT 1900)".
    if (At('(')) {
        if (v_.size() >= 2 && v_.back() == ')') {
            // The inside is read once; a parenthesis within it stays a phrase.
            if (depth == 0) {
                ParsedDate inner;
                DateReader(TrimSpaces(v_.substr(1, v_.size() - 2)), texts_, inner).Read(depth + 1);
                if (IsRealDate(inner.sortDate)) {
                    out_.sortDate = std::move(inner.sortDate);
                    haveResult = true;
                    pos_ = v_.size();
                }
            }
        } else {
            // The phrase is kept, with its missing ")" added below.
            Message("The closing parenthesis of this date phrase is missing");
            closeParenthesis = true;
        }
    } else {
        haveResult = ReadDate();
    }

    if (haveResult) {
        if (At(' ')) {
            Message("Extra space(s) after the date");
            SkipSpaces();
        }
        // The date that was read is kept; what follows it is dropped with the message.
        if (!AtEnd()) Message("Additional text after the date");
        return;
    }
    // A phrase whose inside was not a date is stored as written.
    if (v_.front() == '(' && (closeParenthesis || v_.back() == ')')) {
        out_.sortDate.assign(v_);
        if (closeParenthesis) out_.sortDate += ')';
        return;
    }
    // Everything else that failed falls back to the parenthesized form with its problems.
    MakeForm5(v_);
}

} // namespace

bool MatchKeyword(std::string_view text, std::size_t& cursor, std::string_view keyword) {
    // Guards a cursor past the end and keywords longer than what remains.
    if (cursor > text.size() || keyword.size() > text.size() - cursor) return false;
    for (std::size_t k = 0; k < keyword.size(); ++k)
        if (UpperAt(text, cursor + k) != static_cast<unsigned char>(keyword[k])) return false;
    const std::size_t end = cursor + keyword.size();
    // The keyword must end at the text's end or before a non-alphanumeric character.
    if (end < text.size() && IsLetterOrDigitAt(text, end)) return false;
    cursor = end;
    return true;
}

// Reverse lookups; an unknown code gives an empty word.
std::string_view PrefixWord(char code) {
    for (const PrefixRow& row : kPrefixes)
        if (row.code == code) return row.word;
    return {};
}

std::string_view MonthWord(char code) {
    for (const MonthRow& row : kMonths)
        if (row.code == code) return row.word;
    return {};
}

char MonthCode(std::string_view word, char calendar) {
    // A Julian date is looked up with the Gregorian calendar value. The word must match a row
    // exactly, in upper case, and 0 means none.
    const char rows = calendar == kJulian ? kGregorian : calendar;
    for (const MonthRow& row : kMonths)
        if (row.calendar == rows && row.word == word) return row.code;
    return 0;
}

// Exact match; unlike ReadPrefix, this also finds AND.
char PrefixCode(std::string_view word) {
    for (const PrefixRow& row : kPrefixes)
        if (row.word == word) return row.code;
    return 0;
}

// Builds sort dates from already separated fields, with the same encoding as the reader. Unlike
// ReadDate, it makes no order check.
bool SortDateOfPoints(const DatePointFields& first, const DatePointFields* second,
                      std::string& sortDate, std::string_view& problem) {
    const auto pointOf = [](const DatePointFields& fields) {
        Point point;
        std::memcpy(point.data(), kEmptyDatePoint.data(), kDatePointLength);
        point[kCalendarPos] = fields.calendar;
        if (fields.bc) point[kEraPos] = '1';
        // Writes the year from its last digit backwards, so 1900 becomes "1900" and only the last
        // four digits of a larger year are kept.
        for (int i = 3, year = fields.year; i >= 0; --i, year /= 10)
            point[kYearPos + static_cast<std::size_t>(i)] = DigitChar(year % 10);
        // A month or day of 0 leaves the field unset ('/').
        if (fields.month != 0) point[kMonthPos] = fields.month;
        if (fields.day != 0) {
            point[kDayPos] = DigitChar(fields.day / 10 % 10);
            point[kDayPos + 1] = DigitChar(fields.day % 10);
        }
        point[kPrefixPos] = fields.prefix;
        return point;
    };
    Point a = pointOf(first);
    Point b = second ? pointOf(*second) : a;
    // Day checks use the GEDCOM 7.0 Adar naming, and the first failing point's code is returned in
    // problem.
    problem = DayProblem(a, true);
    if (problem.empty() && second) problem = DayProblem(b, true);
    if (!problem.empty()) return false;
    Finish(a, true);
    sortDate.assign(a.data(), kDatePointLength);
    if (second) {
        Finish(b, false);
        sortDate.append(b.data(), kDatePointLength);
    }
    return true;
}

void ParseDate(std::string_view value, const CustomTexts& texts, ParsedDate& out) {
    DateReader(value, texts, out).Read(0);
}

// Replaces value with its sort date and returns the messages; problems are not passed back.
void ParseDate(std::string& value, std::string& messages, const CustomTexts& texts) {
    ParsedDate out;
    ParseDate(value, texts, out);
    value = std::move(out.sortDate);
    messages = std::move(out.messages);
}

// Returns only the sort date; messages and problems are discarded.
std::string SortDateOf(std::string_view value, const CustomTexts& texts) {
    ParsedDate out;
    ParseDate(value, texts, out);
    return std::move(out.sortDate);
}

} // namespace kinlet
