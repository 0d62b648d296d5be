// Where a section stands in the report's section list: the section after it decides whether
// a section writer ends with a separator.
#pragma once

#include <string_view>

namespace kinlet {

struct ReportData;

// The number after the prefix of a section code ("I12" with prefix "I" gives 12); -1 when
// the code has another prefix or the rest is not a decimal number.
int SectionCodeNumber(std::string_view code, std::string_view prefix);

// The code after code in the section list; empty for the last section or an unknown code.
// Looks up SectionPos, rebuilding it when it does not match the list.
std::string_view NextSectionCode(ReportData& report, std::string_view code);

// A section before a heading ("~" ...) or the trailer ("B") closes with a separator.
bool NextIsHeadingOrTrailer(ReportData& report, std::string_view code);

} // namespace kinlet
