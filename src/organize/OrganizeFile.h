// Moving the organize settings between the tables and the store, the store and .klt files,
// and between the tables and the tag and custom-text catalogues.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct Session;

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

} // namespace kinlet
