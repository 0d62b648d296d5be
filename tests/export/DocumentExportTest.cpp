// The RTF and DocX exports of the whole report, read back: the text of every section in
// order (the text export's lines), a bookmark at the start of each section, every internal
// link finding its bookmark, the outside links, the style sheets with every style, the
// styles the runs and paragraphs use, and a page break before every section; and the
// writers' escaping of any text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/Session.h"
#include "export/DocxWriter.h"
#include "export/ExportReport.h"
#include "export/ExportText.h"
#include "export/LinkTargets.h"
#include "export/RtfWriter.h"
#include "gedcom/Linking.h"
#include "report/SectionWriter.h"
#include "support/ExportedDocuments.h"
#include "support/FamilyFixture.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::DocumentReading;
using testing::ReadFileBytes;
using testing::SmithFamily;
using testing::TempFolder;

class DocumentExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Outside links: an e-mail address and a web address in a note.
        AddIndiGroup(session.model, smith.john, "", "1 EMAIL john.smith@example.org");
        AddIndiGroup(session.model, smith.john, "",
                     "1 NOTE See https://example.org/smith family for more.");
        testing::PlanReportOf(session, {smith.john});
        const std::filesystem::path text = dir / "smith.txt";
        ASSERT_TRUE(ExportReportFile(ReportPartsOf(session), text.string(), ReportFormat::Text));
        textLines = testing::ComparableLines({ReadFileBytes(text)});
    }

    DocumentReading Export(ReportFormat format) {
        const std::filesystem::path path =
            dir / (format == ReportFormat::Rtf ? "smith.rtf" : "smith.docx");
        std::string error;
        EXPECT_TRUE(ExportReportFile(ReportPartsOf(session), path.string(), format, &error))
            << error;
        return format == ReportFormat::Rtf ? testing::ReadRtf(ReadFileBytes(path))
                                           : testing::ReadDocx(path.string());
    }

    // What both formats must hold.
    void CheckReading(const DocumentReading& reading, int textStyleBase, int paraStyleBase) {
        ASSERT_EQ(reading.error, "");
        EXPECT_EQ(testing::ComparableLines(reading.paragraphs), textLines);

        // A bookmark "A" + n for every section, in order, each at the start of its section:
        // never in the empty paragraph that ends the section before it and starts the new
        // page, but in the paragraph after it.
        const std::size_t sections = session.report.Sections.size();
        ASSERT_EQ(reading.bookmarks.size(), sections);
        std::set<int> marked;
        for (std::size_t i = 0; i < sections; ++i) {
            EXPECT_EQ(reading.bookmarks[i], AnchorName(static_cast<int>(i)));
            const int at = reading.bookmarkParagraphs[i];
            marked.insert(at);
            EXPECT_FALSE(reading.pageBreaks[static_cast<std::size_t>(at)]) << "section " << i;
        }
        int breaks = 0;
        for (std::size_t p = 0; p < reading.pageBreaks.size(); ++p) {
            if (!reading.pageBreaks[p]) continue;
            ++breaks;
            EXPECT_TRUE(marked.contains(static_cast<int>(p) + 1)) << "paragraph " << p;
        }
        EXPECT_GT(breaks, 5);

        // Internal links lead to bookmarks; the outside ones are there.
        const std::set<std::string> marks(reading.bookmarks.begin(), reading.bookmarks.end());
        int internal = 0;
        for (const std::string& link : reading.links) {
            if (!link.starts_with('#')) continue;
            ++internal;
            EXPECT_TRUE(marks.contains(link.substr(1))) << link;
        }
        EXPECT_GT(internal, 30);
        const auto has = [&](std::string_view link) {
            return std::find(reading.links.begin(), reading.links.end(), link) !=
                   reading.links.end();
        };
        EXPECT_TRUE(has("mailto:john.smith@example.org"));
        EXPECT_TRUE(has("https://example.org/smith"));
        EXPECT_TRUE(has("#A" + std::to_string(SectionPosition(ReportPartsOf(session), "R1"))));

        // Every style is in the file's style sheet, under its name.
        const StyleSheet& styles = session.document.Styles();
        for (int n = 0; n < kTextStyleCount; ++n)
            EXPECT_EQ(reading.textStyleNames.at(textStyleBase + n),
                      styles.text[static_cast<std::size_t>(n)].name +
                          (n >= kHiddenStyleOffset ? " (hidden tag)" : ""));
        for (int n = 0; n < kParaStyleCount; ++n)
            EXPECT_EQ(reading.paraStyleNames.at(paraStyleBase + n),
                      "Report paragraph " + std::to_string(n));
        // The title in the heading style, names in the link styles, a data problem in red.
        const auto run = [&](int style, std::string_view text) {
            return std::find(reading.runs.begin(), reading.runs.end(),
                             std::pair<int, std::string>(textStyleBase + style,
                                                         std::string(text))) != reading.runs.end();
        };
        EXPECT_TRUE(run(tsHeadingBold, "The Zozavudizi Divaru"));
        EXPECT_TRUE(run(tsBoldJump, "Smith"));
        EXPECT_TRUE(run(tsEMailJump, "john.smith@example.org"));
        // The first paragraph is centred (paragraph style 0).
        EXPECT_EQ(reading.paragraphStyles[0], paraStyleBase);
    }

    testing::TestHost host;
    Session session{host};
    SmithFamily smith{session};
    TempFolder dir;
    std::vector<std::string> textLines;
};

