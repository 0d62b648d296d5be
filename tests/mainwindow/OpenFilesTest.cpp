// Opening files: organize files before GEDCOM files, the questions about missing, repeated,
// surplus and oddly named files, fresh opens against adding, the save question, the busy
// refusal and the commands that lead to OpenFiles.
#include "mainwindow/OpenFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Session.h"
#include "mainwindow/ProcessingControl.h"
#include "organize/OrganizeTables.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;
using testing::TestHost;

// Every GEDCOM file these tests write is a copy of this one fixture under a different name. Names
// and extensions are therefore the only differences between them.
std::string SmallGedcom() {
    return ReadFileBytes(std::string(KINLET_FIXTURE_DIR) + "/mainwindow/Small.ged");
}

class OpenFilesTest : public ::testing::Test {
protected:
    // Writes the fixture into the temporary folder and returns the path that `folder.Write` gives
    // back. Callers pass that path straight to `OpenFiles`.
    std::string Gedcom(std::string_view name) { return folder.Write(name, SmallGedcom()); }

    // An organize file listing the given GEDCOM files of the folder.
    std::string OrganizeFile(std::string_view name, const std::vector<std::string>& files,
                             std::string_view extra = "") {
        // The text is INI-style with CRLF line ends. Each listed file gets a FileN and a PathN
        // line, numbered from 1. For example, {"a.ged"} gives "[GEDCOM
        // Files]\r\nFile1=a.ged\r\nPath1=" + folder + "\r\n". `extra` is appended as it stands,
        // such as a "[Families]" section.
        std::string text = "[GEDCOM Files]\r\n";
        for (std::size_t i = 0; i < files.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            text += "File" + n + "=" + files[i] + "\r\nPath" + n + "=" + folder.Folder() + "\r\n";
        }
        text += extra;
        return folder.Write(name, text);
    }

    // Lists the file-name cell of each row in `GedcomElTree`, in row order.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const TreeRow& row : session.organize.GedcomElTree.Rows())
            files.push_back(row.Cell(kGedFile));
        return files;
    }

    // Nothing counts as open only when both hold: there are no rows in the GEDCOM tree and no
    // organize file name.
    bool NothingOpen() const {
        return session.organize.GedcomElTree.Empty() && session.organize.OrganizeFileName.empty();
    }

    // The texts of the report's items.
    std::vector<std::string> ReportTexts() const {
        std::vector<std::string> texts;
        for (const DocItem& item : session.document.Items())
            texts.push_back(item.text);
        return texts;
    }

    // A full load is detected by the status text "Now Loading Data..." appearing anywhere in what
    // the host was shown.
    bool RanFullLoad() const {
        for (const std::string& text : host.statusTexts)
            if (text == "Now Loading Data...") return true;
        return false;
    }

    // The members are destroyed in reverse order, so the session and host go before the temporary
    // folder and its files.
    TempFolder folder;
    TestHost host;
    Session session{host};
};

// A plain open of two GEDCOM files asks nothing. It records each file's folder in the path cell,
// reads both files and ends with no run in progress. It also remembers the folder as OpenSaveDir,
// takes an organize snapshot and does not pass a reload command to the host.
TEST_F(OpenFilesTest, OpensGedcomFilesAfreshAndRunsTheFullLoad) {
    const std::string a = Gedcom("a.ged");
    const std::string b = Gedcom("b.ged");

    EXPECT_TRUE(OpenFiles(session, {a, b}, ""));

    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged", "b.ged"}));
    EXPECT_EQ(session.organize.GedcomElTree.Row(1).Cell(kGedPath), folder.Folder());
    EXPECT_TRUE(RanFullLoad());
    EXPECT_EQ(session.run.FilesRead, 2);
    EXPECT_EQ(session.run.ProcessLevel, 0);
    EXPECT_FALSE(session.run.Running);
    EXPECT_EQ(session.settings.ReadString("File", "OpenSaveDir", ""), folder.Folder());
    EXPECT_FALSE(session.organize.OrganizeSnapshot.empty());
    EXPECT_FALSE(host.lastCommands.reload);
}

