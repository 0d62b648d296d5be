// Fuzzes the date parser and the readers of sort dates: any bytes as a date value, and the
// same bytes as a sort date. The parser must give one of its five forms; nothing may read
// outside its text (the sanitizers check that).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/CustomTexts.h"
#include "core/Model.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"

using namespace kinlet;

namespace {

const CustomTexts& Texts() {
    static const CustomTexts texts = [] {
        CustomTexts t;
        InitCustomTexts(t);
        return t;
    }();
    return texts;
}

// The five forms: one point, two points, a point with its phrase, a phrase, an unreadable
// value with its problem list.
bool IsSortDateForm(std::string_view s) {
    if (s.empty()) return false;
    if (s.front() != '(') {
        if (s.size() == 12 || s.size() == 24) return true;
        return s.size() >= 14 && s[12] == '(' && s.back() == ')';
    }
    return s.back() == ')' || (s.back() == '*' && s.find(")*") != std::string_view::npos);
}

void Exercise(std::string_view sortDate, std::string_view other) {
    const CustomTexts& texts = Texts();
    (void)DateText(sortDate, DateTextMode::Report, texts);
    (void)DateText(sortDate, DateTextMode::Gedcom, texts);
    (void)DateBounds(sortDate);
    (void)DateProblemList(sortDate);
    (void)ShortYear(sortDate, texts);
    (void)DateBefore(sortDate, other);
    const DateDifference d = DateDiff(sortDate, other);
    for (char kind : {'B', 'D', 'L', 'V', 'W'})
        (void)DifferenceText(d.minimum, d.maximum, kind, texts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static ParsedDate parsed;
    ParseDate(input, Texts(), parsed);
    if (!IsSortDateForm(parsed.sortDate)) __builtin_trap();
    // A date of one or two points gives GEDCOM words that read as the same date again. A
    // hyphen after a prefix other than FROM makes a period that GEDCOM words cannot express
    // ("ABT 1900-1910"), and after INT an interpreted date without its phrase ("INT 1900-"),
    // so those are left out.
    const std::string& sortDate = parsed.sortDate;
    const bool onePoint = sortDate.size() == 12 && sortDate.front() != '(' && sortDate[9] != '7';
    const bool period = sortDate.size() == 24 && sortDate.front() != '(' &&
                        (sortDate[9] == '9' || sortDate[9] == 'A');
    if (onePoint || period) {
        static ParsedDate again;
        ParseDate(DateText(sortDate, DateTextMode::Gedcom, Texts()), Texts(), again);
        if (again.sortDate != sortDate) __builtin_trap();
    }
    Exercise(parsed.sortDate, input);
    Exercise(input, parsed.sortDate);
    TIndi person;
    person.Birthdate = input;
    person.Deathdate = parsed.sortDate;
    (void)LifeYears(person, Texts());
    return 0;
}
