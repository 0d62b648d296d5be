// Today's date for a run.
#include "dates/Today.h"

#include <cstdio>

#include "core/Session.h"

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
    session.run.TodayDate = GedcomDateOf(now);
    session.run.TodayText = session.run.TodayDate;
}

} // namespace kinlet
