// Relationship paths from the people whose families come first to everyone else, and the
// survivor lists of a person who died.
#pragma once

namespace kinlet {
struct ReportParts;
void DetermineRelationships(const ReportParts& parts);
// The "Relationships:" block of a person's section: one line per recorded path.
void WriteRelationships(const ReportParts& parts, int person);
// Who survived the person and who died before: built and written once, after the deaths.
void WriteSurvivorLists(const ReportParts& parts, int person);
} // namespace kinlet
