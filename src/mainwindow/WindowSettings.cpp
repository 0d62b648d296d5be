// Reading and writing the main window's placement and layout.
#include "mainwindow/WindowSettings.h"

#include <algorithm>

#include "platform/SettingsStore.h"

namespace kinlet {

namespace {

// Reads and writes the main window's placement, its tree layout and two view toggles as values in
// the settings section named by kView. ReadInt clamps every stored integer before narrowing it.
// ReadWindowPlacement then pulls the normal bounds onto the given desktop one axis at a time
// through KeepOnDesktop. The tree layout keeps a separate size key for each orientation, so
// switching must write the current size before reading the other one.
constexpr const char* kView = "View";

int ReadInt(const SettingsStore& settings, const char* name, int fallback) {
    const std::int64_t value = settings.ReadInteger(kView, name, fallback);
    // Clamping in 64 bits before the cast keeps a huge stored value from wrapping when narrowed to
    // int: 5000000000 reads as 1000000.
    return static_cast<int>(std::clamp<std::int64_t>(value, -1000000, 1000000));
}

// Size no larger than the desktop's; the far edge on the desktop; the near edge not before
// the desktop's.
void KeepOnDesktop(int& start, int& size, int desktopStart, int desktopSize) {
    // A negative desktop size counts as zero, and a negative stored size becomes zero.
    size = std::clamp(size, 0, std::max(desktopSize, 0));
    // Example: desktop starts at 0 with size 1920, and the window has start 1800 and size 400.
    // Since 2200 > 1920, start moves to 1520.
    if (start + size > desktopStart + desktopSize) start = desktopStart + desktopSize - size;
    // Because size is already at most desktopSize, this never pushes the far edge back off the
    // desktop. A start of -50 on that desktop becomes 0.
    start = std::max(start, desktopStart);
}

} // namespace

WindowPlacement ReadWindowPlacement(const SettingsStore& settings, const WindowRect& desktop) {
    WindowPlacement placement;
    WindowRect& r = placement.normal;
    r.left = ReadInt(settings, "NormLeft", r.left);
    r.top = ReadInt(settings, "NormTop", r.top);
    r.width = ReadInt(settings, "NormWidth", r.width);
    r.height = ReadInt(settings, "NormHeight", r.height);
    KeepOnDesktop(r.left, r.width, desktop.left, desktop.width);
    KeepOnDesktop(r.top, r.height, desktop.top, desktop.height);
    // Any stored state outside 0..2 falls back to 0, the normal state.
    const int state = ReadInt(settings, "WindowState", 0);
    placement.state = state >= 0 && state <= 2 ? state : 0;
    return placement;
}

void WriteWindowPlacement(SettingsStore& settings, const WindowPlacement& placement) {
    settings.WriteInteger(kView, "WindowState", placement.state);
    settings.WriteInteger(kView, "NormLeft", placement.normal.left);
    settings.WriteInteger(kView, "NormTop", placement.normal.top);
    settings.WriteInteger(kView, "NormWidth", placement.normal.width);
    settings.WriteInteger(kView, "NormHeight", placement.normal.height);
}

TreeLayout ReadTreeLayout(const SettingsStore& settings) {
    TreeLayout layout;
    // Only 1 means above. Any other value, including the default 2, places the tree beside the
    // report.
    layout.treeAbove = ReadInt(settings, "TBorLR", 2) == 1;
    // The first-read default beside the report is 268, while SwitchTreeLayout falls back to 200
    // for the same key.
    layout.treeSize = layout.treeAbove ? ReadInt(settings, "TBTreeHeight", 120)
                                       : ReadInt(settings, "LRTreeWidth", 268);
    // A negative stored size is read as 0.
    layout.treeSize = std::max(layout.treeSize, 0);
    return layout;
}

void WriteTreeLayout(SettingsStore& settings, const TreeLayout& layout) {
    settings.WriteInteger(kView, "TBorLR", layout.treeAbove ? 1 : 2);
    // Only the current orientation's size key is written, so the other orientation's remembered
    // size stays as stored.
    settings.WriteInteger(kView, layout.treeAbove ? "TBTreeHeight" : "LRTreeWidth",
                          layout.treeSize);
}

TreeLayout SwitchTreeLayout(SettingsStore& settings, const TreeLayout& current) {
    // Saving the current size first lets a later switch back restore it.
    settings.WriteInteger(kView, current.treeAbove ? "TBTreeHeight" : "LRTreeWidth",
                          current.treeSize);
    TreeLayout next;
    next.treeAbove = !current.treeAbove;
    // Example: with the tree beside the report at 268, this writes LRTreeWidth=268 and reads
    // TBTreeHeight, which is 120 if it was never stored.
    next.treeSize = std::max(next.treeAbove ? ReadInt(settings, "TBTreeHeight", 120)
                                            : ReadInt(settings, "LRTreeWidth", 200),
                             0);
    return next;
}

ViewToggles ReadViewToggles(const SettingsStore& settings) {
    ViewToggles toggles;
    toggles.allTags = settings.ReadBool(kView, "AllTags", true);
    toggles.longReferences = settings.ReadBool(kView, "LongRef", true);
    return toggles;
}

void WriteViewToggles(SettingsStore& settings, const ViewToggles& toggles) {
    // Uses the same key names that ReadViewToggles reads.
    settings.WriteBool(kView, "AllTags", toggles.allTags);
    settings.WriteBool(kView, "LongRef", toggles.longReferences);
}

} // namespace kinlet
