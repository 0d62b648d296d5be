// The organize file and the snapshot. (Being built.)
#include "organize/OrganizeFile.h"

#include "core/Session.h"

namespace kinlet {

void LoadSetOrganizeInfo(Session&, std::string_view, std::string_view) {}
void InitializeOrganizeFile(Session&) {}
void SaveOrganizeInfoToStream(Session&) {}
void LoadOrganizeInfoFromStream(Session&) {}
void SaveChangedTagAndCustomTextInfo(Session&) {}
void LoadChangedTagAndCustomTextInfo(Session&) {}
void LoadTagsList(Session&) {}
void LoadCustomTextList(Session&) {}
bool OpenOrganizeFile(Session&, const std::string&, std::string*) {
    return false;
}
bool SaveOrganizeFile(Session&, const std::string&, std::string*) {
    return false;
}
void RefreshOrganizeTablesAfterLoad(Session&) {}

} // namespace kinlet
