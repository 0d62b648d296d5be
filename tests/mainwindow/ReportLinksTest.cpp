// What a click on a report item does: jumps within the report, files opened in the text
// viewer or with their program, web and mail addresses handed to the system, and links that
// could run a program refused.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "mainwindow/ReportLinks.h"
#include "output/ReportData.h"
#include "platform/Document.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::TempFolder;

class ReportLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        report.LocJumps = {{"I1", "I7"}, {"I1", ""}};
        folder.Write("family.ged", "0 HEAD\n");
        folder.Write("photo.pdf", "%PDF");
        folder.Write("launcher.desktop", "[Desktop Entry]\n");
        const std::string script = folder.Write("run.sh", "#!/bin/sh\n");
        chmod(script.c_str(), 0755);
    }
    LinkAction Click(int style, std::string_view text, std::int32_t tag = kNoTag) {
        return LinkActionOf(report, styles, style, text, tag, {folder.Folder()});
    }

    TempFolder folder;
    ReportData report;
    StyleSheet styles = ReportStyleSheet();
};

TEST_F(ReportLinksTest, JumpsFollowTheItemsNavigationEntry) {
    const LinkAction jump = Click(tsJump, "John Smith", 0);
    EXPECT_EQ(jump.kind, LinkActionKind::Jump);
    EXPECT_EQ(jump.from, "I1");
    EXPECT_EQ(jump.target, "I7");
    // Hidden variants count the same; an entry without a target and plain text do nothing.
    EXPECT_EQ(Click(tsSubHeadingBoldJump + kHiddenStyleOffset, "x", 0).kind, LinkActionKind::Jump);
    EXPECT_EQ(Click(tsJump, "x", 1).kind, LinkActionKind::None);
    EXPECT_EQ(Click(tsNormal, "x", 0).kind, LinkActionKind::None);
}

TEST_F(ReportLinksTest, FileAndAddressLinks) {
    struct Case {
        int style;
        std::string text;
        LinkActionKind kind;
        int failure;
    };
    const std::vector<Case> cases = {
        {tsEMailJump, "ann@example.org", LinkActionKind::EMail, 0},
        {tsFileJump, "https://example.org/tree", LinkActionKind::OpenAddress, 0},
        {tsFileJump, "www.example.org", LinkActionKind::OpenAddress, 0},
        {tsFileJump, "mailto:ann@example.org", LinkActionKind::EMail, 0},
        // A GEDCOM or log file opens in the text viewer, looked for beside the open files.
        {tsFileJump, "family.ged", LinkActionKind::TextViewer, 0},
        {tsFileJump, "photo.pdf", LinkActionKind::OpenFile, 0},
        {tsFileJump, "missing.jpg", LinkActionKind::Failed, 2},
        {tsFileJump, "no/such/folder/missing.jpg", LinkActionKind::Failed, 3},
        {tsFileJump, "C:\\Photos\\grandma.jpg", LinkActionKind::Failed, 2},
        // Never a program, a launcher or a script scheme.
        {tsFileJump, "run.sh", LinkActionKind::Refused, 0},
        {tsFileJump, "launcher.desktop", LinkActionKind::Refused, 0},
        {tsFileJump, "javascript:alert(1)", LinkActionKind::Refused, 0},
        {tsFileJump + kHiddenStyleOffset, "photo.pdf", LinkActionKind::OpenFile, 0},
    };
    for (const Case& c : cases) {
        const LinkAction action = Click(c.style, c.text);
        EXPECT_EQ(action.kind, c.kind) << c.text;
        EXPECT_EQ(action.failure, c.failure) << c.text;
    }
    EXPECT_EQ(Click(tsEMailJump, "ann@example.org").target, "mailto:ann@example.org");
    EXPECT_EQ(Click(tsFileJump, "family.ged").target, folder.Folder() + "family.ged");
}

TEST_F(ReportLinksTest, OutsideLinksGoThroughTheHostWithTheirWarnings) {
    testing::TestHost host;
    host.canOpen = [](std::string_view target) { return !target.starts_with("mailto:"); };
    OpenOutsideLink(host, Click(tsFileJump, "missing.jpg"));
    OpenOutsideLink(host, Click(tsFileJump, "run.sh"));
    OpenOutsideLink(host, Click(tsEMailJump, "ann@example.org"));
    OpenOutsideLink(host, Click(tsFileJump, "https://example.org"));
    ASSERT_EQ(host.dialogs.size(), 3u);
    EXPECT_EQ(host.dialogs[0].text, "The specified file was not found.");
    EXPECT_NE(host.dialogs[1].text.find(folder.Folder() + "run.sh"), std::string::npos);
    // The test host has no mail program.
    EXPECT_EQ(host.dialogs[2].text, "Cannot find program to send e-mail.");
    EXPECT_EQ(host.opened,
              (std::vector<std::string>{"mailto:ann@example.org", "https://example.org"}));
    EXPECT_EQ(OpenFailureMessage(31),
              "There is no application associated with the given filename extension.");
    EXPECT_EQ(OpenFailureMessage(99), "Could not open file. Reason unknown.");
}

} // namespace
} // namespace kinlet
