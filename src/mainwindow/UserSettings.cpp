// Loading and saving the user's settings.
#include "mainwindow/UserSettings.h"

#include <filesystem>

#include "app/Session.h"
#include "organize/OrganizeFile.h"
#include "tools/LanguageFile.h"

namespace kinlet {

void LoadUserSettings(Session& session) {
    // A settings file that cannot be read leaves every setting at its default; Kinlet starts
    // all the same.
    if (!session.settings.LoadFile(UserSettingsPath())) session.settings.Clear();
    RebuildCatalogues(session.settings, session.tags, session.texts);
    LoadTagsList(session.organize, session.tags);
    LoadCustomTextList(session.organize, session.texts);
    ReadRecentFiles(session.recentFiles, session.settings);
}

bool SaveUserSettings(Session& session, std::string* error) {
    // The first save creates the settings folder; a failure shows in the save's answer.
    std::error_code ignored;
    std::filesystem::create_directories(UserSettingsFolder(), ignored);
    return session.settings.SaveFile(UserSettingsPath(), {}, error);
}

} // namespace kinlet
