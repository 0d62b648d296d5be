// The name index, reference counting and record numbering.
#pragma once

namespace kinlet {
struct Session;
void BuildIndexes(Session& session);
} // namespace kinlet
