// Operations on sort dates: order, bounds, differences and their wording, display texts,
// short years and life spans. Every reader here checks lengths and digits itself, so a
// malformed text gives an unknown bound or is shown as it stands, never a read past its end.
#include "dates/DateValues.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <unicode/utf8.h>

#include "core/CustomTexts.h"
#include "core/Model.h"
#include "dates/DateParser.h"

namespace kinlet {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Uses the custom text stored under code when one exists, else appends the code itself, so a
// missing entry shows its code rather than nothing.
void AppendText(std::string& out, const CustomTexts& texts, std::string_view code) {
    const TCustomTextInfo* entry = FindCustomText(texts, code);
    out += entry ? std::string_view(entry->CustomText) : code;
}

std::string Text(const CustomTexts& texts, std::string_view code) {
    std::string out;
    AppendText(out, texts, code);
    return out;
}

// "~D" + word: the report word of a prefix or month.
void AppendDateWord(std::string& out, const CustomTexts& texts, std::string_view word) {
    std::string code = "~D";
    code += word;
    AppendText(out, texts, code);
}

// Division rounded toward negative infinity rather than toward zero: FloorDiv(-1, 4) is -1 where
// -1 / 4 is 0. The weekday sum needs this when January or February of year 0 counts into year -1.
int FloorDiv(int a, int b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}
// Remainder from 0 to b-1 for a positive b, whatever the sign of a: FloorMod(-3, 7) is 4.
int FloorMod(int a, int b) {
    return ((a % b) + b) % b;
}

// The fields of one 12-character point that the readers below need.
struct PointFields {
    char calendar = '/';
    bool bc = false;
    // True only when all four year characters are digits; yearValue, the bounds, the weekday and
    // the short year depend on it.
    bool yearValid = false;
    // B.C. years are stored as each digit's complement to 9, so later years sort first; ReadPoint
    // undoes that here, turning 9955 into 0044.
    char year[4] = {'0', '0', '0', '0'}; // complemented back for B.C.
    int yearValue = 0;
    int month = 0; // 1 to 12 for the Gregorian and Julian month codes, else 0
    char monthCode = '/';
    int day = 0; // 0 for none ("//" or "zz")
    char prefix = '3';
    bool hasDoubleYear = false;
    char doubleYear[2] = {'/', '/'};
};

// Codes '1' to '9' are months 1 to 9 and 'A' to 'C' months 10 to 12. Any other code gives 0, which
// the bounds and the weekday treat as no month.
int MonthNumber(char code) {
    if (code >= '1' && code <= '9') return code - '0';
    if (code >= 'A' && code <= 'C') return code - 'A' + 10;
    return 0;
}

// Needs at least 12 characters; callers cut one point with substr after checking the length. The
// layout is calendar, era ('1' for B.C.), four year characters, month code, two day characters,
// prefix code and two double-year characters.
PointFields ReadPoint(std::string_view p) {
    PointFields f;
    f.calendar = p[0];
    f.bc = p[1] == '1';
    f.yearValid = std::all_of(p.begin() + 2, p.begin() + 6, IsDigit);
    for (int i = 0; i < 4; ++i) {
        char c = p[static_cast<std::size_t>(2 + i)];
        if (f.yearValid && f.bc) c = static_cast<char>('9' - (c - '0'));
        f.year[i] = c;
        if (f.yearValid) f.yearValue = f.yearValue * 10 + (c - '0');
    }
    // A month code 'z' counts as no month, the same as '/'.
    f.monthCode = p[6] == 'z' ? '/' : p[6];
    f.month = MonthNumber(f.monthCode);
    // The day is read only when both characters are digits, so "//" and "zz" leave it 0.
    if (IsDigit(p[7]) && IsDigit(p[8])) f.day = (p[7] - '0') * 10 + (p[8] - '0');
    f.prefix = p[9];
    f.hasDoubleYear = IsDigit(p[10]) && IsDigit(p[11]);
    f.doubleYear[0] = p[10];
    f.doubleYear[1] = p[11];
    return f;
}

// DaysInMonth reads only the year and month digits of a day number, so the first day stands for
// the whole month.
int DaysIn(int year, int month) {
    return DaysInMonth(DayNumber(year, month, 1));
}

// Bounds of one point; both unknown unless it is a Gregorian A.D. point with a year.
DateBoundsResult PointBounds(std::string_view p) {
    DateBoundsResult bounds;
    const PointFields f = ReadPoint(p);
    // B.C., Julian, French and Hebrew points, and points whose year is not four digits, keep both
    // bounds unknown.
    if (f.calendar != '/' || p[1] != '2' || !f.yearValid) return bounds;
    const int y = f.yearValue;
    const int m = f.month;
    const int d = m == 0 ? 0 : f.day; // a day without a month means nothing on its own
    // Prefix codes '4' and '6' widen the point by one unit on each side: a day by a day, a month
    // by a month, a year by a year.
    const bool about = f.prefix == '4' || f.prefix == '6';
    if (d > 0) {
        if (!about) {
            bounds.earliest = bounds.latest = DayNumber(y, m, d);
        } else {
            // Example, about 1 March 2000: the day before is the last day of February, found with
            // DaysIn, so earliest is 29 February 2000 and latest is 2 March 2000. About 1 January
            // steps back to 31 December of the year before.
            if (d > 1)
                bounds.earliest = DayNumber(y, m, d - 1);
            else if (m > 1)
                bounds.earliest = DayNumber(y, m - 1, DaysIn(y, m - 1));
            else
                bounds.earliest = DayNumber(y - 1, 12, 31);
            if (d < DaysIn(y, m))
                bounds.latest = DayNumber(y, m, d + 1);
            else if (m < 12)
                bounds.latest = DayNumber(y, m + 1, 1);
            else
                bounds.latest = DayNumber(y + 1, 1, 1);
        }
    } else if (m > 0) {
        if (!about) {
            bounds.earliest = DayNumber(y, m, 1);
            bounds.latest = DayNumber(y, m, DaysIn(y, m));
        } else {
            // About a month spans from the first day of the month before to the last day of the
            // month after. January reaches back to 1 December, and December forward to 31 January
            // of the next year.
            bounds.earliest = m > 1 ? DayNumber(y, m - 1, 1) : DayNumber(y - 1, 12, 1);
            bounds.latest =
                m < 12 ? DayNumber(y, m + 1, DaysIn(y, m + 1)) : DayNumber(y + 1, 1, 31);
        }
    } else {
        // A year alone covers 1 January to 31 December; with about, it covers the whole year
        // before through the whole year after.
        bounds.earliest = about ? DayNumber(y - 1, 1, 1) : DayNumber(y, 1, 1);
        bounds.latest = about ? DayNumber(y + 1, 12, 31) : DayNumber(y, 12, 31);
    }
    // Applied after the range is built: '1' and '2' open the lower end and 'B' and '9' the upper
    // end, so an open side stays unknown whatever the day.
    if (f.prefix == '1' || f.prefix == '2') bounds.earliest = kUnknownDay;
    if (f.prefix == 'B' || f.prefix == '9') bounds.latest = kUnknownDay;
    return bounds;
}

// Text that begins with the calendar and era codes of a date point.
bool StartsPoint(std::string_view text) {
    // Tells two real points apart from a value kept as written that only happens to be long
    // enough.
    return text.size() >= 2 && std::string_view("/AFH").find(text[0]) != std::string_view::npos &&
           (text[1] == '1' || text[1] == '2');
}

// A second point is present when the text holds at least 24 characters and the 13th is neither '('
// (a phrase after one point) nor '*'.
bool HasSecondPoint(std::string_view sortDate) {
    return sortDate.size() >= 2 * kDatePointLength && sortDate[kDatePointLength] != '(' &&
           sortDate[kDatePointLength] != '*';
}

// A difference made to read as years, months and days: a borrowed month becomes the days of
// the month it was borrowed from, a borrowed year twelve months.
std::int32_t Normalise(std::int32_t x, std::int32_t earlierDay) {
    // Works on the absolute value so a negative difference borrows the same way, then restores the
    // sign.
    const bool negative = x < 0;
    if (negative) x = -x;
    // A day part above 50 means the day borrowed 100 from the months. For 1 March 2000 less 28
    // February 2000, 20000301 - 20000228 = 73; adding the 29 days of February 2000 and taking 100
    // gives 2 days.
    if (x % 100 > 50) x += DaysInMonth(earlierDay) - 100;
    // A month part above 5000 means the months borrowed a year of 10000, and 8800 turns that year
    // into 12 months. For example, 20010115 - 20001215 = 8900 becomes 100, which is one month.
    if (x % 10000 > 5000) x -= 8800;
    return negative ? -x : x;
}

// An unknown bound on either side makes the difference unknown. The smaller day decides which
// month a borrowed day comes from.
std::int32_t Difference(std::int32_t a, std::int32_t b) {
    if (a == kUnknownDay || b == kUnknownDay) return kUnknownDay;
    return Normalise(a - b, std::min(a, b));
}

// How one bound of a difference is worded: a word before the number ("age", "married"), a
// label after it (" before birth", " after death") and the text after a number of years.
struct SideWording {
    std::string front;
    std::string label;
    std::string yearUnit;
};

// A negative difference gets only a label after the number, a non-negative one mostly a word
// before it. Only the birth kind with a non-negative difference uses the age year unit ~DDIFFY;
// every other case uses ~DDIFFO.
SideWording WordingOf(std::int32_t m, DifferenceKind kind, const CustomTexts& texts) {
    SideWording w;
    bool ageYears = false;
    if (m < 0) {
        if (kind == 'B') w.label = " " + Text(texts, "~TBEFBIR");
        if (kind == 'D' || kind == 'E') w.label = " " + Text(texts, "~TBEFDEAT");
        if (kind == 'L' || kind == 'R') w.label = " " + Text(texts, "~TBEFMAR");
    } else {
        if (kind == 'B') {
            w.front = Text(texts, "~WAGE");
            ageYears = true;
        }
        if (kind == 'D' || kind == 'E') w.label = " " + Text(texts, "~TAFDEAT");
        if (kind == 'L' || kind == 'R') w.front = Text(texts, "~TMARR");
        if (kind == 'V') w.front = Text(texts, "~TDIV");
        if (kind == 'W') w.front = Text(texts, "~TWID");
    }
    w.yearUnit = Text(texts, ageYears ? "~DDIFFY" : "~DDIFFO");
    return w;
}

void AppendFront(std::string& out, const std::string& front) {
    if (front.empty()) return;
    out += front;
    out += ' ';
}

enum class Scale { Years, Months, Days, None };

// The larger of the two numbers picks the scale, so both are shown in the same unit: 250315 and
// 260001 both show in years.
Scale ScaleOf(std::int32_t n1, std::int32_t n2) {
    if (n1 >= 10000 || n2 >= 10000) return Scale::Years;
    if (n1 >= 100 || n2 >= 100) return Scale::Months;
    if (n1 != 0 || n2 != 0) return Scale::Days;
    return Scale::None;
}

// Truncates to whole units: 250315 at the year scale gives 25.
std::string NumberAt(std::int32_t n, Scale scale) {
    switch (scale) {
    case Scale::Years:
        return std::to_string(n / 10000);
    case Scale::Months:
        return std::to_string(n / 100);
    default:
        return std::to_string(n);
    }
}

// Years take the side's own unit, so an age can read differently from other year counts. Months
// and days use shared texts, and None adds no unit.
std::string UnitAt(Scale scale, const SideWording& side, const CustomTexts& texts) {
    switch (scale) {
    case Scale::Years:
        return side.yearUnit;
    case Scale::Months:
        return Text(texts, "~DDIFFM");
    case Scale::Days:
        return Text(texts, "~DDIFFD");
    default:
        return {};
    }
}

// Drops at most one leading zero: 0800 shows as 800 and 0044 as 044.
void AppendYear(std::string& out, const PointFields& f) {
    const std::string_view year(f.year, 4);
    out += year.front() == '0' ? year.substr(1) : year;
}

void AppendPointText(std::string& out, std::string_view p, DateTextMode mode,
                     const CustomTexts& texts) {
    const PointFields f = ReadPoint(p);
    const bool report = mode == DateTextMode::Report;
    const std::string_view prefix = PrefixWord(f.prefix);
    if (!prefix.empty()) {
        if (report)
            AppendDateWord(out, texts, prefix);
        else
            out += prefix;
        out += ' ';
    }
    struct CalendarWord {
        char calendar;
        std::string_view report;
        std::string_view gedcom;
    };
    // Gregorian has no entry, so it is written without a calendar word.
    static constexpr CalendarWord kCalendarWords[] = {
        {'A', "~DJCAL", "@#DJULIAN@"},
        {'F', "~DFCAL", "@#DFRENCH R@"},
        {'H', "~DHCAL", "@#DHEBREW@"},
    };
    for (const CalendarWord& c : kCalendarWords) {
        if (c.calendar != f.calendar) continue;
        if (report)
            AppendText(out, texts, c.report);
        else
            out += c.gedcom;
        out += ' ';
    }
    const std::string_view month = MonthWord(f.monthCode);
    // The weekday is added only in report mode, and only for Gregorian or Julian points with a
    // day, a month from 1 to 12 and a valid year.
    if (report && f.day > 0 && f.month > 0 && f.yearValid &&
        (f.calendar == '/' || f.calendar == 'A')) {
        static constexpr std::string_view kWeekdays[] = {"~DSUN", "~DMON", "~DTUE", "~DWED",
                                                         "~DTHU", "~DFRI", "~DSAT"};
        // January and February count as months 13 and 14 of the year before (a is 1 for them), so
        // a leap day falls at the end of the counted year.
        const int a = (14 - f.month) / 12;
        const int y = f.yearValue - a;
        const int t = (31 * (f.month + 12 * a - 2)) / 12;
        // Example, Gregorian 1 January 2000: a = 1, y = 1999 and t = 31*11/12 = 28. The sum 1 +
        // 1999 + 499 - 19 + 4 + 28 = 2512 leaves 6 modulo 7, which is index 6, ~DSAT. The Julian
        // branch drops the century terms and adds 5 instead.
        const int w =
            f.calendar == '/'
                ? FloorMod(f.day + y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400) + t, 7)
                : FloorMod(t + f.day + y + FloorDiv(y, 4) + 5, 7);
        AppendText(out, texts, kWeekdays[w]);
        out += ' ';
    }
    if (f.day > 0) {
        out += std::to_string(f.day);
        out += ' ';
    }
    if (!month.empty()) {
        if (report)
            AppendDateWord(out, texts, month);
        else
            out += month;
        out += ' ';
    }
    AppendYear(out, f);
    // In GEDCOM mode the B.C. marker follows the year directly; in report mode a space comes
    // before it.
    if (f.bc) {
        if (report) {
            out += ' ';
            AppendText(out, texts, "~DBC");
        } else {
            out += "B.C.";
        }
    }
    if (f.hasDoubleYear) {
        out += '/';
        out.append(f.doubleYear, 2);
    }
}

