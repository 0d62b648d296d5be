// Report planning.
#include "report/Planning.h"

#include "core/Session.h"

namespace kinlet {

void PrepareLivingAndFamilies(Session&) {}
void PlanRelatives(Session&, std::string_view) {}
void PlanRelatedThroughMarriage(Session&) {}
void PlanEveryone(Session&, bool, int) {}

} // namespace kinlet
