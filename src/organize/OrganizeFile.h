// Moving the organize settings between the tables and the store, the store and .klt files,
// and between the tables and the tag and custom-text catalogues; the Tags page's All and None
// boxes, which reading an organize file applies.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "organize/OrganizeParts.h"

namespace kinlet {

// LoadOrSet "Load" copies store to memory, "Set" memory to store. Section "" is every group;
// "BackForward", "InstantOrgHist", "Tags" or "ReportOptions" one group; anything else none.
// Loading the tags applies their basis as the All and None boxes do: Apply and Cancel are
// enabled and level 2 is requested. The disk is never touched.
void LoadSetOrganizeInfo(const OrganizeParts& parts, std::string_view loadOrSet,
                         std::string_view section);
// Every organize setting back to its default; the pending level is left as it was.
void InitializeOrganizeFile(const OrganizeParts& parts);
// The snapshot of Apply and opening; restoring it keeps the open organize file.
void SaveOrganizeInfoToStream(const OrganizeParts& parts);
void LoadOrganizeInfoFromStream(const OrganizeParts& parts);
void SaveChangedTagAndCustomTextInfo(const OrganizeParts& parts);
void LoadChangedTagAndCustomTextInfo(const OrganizeParts& parts);
// The Tags table afresh from the catalogue (its counts, texts and print marks).
void LoadTagsList(OrganizeSettings& organize, const TagCatalogue& tags);
// The Report options table afresh from the custom texts, in its five groups.
void LoadCustomTextList(OrganizeSettings& organize, const CustomTexts& texts);

// Reads an organize file into the store and the tables, makes it the open organize file, pushes
// its texts into the catalogues and renumbers; false with the reason on failure.
[[nodiscard]] bool OpenOrganizeFile(const OrganizeParts& parts, const std::string& path,
                                    std::string* error = nullptr);
// Writes every group to the store and the store to path (atomically); false with the reason.
[[nodiscard]] bool SaveOrganizeFile(const OrganizeParts& parts, const std::string& path,
                                    std::string* error = nullptr);

// After a full load: reload the Tags and Report tables from the catalogues, push the changed
// entries back and refresh the default check boxes.
void RefreshOrganizeTablesAfterLoad(const OrganizeParts& parts);

// The comment block that opens every organize file.
const std::vector<std::string>& OrganizeFileComments();

// ---- Tags page: the All and None boxes ----

// All: every print mark back at its tag's default, in the table and the catalogue.
void AllFactsCheckBoxClick(const OrganizeParts& parts);
// None: every print mark cleared in the table; the catalogue is left as it is.
void NoneFactsCheckBoxClick(const OrganizeParts& parts);
// Ticks and enables the All and None boxes as the table's print marks stand.
void FixDefaultNoneBoxes(OrganizeSettings& organize, const TagCatalogue& tags);

// The report options row (a child of its group) whose Tag cell is key, or nullptr.
TreeRow* FindCustomTextRow(TreeList& list, std::string_view key);

} // namespace kinlet
