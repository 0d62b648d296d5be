// Operations on the GEDCOM and families tables that the pipeline, the report planner and
// the windows share: adding, numbering, moving, default IDs and look-ups by file number.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct Session;

// Appends a GEDCOM row unless the file is listed already (false); the caller renumbers.
bool AddGedcom(Session& session, std::string_view path);
void UpdateGedcomNumbers(Session& session);
void UpdateFamiliesListNumbers(Session& session);
// "ID-" of the GEDCOM row at that 1-based position when the table has several rows.
std::string GetGedcomID(const Session& session, std::string_view fileNumber);
bool IsGCNumChecked(const Session& session, std::string_view fileNumber);
// Index of the GEDCOM row whose PageNum is the person key's file number, or -1.
int FindGedcomItem(const Session& session, std::string_view personKey);
// Inserts a family row for the person before the RM row; false when not added.
bool AddToOrganizeFamiliesList(Session& session, std::string_view personKey);
void DeleteFromOrganizeFamiliesList(Session& session, int row);
std::string DefaultGedcomID(const Session& session, int n, std::string_view path);
std::string DefaultFamilyID(const Session& session, int n, std::string_view personKey);
void MoveGedcomRow(Session& session, int from, int to);
void MoveFamilyRow(Session& session, int from, int to);

} // namespace kinlet
