// The pipeline: pending levels, the stages of a run, locating missing files, stops.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::TempFolder;
using testing::TestHost;

// Each request is applied in turn, and the pending level is checked after it.
TEST(Process, RequestsOnlyRaiseTheLevelAndZeroCancels) {
    TestHost host;
    Session session(host);
    struct Step {
        int request;
        int pending;
    };
    // Each pair is a request and the pending level expected after it. Requests of 2 and then 4
    // raise the level, 2 and 1 leave it at 4, 0 drops it to 0, and from there 1 and 3 raise it
    // again.
    const Step steps[] = {{2, 2}, {4, 4}, {2, 4}, {1, 4}, {0, 0}, {1, 1}, {3, 3}};
    for (const Step& step : steps) {
        RequestProcessing(session, step.request);
        EXPECT_EQ(session.run.ProcessLevel, step.pending) << "after request " << step.request;
    }
}

TEST(Process, EmptyRunWalksItsStagesAndEndsDone) {
    TestHost host;
    Session session(host);
    // Level 4 with no files still runs every stage.
    RequestProcessing(session, 4);
    RunProcessing(session);
    EXPECT_EQ(session.run.ProcessLevel, 0);
    EXPECT_EQ(session.progress.status, "Done");
    // The status texts in the order the host was told them: loading, report, finishing, loop
    // check, relationships, then Done.
    const std::vector<std::string> expected = {"Now Loading Data...",
                                               "Now Generating Report...",
                                               "Now Finishing Data Structures...",
                                               "Now Checking for Ancestral Loops...",
                                               "Now Determine Relationships...",
                                               "Done"};
    EXPECT_EQ(host.statusTexts, expected);
    EXPECT_TRUE(host.reportNotices.empty()) << "no files and no organize file: no notice";
    // Once the run has ended, the host's last command state has stop and the other command groups
    // off.
    EXPECT_FALSE(host.lastCommands.stop);
    EXPECT_FALSE(host.lastCommands.reportCommands);
    EXPECT_FALSE(host.lastCommands.viewGedcoms);
}

// A load-only run (kinlet-cli check) reads, links and logs the file, then ends: the log is
// closed and the model complete, and no report is planned.
TEST(Process, LoadOnlyRunEndsAfterTheLoad) {
    TempFolder dir;
    // SEX X is a value the loader logs as bad.
    dir.Write("a.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX X\n0 TRLR\n");
    TestHost host;
    Session session(host);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, (dir.Path() / "a.ged").string()));
    UpdateGedcomNumbers(session.organize, session.texts);
    // The log goes to the temporary folder instead of its usual place.
    session.log.pathOverride = (dir.Path() / "a.log").string();
    session.run.LoadOnly = true;
    // Level 4 is asked for, yet the load-only flag ends the run after loading.
    RequestProcessing(session, 4);
    RunProcessing(session);

    const std::vector<std::string> expected = {"Now Loading Data...", "Done"};
    EXPECT_EQ(host.statusTexts, expected);
    EXPECT_EQ(session.run.ProcessLevel, 0);
    EXPECT_EQ(session.model.Indis.size(), 1u);
    // There are no sections, so no report was built.
    EXPECT_TRUE(session.report.Sections.empty());
    // The log is closed at the end, so its full text can be read back.
    EXPECT_FALSE(session.log.open);
    const std::string text = testing::ReadFileBytes(dir.Path() / "a.log");
    EXPECT_NE(text.find("SEX"), std::string::npos) << "the bad SEX value is logged";
    EXPECT_NE(text.find("Total processing time:"), std::string::npos) << "the log is complete";
}

