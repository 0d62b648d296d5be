// Moving the organize settings between the tables and the store, the store and .klt files,
// and between the tables and the tag and custom-text catalogues; the Tags page's All and None
// boxes, which reading an organize file applies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

struct Session;
struct TreeRow;
class TreeList;

// LoadOrSet "Load" copies store to memory, "Set" memory to store. Section "" is every group;
// "BackForward", "InstantOrgHist", "Tags" or "ReportOptions" one group; anything else none.
// Loading the tags applies their basis as the All and None boxes do: Apply and Cancel are
// enabled and level 2 is requested. The disk is never touched.
void LoadSetOrganizeInfo(Session& session, std::string_view loadOrSet, std::string_view section);
// Every organize setting back to its default; the pending level is left as it was.
void InitializeOrganizeFile(Session& session);
// The snapshot of Apply and opening; restoring it keeps the open organize file.
void SaveOrganizeInfoToStream(Session& session);
void LoadOrganizeInfoFromStream(Session& session);
void SaveChangedTagAndCustomTextInfo(Session& session);
void LoadChangedTagAndCustomTextInfo(Session& session);
void LoadTagsList(Session& session);
void LoadCustomTextList(Session& session);

// Reads an organize file into the store and the tables, makes it the open organize file, pushes
// its texts into the catalogues and renumbers; false with the reason on failure.
bool OpenOrganizeFile(Session& session, const std::string& path, std::string* error = nullptr);
// Writes every group to the store and the store to path (atomically); false with the reason.
bool SaveOrganizeFile(Session& session, const std::string& path, std::string* error = nullptr);

// After a full load: reload the Tags and Report tables from the catalogues, push the changed
// entries back and refresh the default check boxes.
void RefreshOrganizeTablesAfterLoad(Session& session);

// The comment block that opens every organize file.
const std::vector<std::string>& OrganizeFileComments();

// ---- Tags page: the All and None boxes ----

// All: every print mark back at its tag's default, in the table and the catalogue.
void AllFactsCheckBoxClick(Session& session);
// None: every print mark cleared in the table; the catalogue is left as it is.
void NoneFactsCheckBoxClick(Session& session);
// Ticks and enables the All and None boxes as the table's print marks stand.
void FixDefaultNoneBoxes(Session& session);

// The report options row (a child of its group) whose Tag cell is key, or nullptr.
TreeRow* FindCustomTextRow(TreeList& list, std::string_view key);

} // namespace kinlet
