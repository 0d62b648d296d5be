// Today's date for a run: the normalized date the data-problem checks compare with and the
// text the report header shows.
#pragma once

#include <string>

#include "core/Host.h"

namespace kinlet {

struct CustomTexts;
struct ReportOptions;

// "05 JAN 2026" for the given local date.
std::string GedcomDateOf(const LocalDateTime& now);
// Sets the report options' TodayDate and TodayText from the local date, read and worded as the
// custom texts say.
void SetToday(ReportOptions& options, const CustomTexts& texts, const LocalDateTime& now);

} // namespace kinlet