TEST_F(OpenFilesTest, AddingKeepsTheOpenSetAndOpeningAfreshReplacesIt) {
    const std::string a = Gedcom("a.ged");
    const std::string b = Gedcom("b.ged");
    ASSERT_TRUE(OpenFiles(session, {a}, ""));
    // A custom text is changed so the test can tell whether the catalogues survive an open.
    SetCustomText(session.texts, "~TREADY", "Changed", true);

    ASSERT_TRUE(OpenFiles(session, {b}, "Add"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged", "b.ged"}));
    EXPECT_EQ(CustomText(session.texts, "~TREADY"), "Changed");

    // Opening afresh rebuilds the catalogues from their defaults.
    ASSERT_TRUE(OpenFiles(session, {b}, ""));
    EXPECT_EQ(Files(), (std::vector<std::string>{"b.ged"}));
    EXPECT_EQ(CustomText(session.texts, "~TREADY"), "Kinlet is ready for input");
}

// `b` is named before the organize file, yet the organize file's own `a.ged` comes first in the
// tree and `b.ged` after it. The fresh open leaves no save pending, and the organize file heads
// the recent-files list.
TEST_F(OpenFilesTest, OrganizeFileIsReadFirstWhateverTheOrderOfTheNames) {
    Gedcom("a.ged");
    const std::string b = Gedcom("b.ged");
    const std::string klt = OrganizeFile("family.klt", {"a.ged"});

    ASSERT_TRUE(OpenFiles(session, {b, klt}, ""));

    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(session.organize.OrganizeFileName, klt);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged", "b.ged"}));
    EXPECT_FALSE(session.commands.save);
    EXPECT_EQ(session.recentFiles.paths.front(), klt);
}

// Upper-case `.KLT` and `.GED` names are taken as an organize file and a GEDCOM file, with no
// question asked.
TEST_F(OpenFilesTest, ExtensionsAreTestedWithoutRegardToLetterCase) {
    Gedcom("a.ged");
    const std::string upper = OrganizeFile("FAMILY.KLT", {"a.ged"});
    const std::string gedcom = Gedcom("B.GED");

    ASSERT_TRUE(OpenFiles(session, {upper, gedcom}, ""));

    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(session.organize.OrganizeFileName, upper);
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged", "B.GED"}));
}

TEST_F(OpenFilesTest, OnlyOneOrganizeFileIsRead) {
    Gedcom("a.ged");
    Gedcom("b.ged");
    const std::string first = OrganizeFile("first.klt", {"a.ged"});
    const std::string second = OrganizeFile("second.klt", {"b.ged"});
    struct Case {
        int answer;
        bool opened;
    };
    // Each pass starts with cleared dialogs and one scripted answer. On the No pass, the state
    // checked is the one the Yes pass left. So these checks show that No does not replace that
    // state, not that No opens nothing.
    for (const Case c : {Case{kDialogYes, true}, Case{kDialogNo, false}}) {
        host.dialogs.clear();
        host.dialogAnswers = {c.answer};
        EXPECT_EQ(OpenFiles(session, {first, second}, ""), c.opened);
        ASSERT_EQ(host.dialogs.size(), 1u);
        EXPECT_EQ(host.dialogs[0].caption, "Confirm");
        EXPECT_EQ(host.dialogs[0].text,
                  "Only one Kinlet file can be loaded. second.klt will be ignored.  Continue?");
        EXPECT_EQ(session.organize.OrganizeFileName, first);
        EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged"}));
    }
}

TEST_F(OpenFilesTest, MissingFileAsksWhetherToGoOn) {
    const std::string a = Gedcom("a.ged");
    const std::string missing = folder.Folder() + "missing.ged";
    struct Case {
        int answer;
        bool opened;
    } const cases[] = {
        {kDialogYes, true},
        {kDialogCancel, true},    // closed without an answer: goes on
        {kDialogNo, false},       // ends the whole open, nothing processed
        {kDialogNotShown, false}, // never taken as consent
    };
    // Each case uses a fresh host and session, so neither the scripted answers nor the dialogs
    // recorded carry over from one case to the next. The missing file is named first, so the
    // question comes before `a.ged` is read. The row count and the files read are therefore 1 when
    // the open goes on and 0 when it stops.
    for (const Case& c : cases) {
        TestHost fresh;
        fresh.dialogAnswers = {c.answer};
        Session s(fresh);
        EXPECT_EQ(OpenFiles(s, {missing, a}, ""), c.opened) << c.answer;
        ASSERT_EQ(fresh.dialogs.size(), 1u);
        EXPECT_EQ(fresh.dialogs[0].text,
                  "File \"" + missing +
                      "\" does not exist and will be ignored. Continue processing other files?");
        EXPECT_EQ(s.organize.GedcomElTree.Count(), c.opened ? 1 : 0);
        EXPECT_EQ(s.run.FilesRead, c.opened ? 1 : 0);
    }
}

// A missing organize file with the answer No makes the open return false and leaves no organize
// file name.
TEST_F(OpenFilesTest, MissingOrganizeFileGetsTheSameQuestion) {
    const std::string missing = folder.Folder() + "gone.klt";
    host.dialogAnswers = {kDialogNo};
    EXPECT_FALSE(OpenFiles(session, {missing}, ""));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text,
              "File \"" + missing +
                  "\" does not exist and will be ignored. Continue processing other files?");
    EXPECT_TRUE(session.organize.OrganizeFileName.empty());
}

TEST_F(OpenFilesTest, FileAlreadyIncludedIsNeverAddedTwice) {
    const std::string a = Gedcom("a.ged");
    ASSERT_TRUE(OpenFiles(session, {a}, ""));
    // This answer is for the duplicate question that the second open of the same path raises.
    host.dialogAnswers = {kDialogYes};

    // Yes lets the open go on, but the tree still holds `a.ged` only once.
    ASSERT_TRUE(OpenFiles(session, {a}, "Add"));

    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text,
              "File \"" + a +
                  "\" is already included and will not be included again. Continue processing "
                  "other files?");
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged"}));
}

