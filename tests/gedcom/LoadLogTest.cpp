// The load log: run header and trailer, each file's header and policy lines, the listing of
// coded messages, the per-file summaries in the log and in HeadLines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/Session.h"
#include "BuildInfo.h"
#include "core/Utils.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "support/FileBytes.h"
#include "support/LoggedMessages.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// The worded text for the code ~MBLANK; the log lists it followed by " (#n)" as it happens and by
// " (n)" in the file summary, so the tests build both forms from this one string.
const std::string kBlank =
    "Error: GEDCOM grammar. This line has no content. Kinlet will ignore this line.";
// The worded text for ~MNOHEAD, an error; several tests log it under the same line number as
// ~MBLANK to show that each code keeps its own occurrence count.
const std::string kNoHead =
    "Error: GEDCOM structure. A valid HEAD record is not at the start of this file. Kinlet "
    "will assume a HEAD record and continue reading.";
// The worded text for ~MHEX00, the one warning these tests use; it is the message that disappears
// from the listing when the "Show warning messages" option is off.
const std::string kHex00 = "Warning: Character set. An illegal HEX 00 character is embedded in "
                           "this line. Kinlet will display this character as a period.";

// Each test gets a fresh host and session, so options, message counts, tag counts and HeadLines
// never carry over from one test to another.
class LoadLogTest : public ::testing::Test {
protected:
    testing::TestHost host;
    // Declared after host so that host is already constructed when the session takes a reference
    // to it, because members are built in declaration order.
    Session session{host};

    // Appends one row to the GEDCOMs tree, split into file name and folder cells. An unchecked row
    // still counts in "Reading N data files" but is left out of the file list, as
    // RunHeaderListsCheckedRowsAndCountsAll shows.
    void AddRow(const std::string& path, bool checked = true) {
        TreeRow& row = session.organize.GedcomElTree.Add();
        row.SetCell(kGedFile, FileNameOf(path));
        row.SetCell(kGedPath, FolderOf(path));
        row.checked = checked;
    }

    // OpenLogToMemory comes first so that the run header OpenLog writes lands in
    // session.log.memory, which Lines() and the memory checks read. LogFileBesideTheFirstGedcom
    // skips this step and gets a real file on disk.
    void Open() {
        OpenLogToMemory(session.log);
        OpenLog(session.log, session.organize, session.host.Now());
    }

    // Fixed facts for a file header. fileCount comes from the tree so the header reads "File n of
    // N" for the rows added. The size 1268736 is rendered as "1.21 MB (1,268,736 bytes)", because
    // 1268736 / 1048576 ≈ 1.2099.
    LogFileFacts Facts(const std::string& path) {
        LogFileFacts facts;
        facts.path = path;
        facts.fileCount = session.organize.GedcomElTree.Count();
        facts.size = 1268736;
        facts.bom = "file does not have one";
        facts.type = "GEDCOM 5.5.1";
        facts.source = "FTM";
        facts.sourceVersion = "21.0";
        facts.destination = "GEDCOM";
        facts.charset = "UTF-8";
        return facts;
    }

    // The log so far, one entry per CR LF line.
    std::vector<std::string> Lines() const { return testing::LogLines(session); }

    // The lines written after the last line equal to marker.
    std::vector<std::string> LinesAfter(std::string_view marker) const {
        // Searches from the back, so with repeated headers only the lines after the newest marker
        // are returned.
        std::vector<std::string> lines = Lines();
        const auto at = std::find(lines.rbegin(), lines.rend(), marker);
        // No marker at all gives an empty vector, so a test indexing into the result must expect
        // the marker to be present.
        if (at == lines.rend()) return {};
        // at.base() is one past the matched element in forward order, so the marker line itself is
        // excluded from the result.
        return {at.base(), lines.end()};
    }

    // mark is a Lines().size() taken earlier and must not exceed the current size. The result is
    // exactly what was written since then.
    std::vector<std::string> ListingSince(std::size_t mark) const {
        std::vector<std::string> lines = Lines();
        return {lines.begin() + static_cast<std::ptrdiff_t>(mark), lines.end()};
    }

    // Matches on prefix rather than whole lines, so a prefix ending in " (#" counts every listed
    // occurrence of a message whatever its number.
    int CountLines(std::string_view prefix) const {
        const std::vector<std::string> lines = Lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.starts_with(prefix); }));
    }

    // Keeps the option's current text and changes only its on flag. The log picks up the change at
    // the next WriteLogFileHeader, which copies it into log.max100 and log.showWarnings.
    void SetOption(std::string_view code, bool on) {
        SetCustomText(session.texts, code, CustomText(session.texts, code), on);
    }
};

