// Today's date for a run: the local date as a GEDCOM date, read like any other date.
#include "dates/Today.h"

#include <cstdio>

#include "core/Session.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"

namespace kinlet {

std::string GedcomDateOf(const LocalDateTime& now) {
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int month = now.month >= 1 && now.month <= 12 ? now.month : 1;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d %s %04d", now.day, kMonths[month - 1], now.year);
    return buffer;
}

void SetToday(Session& session, const LocalDateTime& now) {
    session.run.TodayDate = SortDateOf(GedcomDateOf(now), session.texts);
    session.run.TodayText = DateText(session.run.TodayDate, DateTextMode::Report, session.texts);
}

} // namespace kinlet
