// Finding ancestral loops.
#include "report/Loops.h"

#include "core/Session.h"

namespace kinlet {
void FindAncestralLoops(Session&) {}
} // namespace kinlet