// Three rows with the middle one unchecked. The count says 3, but only checked rows are listed,
// each under its own tree position ("File 3", not "File 2"), with two spaces after the colon.
TEST_F(LoadLogTest, RunHeaderListsCheckedRowsAndCountsAll) {
    AddRow("/data/a.ged");
    AddRow("/data/b.ged", false);
    AddRow("/data/c.ged");
    Open();
    const std::vector<std::string> expected = {
        std::string("Kinlet ") + kPlatformText + " version: " + kVersionNumber,
        "Log created: " + LogDateTime(host.today),
        "",
        "Reading 3 data files:",
        "File 1:  /data/a.ged",
        "File 3:  /data/c.ged",
    };
    EXPECT_EQ(Lines(), expected);
    // Pins the platform text so the version line above has a known value.
    EXPECT_EQ(std::string(kPlatformText), "64-bit");

    // File headers use "File n of N" with a single space. The unchecked second file gets no header
    // and no line mentioning it.
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    WriteLogFileHeader(session.log, session.texts, 3, Facts("/data/c.ged"));
    EXPECT_EQ(CountLines("File 1 of 3: /data/a.ged"), 1);
    EXPECT_EQ(CountLines("File 3 of 3: /data/c.ged"), 1);
    EXPECT_EQ(CountLines("File 2"), 0);
}

// With an organize file set, the run header gains a block naming it, giving its modification time
// and its size: 5 bytes for the text "12345". The log path becomes the organize path plus ".log".
TEST_F(LoadLogTest, RunHeaderNamesTheOrganizeFile) {
    testing::TempFolder folder;
    const std::string organize = folder.Write("family.klt", "12345");
    session.organize.OrganizeFileName = organize;
    AddRow("/data/a.ged");
    Open();
    const std::vector<std::string> lines = Lines();
    // Guards the begin() + 2 slice, which skips the version and "Log created" lines.
    ASSERT_GE(lines.size(), 8u);
    const std::vector<std::string> expected = {
        "",
        "Kinlet Organize file: " + organize,
        "Last modified: " + LogFileTime(FileDate(organize)),
        "Organize file size: 5 bytes",
        "",
        "Reading 1 data file:",
        "File 1:  /data/a.ged",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()), expected);
    EXPECT_EQ(LogPath(session.log, session.organize), organize + ".log");
}

// With no organize file, the log sits beside the first row's GEDCOM as "<name>.log". Without
// OpenLogToMemory it goes to disk, and CloseLog appends a blank line and the dashed separator;
// every line ends in CR LF.
TEST_F(LoadLogTest, LogFileBesideTheFirstGedcom) {
    testing::TempFolder folder;
    AddRow((folder / "tree.ged").string());
    EXPECT_EQ(LogPath(session.log, session.organize), (folder / "tree.ged.log").string());
    OpenLog(session.log, session.organize, session.host.Now());
    ASSERT_TRUE(session.log.open);
    WriteLogLine(session.log, "last");
    CloseLog(session.log, session.progress, session.run.Redline);
    const std::string text = testing::ReadFileBytes(folder / "tree.ged.log");
    EXPECT_TRUE(text.starts_with("Kinlet "));
    EXPECT_NE(text.find("\r\nlast\r\n\r\n----------------------\r\n"), std::string::npos);
}

// With neither an organize file nor any rows there is no path, so OpenLog leaves the log closed.
TEST_F(LoadLogTest, NoLogWithoutOrganizeFileOrRows) {
    EXPECT_EQ(LogPath(session.log, session.organize), "");
    OpenLog(session.log, session.organize, session.host.Now());
    EXPECT_FALSE(session.log.open);
}

// concSpace set gives the three-line CONC paragraph that suggests changing the value from 1 to 0.
// The listing introduction uses the default policies, with max 100 and warnings shown both on.
TEST_F(LoadLogTest, FileHeaderLayout) {
    AddRow("/data/a.ged");
    Open();
    const std::size_t mark = Lines().size();
    LogFileFacts facts = Facts("/data/a.ged");
    // Seconds since the epoch, passed to LogFileTime in the same way the expected line is built.
    facts.modified = 1700000000;
    facts.concSpace = true;
    WriteLogFileHeader(session.log, session.texts, 1, facts);
    const std::vector<std::string> expected = {
        "",
        "----------------------",
        "",
        "File 1 of 1: /data/a.ged",
        "File last modified: " + LogFileTime(1700000000),
        "File size: 1.21 MB (1,268,736 bytes)",
        "File Byte Order Mark: file does not have one",
        "",
        "File type: GEDCOM 5.5.1",
        "Source program: FTM 21.0",
        "Destination program: GEDCOM",
        "Character set specified: UTF-8",
        "",
        "This file is assumed to handle the CONC (concatenate) tag incorrectly by appending 1 "
        "space to the line.",
        "If you find that some notes have extra spaces in them, then you can try changing the "
        "assumed CONC value",
        "in the GEDCOMs page of the Organize window from 1 to 0.",
        "",
        "",
        "Listing of Input Messages",
        "",
        "Only the first 100 of each type of message is listed.",
        "To hide warning messages, under Organize -> Report -> Extra Info, uncheck the \"Log "
        "File: Show warning messages\" setting.",
        "To display all messages, under Organize -> Report -> Extra Info, uncheck the \"Log "
        "File: Max 100 per message\" setting.",
        "Displaying fewer messages in the log file will speed up file input.",
    };
    EXPECT_EQ(ListingSince(mark), expected);
}