TEST_F(OpenFilesTest, RemovedRowsCountAsIncluded) {
    const std::string a = Gedcom("a.ged");
    ASSERT_TRUE(OpenFiles(session, {a}, ""));
    // Hiding the row stands in for a removed file.
    session.organize.GedcomElTree.Row(0).hidden = true;
    host.dialogAnswers = {kDialogNo};

    // The hidden row still makes the path count as already included. The answer No makes the whole
    // open return false, and the row count stays at 1.
    EXPECT_FALSE(OpenFiles(session, {a}, "Add"));
    EXPECT_TRUE(host.SawDialog("is already included"));
    EXPECT_EQ(session.organize.GedcomElTree.Count(), 1);
}

TEST_F(OpenFilesTest, OtherExtensionsAreReadOnlyWhenTheUserAgrees) {
    const std::string notes = Gedcom("notes.txt");
    const std::string a = Gedcom("a.ged");
    struct Case {
        int answer;
        std::vector<std::string> files;
    } const cases[] = {
        {kDialogYes, {"notes.txt", "a.ged"}},
        {kDialogNo, {"a.ged"}}, // skips only this file
        {kDialogCancel, {"a.ged"}},
    };
    // `notes.txt` holds valid GEDCOM, so only its extension decides the question. The open returns
    // true in every case because `a.ged` is still read. No and Cancel both drop just `notes.txt`.
    for (const Case& c : cases) {
        TestHost fresh;
        fresh.dialogAnswers = {c.answer};
        Session s(fresh);
        EXPECT_TRUE(OpenFiles(s, {notes, a}, ""));
        ASSERT_EQ(fresh.dialogs.size(), 1u);
        EXPECT_EQ(
            fresh.dialogs[0].text,
            "File notes.txt does not have a \".klt\" or \".ged\" extension.  Read it anyway?");
        std::vector<std::string> files;
        for (const TreeRow& row : s.organize.GedcomElTree.Rows())
            files.push_back(row.Cell(kGedFile));
        EXPECT_EQ(files, c.files) << c.answer;
    }
}

