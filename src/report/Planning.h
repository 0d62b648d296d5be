// Report planning: which people appear in which family section, in which order and depth.
#pragma once

#include <string_view>

namespace kinlet {

struct Session;

// Marks presumed-dead people and prepares families before planning (after each full load).
void PrepareLivingAndFamilies(Session& session);
// Plans the family section of one families-table row.
void PlanRelatives(Session& session, std::string_view personKey);
void PlanRelatedThroughMarriage(Session& session);
// Everyone (else): step 1 plans the people still to place, step 2 their sections.
void PlanEveryone(Session& session, bool everyoneElse, int step);

} // namespace kinlet
