// kinlet-cli report as a whole process: usage errors, a report from an organize file in every
// format, and a report of every file of the real-world corpus, each finished and a sound HTML
// page.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "organize/OrganizeFile.h"
#include "support/Corpus.h"
#include "support/ExportedDocuments.h"
#include "support/FileBytes.h"
#include "support/HtmlCheck.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::CheckHtmlPages;
using testing::HavePython;
using testing::QuotedCli;
using testing::ReadFileBytes;
using testing::RunCommand;
using testing::ShellQuote;
using testing::TempFolder;

TEST(ReportCommand, UsageErrors) {
    TempFolder dir;
    const std::string out = ShellQuote((dir / "out.html").string());
    const std::string quiet = " >/dev/null 2>&1";
    EXPECT_EQ(RunCommand(QuotedCli() + " report x.ged" + quiet), 2);     // no -o
    EXPECT_EQ(RunCommand(QuotedCli() + " report -o " + out + quiet), 2); // no file
    EXPECT_EQ(RunCommand(QuotedCli() + " report --format pdf -o " + out + " x.ged" + quiet), 2);
    EXPECT_EQ(RunCommand(QuotedCli() + " report --today 2026-02-30 -o " + out + " x.ged" + quiet),
              2);
    EXPECT_EQ(RunCommand(QuotedCli() + " report -o " + out + " a.klt b.klt" + quiet), 2);
    // A file that is not there gives nothing to report on.
    EXPECT_EQ(RunCommand(QuotedCli() + " report -o " + out + " " +
                         ShellQuote((dir / "missing.ged").string()) + quiet),
              2);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.html"));
}

TEST(ReportCommand, ReportOfAnOrganizeFile) {
    TempFolder dir;
    {
        testing::TestHost host;
        Session session(host);
        std::string error;
        ASSERT_TRUE(
            SaveOrganizeFile(OrganizePartsOf(session), (dir / "empty.klt").string(), &error))
            << error;
    }
    const std::string html = (dir / "report.html").string();
    ASSERT_EQ(RunCommand(QuotedCli() + " report --today 2026-07-04 -o " + ShellQuote(html) + " " +
                         ShellQuote((dir / "empty.klt").string()) + " 2>/dev/null"),
              0);
    const std::string page = ReadFileBytes(html);
    EXPECT_NE(page.find("The Zozavudizi Divaru"), std::string::npos);
    EXPECT_NE(page.find("2026"), std::string::npos);
    EXPECT_NE(page.find("<a id=\"A0\"></a>"), std::string::npos);

    const std::string text = (dir / "report.txt").string();
    ASSERT_EQ(RunCommand(QuotedCli() + " report --format txt --today 2026-07-04 -o " +
                         ShellQuote(text) + " " + ShellQuote((dir / "empty.klt").string()) +
                         " 2>/dev/null"),
              0);
    EXPECT_TRUE(ReadFileBytes(text).starts_with("\nThe Zozavudizi Divaru\n"));
    // RTF and DocX hold the text the text export holds.
    const std::vector<std::string> lines = testing::ComparableLines({ReadFileBytes(text)});
    for (const std::string format : {"rtf", "docx"}) {
        const std::string out = (dir / ("report." + format)).string();
        ASSERT_EQ(RunCommand(QuotedCli() + " report --format " + format +
                             " --today 2026-07-04 -o " + ShellQuote(out) + " " +
                             ShellQuote((dir / "empty.klt").string()) + " 2>/dev/null"),
                  0);
        const testing::DocumentReading reading =
            format == "rtf" ? testing::ReadRtf(ReadFileBytes(out)) : testing::ReadDocx(out);
        EXPECT_EQ(reading.error, "") << format;
        EXPECT_EQ(testing::ComparableLines(reading.paragraphs), lines) << format;
    }
    if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
    EXPECT_EQ(CheckHtmlPages({html}), 0);
}

TEST(ReportCommand, EveryCorpusFileGivesASoundPage) {
    const std::filesystem::path corpus = testing::CorpusFolder();
    SKIP_IF_ABSENT_FROM_CORPUS(corpus);
    TempFolder dir;
    const std::vector<std::filesystem::path> files = testing::GedcomFilesUnder(corpus);
    ASSERT_FALSE(files.empty());

    std::vector<std::string> pages;
    int written = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The log goes beside the file read: read each through a link in the temporary
        // folder, so that the corpus stays as it is.
        const std::filesystem::path link =
            dir / ("input-" + std::to_string(i) + files[i].extension().string());
        std::filesystem::create_symlink(files[i], link);
        const std::filesystem::path out = dir / ("report-" + std::to_string(i) + ".html");
        // A hang shows as the timeout's status 124, a crash as a signal (-1).
        const int status = RunCommand("timeout 120 " + QuotedCli() +
                                      " report --today 2026-12-13 -o " + ShellQuote(out.string()) +
                                      " " + ShellQuote(link.string()) + " >/dev/null 2>&1");
        EXPECT_TRUE(status == 0 || status == 2) << files[i] << ": status " << status;
        if (status == 0) {
            ++written;
            pages.push_back(out.string());
        } else {
            EXPECT_FALSE(std::filesystem::exists(out)) << files[i];
        }
    }
    // Only the few files that are no GEDCOM at all (web pages, empty files) give nothing.
    EXPECT_GE(written * 10, static_cast<int>(files.size()) * 9);
    RecordProperty("pages", written);
    if (pages.empty() || !HavePython()) return;
    EXPECT_EQ(CheckHtmlPages(pages), 0);
}

} // namespace
} // namespace kinlet
