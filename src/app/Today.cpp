// Today's date for a run: the local date as a GEDCOM date, read like any other date.
#include "app/Today.h"

#include <cstdio>

#include "core/CustomTexts.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "output/ReportOptions.h"

namespace kinlet {

std::string GedcomDateOf(const LocalDateTime& now) {
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d %s %04d", now.day, kMonths[month - 1], now.year);
    return buffer;
}

void SetToday(ReportOptions& options, const CustomTexts& texts, const LocalDateTime& now) {
    options.TodayDate = SortDateOf(GedcomDateOf(now), texts);
    options.TodayText = DateText(options.TodayDate, DateTextMode::Report, texts);
}

} // namespace kinlet
