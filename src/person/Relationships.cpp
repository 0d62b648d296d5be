// Relationship path walks and survivor lists.
#include "person/Relationships.h"

#include "person/ReportParts.h"

namespace kinlet {
void DetermineRelationships(const ReportParts&) {}
void WriteRelationships(const ReportParts&, int) {}
void WriteSurvivorLists(const ReportParts&, int) {}
} // namespace kinlet
