// Operations on the GEDCOM and families tables that the pipeline, the report planner and
// the windows share: adding, numbering, moving, default IDs and look-ups by file number, and
// the checks of the Organize window's edits with their warnings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "organize/OrganizeParts.h"

namespace kinlet {

// ---- Look-ups and numbering ----

// The path of the file a GEDCOM row names: its folder (with a "/" added when it has no final
// separator) and the file name; organize files made on Windows may carry "\" in either.
std::string GedcomRowPath(const TreeRow& row);
// Appends a GEDCOM row unless the file is listed already (false); the caller renumbers.
bool AddGedcom(TreeList& gedcoms, std::string_view path);
// Numbers the checked GEDCOM rows, strikes out the families of unchecked files and numbers the
// families table.
void UpdateGedcomNumbers(OrganizeSettings& organize, const CustomTexts& texts);
// Numbers the checked families rows; the RM and EE rows take their two forms ("~TEVERY" and
// "~TELSE") as families are numbered above them or not.
void UpdateFamiliesListNumbers(TreeList& families, const CustomTexts& texts);
// "ID-" of the GEDCOM row at that 1-based position when the table has several rows.
std::string GetGedcomID(const TreeList& gedcoms, std::string_view fileNumber);
bool IsGCNumChecked(const TreeList& gedcoms, std::string_view fileNumber);
// Index of the GEDCOM row whose PageNum is the person key's file number, or -1.
int FindGedcomItem(const TreeList& gedcoms, std::string_view personKey);
// The ID the system gives the GEDCOM row n (from its file name) and the family row n (from the
// person's surname), unique among the rows above.
std::string DefaultGedcomID(const TreeList& gedcoms, int n, std::string_view path);
std::string DefaultFamilyID(const TreeList& families, const Model& model, const CustomTexts& texts,
                            int n, std::string_view personKey);

// Whether a row's ID cell is drawn bold: it differs from what the system would give it.
bool GedcomIdBold(const TreeList& gedcoms, int row);
bool FamilyIdBold(const TreeList& families, const Model& model, const CustomTexts& texts, int row);

// Enables the Organize window's Apply and Cancel.
void EnableApplyAndCancel(OrganizeSettings& organize, CommandStates& commands);

// ---- Commands of the GEDCOMs and Families pages ----
// Each enables Apply and Cancel and raises the pending level as far as its change asks.

// Inserts a family row for the person before the RM row; false when not added: the table has
// a row for the person already, or the key names nobody loaded.
bool AddToOrganizeFamiliesList(const OrganizeParts& parts, std::string_view personKey);
// The same for several people in turn; answers how many rows were added. The rows above are
// read once, however many are added.
int AddToOrganizeFamiliesList(const OrganizeParts& parts, const std::vector<std::string>& keys);
void DeleteFromOrganizeFamiliesList(const OrganizeParts& parts, int row);
void MoveGedcomRow(const OrganizeParts& parts, int from, int to);
void MoveFamilyRow(const OrganizeParts& parts, int from, int to);

// Add (or files dropped on the window): AddGedcom for each path, renumbering, and the warning
// naming the files that were listed already. Answers whether any row was added.
bool AddGedcomFiles(const OrganizeParts& parts, const std::vector<std::string>& paths);
// Remove on the GEDCOMs page: the file's family rows go, its row is hidden until the reload.
void RemoveGedcom(const OrganizeParts& parts, int row);
// Remove on the Families page; the RM and EE rows are refused with a warning.
void RemoveFamily(const OrganizeParts& parts, int row);

// The end of an in-place edit of a cell: stores the new text, applies the checks with their
// warnings and raises the level. Each answers the text the cell holds afterwards.
std::string AcceptGedcomIdEdit(const OrganizeParts& parts, int row, std::string_view newText);
std::string AcceptGedcomConcEdit(const OrganizeParts& parts, int row, std::string_view newText);
std::string AcceptFamilyIdEdit(const OrganizeParts& parts, int row, std::string_view newText);

} // namespace kinlet
