// The recent-files menu as the File menu and the toolbar's drop-down show it: one item per
// path, newest first, captioned "&1  path" to "&F  path"; a path longer than 100 characters
// is shortened in the caption and kept whole as the item's hint; files that are gone are
// listed but cannot be chosen.
#pragma once

#include <string>
#include <vector>

namespace kinlet {

struct RecentFiles;

struct RecentFileItem {
    std::string caption;
    std::string path;
    std::string hint; // the full path when the caption shows it shortened
    bool enabled = true;
};

std::vector<RecentFileItem> RecentFileItems(const RecentFiles& recent);

} // namespace kinlet
