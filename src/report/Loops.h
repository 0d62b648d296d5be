// Ancestral loops: people who are their own ancestors through some chain of families.
#pragma once

namespace kinlet {
struct Session;
void FindAncestralLoops(Session& session);
} // namespace kinlet
