// Moving the organize settings between the tables and the store, the store and .klt files,
// and between the tables and the tag and custom-text catalogues.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

struct Session;
struct TreeRow;
class TreeList;

// LoadOrSet "Load" copies store to memory, "Set" memory to store. Section "" is every group;
// "BackForward", "InstantOrgHist", "Tags" or "ReportOptions" one group.
void LoadSetOrganizeInfo(Session& session, std::string_view loadOrSet, std::string_view section);
void InitializeOrganizeFile(Session& session);
void SaveOrganizeInfoToStream(Session& session);
void LoadOrganizeInfoFromStream(Session& session);
void SaveChangedTagAndCustomTextInfo(Session& session);
void LoadChangedTagAndCustomTextInfo(Session& session);
void LoadTagsList(Session& session);
void LoadCustomTextList(Session& session);

// Reads an organize file into the store and the tables; false with the reason on failure.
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
