// The File > Export commands of the main window: each report format's save dialog and
// proposed name, the file written with the progress shown, the offer to view it, a cancelled
// dialog, a failed save and the refusal during a run; the GEDCOM export's proposed name.
#include "mainwindow/ExportCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Session.h"
#include "export/ExportReport.h"
#include "support/FamilyFixture.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// Each test starts with a report planned for John Smith and an organize file smith.klt in the
// temporary folder, the name the proposed export names come from.
class ExportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PlanReportOf(session, {smith.john});
        session.organize.OrganizeFileName = (dir / "smith.klt").string();
    }

    // Members are built in declaration order: host exists before session is given it, and session
    // before smith is built from it.
    testing::TestHost host;
    Session session{host};
    testing::SmithFamily smith{session};
    testing::TempFolder dir;
};

TEST_F(ExportCommandsTest, EachFormatIsSavedAndOfferedForViewing) {
    struct Case {
        ReportFormat format;
        std::string title, filterName, pattern, extension, start;
    };
    const Case cases[] = {
        {ReportFormat::Rtf, "Export to RTF", "Rich Text Files", "*.rtf", "rtf", "{\\rtf1"},
        {ReportFormat::Docx, "Export to DocX", "DocX Files", "*.docx", "docx", "PK"},
        {ReportFormat::Html, "Export to HTML", "HTML Files", "*.htm;*.html", "html", "<!DOCTYPE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Assigning a new TestHost keeps host the same object that session was given, while
        // clearing the previous format's recorded requests and queued answers.
        host = testing::TestHost{};
        const std::string path = (dir / ("out." + c.extension)).string();
        // The save dialog returns path and the confirmation answers Yes, so the action opens the
        // written file.
        host.saveAnswers = {path};
        host.dialogAnswers = {kDialogYes};
        ASSERT_TRUE(ExportReportAction(session, c.format));

        ASSERT_EQ(host.fileRequests.size(), 1u);
        const FileDialogRequest& request = host.fileRequests[0];
        EXPECT_EQ(request.title, c.title);
        ASSERT_EQ(request.filters.size(), 1u);
        EXPECT_EQ(request.filters[0].name, c.filterName);
        EXPECT_EQ(request.filters[0].pattern, c.pattern);
        EXPECT_EQ(request.defaultExtension, c.extension);
        // Derived from the organize file smith.klt: its stem plus the format's extension.
        EXPECT_EQ(request.fileName, "smith." + c.extension);
        // Appending "" adds a trailing separator, so the folder must be the directory itself.
        EXPECT_EQ(std::filesystem::path(request.folder), std::filesystem::path(dir.Path()) / "");

        // Each format's file starts with its own signature: the RTF header, the "PK" of a DocX
        // archive, or the HTML doctype.
        EXPECT_TRUE(testing::ReadFileBytes(path).starts_with(c.start));
        // The bar climbs to full.
        ASSERT_FALSE(host.progressValues.empty());
        EXPECT_TRUE(std::is_sorted(host.progressValues.begin(), host.progressValues.end()));
        EXPECT_EQ(host.progressValues.back(), 100);
        EXPECT_EQ(host.statusTexts.back(), "Exported");
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_EQ(host.dialogs[0].caption, "Confirm");
        EXPECT_EQ(host.dialogs[0].text, "View the exported file now?");
        EXPECT_EQ(host.opened, std::vector<std::string>{path});
    }
    // Declining leaves the file unopened.
    host = testing::TestHost{};
    host.saveAnswers = {(dir / "again.rtf").string()};
    host.dialogAnswers = {kDialogNo};
    EXPECT_TRUE(ExportReportAction(session, ReportFormat::Rtf));
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(ExportCommandsTest, CancelFailureAndARunUnderWay) {
    // Cancelled: nothing written, nothing asked.
    EXPECT_FALSE(ExportReportAction(session, ReportFormat::Docx));
    EXPECT_EQ(host.fileRequests.size(), 1u);
    EXPECT_TRUE(host.dialogs.empty());

    // A folder that does not exist: the format's failure text, no offer to view.
    host = testing::TestHost{};
    // The parent folder "gone" does not exist, so writing fails.
    host.saveAnswers = {(dir / "gone" / "out.docx").string()};
    EXPECT_FALSE(ExportReportAction(session, ReportFormat::Docx));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].caption, "Error");
    EXPECT_TRUE(host.dialogs[0].text.starts_with(
        "Unable to export to the DocX file. Maybe another program has the file open."));
    EXPECT_EQ(host.statusTexts.back(), "Not Exported");
    EXPECT_TRUE(host.opened.empty());

    // During a run the command only says so.
    host = testing::TestHost{};
    // Set only around this call so the flag is left as the fixture had it.
    session.run.Running = true;
    EXPECT_FALSE(ExportReportAction(session, ReportFormat::Rtf));
    session.run.Running = false;
    // The refusal comes before any save dialog opens.
    EXPECT_TRUE(host.fileRequests.empty());
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].caption, "Still Processing...");
}

TEST_F(ExportCommandsTest, GedcomExportProposesTheOrganizeFileName) {
    host.saveAnswers = {(dir / "smith-kex.ged").string()};
    EXPECT_TRUE(ExportGedcomAction(session, GedcomExportKind::AsRead));
    ASSERT_EQ(host.fileRequests.size(), 1u);
    // The proposal is checked on the request; the answered path only decides where the file is
    // written.
    EXPECT_EQ(host.fileRequests[0].fileName, "smith-kex.ged");
    // The written GEDCOM must hold the record line of individual I1.
    EXPECT_TRUE(testing::ReadFileBytes(dir / "smith-kex.ged").find("0 @I1@ INDI") !=
                std::string::npos);
    EXPECT_EQ(host.statusTexts.back(), "Exported");
}

TEST(ProposedReportExportName, FromTheCaption) {
    // The proposed name uses the part before " - " in the caption: the first listed file's stem
    // with the new extension ("a.ged, b.ged" gives "a.html"); a bare "Kinlet" gives an empty name.
    EXPECT_EQ(ProposedReportExportName("Kinlet", "rtf"), "");
    EXPECT_EQ(ProposedReportExportName("smith.ged - Kinlet", "rtf"), "smith.rtf");
    EXPECT_EQ(ProposedReportExportName("a.ged, b.ged - Kinlet", "html"), "a.html");
    EXPECT_EQ(ProposedReportExportName("family.klt - Kinlet", "docx"), "family.docx");
}

} // namespace
} // namespace kinlet