// A GEDZIP archive (.gdz) is a GEDCOM file as well: it is taken without a question.
TEST_F(OpenFilesTest, GedzipArchivesAreTakenAsGedcomFiles) {
    // The upper-case `.GDZ` extension is matched without regard to case, as `.ged` and `.klt` are.
    const std::string archive = Gedcom("family.GDZ");
    EXPECT_TRUE(OpenFiles(session, {archive}, ""));
    EXPECT_TRUE(host.dialogs.empty());
    ASSERT_EQ(session.organize.GedcomElTree.Count(), 1);
    EXPECT_EQ(session.organize.GedcomElTree.Row(0).Cell(kGedFile), "family.GDZ");
}

TEST_F(OpenFilesTest, QuotedAndRelativeNamesBecomeFullPaths) {
    Gedcom("quoted.ged");
    Gedcom("sub/relative.ged");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder is switched so that the relative names resolve inside the temporary
    // folder. It is restored right after the call, before any assertion can return early, so later
    // tests are not affected.
    std::filesystem::current_path(folder.Folder());

    // The quotes around the first name are stripped, and "./sub/../sub/" reduces to the sub
    // folder. That is why the path cells end in the folder and in "sub/".
    const bool opened = OpenFiles(session, {"\"quoted.ged\"", "./sub/../sub/relative.ged"}, "");
    std::filesystem::current_path(before);

    EXPECT_TRUE(opened);
    EXPECT_TRUE(host.dialogs.empty());
    ASSERT_EQ(session.organize.GedcomElTree.Count(), 2);
    EXPECT_EQ(session.organize.GedcomElTree.Row(0).Cell(kGedPath), folder.Folder());
    EXPECT_EQ(session.organize.GedcomElTree.Row(1).Cell(kGedPath), folder.Folder() + "sub/");
    // OpenSaveDir takes the folder of the last file named, here "sub/".
    EXPECT_EQ(session.settings.ReadString("File", "OpenSaveDir", ""), folder.Folder() + "sub/");
}

// Adding a GEDCOM file without an organize file sets both generation limits to 12. An organize
// file's "[Families]" section sets them to the values it lists instead.
TEST_F(OpenFilesTest, GenerationLimitsBecomeAllUnlessAnOrganizeFileSetsThem) {
    const std::string a = Gedcom("a.ged");
    session.organize.AncGen = 3;
    session.organize.DesGen = 4;
    ASSERT_TRUE(OpenFiles(session, {a}, "Add"));
    EXPECT_EQ(session.organize.AncGen, 12);
    EXPECT_EQ(session.organize.DesGen, 12);

    const std::string klt =
        OrganizeFile("limits.klt", {"a.ged"}, "[Families]\r\nAncGen=3\r\nDesGen=4\r\n");
    ASSERT_TRUE(OpenFiles(session, {klt}, ""));
    EXPECT_EQ(session.organize.AncGen, 3);
    EXPECT_EQ(session.organize.DesGen, 4);
}

TEST_F(OpenFilesTest, RefusedWhileARunIsUnderWay) {
    const std::string a = Gedcom("a.ged");
    const std::string b = Gedcom("b.ged");
    bool nestedOpen = true;
    bool tried = false;
    // A second open from inside the run, as a click would reach it through pending events.
    host.onEvents = [&] {
        if (!session.run.Running || tried) return;
        tried = true;
        nestedOpen = OpenFiles(session, {b}, "");
    };

    ASSERT_TRUE(OpenFiles(session, {a}, ""));

    // The nested open was attempted and refused with one "Still Processing..." notice. `b.ged` was
    // never added, and only the first open's single file was read.
    EXPECT_TRUE(tried);
    EXPECT_FALSE(nestedOpen);
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].caption, "Still Processing...");
    EXPECT_EQ(host.notices[0].text, "Please wait until the current operation completes.");
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged"}));
    EXPECT_EQ(session.run.FilesRead, 1);
}

