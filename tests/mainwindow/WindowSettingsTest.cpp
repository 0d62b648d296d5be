// The main window's placement, layout, view toggles and text size as the settings keep them.
#include "mainwindow/WindowSettings.h"

#include <gtest/gtest.h>

#include "mainwindow/TextSize.h"
#include "platform/Document.h"
#include "platform/SettingsStore.h"

namespace kinlet {
namespace {

// A setting name and value written under View before a case is read.
struct Stored {
    const char* name;
    int value;
};

// On a 1280 by 800 desktop, an empty store gives 92, 92, 960 by 704. A window at 1000, 700 sized
// 600 by 400 moves to 1280 - 600 = 680 and 800 - 400 = 400, and negative corners go to 0.
TEST(WindowSettingsTest, PlacementIsKeptOnTheDesktop) {
    const WindowRect desktop{0, 0, 1280, 800};
    struct Case {
        std::vector<Stored> stored;
        WindowRect expected;
        int state;
    } const cases[] = {
        {{}, {92, 92, 960, 704}, 0}, // nothing stored: the defaults
        {{{"NormLeft", 10}, {"NormTop", 20}, {"NormWidth", 700}, {"NormHeight", 500}},
         {10, 20, 700, 500},
         0},
        // Wider than the desktop: exactly as wide, at left 0.
        {{{"NormLeft", 300}, {"NormWidth", 2000}}, {0, 92, 1280, 704}, 0},
        // Past the right and bottom edges: pulled back so the window ends on the desktop.
        {{{"NormLeft", 1000}, {"NormTop", 700}, {"NormWidth", 600}, {"NormHeight", 400}},
         {680, 400, 600, 400},
         0},
        {{{"NormLeft", -50}, {"NormTop", -10}}, {0, 0, 960, 704}, 0},
        {{{"WindowState", 2}}, {92, 92, 960, 704}, 2},
        {{{"WindowState", 7}}, {92, 92, 960, 704}, 0},
    };
    // Unset values keep their defaults, so each case changes only what it stores; WindowState 2 is
    // kept while 7 comes back as 0.
    for (const Case& c : cases) {
        SettingsStore settings;
        for (const Stored& s : c.stored)
            settings.WriteInteger("View", s.name, s.value);
        const WindowPlacement placement = ReadWindowPlacement(settings, desktop);
        EXPECT_EQ(placement.normal.left, c.expected.left);
        EXPECT_EQ(placement.normal.top, c.expected.top);
        EXPECT_EQ(placement.normal.width, c.expected.width);
        EXPECT_EQ(placement.normal.height, c.expected.height);
        EXPECT_EQ(placement.state, c.state);
    }
}

// Written values come back unchanged because 15 + 800 and 25 + 600 fit inside the 1920 by 1080
// desktop.
TEST(WindowSettingsTest, PlacementReadsBackAsWritten) {
    SettingsStore settings;
    WriteWindowPlacement(settings, {{15, 25, 800, 600}, 2});
    EXPECT_EQ(settings.ReadInteger("View", "WindowState", -1), 2);
    EXPECT_EQ(settings.ReadInteger("View", "NormLeft", -1), 15);
    const WindowPlacement placement = ReadWindowPlacement(settings, {0, 0, 1920, 1080});
    EXPECT_EQ(placement.normal.top, 25);
    EXPECT_EQ(placement.normal.width, 800);
    EXPECT_EQ(placement.normal.height, 600);
    EXPECT_EQ(placement.state, 2);
}

// With nothing stored, the tree sits beside the report, 268 wide.
TEST(WindowSettingsTest, TreeLayoutKeepsOneSizePerLayout) {
    SettingsStore settings;
    TreeLayout layout = ReadTreeLayout(settings);
    EXPECT_FALSE(layout.treeAbove);
    EXPECT_EQ(layout.treeSize, 268);

    WriteTreeLayout(settings, {true, 150});
    WriteTreeLayout(settings, {false, 300});
    // TBorLR holds 2 for beside and 1 for above. Each layout keeps its own size key, so writing
    // the beside layout leaves the above height of 150 in place.
    EXPECT_EQ(settings.ReadInteger("View", "TBorLR", 0), 2);
    EXPECT_EQ(settings.ReadInteger("View", "TBTreeHeight", 0), 150);
    EXPECT_EQ(settings.ReadInteger("View", "LRTreeWidth", 0), 300);

    settings.WriteInteger("View", "TBorLR", 1);
    layout = ReadTreeLayout(settings);
    EXPECT_TRUE(layout.treeAbove);
    EXPECT_EQ(layout.treeSize, 150);
}

TEST(WindowSettingsTest, TilingKeepsTheSizeOfTheLayoutItLeaves) {
    SettingsStore settings;
    // The first switch takes the sizes a layout starts with.
    TreeLayout above = SwitchTreeLayout(settings, {false, 250});
    // From beside at 250, the switch stores 250 as the beside width and returns above with the
    // starting height 120.
    EXPECT_TRUE(above.treeAbove);
    EXPECT_EQ(above.treeSize, 120);
    TreeLayout beside = SwitchTreeLayout(settings, {true, 90});
    EXPECT_FALSE(beside.treeAbove);
    // Switching back stores 90 as the above height and returns the kept 250; the next switch
    // returns that 90.
    EXPECT_EQ(beside.treeSize, 250);
    EXPECT_EQ(SwitchTreeLayout(settings, beside).treeSize, 90);

    SettingsStore fresh;
    // A switch to beside on empty settings starts at 200 wide, not the 268 that ReadTreeLayout
    // gives.
    EXPECT_EQ(SwitchTreeLayout(fresh, {true, 90}).treeSize, 200);
}

TEST(WindowSettingsTest, ViewTogglesAndTextSize) {
    SettingsStore settings;
    // Both toggles default to true; the pair is written with all tags first and long references
    // second.
    EXPECT_TRUE(ReadViewToggles(settings).allTags);
    EXPECT_TRUE(ReadViewToggles(settings).longReferences);
    WriteViewToggles(settings, {false, true});
    EXPECT_FALSE(ReadViewToggles(settings).allTags);
    EXPECT_TRUE(ReadViewToggles(settings).longReferences);

    EXPECT_EQ(ReadTextSize(settings), 0);
    settings.WriteInteger("View", "TextSize", 7);
    // A stored 7 reads back as 2, the largest of the sizes -2 to 2 that the hints below cover.
    EXPECT_EQ(ReadTextSize(settings), 2);

    StyleSheet styles = ReportStyleSheet(0);
    EXPECT_FALSE(ChangeTextSize(styles, settings, 0)); // unchanged: nothing happens
    // Dropping to -2 resizes every style, hidden variants included, and stores the new size.
    EXPECT_TRUE(ChangeTextSize(styles, settings, -2));
    EXPECT_EQ(styles.text[tsNormal].size, 8);
    EXPECT_EQ(styles.text[tsHeading].size, 10);
    EXPECT_EQ(styles.text[tsSubheading + kHiddenStyleOffset].size, 9);
    EXPECT_EQ(settings.ReadInteger("View", "TextSize", 0), -2);

    const std::vector<std::pair<int, std::string>> hints = {
        {-2, "Text Size is Smallest|Change Text Size to Smaller"},
        {-1, "Text Size is Smaller|Change Text Size to Medium"},
        {0, "Text Size is Medium|Change Text Size to Larger"},
        {1, "Text Size is Larger|Change Text Size to Largest"},
        {2, "Text Size is Largest|Change Text Size to Smallest"},
    };
    for (const auto& [size, hint] : hints)
        EXPECT_EQ(TextSizeHint(size), hint);
    // Sizes wrap: after Largest comes Smallest, as the hint for 2 says.
    EXPECT_EQ(NextTextSize(2), -2);
}

} // namespace
} // namespace kinlet