// Where the value as written ends in an unreadable value: the ")*" before the problem list.
// Searched from the end, since the value may itself hold ")*".
std::size_t Form5Split(std::string_view sortDate) {
    if (sortDate.size() < 4 || sortDate.front() != '(' || sortDate.back() != '*')
        return std::string_view::npos;
    // Searching from three characters before the end keeps the final '*' out of the match. In
    // (abc)*P1* the split is 4, the value as written is abc and the problem list is P1.
    const std::size_t split = sortDate.rfind(")*", sortDate.size() - 3);
    return split == std::string_view::npos || split < 1 ? std::string_view::npos : split;
}

} // namespace

// Orders by the first differing byte; a text that begins another one sorts first.
bool DateBefore(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n) return a.size() < b.size();
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    // When either byte is ASCII, byte order and code point order give the same answer.
    if (ca < 0x80 || cb < 0x80) return ca < cb;
    // Both differ inside non-ASCII characters: UTF-8 bytes order by code point, but UTF-16
    // puts U+E000..U+FFFF after the characters beyond U+FFFF.
    std::size_t start = i;
    // Steps back over continuation bytes, at most three, to the lead byte of the character that
    // holds i. The bytes before i are equal in both texts, so one start serves both.
    while (start > 0 && i - start < 3 && (static_cast<unsigned char>(a[start]) & 0xC0) == 0x80 &&
           (static_cast<unsigned char>(b[start]) & 0xC0) == 0x80)
        --start;
    auto decode = [start](std::string_view s) {
        // Decodes at most four bytes and never past the end. U8_NEXT gives a negative value for a
        // malformed sequence, and then the bytes decide.
        const auto length = static_cast<std::int32_t>(std::min<std::size_t>(4, s.size() - start));
        std::int32_t at = 0;
        UChar32 cp = 0;
        U8_NEXT(reinterpret_cast<const std::uint8_t*>(s.data() + start), at, length, cp);
        return cp;
    };
    const UChar32 pa = decode(a);
    const UChar32 pb = decode(b);
    if (pa < 0 || pb < 0 || pa == pb) return ca < cb;
    // Moving U+E000..U+FFFF above U+10FFFF gives UTF-16 order, so U+1F600 sorts before U+FF01.
    auto key = [](UChar32 cp) { return cp >= 0xE000 && cp <= 0xFFFF ? cp + 0x110000 : cp; };
    return key(pa) < key(pb);
}

