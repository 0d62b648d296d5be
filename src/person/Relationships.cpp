// Relationship path walks and survivor lists.
#include "person/Relationships.h"

#include "core/Session.h"

namespace kinlet {
void DetermineRelationships(Session&) {}
void WriteRelationships(Session&, int) {}
void WriteSurvivorLists(Session&, int) {}
} // namespace kinlet
