// The recent-files list: up to 15 paths, newest first, kept in the user's settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

class SettingsStore;

struct RecentFiles {
    std::vector<std::string> paths; // newest first
};

// Moves or adds path to the top (same path in other letter case counts as the same).
void AddToRecentFiles(RecentFiles& recent, std::string_view path);
// Keeps the first 15 and rewrites the "RecentFiles" settings section (File1 is the oldest).
void UpdateRecentFileMenus(RecentFiles& recent, SettingsStore& settings);
// Reads the list back from the settings.
void ReadRecentFiles(RecentFiles& recent, const SettingsStore& settings);

} // namespace kinlet