int DaysInMonth(std::int32_t dayNumber) {
    // Reads a day number as year*10000 + month*100 + day. The abs lets a negative value still give
    // its month.
    const int month = std::abs(dayNumber / 100 % 100);
    const int year = dayNumber / 10000;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDays[month - 1];
}

DateBoundsResult DateBounds(std::string_view sortDate) {
    // Phrases, unreadable values and texts shorter than one point have no bounds.
    if (!IsRealDate(sortDate) || sortDate.size() < kDatePointLength) return {};
    // Only Gregorian A.D. dates have bounds; the second point cannot give one to another.
    if (sortDate[0] != '/' || sortDate[1] != '2') return {};
    DateBoundsResult bounds = PointBounds(sortDate.substr(0, kDatePointLength));
    if (HasSecondPoint(sortDate))
        bounds.latest = PointBounds(sortDate.substr(kDatePointLength, kDatePointLength)).latest;
    return bounds;
}

DateDifference DateDiff(std::string_view later, std::string_view earlier) {
    if (!IsRealDate(later) || !IsRealDate(earlier)) return {};
    const DateBoundsResult a = DateBounds(later);
    const DateBoundsResult b = DateBounds(earlier);
    // The smallest difference is the later date's earliest day less the earlier date's latest day;
    // the largest is the other way round.
    return {Difference(a.earliest, b.latest), Difference(a.latest, b.earliest)};
}

