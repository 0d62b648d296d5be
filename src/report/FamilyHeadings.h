// Family section headings ("R" + j): the title of a "RelativesOf" or "DescendantsOf" section
// with a jump to its person, the person's reference number and the section's counts.
#pragma once

#include <string_view>

namespace kinlet {

struct ReportParts;

// Writes section "R" + j.
void WriteFamilyHeading(const ReportParts& parts, std::string_view code);

} // namespace kinlet
