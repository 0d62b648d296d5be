// Instant Organize: the report reorganized around one or two people, who take the place of
// every family the families table put first.
#pragma once

#include <string_view>

namespace kinlet {

struct Session;

// Reorganizes the families table around one or two people (person keys separated by a
// space) and runs a full reload. When no family row could be added, shows "Could not find the
// person desired." and leaves the table as it was; answers whether any row was added.
bool InstantOrganize(Session& session, std::string_view keys);

} // namespace kinlet