// Changed organize settings with an organize file open, as Apply or an added file leave them.
class SaveQuestionTest : public OpenFilesTest {
protected:
    // Opens the organize file, marks a save as pending and clears the dialogs that opening may
    // have recorded, so each test counts only its own questions.
    void SetUp() override {
        Gedcom("a.ged");
        klt = OrganizeFile("family.klt", {"a.ged"});
        ASSERT_TRUE(OpenFiles(session, {klt}, ""));
        session.commands.save = true;
        host.dialogs.clear();
    }

    // Reads the organize file as it now is on disk. This shows whether a save happened.
    std::string Saved() const { return ReadFileBytes(klt); }

    std::string klt;
};

TEST_F(SaveQuestionTest, NoOpensWithoutSaving) {
    const std::string before = Saved();
    host.dialogAnswers = {kDialogNo};
    // An empty file list still asks the save question and closes the open set. The answer No
    // leaves the file on disk as it was.
    EXPECT_TRUE(OpenFiles(session, {}, ""));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].caption, "Confirm");
    EXPECT_EQ(host.dialogs[0].text, "Save changes to family.klt?");
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(session.organize.OrganizeFileName.empty());
}

TEST_F(SaveQuestionTest, AnUnansweredQuestionKeepsEverythingAsItWas) {
    // Both answers are tried on the same fixture. Each must leave the organize file open, its
    // single row in place and the save still pending, so the second pass starts from the same
    // state as the first.
    for (const int answer : {kDialogCancel, kDialogNotShown}) {
        host.dialogAnswers = {answer};
        EXPECT_FALSE(OpenFiles(session, {}, ""));
        EXPECT_EQ(session.organize.OrganizeFileName, klt);
        EXPECT_EQ(session.organize.GedcomElTree.Count(), 1);
        EXPECT_TRUE(session.commands.save);
    }
}

TEST_F(SaveQuestionTest, YesSavesAndGoesOn) {
    Gedcom("b.ged");
    // Renaming the row's file to `b.ged` gives the save something visible to write, shown by
    // "File1=b.ged" in the saved text.
    session.organize.GedcomElTree.Row(0).SetCell(kGedFile, "b.ged");
    host.dialogAnswers = {kDialogYes};
    EXPECT_TRUE(OpenFiles(session, {}, ""));
    EXPECT_NE(Saved().find("File1=b.ged"), std::string::npos);
}

TEST_F(SaveQuestionTest, UnappliedChangesAreAppliedDiscardedOrTheOpenCancelled) {
    session.organize.ApplyEnabled = true;
    // The first answer is for the save question and the second for the Apply question. Cancel at
    // the second makes `SavePrevOrganizeFile` return false, so the open would stop there.
    host.dialogAnswers = {kDialogYes, kDialogCancel};
    EXPECT_FALSE(SavePrevOrganizeFile(session));
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[1].caption, "Cancel");
    EXPECT_EQ(host.dialogs[1].text, "Organize changes have not been Applied.  Apply them first?");

    // No drops the edits made since the last Apply, then saves.
    session.organize.GedcomElTree.Row(0).SetCell(kGedID, "EDITED");
    host.dialogAnswers = {kDialogYes, kDialogNo};
    EXPECT_TRUE(SavePrevOrganizeFile(session));
    EXPECT_FALSE(session.organize.ApplyEnabled);
    EXPECT_NE(session.organize.GedcomElTree.Row(0).Cell(kGedID), "EDITED");
    EXPECT_EQ(Saved().find("EDITED"), std::string::npos);
    EXPECT_FALSE(session.commands.save);
}

// With no save pending, the call returns true at once and asks nothing.
TEST_F(SaveQuestionTest, NothingToAskWithoutChanges) {
    session.commands.save = false;
    EXPECT_TRUE(SavePrevOrganizeFile(session));
    EXPECT_TRUE(host.dialogs.empty());
}

