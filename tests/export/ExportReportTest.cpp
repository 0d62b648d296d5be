// The whole report exported section by section: the page is the one a single pass over
// the whole report gives, every section has its anchor in order, every internal link finds
// its anchor, parsers accept it, and the view is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "app/Session.h"
#include "export/ExportReport.h"
#include "export/HtmlWriter.h"
#include "export/LinkTargets.h"
#include "mainwindow/OpenFiles.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "report/Contents.h"
#include "report/SectionWriter.h"
#include "support/FamilyFixture.h"
#include "support/FileBytes.h"
#include "support/HtmlCheck.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::ReadFileBytes;
using testing::SmithFamily;
using testing::TempFolder;

class ExportReportTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    SmithFamily smith{session};
    TempFolder dir;

    void SetUp() override { testing::PlanReportOf(session, {smith.john}); }

    // The page written from one document holding the whole report, with nothing trimmed.
    std::string WholeDocumentPage() {
        Session& s = session;
        const std::size_t jumps = s.report.LocJumps.size();
        Document saved = std::move(s.document);
        s.document = Document();
        s.output.OutputMode = omHtml;
        for (std::size_t i = 0; i < s.report.Sections.size(); ++i) {
            s.document.AddCheckpoint(AnchorName(static_cast<int>(i)));
            WriteSection(ReportPartsOf(s), s.report.Sections[i]);
        }
        s.output.OutputMode = omView;
        std::ostringstream out;
        const JumpTargets targets{&s.report.LocJumps, [&s](std::string_view code) {
                                      return SectionPosition(ReportPartsOf(s), code);
                                  }};
        HtmlWriter writer(out, s.document.Styles(),
                          HtmlExportTitle(s.texts, MainPeopleText(ReportPartsOf(s))), targets);
        writer.Begin();
        writer.Write(s.document);
        writer.End();
        s.document = std::move(saved);
        s.report.LocJumps.resize(jumps);
        return out.str();
    }
};

TEST_F(ExportReportTest, HtmlPageOfTheWholeReport) {
    // The view shows a section; the export leaves it and its navigation entries alone.
    ShowSection(ReportPartsOf(session), "N+Smith");
    const int viewItems = session.document.ItemCount();
    const std::vector<TLocJump> viewJumps = session.report.LocJumps;
    const OutputState viewOutput = session.output;

    const std::filesystem::path path = dir / "smith.html";
    std::string error;
    ASSERT_TRUE(ExportReportFile(ReportPartsOf(session), path.string(), ReportFormat::Html, &error))
        << error;
    EXPECT_EQ(session.document.ItemCount(), viewItems);
    EXPECT_EQ(session.report.LocJumps.size(), viewJumps.size());
    EXPECT_EQ(session.output.OutputMode, omView);
    EXPECT_EQ(session.output.CurTag, viewOutput.CurTag);

    const std::string html = ReadFileBytes(path);
    EXPECT_EQ(html, WholeDocumentPage());
    EXPECT_NE(html.find("<title>The Family of John Smith</title>"), std::string::npos);

    // Every section has its anchor, in order; every internal link has an anchor.
    std::size_t at = 0;
    for (std::size_t i = 0; i < session.report.Sections.size(); ++i) {
        const std::size_t next =
            html.find("<a id=\"" + AnchorName(static_cast<int>(i)) + "\">", at);
        ASSERT_NE(next, std::string::npos) << i;
        at = next;
    }
    const std::regex link("href=\"#(A[0-9]+)\"");
    int links = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link);
         it != std::sregex_iterator(); ++it, ++links)
        EXPECT_NE(html.find("id=\"" + (*it)[1].str() + "\""), std::string::npos) << (*it)[1];
    EXPECT_GT(links, 30);
    // The contents lead to the family sections; the index to the appearances.
    EXPECT_NE(html.find("href=\"#A" +
                        std::to_string(SectionPosition(ReportPartsOf(session), "R1")) + "\""),
              std::string::npos);
    EXPECT_NE(html.find("href=\"#A" +
                        std::to_string(SectionPosition(ReportPartsOf(session), "I11")) + "\""),
              std::string::npos);

    if (!testing::HavePython()) GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(testing::CheckHtmlPages({path.string()}), 0) << path;
}

