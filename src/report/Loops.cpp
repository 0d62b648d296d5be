// Ancestral loops and the report trailer. The search and both writers are still to come:
// no loops are found, and the loop and trailer sections only mark where they stand.
#include "report/Loops.h"

#include "core/Session.h"
#include "report/Output.h"

namespace kinlet {

void FindAncestralLoops(Session&) {}

int AncestralLoopCount(const Session&) {
    return 0;
}

void WriteLoops(Session& session, std::string_view n) {
    SetLocation(session, n == "0" ? std::string("L") : "L+" + std::string(n));
}

void WriteTrailer(Session& session) {
    SetLocation(session, "B");
}

} // namespace kinlet