TEST_F(OpenFilesTest, OpenCommandAsksForFilesAndOpensThemAfresh) {
    const std::string a = Gedcom("a.ged");
    session.settings.WriteString("File", "OpenSaveDir", "/somewhere/");
    // An empty answer is read as a cancelled file dialog. `OpenAction` then returns false and no
    // load runs.
    host.openAnswers = {""}; // cancelled

    EXPECT_FALSE(OpenAction(session));
    ASSERT_EQ(host.fileRequests.size(), 1u);
    // The file request uses the remembered OpenSaveDir as its folder, allows several files that
    // must exist, and offers four filters in a fixed order, each checked by name and pattern.
    const FileDialogRequest& request = host.fileRequests[0];
    EXPECT_EQ(request.title, "Open");
    EXPECT_TRUE(request.multiple);
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(request.folder, "/somewhere/");
    ASSERT_EQ(request.filters.size(), 4u);
    const std::pair<std::string, std::string> filters[] = {
        {"Kinlet/GEDCOM Files", "*.klt;*.ged;*.gdz"},
        {"Kinlet Files", "*.klt"},
        {"GEDCOM Files", "*.ged;*.gdz"},
        {"All Files", "*.*"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(request.filters[i].name, filters[i].first);
        EXPECT_EQ(request.filters[i].pattern, filters[i].second);
    }
    EXPECT_FALSE(RanFullLoad());

    // A chosen file is opened afresh, so the tree holds `a.ged` alone.
    host.openAnswers = {a};
    EXPECT_TRUE(OpenAction(session));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged"}));
}

TEST_F(OpenFilesTest, NewEmptiesTheOpenSet) {
    ASSERT_TRUE(OpenFiles(session, {Gedcom("a.ged")}, ""));
    // A pending add-family command is set so the test can show that New clears it both in the
    // session and in what the host last received.
    session.commands.organizeAddFamily = true;

    EXPECT_TRUE(NewAction(session));

    EXPECT_TRUE(NothingOpen());
    EXPECT_FALSE(session.commands.organizeAddFamily);
    EXPECT_FALSE(host.lastCommands.organizeAddFamily);
    // After New, the report holds four items, two of them empty. Each is in the bold heading style
    // and starts its own paragraph.
    EXPECT_EQ(ReportTexts(), (std::vector<std::string>{"", "Kinlet is ready for input", "",
                                                       "Please open a file"}));
    for (const DocItem& item : session.document.Items()) {
        EXPECT_EQ(item.style, tsHeadingBold);
        EXPECT_TRUE(item.StartsParagraph());
    }
}

TEST_F(OpenFilesTest, CommandLineOpensItsNamesOrStartsEmpty) {
    const std::string a = Gedcom("webupdate.ged");
    // After the updater's restart: the user hears of the new version, the mark that one is
    // available and the setup file go, and Kinlet starts empty.
    const std::string setup = folder.Write("kinlet-setup.exe", "setup");
    session.settings.WriteBool("File", "NewVersionAvail", true);
    // The third argument is the folder where the test put `kinlet-setup.exe`. After the
    // "webupdate" start, the information dialog appears once, NewVersionAvail reads false and that
    // file no longer exists.
    EXPECT_TRUE(OpenCommandLine(session, {"webupdate"}, folder.Folder()));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].caption, "Information");
    EXPECT_TRUE(host.dialogs[0].text.starts_with("Kinlet is now updated to Version "));
    EXPECT_FALSE(session.settings.ReadBool("File", "NewVersionAvail", true));
    EXPECT_FALSE(std::filesystem::exists(setup));
    EXPECT_TRUE(NothingOpen());

    // A real file whose name only begins with "webupdate" is opened as a file like any other.
    EXPECT_TRUE(OpenCommandLine(session, {a}));
    EXPECT_EQ(Files(), (std::vector<std::string>{"webupdate.ged"}));

    // An empty command line leaves nothing open.
    EXPECT_TRUE(OpenCommandLine(session, {}));
    EXPECT_TRUE(NothingOpen());

    // "/uninstall" counts only as the whole first word; elsewhere it is a file name.
    EXPECT_TRUE(AsksToUninstall({"/uninstall"}));
    EXPECT_TRUE(AsksToUninstall({"/uninstall", a}));
    EXPECT_FALSE(AsksToUninstall({a, "/uninstall"}));
    // A path that merely begins with "/uninstall/" is a file name, not the uninstall word.
    EXPECT_FALSE(AsksToUninstall({"/uninstall/family.ged"}));
    EXPECT_FALSE(AsksToUninstall({}));
}