TEST_F(DocumentExportTest, RtfHoldsTheWholeReport) {
    const DocumentReading reading = Export(ReportFormat::Rtf);
    CheckReading(reading, 60, 10);
    const std::string rtf = ReadFileBytes(dir / "smith.rtf");
    EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi"));
    EXPECT_NE(rtf.find("\\paperw11906\\paperh16838\\margl1134"), std::string::npos);
}

TEST_F(DocumentExportTest, DocxHoldsTheWholeReport) {
    CheckReading(Export(ReportFormat::Docx), 0, 0);
    std::string error;
    const auto parts = testing::ZipParts((dir / "smith.docx").string(), &error);
    ASSERT_TRUE(parts.contains("docProps/core.xml"));
    EXPECT_NE(parts.at("docProps/core.xml").find("<dc:title>The Family of John Smith</dc:title>"),
              std::string::npos);
    // No scratch or temporary file is left beside it.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "smith.txt" || name == "smith.docx") << name;
    }
}

TEST_F(DocumentExportTest, AFailedExportLeavesTheOldFile) {
    for (const ReportFormat format : {ReportFormat::Rtf, ReportFormat::Docx}) {
        const std::filesystem::path path = dir / "missing-folder" / "smith";
        std::string error;
        EXPECT_FALSE(ExportReportFile(ReportPartsOf(session), path.string(), format, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    EXPECT_EQ(ExportFailureText(ReportFormat::Rtf),
              "Unable to export to the RTF file. Maybe another program has the file open.");
    EXPECT_EQ(ExportFailureText(ReportFormat::Docx),
              "Unable to export to the DocX file. Maybe another program has the file open.");
}

// A package dropped before it was finished never takes the path, and leaves nothing behind.
TEST(DocxPackage, ADroppedPackageLeavesNoFile) {
    TempFolder dir;
    const std::string path = (dir / "old.docx").string();
    dir.Write("old.docx", "the old file");
    {
        DocxPackage package;
        ASSERT_TRUE(package.Open(path, "title"));
        // More than the pipe holds, so that the packing is under way.
        const std::string chunk(1 << 20, 'x');
        for (int i = 0; i < 20; ++i)
            package.DocumentStream() << chunk;
    }
    EXPECT_EQ(ReadFileBytes(path), "the old file");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

// Any text, written in each format and read back, is the text cleaned as every export cleans
// it: the characters RTF and XML reserve, tabs, line feeds, characters past ASCII and past
// U+FFFF, and bytes that are no UTF-8.
TEST(DocumentWriters, EscapeAnyText) {
    const std::string texts[] = {
        "plain",
        "back\\slash {braces} and \\par",
        "<tag> & \"quotes\" 'apostrophe' ]]>",
        "tab\there, line\nfeed",
        "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE4\xB8\xAD",
        "bad \xFF byte \x01 control \xEF\xBF\xBE nonchar",
        "-1 \\u-3? \\'e9",
    };
    const StyleSheet styles = ReportStyleSheet();
    TempFolder dir;
    for (const std::string& text : texts) {
        Document doc;
        doc.AddCheckpoint("A0");
        doc.AddText(text, tsNormal, 2, kNoTag);
        doc.AddText(text, tsJump, -1, 0);
        const std::string expected = ExportText(text, TextEscape::Plain);
        const std::vector<TLocJump> jumps = {{"H", "H"}};
        const JumpTargets targets{&jumps, [](std::string_view) { return 0; }};

        std::ostringstream rtf;
        RtfWriter rtfWriter(rtf, styles, text, targets);
        WriteWholeDocument(rtfWriter, doc);
        const DocumentReading fromRtf = testing::ReadRtf(rtf.str());
        ASSERT_EQ(fromRtf.error, "") << text;
        ASSERT_FALSE(fromRtf.paragraphs.empty());
        EXPECT_EQ(fromRtf.paragraphs[0], expected + expected) << text;
        EXPECT_EQ(fromRtf.links, std::vector<std::string>{"#A0"}) << text;

        {
            std::string error;
            DocxPackage package;
            ASSERT_TRUE(package.Open((dir / "t.docx").string(), text, &error)) << error;
            DocxWriter docx(package.DocumentStream(), styles, targets);
            WriteWholeDocument(docx, doc);
            ASSERT_TRUE(package.Finish(docx, &error)) << error;
        }
        const DocumentReading fromDocx = testing::ReadDocx((dir / "t.docx").string());
        ASSERT_EQ(fromDocx.error, "") << text;
        EXPECT_EQ(fromDocx.paragraphs[0], expected + expected) << text;
        EXPECT_EQ(fromDocx.links, std::vector<std::string>{"#A0"}) << text;
    }
}

} // namespace
} // namespace kinlet
