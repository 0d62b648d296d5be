// The section list, header, contents and section tree.
#include "report/Contents.h"

#include "core/Session.h"

namespace kinlet {
void GenerateReport(Session&) {}
std::string JumpText(Session&, std::string_view) { return {}; }
} // namespace kinlet
