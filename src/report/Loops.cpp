// Ancestral loops and the report trailer. The search and both writers are still to come:
// no loops are found, and the loop and trailer sections only mark where they stand.
#include "report/Loops.h"

#include "output/Output.h"
#include "person/ReportParts.h"

namespace kinlet {

void FindAncestralLoops(const ReportParts&) {}

int AncestralLoopCount(const ReportParts&) {
    return 0;
}

void WriteLoops(const ReportParts& parts, std::string_view n) {
    SetLocation(parts, n == "0" ? std::string("L") : "L+" + std::string(n));
}

void WriteTrailer(const ReportParts& parts) {
    SetLocation(parts, "B");
}

} // namespace kinlet
