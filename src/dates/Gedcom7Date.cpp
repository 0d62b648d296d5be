// The date grammar of the GEDCOM 7.0 standard, read word by word: a value is split at its
// spaces (exactly one between words), its leading word tells the form, and each date of it
// is read from its end: the year is the last number, an epoch may follow it, a month and a day
// may come before it. Valid dates become sort dates through SortDateOfPoints, so that they
// order and show as every other date does.
#include "dates/Gedcom7Date.h"

#include <array>
#include <span>

#include "core/CustomTexts.h"
#include "dates/DateParser.h"

namespace kinlet {
namespace {

constexpr std::size_t kMaxWords = 12; // "FROM JULIAN 1 JAN 1700 BCE TO JULIAN 2 FEB 1700 BCE"

bool IsDigits(std::string_view word) {
    if (word.empty()) return false;
    for (const char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsTagCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A standard tag ("JAN") or an extension tag ("_MONTH").
bool IsTag(std::string_view word) {
    if (word.empty() || !((word[0] >= 'A' && word[0] <= 'Z') || word[0] == '_')) return false;
    if (word[0] == '_' && word.size() < 2) return false;
    for (const char c : word)
        if (!IsTagCharacter(c)) return false;
    return true;
}

bool IsExtension(std::string_view word) {
    return word.size() >= 2 && word[0] == '_' && IsTag(word);
}

struct CalendarWord {
    std::string_view word;
    char code;
    bool epochs; // BCE is allowed
};
constexpr CalendarWord kCalendars[] = {
    {"GREGORIAN", kGregorianCalendar, true},
    {"JULIAN", kJulianCalendar, true},
    {"FRENCH_R", kFrenchCalendar, false},
    {"HEBREW", kHebrewCalendar, false},
};

// A number of up to four digits; -1 for more (a year Kinlet cannot keep as a sort date).
int SmallNumber(std::string_view digits) {
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos) return 0;
    digits.remove_prefix(first);
    if (digits.size() > 4) return -1;
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Reads the words of dates in turn; the first problem ends the reading.
class Reader {
public:
    explicit Reader(std::span<const std::string_view> words) : words_(words) {}

    std::string_view problem;
    bool sortable = true; // no extension calendar, no year above 9999

    // One date from the next word up to stop (or the end): true when it was read.
    bool ReadDate(DatePointFields& point, std::string_view stop) {
        std::size_t end = next_;
        while (end < words_.size() && words_[end] != stop)
            ++end;
        const std::span<const std::string_view> date = words_.subspan(next_, end - next_);
        next_ = end;
        return ReadDateWords(point, date);
    }
    bool AtEnd() const { return next_ >= words_.size(); }
    bool Take(std::string_view word) {
        if (AtEnd() || words_[next_] != word) return false;
        ++next_;
        return true;
    }
    std::string_view Peek() const { return AtEnd() ? std::string_view() : words_[next_]; }
    bool Fail(std::string_view code) {
        if (problem.empty()) problem = code;
        return false;
    }

private:
    bool ReadDateWords(DatePointFields& point, std::span<const std::string_view> w) {
        if (w.empty()) return Fail("~PDINV");
        // No calendar, month or epoch is one of the words that lead dates.
        for (const std::string_view word : w)
            if (PrefixCode(word) != 0) return Fail("~PDINV");
        const CalendarWord* calendar = &kCalendars[0];
        bool extension = false;
        std::size_t at = 0;
        for (const CalendarWord& c : kCalendars) {
            if (w[0] == c.word) {
                calendar = &c;
                at = 1;
            }
        }
        if (at == 0 && IsExtension(w[0])) {
            extension = true;
            at = 1;
        }
        w = w.subspan(at);
        // The year is the last number; an epoch may follow it.
        std::string_view epoch;
        if (w.size() >= 2 && IsDigits(w[w.size() - 2]) && !IsDigits(w.back())) {
            epoch = w.back();
            w = w.first(w.size() - 1);
        }
        if (w.empty() || w.size() > 3 || !IsDigits(w.back())) return Fail("~PDINV");
        const std::string_view month = w.size() >= 2 ? w[w.size() - 2] : std::string_view();
        const std::string_view day = w.size() == 3 ? w[0] : std::string_view();
        if (!month.empty() && !IsTag(month)) return Fail("~PDINV");
        if (!day.empty() && !IsDigits(day)) return Fail("~PDINV");
        if (!epoch.empty() && epoch != "BCE" && !IsExtension(epoch)) return Fail("~PDINV");

        const int year = SmallNumber(w.back());
        if (extension || year < 0) {
            sortable = false;
            return true; // an extension calendar's months and epochs are its own
        }
        point.calendar = calendar->code;
        point.year = year;
        if (!epoch.empty()) {
            if (epoch != "BCE" || !calendar->epochs) return Fail("~PDINV");
            point.bc = true;
        }
        if (!month.empty()) {
            point.month = MonthCode(month, calendar->code);
            if (point.month == 0) return Fail(MonthProblem(month, calendar->code));
        }
        if (!day.empty()) {
            const int number = SmallNumber(day);
            if (number < 1 || number > 99) return Fail("~PDAYM");
            point.day = number;
        }
        return true;
    }

    // Why a month is not one of the calendar's.
    static std::string_view MonthProblem(std::string_view month, char calendar) {
        if (calendar == kHebrewCalendar) return "~PMONHE";
        if (calendar == kFrenchCalendar) return "~PMONFR";
        if (MonthCode(month, kHebrewCalendar) != 0) return "~PMONHE2";
        if (MonthCode(month, kFrenchCalendar) != 0) return "~PMONFR2";
        return "~PMONTH";
    }

    std::span<const std::string_view> words_;
    std::size_t next_ = 0;
};

// Splits at single spaces; false when a word would be empty (two spaces, a space at either
// end) or there are more words than any date has.
bool SplitWords(std::string_view value, std::array<std::string_view, kMaxWords>& words,
                std::size_t& count) {
    count = 0;
    while (true) {
        const std::size_t space = value.find(' ');
        const std::string_view word = value.substr(0, space);
        if (word.empty() || count == words.size()) return false;
        words[count++] = word;
        if (space == std::string_view::npos) return true;
        value.remove_prefix(space + 1);
    }
}

// A value that is no date, kept as written with its problem.
Gedcom7DateReading KeepAsWritten(std::string_view value, std::string_view problem,
                                 const CustomTexts& texts, std::string& sortDate) {
    sortDate.assign("(");
    sortDate += value;
    sortDate += ")*";
    const TCustomTextInfo* entry = FindCustomText(texts, problem);
    sortDate += entry ? std::string_view(entry->CustomText) : problem;
    sortDate += '*';
    return {problem, false};
}

// A date value: the form its first word gives, then its one or two dates.
Gedcom7DateReading ReadValue(std::span<const std::string_view> words, Gedcom7DateKind kind,
                             const CustomTexts& texts, std::string_view value,
                             std::string& sortDate) {
    Reader reader(words);
    DatePointFields first, second;
    bool two = false;
    bool period = false;
    const std::string_view lead = reader.Peek();
    if (reader.Take("FROM")) {
        period = true;
        first.prefix = PrefixCode("FROM");
        if (reader.ReadDate(first, "TO") && reader.Take("TO")) {
            two = true;
            second.prefix = PrefixCode("TO");
            reader.ReadDate(second, {});
        }
    } else if (reader.Take("TO")) {
        period = true;
        first.prefix = PrefixCode("TO");
        reader.ReadDate(first, {});
    } else if (reader.Take("BET")) {
        first.prefix = PrefixCode("BET");
        if (reader.ReadDate(first, "AND") && (reader.Take("AND") || reader.Fail("~PDAND"))) {
            two = true;
            second.prefix = PrefixCode("AND");
            reader.ReadDate(second, {});
        }
    } else if (lead == "AFT" || lead == "BEF" || lead == "ABT" || lead == "CAL" || lead == "EST") {
        reader.Take(lead);
        first.prefix = PrefixCode(lead);
        reader.ReadDate(first, {});
    } else {
        reader.ReadDate(first, {});
    }
    if (reader.problem.empty() && !reader.AtEnd()) reader.Fail("~PDINV");
    if (reader.problem.empty() && reader.sortable)
        SortDateOfPoints(first, two ? &second : nullptr, sortDate, reader.problem);
    if (!reader.problem.empty()) return KeepAsWritten(value, reader.problem, texts, sortDate);
    if (!reader.sortable) sortDate.assign("(").append(value).append(")");
    return {{}, kind == Gedcom7DateKind::Period && !period};
}

// "5 JAN 2001": day, Gregorian month, year and nothing else.
Gedcom7DateReading ReadExact(std::span<const std::string_view> words, std::string_view value,
                             std::string& sortDate) {
    Gedcom7DateReading reading;
    DatePointFields point;
    point.month = words.size() == 3 ? MonthCode(words[1], kGregorianCalendar) : 0;
    const bool form = words.size() == 3 && IsDigits(words[0]) && IsDigits(words[2]) &&
                      point.month != 0 && SmallNumber(words[2]) >= 0;
    if (form) {
        point.day = SmallNumber(words[0]);
        point.year = SmallNumber(words[2]);
    }
    if (!form || point.day < 1 || point.day > 99 ||
        !SortDateOfPoints(point, nullptr, sortDate, reading.problem)) {
        if (reading.problem.empty()) reading.problem = "~PDINV";
        sortDate.assign(value);
    }
    return reading;
}

} // namespace

Gedcom7DateReading ReadGedcom7Date(std::string_view value, Gedcom7DateKind kind,
                                   const CustomTexts& texts, std::string& sortDate) {
    sortDate.clear();
    if (value.empty() && kind != Gedcom7DateKind::Exact) return {};
    std::array<std::string_view, kMaxWords> words;
    std::size_t count = 0;
    if (!SplitWords(value, words, count)) {
        if (kind != Gedcom7DateKind::Exact) return KeepAsWritten(value, "~PDINV", texts, sortDate);
        sortDate.assign(value);
        return {"~PDINV", false};
    }
    const std::span<const std::string_view> used(words.data(), count);
    if (kind == Gedcom7DateKind::Exact) return ReadExact(used, value, sortDate);
    return ReadValue(used, kind, texts, value, sortDate);
}

bool AddDatePhrase(std::string& sortDate, std::string_view phrase) {
    const bool points =
        !sortDate.empty() && sortDate.front() != '(' &&
        (sortDate.size() == kDatePointLength || sortDate.size() == 2 * kDatePointLength);
    if (!sortDate.empty() && !points) return false;
    sortDate += '(';
    sortDate += phrase;
    sortDate += ')';
    return true;
}

} // namespace kinlet