std::string DifferenceText(std::int32_t m1, std::int32_t m2, DifferenceKind kind,
                           const CustomTexts& texts) {
    // The most negative value has no distance; it is no difference that DateDiff can give.
    if (m1 == INT32_MIN) m1 = kUnknownDay;
    if (m2 == INT32_MIN) m2 = kUnknownDay;
    if (m1 == kUnknownDay && m2 == kUnknownDay) return {};
    std::string lead;
    std::string zeroUnit;
    // With one bound known, the text reads at most (no lower bound) or at least (no upper bound)
    // that value, and zero reads in days. The known value is then used for both sides.
    if (m1 == kUnknownDay) {
        lead = Text(texts, "~DMOST") + " ";
        zeroUnit = Text(texts, "~DDIFFD");
        m1 = m2;
    } else if (m2 == kUnknownDay) {
        lead = Text(texts, "~DLEAST") + " ";
        zeroUnit = Text(texts, "~DDIFFD");
        m2 = m1;
    }
    // Each bound is worded by its own sign: a range may start before a birth and end after it.
    const SideWording first = WordingOf(m1, kind, texts);
    const SideWording second = WordingOf(m2, kind, texts);
    std::string out;
    AppendFront(out, first.front);
    out += lead;

    std::int32_t n1 = m1 < 0 ? -m1 : m1;
    std::int32_t n2 = m2;
    if (m1 == m2) {
        const Scale scale = n1 == 0 ? Scale::None : ScaleOf(n1, 0);
        out += NumberAt(n1, scale);
        out += scale == Scale::None ? zeroUnit : UnitAt(scale, first, texts);
        out += first.label;
        return out;
    }
    // When both bounds are negative, their distances are swapped so the smaller comes first:
    // -30000 to -10000 reads 1 to 3 in the year unit.
    if (m2 < 0) {
        n1 = -m2; // the smaller distance first
        n2 = -m1;
    }
    const Scale scale = ScaleOf(n1, n2);
    const std::string t1 = NumberAt(n1, scale);
    const std::string t2 = NumberAt(n2, scale);
    // When both sides share their wording and show the same number at this scale, one number is
    // enough: 10500 and 10800 both show 1 year.
    const bool sameWording = first.front == second.front && first.label == second.label;
    if (sameWording && t1 == t2) {
        out += t1;
        out += scale == Scale::None ? zeroUnit : UnitAt(scale, first, texts);
        out += first.label;
        return out;
    }
    out += t1;
    if (scale == Scale::None) out += zeroUnit;
    // With different wording on each side, as for a range across a birth, each side gets its own
    // unit and label; otherwise they are written once at the end.
    if (!sameWording) {
        out += UnitAt(scale, first, texts);
        out += first.label;
    }
    out += ' ';
    AppendText(out, texts, "~DTO");
    out += ' ';
    if (!sameWording) AppendFront(out, second.front);
    out += t2;
    out += UnitAt(scale, second, texts);
    out += second.label;
    return out;
}