// gedcom10 drops the CONC paragraph entirely. An empty sourceVersion leaves no trailing space
// after the program name, which the second prefix check proves.
TEST_F(LoadLogTest, FileHeaderOfGedcom10HasNoConcLinesAndNoVersionSpace) {
    AddRow("/data/a.ged");
    Open();
    LogFileFacts facts = Facts("/data/a.ged");
    facts.gedcom10 = true;
    facts.sourceVersion.clear();
    WriteLogFileHeader(session.log, session.texts, 1, facts);
    EXPECT_EQ(CountLines("Source program: FTM"), 1);
    EXPECT_EQ(CountLines("Source program: FTM "), 0);
    EXPECT_EQ(CountLines("This file is assumed"), 0);
}

// Each of the four max100/warnings combinations words the first policy line and both hint lines
// differently; the final speed-up line never changes.
TEST_F(LoadLogTest, PolicyLines) {
    struct Case {
        bool max100;
        bool warnings;
        const char* first;
        const char* second;
        const char* third;
    };
    const char* hide = "To hide warning messages, under Organize -> Report -> Extra Info, uncheck "
                       "the \"Log File: Show warning messages\" setting.";
    const char* show = "To show warning messages, under Organize -> Report -> Extra Info, check "
                       "the \"Log File: Show warning messages\" setting.";
    const char* all = "To display all messages, under Organize -> Report -> Extra Info, uncheck "
                      "the \"Log File: Max 100 per message\" setting.";
    const char* first100 = "To display only the first 100 of each type of message, under "
                           "Organize -> Report -> Extra Info, check the \"Log File: Max 100 per "
                           "message\" setting.";
    // First line by policy pair: with max 100 on it says "first 100", with it off "All", and with
    // warnings off it names error messages only; the two hints each offer to flip the current
    // setting.
    const Case cases[] = {
        {true, true, "Only the first 100 of each type of message is listed.", hide, all},
        {true, false, "Only the first 100 of each type of error message is listed.", show, all},
        {false, true, "All messages have been listed.", hide, first100},
        {false, false, "All error messages have been listed. Warning messages are not listed.",
         show, first100},
    };
    AddRow("/data/a.ged");
    Open();
    // Every pass writes a new header, so LinesAfter finds the newest listing introduction and
    // checks only that pass's wording.
    for (const Case& c : cases) {
        SetOption("~XLOGMAX", c.max100);
        SetOption("~XLOGWARN", c.warnings);
        WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
        EXPECT_EQ(LinesAfter("Listing of Input Messages"),
                  (std::vector<std::string>{"", c.first, c.second, c.third,
                                            "Displaying fewer messages in the log file will "
                                            "speed up file input."}));
        // The header copies both options into the log, where LogMessage consults them.
        EXPECT_EQ(session.log.max100, c.max100);
        EXPECT_EQ(session.log.showWarnings, c.warnings);
    }
}

// Messages on the same line share one heading ("57:  1 BIRT") preceded by a blank line. The
// numbers count per code across the file: ~MBLANK runs #1, #2, #3, while ~MNOHEAD has its own #1.
TEST_F(LoadLogTest, TwoMessagesOnOneLine) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    std::size_t mark = Lines().size();
    LogMessage(session.log, session.texts, 57, "1 BIRT", "", "~MBLANK");
    LogMessage(session.log, session.texts, 57, "1 BIRT", "", "~MNOHEAD");
    EXPECT_EQ(ListingSince(mark),
              (std::vector<std::string>{"", "57:  1 BIRT", "** " + kBlank + " (#1)",
                                        "** " + kNoHead + " (#1)"}));
    // A new line number starts a new heading even though ~MBLANK's count simply continues.
    mark = Lines().size();
    LogMessage(session.log, session.texts, 58, "2 DATE", "", "~MBLANK");
    LogMessage(session.log, session.texts, 58, "2 DATE", "", "~MBLANK");
    EXPECT_EQ(ListingSince(mark),
              (std::vector<std::string>{"", "58:  2 DATE", "** " + kBlank + " (#2)",
                                        "** " + kBlank + " (#3)"}));
}

