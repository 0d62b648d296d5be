// The name index, reference counting and record numbering.
#include "report/Indexes.h"

#include "core/Session.h"

namespace kinlet {
void BuildIndexes(Session&) {}
} // namespace kinlet
