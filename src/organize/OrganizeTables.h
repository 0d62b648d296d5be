// Operations on the GEDCOM and families tables that the pipeline, the report planner and
// the windows share: adding, numbering, moving, default IDs and look-ups by file number, and
// the checks of the Organize window's edits with their warnings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// Enables the Organize window's Apply and Cancel.
void EnableApplyAndCancel(Session& session);

// ---- Commands of the GEDCOMs and Families pages ----

// Add (or files dropped on the window): AddGedcom for each path, renumbering, and the warning
// naming the files that were listed already. Answers whether any row was added.
bool AddGedcomFiles(Session& session, const std::vector<std::string>& paths);
// Remove on the GEDCOMs page: the file's family rows go, its row is hidden until the reload.
void RemoveGedcom(Session& session, int row);
// Remove on the Families page; the RM and EE rows are refused with a warning.
void RemoveFamily(Session& session, int row);

// The end of an in-place edit of a cell: stores the new text, applies the checks with their
// warnings and raises the level. Each answers the text the cell holds afterwards.
std::string AcceptGedcomIdEdit(Session& session, int row, std::string_view newText);
std::string AcceptGedcomConcEdit(Session& session, int row, std::string_view newText);
std::string AcceptFamilyIdEdit(Session& session, int row, std::string_view newText);

// Whether a row's ID cell is drawn bold: it differs from what the system would give it.
bool GedcomIdBold(const Session& session, int row);
bool FamilyIdBold(const Session& session, int row);

} // namespace kinlet
