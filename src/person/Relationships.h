// Relationship paths from the people whose families come first to everyone else.
#pragma once

namespace kinlet {
struct Session;
void DetermineRelationships(Session& session);
} // namespace kinlet
