// The recent-files list and its settings section.
#include "app/RecentFiles.h"

#include <algorithm>

#include "core/Utils.h"
#include "platform/SettingsStore.h"

namespace kinlet {

namespace {
// Both UpdateRecentFileMenus and ReadRecentFiles trim to this cap; AddToRecentFiles alone lets the
// list grow past it.
constexpr std::size_t kMaxRecentFiles = 15;

// Compares lowercased copies, so "C:\Tree.ged" and "c:\tree.ged" match.
bool SamePath(std::string_view a, std::string_view b) {
    return ToLower(a) == ToLower(b);
}
} // namespace

// Erases every case-insensitive match before inserting at the front, so the list holds each path
// once. For example, ["b", "A"] plus "a" gives ["a", "b"].
void AddToRecentFiles(RecentFiles& recent, std::string_view path) {
    std::erase_if(recent.paths, [&](const std::string& p) { return SamePath(p, path); });
    recent.paths.insert(recent.paths.begin(), std::string(path));
}

// Deleting the whole section first means keys from a longer earlier list do not linger past the
// new count.
void UpdateRecentFileMenus(RecentFiles& recent, SettingsStore& settings) {
    if (recent.paths.size() > kMaxRecentFiles) recent.paths.resize(kMaxRecentFiles);
    settings.DeleteSection("RecentFiles");
    const std::size_t n = recent.paths.size();
    // Numbers run backwards, so with three paths paths[0] is written as File3 and paths[2] as
    // File1.
    for (std::size_t i = 0; i < n; ++i)
        settings.WriteString("RecentFiles", "File" + std::to_string(n - i), recent.paths[i]);
}

void ReadRecentFiles(RecentFiles& recent, const SettingsStore& settings) {
    recent.paths.clear();
    // Reads File1, File2 and so on until the first missing key. Each is pushed to the front, so
    // the highest number ends first and repeated paths collapse.
    for (int k = 1;; ++k) {
        const std::string name = "File" + std::to_string(k);
        if (!settings.HasValue("RecentFiles", name)) break;
        AddToRecentFiles(recent, settings.ReadString("RecentFiles", name, ""));
    }
    if (recent.paths.size() > kMaxRecentFiles) recent.paths.resize(kMaxRecentFiles);
}

} // namespace kinlet