TEST_F(LoadLogTest, ExtraTextsAndMessagesWithoutALine) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    const std::size_t mark = Lines().size();
    LogMessage(session.log, session.texts, 12, "1 CHIL @I1@", "FAM @F1@", "~MDUPLINK");
    LogMessage(session.log, session.texts, 0, "", "Family F2 has no members;", "~MBLANK");
    const std::vector<std::string> expected = {
        "",
        "12:  1 CHIL @I1@",
        "** Error: GEDCOM linkage. This XRef ID was used already. FAM @F1@. Kinlet will ignore "
        "this XRef ID. (#1)",
        "",
        "Family F2 has no members;",
        "** " + kBlank + " (#1)",
    };
    EXPECT_EQ(ListingSince(mark), expected);
}

TEST_F(LoadLogTest, UnknownCodeIsDefinedAsAnError) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    LogMessage(session.log, session.texts, 3, "0 @X1@ FOO", "", "~XYZ");
    EXPECT_EQ(CountLines("** ERROR: ~XYZ ???  (#1)"), 1);
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, {});
    EXPECT_EQ(CountLines("** ERROR: ~XYZ ??? (1)"), 1);
    EXPECT_EQ(CountLines("Total number of Errors:  1"), 1);
}

// 150 messages with max 100 on list only #1 to #100, but the summary still counts all 150.
TEST_F(LoadLogTest, MaxHundredPerMessage) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    for (int line = 1; line <= 150; ++line)
        LogMessage(session.log, session.texts, line, "2 DATE", "", "~MBLANK");
    EXPECT_EQ(CountLines("** " + kBlank + " (#"), 100);
    EXPECT_EQ(CountLines("** " + kBlank + " (#100)"), 1);
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, {});
    EXPECT_EQ(CountLines("** " + kBlank + " (150)"), 1);

    // With the policy off every message is listed; the count starts again for the file.
    SetOption("~XLOGMAX", false);
    // The new header restarts the per-file numbering. With the limit off all 150 are listed, so
    // the log holds 100 + 150 = 250 listed lines, and #150 appears once because the first file
    // stopped at #100.
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    for (int line = 1; line <= 150; ++line)
        LogMessage(session.log, session.texts, line, "2 DATE", "", "~MBLANK");
    EXPECT_EQ(CountLines("** " + kBlank + " (#"), 250);
    EXPECT_EQ(CountLines("** " + kBlank + " (#150)"), 1);
}

// The option is set before Open and read by the header. A hidden warning writes neither its
// message nor its line heading "5:  ", yet the summary still counts it, so it shows in the totals.
TEST_F(LoadLogTest, HiddenWarningsAreCountedNotListed) {
    AddRow("/data/a.ged");
    SetOption("~XLOGWARN", false);
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    LogMessage(session.log, session.texts, 5, "1 NOTE", "", "~MHEX00");
    LogMessage(session.log, session.texts, 6, "1 NOTE", "", "~MBLANK");
    EXPECT_EQ(CountLines("** " + kHex00 + " (#"), 0);
    EXPECT_EQ(CountLines("5:  "), 0);
    EXPECT_EQ(CountLines("** " + kBlank + " (#1)"), 1);
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, {});
    EXPECT_EQ(CountLines("** " + kHex00 + " (1)"), 1);
    EXPECT_EQ(CountLines("Total number of Warnings:  1"), 1);
}

// After a summary the next file repeats the same line heading, and ~MBLANK starts again at #1, so
// both the heading and "#1" are counted twice.
TEST_F(LoadLogTest, NextFileStartsItsListingAfresh) {
    AddRow("/data/a.ged");
    AddRow("/data/b.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    LogMessage(session.log, session.texts, 57, "1 BIRT", "", "~MBLANK");
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, {});
    WriteLogFileHeader(session.log, session.texts, 2, Facts("/data/b.ged"));
    LogMessage(session.log, session.texts, 57, "1 BIRT", "", "~MBLANK");
    EXPECT_EQ(CountLines("57:  1 BIRT"), 2);
    // The occurrence numbers restart with the file.
    EXPECT_EQ(CountLines("** " + kBlank + " (#1)"), 2);
}