std::string DateText(std::string_view sortDate, DateTextMode mode, const CustomTexts& texts) {
    if (sortDate.empty()) return Text(texts, "~NODATE");
    if (sortDate.front() == '(') {
        const std::size_t split = Form5Split(sortDate);
        // An unreadable value shows as it was written, without its parentheses and problem list.
        // Any other text opening with '(' is shown whole.
        if (split != std::string_view::npos) return std::string(sortDate.substr(1, split - 1));
        return std::string(sortDate);
    }
    // Too short for a point, so it is shown as it stands rather than read past its end.
    if (sortDate.size() < kDatePointLength) return std::string(sortDate);
    std::string out;
    AppendPointText(out, sortDate.substr(0, kDatePointLength), mode, texts);
    if (sortDate.size() > kDatePointLength) {
        // A point followed by '(' is an interpreted date, and its phrase is shown after the point.
        if (sortDate[kDatePointLength] == '(') {
            out += ' ';
            out += sortDate.substr(kDatePointLength);
        } else if (HasSecondPoint(sortDate)) {
            out += ' ';
            AppendPointText(out, sortDate.substr(kDatePointLength, kDatePointLength), mode, texts);
            // A phrase after a range or period (GEDCOM 7.0: the date's PHRASE line), after two
            // real points (a value kept as written can have a parenthesis there too).
            if (sortDate.size() > 2 * kDatePointLength && sortDate[2 * kDatePointLength] == '(' &&
                StartsPoint(sortDate) && StartsPoint(sortDate.substr(kDatePointLength))) {
                out += ' ';
                out += sortDate.substr(2 * kDatePointLength);
            }
        }
    }
    return out;
}

