// Writing the load log.
#include "gedcom/LoadLog.h"

#include "core/Session.h"

namespace kinlet {

void OpenLog(Session&) {}

void CloseLog(Session& session) { session.log.open = false; }

} // namespace kinlet