// Errors total 3, made of two ~MBLANK and one ~MNOHEAD, and warnings total 1, the ~MHEX00. The log
// block is mirrored into HeadLines with each line prefixed "1 * ".
TEST_F(LoadLogTest, MessageSummaryInTheLogAndInHeadLines) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    LogMessage(session.log, session.texts, 5, "1 NOTE", "", "~MHEX00");
    LogMessage(session.log, session.texts, 6, "1 NOTE", "", "~MNOHEAD");
    LogMessage(session.log, session.texts, 7, "1 NOTE", "", "~MBLANK");
    LogMessage(session.log, session.texts, 8, "1 NOTE", "", "~MBLANK");
    const std::size_t mark = Lines().size();
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, {});
    const std::vector<std::string> lines = ListingSince(mark);
    const std::vector<std::string> expected = {
        "",
        "",
        "Summary of all Messages for this run, followed by their number of occurences.",
        "",
        "** " + kBlank + " (2)",
        "** " + kNoHead + " (1)",
        "** " + kHex00 + " (1)",
        "",
        "Total number of Errors:  3",
        "Total number of Warnings:  1",
    };
    // Guards the ten-line slice; more summary text follows the totals.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), expected);

    // A default summary has concSpace false, so HeadLines carries the 0-to-1 CONC advice as a
    // single long line ahead of the message summary.
    const std::vector<std::string> head = {
        "1 *",
        "1 * This file is assumed to handle the CONC (concatenate) tag correctly by appending 0 "
        "spaces to the line. If you find that some notes are missing spaces in them, then you "
        "can try changing the assumed CONC value in the GEDCOMs page of the Organize window "
        "from 0 to 1.",
        "1 *",
        "1 * Summary of file messages:",
        "1 * ** " + kBlank + " (2)",
        "1 * ** " + kNoHead + " (1)",
        "1 * ** " + kHex00 + " (1)",
        "1 *",
        "1 * Total number of Errors:  3",
        "1 * Total number of Warnings:  1",
    };
    EXPECT_EQ(session.model.HeadLines, head);
    // The summary resets every code's NumMessages to 0, which is what lets the next file's
    // numbering start afresh.
    for (const TCustomTextInfo& entry : session.texts.Entries)
        EXPECT_EQ(entry.NumMessages, 0) << entry.CustomTextName;
}

// With no messages, the line after the blank that follows the summary heading is "No problems to
// report.", and no totals are written.
TEST_F(LoadLogTest, NoProblemsToReport) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    LogFileSummary summary;
    summary.concSpace = true;
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, summary);
    EXPECT_EQ(LinesAfter("Summary of all Messages for this run, followed by their number of "
                         "occurences.")[1],
              "No problems to report.");
    EXPECT_EQ(CountLines("Total number of Errors"), 0);
    const std::vector<std::string> head = {
        "1 *",
        "1 * This file is assumed to handle the CONC (concatenate) tag incorrectly by appending "
        "1 space to the line. If you find that some notes have extra spaces in them, then you "
        "can try changing the assumed CONC value in the GEDCOMs page of the Organize window "
        "from 1 to 0.",
        "1 * No problems to report.",
    };
    EXPECT_EQ(session.model.HeadLines, head);

    // Cleared so the comparison sees only the second summary's lines. With gedcom10 set, the CONC
    // advice is left out of HeadLines.
    session.model.HeadLines.clear();
    summary.gedcom10 = true;
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, summary);
    EXPECT_EQ(session.model.HeadLines,
              (std::vector<std::string>{"1 *", "1 * No problems to report."}));
}

// With the log closed nothing reaches memory, yet messages are still counted and HeadLines still
// gets the full summary with its totals.
TEST_F(LoadLogTest, MessagesAreCountedWithoutALog) {
    // No organize file and no rows: no log can be made.
    OpenLog(session.log, session.organize, session.host.Now());
    ASSERT_FALSE(session.log.open);
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    LogMessage(session.log, session.texts, 57, "1 BIRT", "", "~MBLANK");
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, {});
    EXPECT_TRUE(session.log.memory.empty());
    const std::vector<std::string>& head = session.model.HeadLines;
    EXPECT_EQ(std::count(head.begin(), head.end(), "1 * No problems to report."), 0);
    EXPECT_EQ(std::count(head.begin(), head.end(), "1 * ** " + kBlank + " (1)"), 1);
    EXPECT_EQ(std::count(head.begin(), head.end(), "1 * Total number of Errors:  1"), 1);
}

// What an observer of the load is told: one entry per message, as it comes.
struct Observed {
    std::string file;
    long long line;
    std::string code;
    MessageSeverity severity;
    std::string text;
    // Defaulted equality lets EXPECT_EQ compare whole records and vectors of them.
    bool operator==(const Observed&) const = default;
};