std::string_view DateProblemList(std::string_view sortDate) {
    const std::size_t split = Form5Split(sortDate);
    if (split == std::string_view::npos) return {};
    // The list lies between the ")*" and the final '*'.
    return sortDate.substr(split + 2, sortDate.size() - 1 - (split + 2));
}

std::string ShortYear(std::string_view sortDate, const CustomTexts& texts) {
    // Only Gregorian real dates give a short year.
    if (!IsRealDate(sortDate) || sortDate.size() < kDatePointLength || sortDate[0] != '/')
        return {};
    const PointFields f = ReadPoint(sortDate.substr(0, kDatePointLength));
    if (!f.yearValid) return {};
    std::string out;
    AppendYear(out, f);
    if (f.bc) AppendText(out, texts, "~DBC");
    if (f.hasDoubleYear) {
        out += '/';
        out.append(f.doubleYear, 2);
    }
    return out;
}

std::string LifeYears(const TIndi& person, const CustomTexts& texts) {
    const std::string birth = ShortYear(person.Birthdate, texts);
    const std::string death = ShortYear(person.Deathdate, texts);
    // Someone known to have died gets a span even with no years, and a missing year on either side
    // shows the ~NOYEAR text.
    if (birth.empty() && death.empty() && !person.Died) return {};
    std::string out = birth.empty() ? Text(texts, "~NOYEAR") : birth;
    if (!death.empty()) {
        out += '-';
        out += death;
    } else if (person.Died) {
        out += '-';
        AppendText(out, texts, "~NOYEAR");
    }
    return out;
}

} // namespace kinlet
