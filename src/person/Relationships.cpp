// Relationship path walks.
#include "person/Relationships.h"

#include "core/Session.h"

namespace kinlet {
void DetermineRelationships(Session&) {}
} // namespace kinlet
