// Captions, hints and states of the recent-files menu items.
#include "mainwindow/RecentFileMenu.h"

#include <filesystem>
#include <string_view>

#include "app/RecentFiles.h"
#include "core/Utils.h"

namespace kinlet {

namespace {
constexpr std::string_view kPositionChars = "123456789ABCDEF";
constexpr std::size_t kMaxShownPath = 100;
} // namespace

std::vector<RecentFileItem> RecentFileItems(const RecentFiles& recent) {
    std::vector<RecentFileItem> items;
    for (const std::string& path : recent.paths) {
        if (items.size() >= kPositionChars.size()) break;
        RecentFileItem& item = items.emplace_back();
        const std::string shown = ShortenPath(path, kMaxShownPath);
        item.caption = std::string("&") + kPositionChars[items.size() - 1] + "  ";
        // An ampersand in a path is doubled, so that menus do not read it as a shortcut mark.
        for (const char c : shown) {
            if (c == '&') item.caption += '&';
            item.caption += c;
        }
        item.path = path;
        if (shown != path) item.hint = path;
        std::error_code error;
        item.enabled = std::filesystem::exists(path, error);
    }
    return items;
}

} // namespace kinlet