// A log that cannot be created where it belongs: the host is told where and why, and the run
// reads the file all the same, its messages counted.
TEST(Process, LogThatCannotBeWrittenIsToldAndTheRunGoesOn) {
    TempFolder dir;
    const std::string ged =
        dir.Write("a.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 SEX X\n0 TRLR\n");
    // A folder where the log file would go fails for every user, the system administrator too.
    std::filesystem::create_directory(ged + ".log");
    TestHost host;
    Session session(host);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, ged));
    UpdateGedcomNumbers(session.organize, session.texts);
    session.run.LoadOnly = true;
    RequestProcessing(session, 4);
    RunProcessing(session);

    // One notice for the one failed log, giving its path and the system's reason text.
    ASSERT_EQ(host.logsNotWritten.size(), 1u);
    EXPECT_EQ(host.logsNotWritten[0].path, ged + ".log");
    // The reason is the system's error text for a path that is a folder.
    EXPECT_EQ(host.logsNotWritten[0].reason, "Is a directory");
    ASSERT_EQ(session.run.LoadedFiles.size(), 1u);
    // Messages are still counted on the loaded file, though there is no log to write them to.
    EXPECT_GT(session.run.LoadedFiles[0].errors, 0) << "the bad SEX value is counted";
    EXPECT_EQ(session.model.Indis.size(), 1u);

    // Once the log can be written, nothing more is told.
    session.log.pathOverride = (dir / "elsewhere.log").string();
    // The second run reads the same file, with the log now writable.
    RequestProcessing(session, 4);
    RunProcessing(session);
    // There is still only one notice.
    EXPECT_EQ(host.logsNotWritten.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir / "elsewhere.log"));
}

// Three files, the middle one missing and not located: its row is unchecked, the third file
// keeps file number 3 (its PageNum) and its Num becomes 2.
TEST(Process, MissingMiddleFileIsUncheckedAndOthersKeepTheirNumbers) {
    TempFolder dir;
    for (const char* name : {"one.ged", "three.ged"})
        dir.Write(name, "0 HEAD\n0 TRLR\n");
    TestHost host;
    Session session(host);
    for (const char* name : {"one.ged", "two.ged", "three.ged"})
        ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, (dir.Path() / name).string()));
    UpdateGedcomNumbers(session.organize, session.texts);
    // The answer No is queued for the one dialog that asks to locate the file.
    host.dialogAnswers = {kDialogNo};

    RequestProcessing(session, 4);
    RunProcessing(session);

    // There is one dialog for the one missing file. Its text uses CR LF line breaks, and the
    // folder ends with a slash.
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].caption, "Confirm");
    EXPECT_EQ(host.dialogs[0].text,
              "Cannot find: two.ged\r\nin the directory: " + dir.Path().string() +
                  "/\r\n\r\nWould you like to locate it?");
    const TreeList& gedcoms = session.organize.GedcomElTree;
    // Only the missing file's row is unchecked.
    EXPECT_TRUE(gedcoms.Row(0).checked);
    EXPECT_FALSE(gedcoms.Row(1).checked);
    EXPECT_TRUE(gedcoms.Row(2).checked);
    // PageNum keeps the file's place among all rows, 3. Num counts checked rows only, so the third
    // row becomes 2 and the missing row gets none.
    EXPECT_EQ(gedcoms.Row(2).Cell(kGedPageNum), "3");
    EXPECT_EQ(gedcoms.Row(2).Cell(kGedNum), "2");
    EXPECT_EQ(gedcoms.Row(1).Cell(kGedNum), "");
}