// Stores each message in arrival order so the test can index into the sequence afterwards.
class RecordingObserver : public LoadMessageObserver {
public:
    std::vector<Observed> seen;
    void OnMessage(const LoadMessage& m) override {
        seen.push_back({std::string(m.file), static_cast<long long>(m.line), std::string(m.code),
                        m.severity, std::string(m.text)});
    }
};

// The observer is told every message with its file, line, code, severity and the text the log
// words (the extra text also for messages without a line), whatever the log lists: past the
// first 100, hidden warnings too.
TEST_F(LoadLogTest, ObserverIsToldEveryMessage) {
    // The observer is attached before Open. Warnings are hidden after Open but before the header,
    // which is where the log reads that option.
    RecordingObserver observer;
    session.log.observer = &observer;
    AddRow("/data/a.ged");
    Open();
    SetOption("~XLOGWARN", false);
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    LogMessage(session.log, session.texts, 12, "1 CHIL @I1@", "FAM @F1@", "~MDUPLINK");
    // In the observer's text the extra text "Family F2 has no members;" is placed inside the
    // sentence, with its semicolon changed to a period.
    LogMessage(session.log, session.texts, 0, "", "Family F2 has no members;", "~MBLANK");
    LogMessage(session.log, session.texts, 13, "1 NOTE \0", "", "~MHEX00");
    for (int line = 101; line <= 250; ++line)
        LogMessage(session.log, session.texts, line, "", "", "~MBLANK");
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, {});
    LogMessage(session.log, session.texts, 0, "", "", "~MINTPARS");

    // 154 = 3 single messages + 150 from the loop + 1 after the summary; hidden warnings and
    // messages past #100 all reach the observer.
    ASSERT_EQ(observer.seen.size(), 154u);
    const std::vector<Observed> first = {
        {"/data/a.ged", 12, "~MDUPLINK", MessageSeverity::Error,
         "Error: GEDCOM linkage. This XRef ID was used already. FAM @F1@. Kinlet will ignore "
         "this XRef ID."},
        {"/data/a.ged", 0, "~MBLANK", MessageSeverity::Error,
         "Error: GEDCOM grammar. This line has no content. Family F2 has no members. Kinlet "
         "will ignore this line."},
        {"/data/a.ged", 13, "~MHEX00", MessageSeverity::Warning, kHex00},
    };
    EXPECT_EQ(std::vector<Observed>(observer.seen.begin(), observer.seen.begin() + 3), first);
    EXPECT_EQ(observer.seen[152],
              (Observed{"/data/a.ged", 250, "~MBLANK", MessageSeverity::Error, kBlank}));
    // After the file's summary, a message belongs to no file.
    EXPECT_EQ(observer.seen[153].file, "");
    EXPECT_EQ(observer.seen[153].code, "~MINTPARS");
    // The log itself keeps its policies.
    EXPECT_EQ(CountLines("** " + kBlank + " (#"), 100);
    EXPECT_EQ(CountLines("** " + kHex00 + " (#"), 0);
}

// Callers that count the messages nobody reads instead of wording them word every one for an
// observer, and without a log at all.
TEST_F(LoadLogTest, ObserverReadsWhatTheLogWouldNot) {
    // With no organize file and no rows the log cannot open. LogWouldWrite is false then, and
    // becomes true once an observer is attached.
    OpenLog(session.log, session.organize, session.host.Now());
    ASSERT_FALSE(session.log.open);
    EXPECT_FALSE(LogWouldWrite(session.log, session.texts, "~MCHILORD"));
    RecordingObserver observer;
    session.log.observer = &observer;
    EXPECT_TRUE(LogWouldWrite(session.log, session.texts, "~MCHILORD"));
    // The message reaches the observer even though there is no log to write it to.
    LogMessage(session.log, session.texts, 57, "1 BIRT", "", "~MBLANK");
    EXPECT_EQ(observer.seen.size(), 1u);
}

// Severity is read from the text's first word. "Error" and "ERROR" both mean an error, "Warning"
// means a warning, and any other word or an empty text gives a note.
TEST_F(LoadLogTest, SeverityFollowsTheTextsFirstWord) {
    const std::pair<const char*, MessageSeverity> cases[] = {
        {"Error: GEDCOM grammar.", MessageSeverity::Error},
        {"ERROR: ~XYZ ???", MessageSeverity::Error}, // an unknown code
        {"Warning: Character set.", MessageSeverity::Warning},
        {"Hinweis: Zeichensatz.", MessageSeverity::Note}, // as a language file may word one
        {"", MessageSeverity::Note},
    };
    for (const auto& [text, severity] : cases)
        EXPECT_EQ(SeverityOfMessage(text), severity) << text;
    // The severity names are lower case.
    EXPECT_EQ(SeverityName(MessageSeverity::Error), "error");
    EXPECT_EQ(SeverityName(MessageSeverity::Warning), "warning");
    EXPECT_EQ(SeverityName(MessageSeverity::Note), "note");
}

