// Relationship paths from the people whose families come first to everyone else, and the
// survivor lists of a person who died. All three routines are still empty: no path is walked
// and nothing is written.
#pragma once

namespace kinlet {

struct ReportParts;

// The relationship walk of a run. Still empty.
void DetermineRelationships(const ReportParts& parts);
// The "Relationships:" block of a person's section. Still empty: writes nothing.
void WriteRelationships(const ReportParts& parts, int person);
// Who survived the person and who died before. Still empty: writes nothing.
void WriteSurvivorLists(const ReportParts& parts, int person);

} // namespace kinlet