TEST_F(OpenFilesTest, SaveAsNamesTheOrganizeFileOrSaysItWasNotSaved) {
    const std::string a = Gedcom("a.ged");
    ASSERT_TRUE(OpenFiles(session, {a}, ""));

    EXPECT_FALSE(SaveAsAction(session)); // cancelled
    // The file request asks for a `klt` default extension under the title "Save As". Cancelling
    // shows "Not Saved" in the status.
    EXPECT_EQ(host.statusTexts.back(), "Not Saved");
    ASSERT_FALSE(host.fileRequests.empty());
    EXPECT_EQ(host.fileRequests.back().title, "Save As");
    EXPECT_EQ(host.fileRequests.back().defaultExtension, "klt");

    const std::string klt = folder.Folder() + "family.klt";
    // A chosen path is written, becomes the organize file name and heads the recent-files list,
    // and the status shows "Saved".
    host.saveAnswers = {klt};
    EXPECT_TRUE(SaveAsAction(session));
    EXPECT_EQ(host.statusTexts.back(), "Saved");
    EXPECT_EQ(session.organize.OrganizeFileName, klt);
    EXPECT_TRUE(std::filesystem::exists(klt));
    EXPECT_EQ(session.recentFiles.paths.front(), klt);

    // A file that cannot be written leaves the settings with the file they came from.
    host.dialogs.clear();
    // A path inside folders that do not exist cannot be written. The call returns false, shows one
    // "Error" dialog and "Not Saved", and keeps the previous organize file name.
    host.saveAnswers = {folder.Folder() + "no/such/folder/other.klt"};
    EXPECT_FALSE(SaveAsAction(session));
    EXPECT_EQ(host.statusTexts.back(), "Not Saved");
    EXPECT_EQ(session.organize.OrganizeFileName, klt);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].caption, "Error");
}

TEST_F(OpenFilesTest, AddGedcomsTakesGedcomFilesOnlyAndReloadReadsThemAgain) {
    const std::string a = Gedcom("a.ged");
    const std::string b = Gedcom("b.ged");
    const std::string klt = OrganizeFile("family.klt", {"a.ged"});
    ASSERT_TRUE(OpenFiles(session, {klt}, ""));

    // Choosing an organize file in Add GEDCOM(s) raises a question. With Yes, the call still
    // returns false, since no GEDCOM file is left to add.
    host.openAnswers = {klt};
    host.dialogAnswers = {kDialogYes};
    EXPECT_FALSE(AddGedcomsAction(session));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text, "Only GEDCOM files can be added.  The Kinlet file " + klt +
                                        " will be ignored.  Continue?");
    EXPECT_EQ(host.fileRequests.back().title, "Add GEDCOM(s)");

    host.openAnswers = {b};
    // Adding `b.ged` while an organize file is open puts it after `a.ged` and marks a save as
    // pending.
    EXPECT_TRUE(AddGedcomsAction(session));
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged", "b.ged"}));
    EXPECT_TRUE(session.commands.save); // added to an open organize file

    // Reload offers to save first, then reads the files of the open set again.
    host.statusTexts.clear();
    host.dialogs.clear();
    // The answer No skips the save, but Reload still reads the open set again, which still
    // includes `b.ged`. It does not go back to what the organize file on disk lists.
    host.dialogAnswers = {kDialogNo};
    EXPECT_TRUE(ReloadAction(session));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].text, "Save changes to family.klt?");
    EXPECT_EQ(Files(), (std::vector<std::string>{"a.ged", "b.ged"}));
    EXPECT_TRUE(RanFullLoad());
}

} // namespace
} // namespace kinlet
