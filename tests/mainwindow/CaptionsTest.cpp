// Window captions and the print title follow the organize file or the visible GEDCOM files.
#include "mainwindow/Captions.h"

#include <gtest/gtest.h>

#include "app/Session.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::TestHost;

// Adds one GEDCOM file row to the organize tree; a hidden row is left out of the captions.
void AddRow(Session& session, const char* file, bool hidden = false) {
    TreeRow& row = session.organize.GedcomElTree.Add();
    row.SetCell(kGedFile, file);
    row.SetCell(kGedPath, "/data/");
    row.hidden = hidden;
}

TEST(CaptionsTest, NothingOpen) {
    TestHost host;
    Session session(host);
    // With no rows and no organize file the captions fall back to the bare program and window
    // names.
    EXPECT_EQ(MainWindowCaption(session), "Kinlet");
    EXPECT_EQ(OrganizeWindowCaption(session), "Organize");
    EXPECT_EQ(PrintTitle(session), "Kinlet");
}

TEST(CaptionsTest, VisibleGedcomFilesAreNamed) {
    TestHost host;
    Session session(host);
    AddRow(session, "a.ged");
    // The hidden row sits between two visible ones, so the expected captions show it is skipped in
    // place, not just cut from the end.
    AddRow(session, "removed.ged", true);
    AddRow(session, "b.ged");
    EXPECT_EQ(MainWindowCaption(session), "a.ged, b.ged - Kinlet");
    EXPECT_EQ(OrganizeWindowCaption(session), "Organize");
    // The print title puts the program name first, the reverse order of the main window caption.
    EXPECT_EQ(PrintTitle(session), "Kinlet - a.ged, b.ged");
}

TEST(CaptionsTest, AnOpenOrganizeFileNamesTheWindows) {
    TestHost host;
    Session session(host);
    AddRow(session, "a.ged");
    // Only the file-name part of the path is shown, and it replaces the visible a.ged in all three
    // captions.
    session.organize.OrganizeFileName = "/data/family.klt";
    EXPECT_EQ(MainWindowCaption(session), "family.klt - Kinlet");
    EXPECT_EQ(OrganizeWindowCaption(session), "family.klt - Organize");
    EXPECT_EQ(PrintTitle(session), "Kinlet - family.klt");
}

} // namespace
} // namespace kinlet
