// Ancestral loops, people who are their own ancestors through some chain of families, are to
// be listed in their own sections ("L", "L+" + k), and the report ends with its trailer ("B").
// The search is still empty and finds no loop; the loop and trailer sections only mark where
// they stand.
#pragma once

#include <string_view>

namespace kinlet {

struct ReportParts;

// The search of a run. Still empty.
void FindAncestralLoops(const ReportParts& parts);
// The number of loops the last search found: 0 while there is no search.
int AncestralLoopCount(const ReportParts& parts);

// Section "L" (n "0") or "L+" + n: only its location so far.
void WriteLoops(const ReportParts& parts, std::string_view n);
// Section "B": only its location so far.
void WriteTrailer(const ReportParts& parts);

} // namespace kinlet