// A log that cannot be created says why, and the next run that can create it forgets that.
TEST_F(LoadLogTest, LogThatCannotBeCreatedSaysWhy) {
    // pathOverride points into a folder that does not exist, so opening fails. log.path still
    // records the attempted path, and openError holds the system's reason.
    testing::TempFolder folder;
    AddRow("/data/a.ged");
    session.log.pathOverride = (folder / "missing" / "a.log").string();
    OpenLog(session.log, session.organize, session.host.Now());
    EXPECT_FALSE(session.log.open);
    EXPECT_EQ(session.log.path, session.log.pathOverride);
    EXPECT_EQ(session.log.openError, "No such file or directory");
    // LogNotWrittenText joins the path and the reason with ": " and ends the sentence with a
    // period.
    EXPECT_EQ(LogNotWrittenText(session.log.path, session.log.openError),
              "The log could not be written to " + session.log.pathOverride +
                  ": No such file or directory.");

    // A path that can be created opens the log and clears the previous openError.
    session.log.pathOverride = (folder / "a.log").string();
    OpenLog(session.log, session.organize, session.host.Now());
    EXPECT_TRUE(session.log.open);
    EXPECT_EQ(session.log.openError, "");
    CloseLog(session.log, session.progress, false);
}

// Each category line shows its total: Records 2 + 1 = 3, Fact tags 2 + 3 = 5. The underscore tag
// _MILT triggers the User-Defined block with its count of 3.
TEST_F(LoadLogTest, TagSummarySortsEachCategoryAndCountsSinceTheLastFile) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    FindTag(session.tags, "INDI")->NumRecords = 2;
    FindTag(session.tags, "FAM")->NumRecords = 1;
    FindTag(session.tags, "SOUR")->NumPointers = 1;
    FindTag(session.tags, "BIRT")->NumFacts = 2;
    FindTag(session.tags, "_MILT")->NumFacts = 3;
    FindTag(session.tags, "NAME")->NumData = 2;
    LogFileSummary summary;
    // Going by the trailer lines: 2 blank, 1 invalid, 0 possibly valid after TRLR, 1 blank or
    // invalid after TRLR, and 18 lines in total. Tagged lines are 3 + 1 + 5 + 2 = 11, so other
    // lines are 18 − 11 − 2 − 1 − 1 = 3. A zero count gets no "Plus" line.
    summary.lines = {2, 1, 0, 1, 18};
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, summary);
    const std::string tail = "\r\n\r\nSummary of GEDCOM Tags for this file\r\n\r\n"
                             "Records:  3\r\n  FAM (Family) 1\r\n  INDI (Person) 2\r\n"
                             "Pointers:  1\r\n  SOUR (Source) 1\r\n"
                             "Fact tags:  5\r\n  _MILT (Military) 3\r\n  BIRT (Birth) 2\r\n"
                             "Data tags:  2\r\n  NAME (Name) 2\r\n"
                             "\r\n"
                             "*** Important ***\r\n"
                             "The counts above include User-Defined tags starting with an "
                             "underscore: _\r\n"
                             "Total number of User-Defined Facts:  3\r\n"
                             "These tags have meaning only with respect to the program that "
                             "created them.\r\n"
                             "\r\n"
                             "Total number of tagged lines:  11\r\n"
                             "Plus number of blank lines:    2\r\n"
                             "Plus number of invalid lines:  1\r\n"
                             "Plus number of blank or invalid lines following TRLR:  1\r\n"
                             "Other lines:  3\r\n"
                             "Equals total number of lines:  18\r\n";
    EXPECT_TRUE(session.log.memory.ends_with(tail)) << session.log.memory;

    // The next file counts only what it added.
    FindTag(session.tags, "INDI")->NumRecords = 5;
    // Only the 4 possibly valid lines after TRLR are printed. Other lines come to 7 − 3 − 4 = 0,
    // so that line is omitted, as is the User-Defined block.
    summary.lines = {0, 0, 4, 0, 7};
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, summary);
    const std::string next = "Summary of GEDCOM Tags for this file\r\n\r\n"
                             "Records:  3\r\n  INDI (Person) 3\r\n"
                             "Pointers:  0\r\nFact tags:  0\r\nData tags:  0\r\n"
                             "\r\n"
                             "Total number of tagged lines:  3\r\n"
                             "Plus number of possibly valid lines following TRLR:  4\r\n"
                             "Equals total number of lines:  7\r\n";
    EXPECT_TRUE(session.log.memory.ends_with(next)) << session.log.memory;
}

