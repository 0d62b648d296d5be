// Finding the user's program for plain text the freedesktop.org way, and the command line a
// desktop entry runs for a file.
#include "platform/DesktopEntries.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace kinlet {
namespace {

using testing::TempFolder;

class DesktopEntriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "config");
        std::filesystem::create_directories(folder / "data/applications/vendor");
        folders.config = {folder.Folder() + "config"};
        folders.data = {folder.Folder() + "data"};
    }
    void Entry(const std::string& name, const std::string& body) {
        folder.Write("data/applications/" + name, "[Desktop Entry]\nType=Application\n" + body);
    }

    TempFolder folder;
    XdgFolders folders;
};

TEST_F(DesktopEntriesTest, TheUsersDefaultComesFirstAndTerminalProgramsAreSkipped) {
    Entry("vim.desktop", "Exec=vim %F\nTerminal=true\n");
    Entry("vendor/editor.desktop",
          "Name=Editor\nExec=\"/opt/my editor/bin/edit\" --new-window %U\n");
    Entry("viewer.desktop", "Exec=viewer\n");
    folder.Write(
        "config/mimeapps.list",
        "[Added Associations]\ntext/plain=viewer.desktop;\n"
        "[Default Applications]\ntext/plain=missing.desktop;vim.desktop;vendor-editor.desktop;\n");
    EXPECT_EQ(ApplicationsFor(folders, "text/plain"),
              (std::vector<std::string>{"missing.desktop", "vim.desktop", "vendor-editor.desktop",
                                        "viewer.desktop"}));
    EXPECT_EQ(TextViewerCommand(folders, "/home/ann/family tree.ged"),
              (std::vector<std::string>{"/opt/my editor/bin/edit", "--new-window",
                                        "/home/ann/family tree.ged"}));
}

TEST_F(DesktopEntriesTest, ExecLinesAndTheInstalledProgramsClaims) {
    // Without a default, the programs that claim the type in mimeinfo.cache.
    folder.Write("data/applications/mimeinfo.cache", "[MIME Cache]\ntext/plain=viewer.desktop;\n");
    Entry("viewer.desktop", "Icon=viewer\nExec=viewer %i %c --page=100%%\n");
    // No file field code: the file goes last. Icon and name codes are dropped.
    EXPECT_EQ(TextViewerCommand(folders, "a.log"),
              (std::vector<std::string>{"viewer", "--page=100%", "a.log"}));

    Entry("hidden.desktop", "Exec=hidden %f\nHidden=true\n");
    EXPECT_TRUE(
        DesktopEntryCommand(folder.Folder() + "data/applications/hidden.desktop", "a").empty());
    EXPECT_TRUE(FindDesktopEntry(folders, "../escape.desktop").empty());

    XdgFolders empty;
    EXPECT_TRUE(TextViewerCommand(empty, "a.log").empty());
}

} // namespace
} // namespace kinlet
