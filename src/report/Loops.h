// Ancestral loops: people who are their own ancestors through some chain of families, found
// once per run and listed in their own sections ("L", "L+" + k); and the report's trailer
// ("B").
#pragma once

#include <string_view>

namespace kinlet {

struct ReportParts;

void FindAncestralLoops(const ReportParts& parts);
// The number of loops the last search found.
int AncestralLoopCount(const ReportParts& parts);

// Writes section "L" (n "0") or "L+" + n.
void WriteLoops(const ReportParts& parts, std::string_view n);
// Writes section "B".
void WriteTrailer(const ReportParts& parts);

} // namespace kinlet
