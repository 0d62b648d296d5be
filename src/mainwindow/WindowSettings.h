// The main window's remembered placement and layout in the user's settings (section "View"):
// where the window stands and how big it is, kept on the desktop, and whether the section
// tree stands left of the report or above it.
#pragma once

namespace kinlet {

class SettingsStore;

struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlacement {
    WindowRect normal{92, 92, 960, 704}; // the window's normal (not maximized) bounds
    int state = 0;                       // 0 normal, 1 minimized, 2 maximized
};

// The stored placement (values missing from the settings keep the defaults), pulled onto the
// desktop: no larger than it, ending on it, never before its left or top edge.
WindowPlacement ReadWindowPlacement(const SettingsStore& settings, const WindowRect& desktop);
// WindowState, NormLeft, NormTop, NormWidth, NormHeight, whatever the window state.
void WriteWindowPlacement(SettingsStore& settings, const WindowPlacement& placement);

struct TreeLayout {
    bool treeAbove = false; // TBorLR 1: tree above the report; 2: tree left of it
    int treeSize = 268;     // the tree's height above the report, or its width beside it
};

TreeLayout ReadTreeLayout(const SettingsStore& settings);
// TBorLR with TBTreeHeight or LRTreeWidth, whichever the current layout uses.
void WriteTreeLayout(SettingsStore& settings, const TreeLayout& layout);
// Tile Top and Bottom, Tile Left and Right: keeps the current layout's size and answers the
// other layout with the size it had last (120 above the report, 200 beside it, at first).
TreeLayout SwitchTreeLayout(SettingsStore& settings, const TreeLayout& current);

// The view toggles the main window keeps: hidden fact tags shown ("AllTags") and long
// references ("LongRef"), both on unless the settings say otherwise.
struct ViewToggles {
    bool allTags = true;
    bool longReferences = true;
};
ViewToggles ReadViewToggles(const SettingsStore& settings);
void WriteViewToggles(SettingsStore& settings, const ViewToggles& toggles);

} // namespace kinlet
