// Today's date for a run: the normalized date the data-problem checks compare with and the
// text the report header shows.
#pragma once

#include <string>

#include "core/Host.h"

namespace kinlet {

struct Session;

// "05 JAN 2026" for the given local date.
std::string GedcomDateOf(const LocalDateTime& now);
// Sets the run's TodayDate and TodayText from the local date.
void SetToday(Session& session, const LocalDateTime& now);

} // namespace kinlet