TEST_F(ExportReportTest, TextOfTheWholeReport) {
    const std::filesystem::path path = dir / "smith.txt";
    ASSERT_TRUE(ExportReportFile(ReportPartsOf(session), path.string(), ReportFormat::Text));
    const std::string text = ReadFileBytes(path);
    EXPECT_TRUE(text.starts_with("\nThe Zozavudizi Divaru\n\nfor John Smith\n")) << text;
    EXPECT_NE(text.find("\nTable of Contents\n\nFamily of John Smith\n"), std::string::npos);
    EXPECT_NE(text.find("\n    William Smith (1875-?\?)  SMI-2, SMI-6, SMI-8\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nSource Details\n"), std::string::npos);
}

// The HTML page disguises e-mail addresses from address harvesters and links them; the text
// file shows them as they are.
TEST(ExportReport, EMailAddressesAreDisguisedOnlyInHtml) {
    testing::TestHost host;
    Session session{host};
    TempFolder dir;
    const std::string gedcom =
        dir.Write("mail.ged", "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n"
                              "1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n"
                              "1 EMAIL ann.lee@mail.example.org\r\n0 TRLR\r\n");
    ASSERT_TRUE(OpenFiles(session, {gedcom}, ""));
    const std::filesystem::path text = dir / "mail.txt";
    const std::filesystem::path html = dir / "mail.html";
    ASSERT_TRUE(ExportReportFile(ReportPartsOf(session), text.string(), ReportFormat::Text));
    ASSERT_TRUE(ExportReportFile(ReportPartsOf(session), html.string(), ReportFormat::Html));
    const std::string plain = ReadFileBytes(text);
    EXPECT_NE(plain.find("ann.lee@mail.example.org"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("/@/"), std::string::npos) << plain;
    const std::string page = ReadFileBytes(html);
    EXPECT_NE(page.find(">ann.lee/@/mail/./example.org</a>"), std::string::npos) << page;
    EXPECT_EQ(page.find("ann.lee@mail"), std::string::npos);
}

// The navigation entries of the sections handed to the file are dropped as the export goes:
// before each section's items reach the writer the list holds the view's entries, one kept
// for each section before (the item held back) and the current section's own, never the
// entries of the whole report.
TEST_F(ExportReportTest, NavigationEntriesOfWrittenSectionsAreDropped) {
    struct CountingWriter : DocumentWriter {
        const ReportData* report = nullptr;
        std::size_t most = 0; // the most entries the list held when items were handed over
        void Begin() override {}
        void Write(const ItemList&, int, int) override {
            most = std::max(most, report->LocJumps.size());
        }
        void End() override {}
    } writer;
    writer.report = &session.report;
    const std::size_t viewJumps = session.report.LocJumps.size();
    WriteReport(ReportPartsOf(session), writer, omHtml);
    EXPECT_EQ(session.report.LocJumps.size(), viewJumps);

    // The entries of the largest section and of all sections together, each written alone.
    std::size_t largest = 0;
    std::size_t all = 0;
    for (const std::string& code : session.report.Sections) {
        ShowSection(ReportPartsOf(session), code);
        largest = std::max(largest, session.report.LocJumps.size());
        all += session.report.LocJumps.size();
    }
    const std::size_t bound = viewJumps + session.report.Sections.size() + largest;
    ASSERT_LT(bound, all); // the family is large enough to tell the two apart
    EXPECT_LE(writer.most, bound);
}

TEST_F(ExportReportTest, AFailedExportLeavesTheOldFile) {
    const std::filesystem::path path = dir / "missing-folder" / "smith.html";
    std::string error;
    EXPECT_FALSE(
        ExportReportFile(ReportPartsOf(session), path.string(), ReportFormat::Html, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(ExportFailureText(ReportFormat::Html),
              "Unable to export to the HTML file. Maybe another program has the file open.");
}

} // namespace
} // namespace kinlet
