// The recent-files menu and the memory gauges of the main window, as the core gives them.
#include <gtest/gtest.h>

#include "app/RecentFiles.h"
#include "mainwindow/MemoryGauges.h"
#include "mainwindow/RecentFileMenu.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace kinlet {
namespace {

TEST(RecentFileMenuTest, ItemsAreNumberedShortenedAndDisabledWhenGone) {
    testing::TempFolder folder;
    const std::string here = folder.Write("here.ged", "0 HEAD\n");
    const std::string longPath = folder.Folder() + std::string(120, 'x') + "/deep.ged";
    RecentFiles recent;
    SettingsStore settings;
    // Nineteen paths go in, newest last. The list keeps fifteen, newest first, so 0.ged to 3.ged
    // drop and 4.ged ends up last at index 14.
    for (int i = 0; i < 16; ++i)
        AddToRecentFiles(recent, folder.Folder() + std::to_string(i) + ".ged");
    AddToRecentFiles(recent, longPath);
    AddToRecentFiles(recent, folder.Folder() + "R&D.ged");
    AddToRecentFiles(recent, here);
    UpdateRecentFileMenus(recent, settings);

    const std::vector<RecentFileItem> items = RecentFileItems(recent);
    ASSERT_EQ(items.size(), 15u);
    EXPECT_EQ(items[0].caption, "&1  " + here);
    // Only here.ged exists on disk; R&D.ged was never written, so its item is disabled.
    EXPECT_TRUE(items[0].enabled);
    EXPECT_TRUE(items[0].hint.empty());
    // An ampersand in a path is not a shortcut mark.
    EXPECT_EQ(items[1].caption, "&2  " + folder.Folder() + "R&&D.ged");
    EXPECT_FALSE(items[1].enabled);
    // A long path keeps its full text in the hint, while the caption after its four-character
    // prefix is cut to at most 100 characters.
    EXPECT_EQ(items[2].hint, longPath);
    EXPECT_LE(items[2].caption.size(), 4u + 100u);
    // The fifteenth item's shortcut is the letter F, not a two-digit number.
    EXPECT_EQ(items[14].caption.substr(0, 4), "&F  ");
    EXPECT_EQ(items[14].path, folder.Folder() + "4.ged");
}

TEST(MemoryGaugesTest, PercentTextHintAndCriticalMark) {
    // Used memory is total minus MemAvailable, not MemFree: (1024000 - 20480) / 1024000 is 98%,
    // and 1024000 kB shows as 1000.0 MB; 98% counts as critical.
    const SystemMemory memory = ParseMemInfo("MemTotal:       1024000 kB\n"
                                             "MemFree:          10000 kB\n"
                                             "MemAvailable:     20480 kB\n"
                                             "SwapTotal:       204800 kB\n"
                                             "SwapFree:        204800 kB\n");
    const MemoryGauge ram = RamGauge(memory);
    EXPECT_EQ(ram.percent, 98);
    EXPECT_EQ(ram.text, "98%");
    EXPECT_EQ(ram.hint, "RAM: 980.0 MB used of 1000.0 MB|Display RAM Usage");
    EXPECT_TRUE(ram.critical);
    const MemoryGauge swap = SwapGauge(memory);
    // SwapFree equals SwapTotal, so 0.0 of 200.0 MB is used.
    EXPECT_EQ(swap.percent, 0);
    EXPECT_EQ(swap.hint, "Swap File: 0.0 MB used of 200.0 MB|Display Swap File Usage");
    EXPECT_FALSE(swap.critical);
    // No swap at all reads as nothing used.
    EXPECT_EQ(SwapGauge(ParseMemInfo("MemTotal: 100 kB\n")).percent, 0);
}

} // namespace
} // namespace kinlet