// An FTW TEXT file lists each tag change with its count, then a total of 4 + 2 + 1 = 7, before the
// usual tag summary.
TEST_F(LoadLogTest, FtwTextTagChanges) {
    AddRow("/data/a.ftw");
    Open();
    LogFileSummary summary;
    summary.ftwText = true;
    summary.type = "FTW TEXT";
    summary.tagChanges = {{"NAME -> NAME", 4}, {"BIRTH -> BIRT", 2}, {"_FOO (user-defined)", 1}};
    WriteLogFileSummary(session.log, session.texts, session.tags, session.model.HeadLines, summary);
    const std::vector<std::string> lines =
        LinesAfter("Summary of tags changed for compatibility with the GEDCOM Standard:");
    const std::vector<std::string> expected = {
        "",
        "_FOO (user-defined)  1",
        "BIRTH -> BIRT  2",
        "NAME -> NAME  4",
        "",
        "Number of FTW TEXT tags changed:  7",
        "",
        "",
        "Summary of GEDCOM Tags for this file",
    };
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 9), expected);
}

TEST_F(LoadLogTest, RunTrailer) {
    AddRow("/data/a.ged");
    Open();
    // The elapsed time is shown to three decimals with a thousands separator, so 1234.5678 becomes
    // "1,234.568".
    session.progress.ElapsedSeconds = 1234.5678;
    // The memory difference is in bytes and shown in whole KB, so the extra 300 bytes drop out and
    // the result is 1,268,736 KB. Redline appends " Redlined".
    session.progress.MemoryDifference = 1268736LL * 1024 + 300;
    session.run.Redline = true;
    CloseLog(session.log, session.progress, session.run.Redline);
    EXPECT_FALSE(session.log.open);
    EXPECT_EQ(LinesAfter("----------------------"),
              (std::vector<std::string>{"", "Total processing time: 1,234.568 seconds.",
                                        "Total memory used: 1,268,736 KB. Redlined"}));

    // The same session can open the log again after CloseLog. Here 0.25 s prints as "0.250" and
    // 2048 bytes as "2 KB", without the Redlined suffix.
    Open();
    session.progress.ElapsedSeconds = 0.25;
    session.progress.MemoryDifference = 2048;
    session.run.Redline = false;
    CloseLog(session.log, session.progress, session.run.Redline);
    EXPECT_EQ(LinesAfter("----------------------"),
              (std::vector<std::string>{"", "Total processing time: 0.250 seconds.",
                                        "Total memory used: 2 KB."}));
}

TEST_F(LoadLogTest, DateAndTimeFollowTheLocale) {
    // Fields are year, month, day, hour, minute and second. The locale decides the field order,
    // the separators and 12- or 24-hour time, and both forms show a two-digit year.
    const LocalDateTime time{2026, 12, 13, 15, 4, 5};
    EXPECT_EQ(LogDateTime(time, "en_US"), "12/13/26, 3:04:05 PM");
    EXPECT_EQ(LogDateTime(time, "de_DE"), "13.12.26, 15:04:05");
}

TEST_F(LoadLogTest, LinkingMessagesBoundToTheLog) {
    AddRow("/data/a.ged");
    Open();
    WriteLogFileHeader(session.log, session.texts, 1, Facts("/data/a.ged"));
    // Binds the line number and line text so that linking calls can report under the "12:  1 FAMS
    // @F1@" heading.
    LogLineMessages messages(session.log, session.texts, 12, "1 FAMS @F1@");
    const int person = RegisterIndi(session.model, "1@I1@", true, messages);
    AddIndiName(session.model, person, "John /Smith/");
    LinkIndiFAMS(session.model, session.texts, person, "1@F1@", messages);
    // Only this second, duplicate link produces a message. Its extra text names the person with
    // the slashes removed from the name, and LinesAfter("") returns everything after that
    // heading's leading blank line.
    LinkIndiFAMS(session.model, session.texts, person, "1@F1@", messages);
    EXPECT_EQ(LinesAfter(""),
              (std::vector<std::string>{"12:  1 FAMS @F1@",
                                        "** Error: GEDCOM linkage. This XRef ID was used already. "
                                        "INDI @I1@ for John Smith. Kinlet will ignore this XRef "
                                        "ID. (#1)"}));
}

} // namespace
} // namespace kinlet
