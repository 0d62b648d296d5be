// Family section headings ("R" + j): the title of a "RelativesOf" section (a chosen person's
// part of the report) or a "DescendantsOf" section (one family line under it), with a link to
// its person, the person's reference number and the section's counts.
#pragma once

#include <string_view>

namespace kinlet {

struct ReportParts;

// Writes section "R" + j. A "RelativesOf" heading names its person as a link, followed by the
// person's number under the heading and the counts of ancestors and relatives, or by a "see"
// link to the person's first appearance elsewhere. A "DescendantsOf" heading shows the couple
// and the counts of descendants and others; when all of them are listed elsewhere, a "see" line
// to the couple's first appearance and the separator.
void WriteFamilyHeading(const ReportParts& parts, std::string_view code);

} // namespace kinlet