TEST(Process, LocatedFileReplacesTheRowsFolderAndRemembersIt) {
    TempFolder dir;
    dir.Write("moved/other.ged", "0 HEAD\n0 TRLR\n");
    TestHost host;
    Session session(host);
    ASSERT_TRUE(
        AddGedcom(session.organize.GedcomElTree, (dir.Path() / "gone" / "family.ged").string()));
    UpdateGedcomNumbers(session.organize, session.texts);
    // Yes to locating the file, then the path the file request answers with, which has another
    // name and folder.
    host.dialogAnswers = {kDialogYes};
    host.openAnswers.push_back((dir.Path() / "moved" / "other.ged").string());

    RequestProcessing(session, 4);
    RunProcessing(session);

    // One file request, titled with the missing file's name.
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].title, "Locate: family.ged");
    const TreeRow& row = session.organize.GedcomElTree.Row(0);
    EXPECT_TRUE(row.checked);
    // The row takes the chosen file's name and folder, the folder ending in a slash.
    EXPECT_EQ(row.Cell(kGedFile), "other.ged");
    EXPECT_EQ(row.Cell(kGedPath), (dir.Path() / "moved").string() + "/");
    // The folder is also stored as the folder for the next open or save.
    EXPECT_EQ(session.settings.ReadString("File", "OpenSaveDir", ""),
              (dir.Path() / "moved").string() + "/");
}

TEST(Process, FileFoundInTheFolderOfARowAboveIsNotAskedAbout) {
    TempFolder dir;
    dir.Write("a.ged", "0 HEAD\n0 TRLR\n");
    dir.Write("b.ged", "0 HEAD\n0 TRLR\n");
    TestHost host;
    Session session(host);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, (dir.Path() / "a.ged").string()));
    // b.ged's own folder does not exist, but a.ged's folder holds a file of that name.
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, "/nowhere/at/all/b.ged"));
    UpdateGedcomNumbers(session.organize, session.texts);
    RequestProcessing(session, 4);
    RunProcessing(session);
    // No dialog is shown; the row takes the folder of the row above, where the file was found.
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(session.organize.GedcomElTree.Row(1).Cell(kGedPath), dir.Path().string() + "/");
    EXPECT_TRUE(session.organize.GedcomElTree.Row(1).checked);
}

TEST(Process, StopWhileLoadingLeavesTheReloadPending) {
    TempFolder dir;
    dir.Write("a.ged", "0 HEAD\n0 TRLR\n");
    TestHost host;
    Session session(host);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, (dir.Path() / "a.ged").string()));
    UpdateGedcomNumbers(session.organize, session.texts);
    // The user presses Stop as soon as the run lets events through after its reset.
    host.onEvents = [&] {
        if (session.run.Running && session.progress.status == "Loading Data") RequestStop(session);
    };
    RequestProcessing(session, 4);
    RunProcessing(session);
    // The host gets one stopping notice.
    EXPECT_EQ(host.stoppingNotices, 1);
    // The level stays at 4, so the full run is still pending after the stop.
    EXPECT_EQ(session.run.ProcessLevel, 4) << "a half-loaded model is never reported on";
    EXPECT_FALSE(host.lastCommands.stop);
    // The status ends as Done even after a stop.
    EXPECT_EQ(session.progress.status, "Done");
}

TEST(Process, CustomTextCacheReadsThresholdsWithDefaults) {
    TestHost host;
    Session session(host);
    RefreshCustomTextCache(session.options, session.texts);
    // These are the defaults before any custom text is set.
    EXPECT_EQ(session.options.WouldHaveBeen, 80);
    EXPECT_EQ(session.options.RefIdText, " ID is:");
    // The threshold is read from the number in the custom text.
    SetCustomText(session.texts, "~XWOULD", "Would have been 90", true);
    // Set with false as the last argument, the mark reads back as a single space.
    SetCustomText(session.texts, "~XDATAPROB", "!!", false);
    RefreshCustomTextCache(session.options, session.texts);
    EXPECT_EQ(session.options.WouldHaveBeen, 90);
    EXPECT_EQ(session.options.DataProblemMark, " ");
    SetCustomText(session.texts, "~XWOULD", "Would have been 0", true);
    RefreshCustomTextCache(session.options, session.texts);
    // Zero is not taken as a threshold, so the value falls back to 80.
    EXPECT_EQ(session.options.WouldHaveBeen, 80) << "a threshold of 0 reads as the default";
}

} // namespace
} // namespace kinlet
