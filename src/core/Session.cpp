// Building a session and loading and saving the user's settings.
#include "core/Session.h"

#include <filesystem>

#include "organize/OrganizeFile.h"
#include "tools/LanguageFile.h"

namespace kinlet {

Session::Session(Host& h) : host(h) {
    InitTagCatalogue(tags);
    InitCustomTexts(texts);
    CreateDataStructures(*this);
    InitializeOrganizeFile(*this);
}

void RebuildCatalogues(Session& session) {
    InitTagCatalogue(session.tags);
    InitCustomTexts(session.texts);
    ApplyLanguageFile(session);
}

void LoadUserSettings(Session& session) {
    session.settings.LoadFile(UserSettingsPath());
    RebuildCatalogues(session);
    LoadTagsList(session);
    LoadCustomTextList(session);
    ReadRecentFiles(session.recentFiles, session.settings);
}

bool SaveUserSettings(Session& session, std::string* error) {
    // The first save creates the settings folder; a failure shows in the save's answer.
    std::error_code ignored;
    std::filesystem::create_directories(UserSettingsFolder(), ignored);
    return session.settings.SaveFile(UserSettingsPath(), {}, error);
}

} // namespace kinlet
