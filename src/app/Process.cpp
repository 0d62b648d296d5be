// The processing pipeline: the stages of a run in order, with their progress weights, stop
// points, file locating, auto-organize and the command states left behind.
#include "app/Process.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/Session.h"
#include "app/Today.h"
#include "core/ProcessLevel.h"
#include "core/RecordKeys.h"
#include "core/Utils.h"
#include "gedcom/Loader.h"
#include "organize/OrganizeFile.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "person/Relationships.h"
#include "report/Contents.h"
#include "report/Indexes.h"
#include "report/Loops.h"
#include "report/Planning.h"
#include "report/SectionWriter.h"

namespace kinlet {

// Only records the level; RunProcessing acts on it later. Level 1 only shows the current section
// again, level 4 also reloads every file, and the levels between plan the report from the model
// already loaded and, when there is content, write it.
void RequestProcessing(Session& session, int level) {
    RaiseProcessLevel(session.run.ProcessLevel, level);
}

// Answers true when a stop was requested. It zeroes the level so nothing stays pending, sets the
// status to "Done" so FinishRun does not end the progress again, and turns the stop command off.
// StopRequested itself is cleared only when the next run starts.
bool CheckStop(Session& session) {
    RunState& run = session.run;
    if (!run.StopRequested) return false;
    run.ProcessLevel = 0;
    session.progress.status = "Done";
    session.host.ShowStoppingNotice();
    session.commands.stop = false;
    session.host.CommandStatesChanged(session.commands);
    session.host.ProcessPendingEvents();
    return true;
}

void RequestStop(Session& session) {
    session.run.StopRequested = true;
}

namespace {

// The error_code overload answers false for a missing or unreadable path instead of throwing.
bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// An empty folder stays empty, so FindMovedFile skips it rather than trying the bare name.
std::string EnsureTrailingSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

// The folder of the open and save dialogs.
std::string OpenSaveDir(const Session& session) {
    return session.settings.ReadString("File", "OpenSaveDir", "");
}

// Step 2: the section the reader is looking at, to show it again after the run.
void RememberReadingPosition(Session& session) {
    ViewState& view = session.view;
    view.RememberedSection.clear();
    view.RememberedJumpText.clear();
    const std::string tag = session.host.VisibleReportTag();
    // The visible tag must be all digits and must index LocJumps: "12" with 20 jumps gives jump
    // 12. Otherwise both remembered fields stay empty and FinishRun shows nothing. The jump text
    // is kept so that FinishRun can tell whether the section still reads the same after the run.
    if (tag.empty() ||
        !std::all_of(tag.begin(), tag.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const long index = std::strtol(tag.c_str(), nullptr, 10);
    const auto& jumps = session.report.LocJumps;
    if (index < 0 || index >= static_cast<long>(jumps.size())) return;
    view.RememberedSection = jumps[static_cast<std::size_t>(index)].LocID;
    view.RememberedJumpText = SectionJumpText(ReportPartsOf(session), view.RememberedSection);
}

// Step 4.3: the Instant Organize history and the families table follow their files to the
// positions the GEDCOM rows now have. A key whose file is gone drops its history entry.
std::string RepointKey(const TreeList& gedcoms, std::string_view key, bool& found) {
    // Keys without "@" come back unchanged and not found. Otherwise the file-number prefix is
    // matched against the page-number cells of visible rows, and the matching row's 1-based
    // position replaces it: "3@I5@", whose page number "3" is now on row index 1, becomes "2@I5@".
    found = false;
    if (key.find('@') == std::string_view::npos) return std::string(key);
    const std::string_view fileNumber = FileNumberOf(key);
    for (int row = 0; row < gedcoms.Count(); ++row) {
        if (gedcoms.Row(row).hidden) continue;
        if (gedcoms.Row(row).Cell(kGedPageNum) == fileNumber) {
            found = true;
            return std::to_string(row + 1) + std::string(key.substr(fileNumber.size()));
        }
    }
    return std::string(key);
}

void RepointPersonKeys(OrganizeSettings& organize) {
    const TreeList& gedcoms = organize.GedcomElTree;
    auto& history = organize.InstantOrgHistory;
    std::vector<MenuItem> kept;
    // History entries come in pairs, and the second entry of each pair holds space-separated
    // person keys. A pair survives only when every key's file is still found, and an odd last
    // entry is dropped.
    for (std::size_t i = 0; i + 1 < history.size(); i += 2) {
        std::string targets;
        bool allFound = true;
        std::string_view keys = history[i + 1].caption;
        while (!keys.empty()) {
            const std::size_t space = keys.find(' ');
            const std::string_view key = keys.substr(0, space);
            bool found = false;
            if (!key.empty()) {
                const std::string repointed = RepointKey(gedcoms, key, found);
                if (!found) allFound = false;
                if (!targets.empty()) targets += ' ';
                targets += repointed;
            }
            if (space == std::string_view::npos) break;
            keys.remove_prefix(space + 1);
        }
        if (!allFound) continue;
        kept.push_back(history[i]);
        MenuItem target = history[i + 1];
        target.caption = targets;
        kept.push_back(target);
    }
    history = std::move(kept);

    // Family rows keep pointing at the same file when its row moved.
    TreeList& families = organize.FamiliesList;
    // Stops two rows short of the end, so the last two rows are never rewritten; a key whose file
    // is not found keeps its old text.
    for (int row = 0; row + 2 < families.Count(); ++row) {
        TreeRow& family = families.Row(row);
        bool found = false;
        const std::string repointed = RepointKey(gedcoms, family.Cell(kFamIndiID), found);
        if (found) family.SetCell(kFamIndiID, repointed);
    }
}

// Where a missing file might be now: the folders of the rows above, nearest first, the
// organize file's folder, then the open dialog's folder.
std::string FindMovedFile(const Session& session, int row, const std::string& name) {
    // Answers the first folder, in that order, that holds the file, or an empty string when none
    // does.
    const TreeList& gedcoms = session.organize.GedcomElTree;
    std::vector<std::string> folders;
    for (int above = row - 1; above >= 0; --above)
        folders.push_back(EnsureTrailingSlash(gedcoms.Row(above).Cell(kGedPath)));
    if (!session.organize.OrganizeFileName.empty())
        folders.push_back(FolderOf(session.organize.OrganizeFileName));
    folders.push_back(EnsureTrailingSlash(OpenSaveDir(session)));
    for (const std::string& folder : folders)
        if (!folder.empty() && FileExists(folder + name)) return folder;
    return {};
}

// Step 4.5: every row's file is found, located by the user, or its row unchecked.
void LocateFiles(Session& session) {
    TreeList& gedcoms = session.organize.GedcomElTree;
    Host& host = session.host;
    bool renumber = false;
    // Every row is looked at here, checked or not.
    for (int row = 0; row < gedcoms.Count(); ++row) {
        TreeRow& r = gedcoms.Row(row);
        // Organize files made on Windows carry "\" folders: take the name after either.
        const std::string name = FileNameOf(r.Cell(kGedFile));
        const std::string folder = EnsureTrailingSlash(r.Cell(kGedPath));
        if (FileExists(folder + name)) continue;
        // A file found in a nearby folder fixes its row silently, without setting the save
        // command.
        std::string found = FindMovedFile(session, row, name);
        if (!found.empty()) {
            r.SetCell(kGedPath, found);
            r.SetCell(kGedFile, name);
            continue;
        }
        const std::string question = "Cannot find: " + name + "\r\nin the directory: " + folder +
                                     "\r\n\r\nWould you like to locate it?";
        if (IsYes(host.ShowMessageDialog("Confirm", question))) {
            FileDialogRequest request;
            request.title = "Locate: " + name;
            request.filters = {{"GEDCOM Files", "*.ged;*.gdz"}, {"All Files", "*.*"}};
            request.folder = OpenSaveDir(session);
            request.mustExist = true;
            // A cancelled dialog, or a pick that no longer exists, falls through to unchecking the
            // row.
            if (auto pick = host.ChooseOpenFile(request); pick && FileExists(*pick)) {
                TreeRow& located = gedcoms.Row(row);
                located.SetCell(kGedPath, FolderOf(*pick));
                located.SetCell(kGedFile, FileNameOf(*pick));
                session.commands.save = true;
                session.settings.WriteString("File", "OpenSaveDir", FolderOf(*pick));
                continue;
            }
        }
        gedcoms.Row(row).checked = false;
        renumber = true;
    }
    if (renumber) UpdateGedcomNumbers(session.organize, session.texts);
    // Page numbers are rewritten to each row's 1-based position, whether or not any row was
    // unchecked. LoadFiles passes the same row + 1 to the loader, and RepointKey matches these
    // numbers on the next run.
    for (int row = 0; row < gedcoms.Count(); ++row)
        gedcoms.Row(row).SetCell(kGedPageNum, std::to_string(row + 1));
    gedcoms.Changed();
    // A located file changes the organize file, which is saved at once when one is open; a failed
    // save is only reported.
    if (session.commands.save && !session.organize.OrganizeFileName.empty()) {
        std::string error;
        if (!SaveOrganizeFile(OrganizePartsOf(session), session.organize.OrganizeFileName, &error))
            host.ShowMessageDialog("Error", "Could not save " + session.organize.OrganizeFileName +
                                                ":\r\n" + error);
    }
}

// Step 4.9: the first person of a newly added file, and that person's spouses, put their
// families into the families table, once per file.
void AutoOrganize(Session& session) {
    TreeList& gedcoms = session.organize.GedcomElTree;
    const Model& model = session.model;
    for (int row = 0; row < gedcoms.Count(); ++row) {
        // The cell holds a person key; empty or "0" means there is nothing to do. It is cleared
        // before use, so each file is organized once.
        const std::string key = gedcoms.Row(row).Cell(kGedNeedToAutoOrg);
        if (key.empty() || key == "0") continue;
        gedcoms.Row(row).SetCell(kGedNeedToAutoOrg, "");
        std::vector<std::string> keys = {key};
        const int person = FindIndi(model, key);
        if (person >= 0) {
            // Marks the person and each spouse already added, so a self-marriage or a spouse
            // shared by several families adds only one key.
            std::vector<char> taken(model.Indis.size(), 0);
            taken[static_cast<std::size_t>(person)] = 1;
            for (int fs = model.Indis[person].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
                const int family = model.FSs[fs].Family;
                for (int s = model.Fams[family].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
                    const int spouse = model.FSs[s].Spouse;
                    if (taken[static_cast<std::size_t>(spouse)]) continue;
                    taken[static_cast<std::size_t>(spouse)] = 1;
                    keys.push_back(model.Indis[spouse].IndiKey);
                }
            }
        }
        // When the key names no person, the key alone is still added.
        AddToOrganizeFamiliesList(OrganizePartsOf(session), keys);
    }
}

// Step 4: reload every checked file. Answers false when a stop interrupted it.
bool LoadFiles(Session& session) {
    Session& s = session;
    RunState& run = s.run;
    TreeList& gedcoms = s.organize.GedcomElTree;

    ShowProgress(s.progress, s.host, "Loading Data", 1);
    // Content starts true only when an organize file is open; otherwise a loaded file with data
    // sets it below.
    run.HasContent = !s.organize.OrganizeFileName.empty();

    // Rows removed in the Organize window go now.
    bool removed = false;
    // Goes back to front, so deleting a row does not shift the rows still to be looked at.
    for (int row = gedcoms.Count() - 1; row >= 0; --row) {
        if (gedcoms.Row(row).hidden) {
            gedcoms.Delete(row);
            removed = true;
        }
    }
    if (removed) UpdateGedcomNumbers(s.organize, s.texts);
    // Runs before LocateFiles, whose renumbering rewrites the page numbers that RepointKey matches
    // on.
    RepointPersonKeys(s.organize);
    run.Redline = false;
    run.FilesRead = 0;
    run.LoadedPaths.clear();
    run.LoadedFiles.clear();

    if (CheckStop(s)) return false;
    LocateFiles(s);

    if (CheckStop(s)) return false;
    OpenLog(s.log, s.organize, s.host.Now());
    if (!s.log.openError.empty()) s.host.ShowLogNotWritten(s.log.path, s.log.openError);
    std::int64_t totalBytes = 0; // of the checked files
    // A negative FileSize counts as 0, so one unreadable file cannot shrink the total that the
    // byte progress runs against.
    for (const TreeRow& row : gedcoms.Rows())
        if (row.checked && !row.hidden)
            totalBytes += std::max<std::int64_t>(0, FileSize(GedcomRowPath(row)));

    if (CheckStop(s)) return false;
    StartByteProgress(s.progress, s.host, "", 48, totalBytes);
    const FileLoad load = FileLoadOf(s);
    bool anyContent = false;
    for (int row = 0; row < gedcoms.Count(); ++row) {
        const TreeRow& r = gedcoms.Row(row);
        if (!r.checked || r.hidden) continue;
        ++run.FilesRead;
        const std::string path = GedcomRowPath(r);
        // row + 1 is the page number LocateFiles gave this row.
        const FileLoadResult loaded = LoadGedcomFile(load, path, row + 1);
        if (!loaded.notice.empty()) ReportShowNotice(ReportOutputOf(s), s.host, loaded.notice);
        if (loaded.hasData) {
            anyContent = true;
            run.HasContent = true;
            // Only files opened without an organize file go to the recent files, which are added
            // last to first.
            if (s.organize.OrganizeFileName.empty()) run.LoadedPaths.push_back(path);
        }
        // A stop after any file answers false, which skips AutoOrganize and MarkPresumedDead.
        if (CheckStop(s)) return false;
    }

    // The notice needs rows to exist and none of them to have had data; no rows at all gives no
    // notice.
    if (!anyContent && !gedcoms.Empty()) {
        ReportShowNotice(ReportOutputOf(s), s.host, "There were no valid input files to process.");
    } else if (!run.LoadedPaths.empty()) {
        for (auto it = run.LoadedPaths.rbegin(); it != run.LoadedPaths.rend(); ++it)
            AddToRecentFiles(s.recentFiles, *it);
        UpdateRecentFileMenus(s.recentFiles, s.settings);
    }
    AutoOrganize(s);
    MarkPresumedDead(s.model, s.options.TodayDate);
    return true;
}

// Step 6: one family section per checked, numbered row of the families table.
void PlanReport(Session& session, int w) {
    const TreeList& families = session.organize.FamiliesList;
    const ReportParts parts = ReportPartsOf(session);
    TPlanningState& planning = session.report.Planning;
    ShowProgress(session.progress, session.host, "Generating Report", w + 1);
    // Each planned row takes at most w + 1 of the budget, and the rest is spent at the end, so the
    // total is always 6 * (w + 1). With w = 1 and three rows, the rows take 2 each and the last
    // call takes 6.
    int budget = 6 * (w + 1);
    for (int row = 0; row < families.Count(); ++row) {
        const TreeRow& r = families.Row(row);
        if (!r.checked || r.struckOut) continue;
        const int step = std::min(w + 1, budget);
        budget -= step;
        ShowProgress(session.progress, session.host, "", step);
        session.host.ProcessPendingEvents();
        const std::string& num = r.Cell(kFamNum);
        char* end = nullptr;
        // The family number counts only when strtol consumes the whole non-empty cell: "12" gives
        // 12, while "12a" or "" gives 0.
        const long number = std::strtol(num.c_str(), &end, 10);
        planning.CurrentFamilyNum =
            !num.empty() && end && *end == '\0' ? static_cast<int>(number) : 0;
        planning.CurrentFamilyID = r.Cell(kFamID);
        const std::string key = r.Cell(kFamIndiID);
        // "RM" and "E" or "EE" mark the special rows, and any other cell is taken as a person key.
        // The two everyone planners share one noHeadingYet flag.
        if (key == "RM") {
            PlanOthersRelatedThroughMarriage(parts, session.host);
        } else if (key == "E" || key == "EE") {
            bool noHeadingYet = true;
            PlanEveryone(parts, session.host, key, noHeadingYet);
            PlanUnconnected(parts, key, noHeadingYet);
        } else {
            PlanRelativesOf(parts, session.host, key);
        }
    }
    ShowProgress(session.progress, session.host, "", budget);
}

// Step 10 (tail): toolbar toggles that follow the families table.
void UpdateToolbarToggles(Session& session) {
    const TreeList& families = session.organize.FamiliesList;
    CommandStates& commands = session.commands;
    commands.relatedThroughMarriageIndeterminate = false;
    commands.everyoneElseIndeterminate = false;
    // With fewer than two rows, both toggles stay determinate. The everyone-else toggle is
    // indeterminate unless its row is checked and both generation limits are 12.
    if (families.Count() >= 2) {
        const TreeRow& rm = families.Row(families.Count() - 2);
        const TreeRow& ee = families.Row(families.Count() - 1);
        commands.relatedThroughMarriageIndeterminate = !rm.checked;
        commands.everyoneElseIndeterminate =
            !(ee.checked && session.organize.AncGen == 12 && session.organize.DesGen == 12);
    }
}

// Steps 11 to 15: always run, stopped or not, so the commands are left consistent.
void FinishRun(Session& session, int level) {
    Session& s = session;
    CommandStates& commands = s.commands;
    const bool haveFiles = !s.organize.GedcomElTree.Empty();
    commands.viewGedcoms = haveFiles;
    commands.openLogFile = haveFiles;

    const auto& sections = s.report.Sections;
    const ViewState& view = s.view;
    // The remembered section is shown again only when there is content, the section still exists,
    // and its jump text is what it was before the run.
    if (s.run.HasContent && !view.RememberedSection.empty() &&
        s.report.SectionPos.contains(view.RememberedSection) &&
        SectionJumpText(ReportPartsOf(s), view.RememberedSection) == view.RememberedJumpText) {
        s.host.ShowSection(view.RememberedSection);
    }

    const bool reportEmpty = sections.empty();
    const bool organizeOpen = !s.organize.OrganizeFileName.empty();
    commands.reportCommands = !reportEmpty;
    // Find Next stays on only if it was already on and the report is not empty.
    commands.findNext = !reportEmpty && commands.findNext;
    commands.newFile = commands.saveAs = commands.close = !reportEmpty || organizeOpen;
    s.host.ProcessPendingEvents();
    // Zeroed first, then set back to 4 when a reload was stopped, so the next run loads again.
    s.run.ProcessLevel = 0;
    // A stop while loading leaves the reload pending: a half-loaded model is never
    // reported on as if it were complete.
    if (s.run.StoppedWhileLoading && level == 4) s.run.ProcessLevel = 4;
    // A "Done" status means CheckStop already ended the progress, so only the status text and the
    // busy state are reset.
    if (s.progress.status != "Done") {
        ShowProgress(s.progress, s.host, "Done", 0);
    } else { // a stop point already ended the progress
        s.host.ShowStatusText("Done");
        s.host.SetBusy(false);
    }

    if (s.log.open) {
        CloseLog(s.log, s.progress, s.run.Redline);
        commands.openLogFile = true;
    }
    commands.stop = false;
    s.run.Running = false;
    s.host.CommandStatesChanged(commands);
    s.host.RunFinished();
}

} // namespace

void RunProcessing(Session& session) {
    Session& s = session;
    RunState& run = s.run;
    const int level = run.ProcessLevel;
    // Level 0 or below does nothing; level 1 only shows the current section and clears the level,
    // without calling FinishRun.
    if (level <= 0) return;
    if (level == 1) {
        s.host.ShowSection(s.view.CurrentSection);
        run.ProcessLevel = 0;
        return;
    }

    run.Running = true;
    run.StoppedWhileLoading = false;
    SetToday(s.options, s.texts, s.host.Now());
    RememberReadingPosition(s);

    run.CharsProcessed = 0;
    // The stop command is enabled and pending events are handled before StopRequested is cleared,
    // so any stop request from before this point is dropped.
    s.commands.stop = true;
    s.host.CommandStatesChanged(s.commands);
    s.host.ProcessPendingEvents();
    run.StopRequested = false;
    s.document.Clear();
    s.host.ReportCleared();
    ClearReportData(s.report, s.model);
    // Only a reload empties the model, the tag and grammar counts and the jump list; lower levels
    // keep the model and rebuild only the report.
    if (level == 4) {
        s.report.LocJumps.clear();
        ResetGrammarCounts(s.grammar);
        ResetGrammarCounts(s.grammar7);
        ClearModel(s.model);
        ResetTagCounts(s.tags);
    }
    s.view.CurrentSection = "T";
    // w weights the progress steps: 1 for a run that does not reload, 0 for a reload, whose
    // loading has its own progress.
    int w = 1;

    bool stopped = false;
    if (level == 4) {
        w = 0;
        if (!LoadFiles(s)) {
            stopped = true;
            run.StoppedWhileLoading = true;
        }
        // A load-only run ends here, stopped or not.
        if (run.LoadOnly) {
            FinishRun(s, level);
            return;
        }
    }

    // Each stage runs only if nothing stopped before it, and a CheckStop follows each one; a stop
    // jumps straight to FinishRun, which always runs.
    if (!stopped) {
        RefreshCustomTextCache(s.options, s.texts);
        PlanReport(s, w);
        stopped = CheckStop(s);
    }
    const ReportParts parts = ReportPartsOf(s);
    if (!stopped) {
        ShowProgress(s.progress, s.host, "Finishing Data Structures", 1);
        CountReferences(parts, s.progress, s.host, 6 * (w + 1));
        NumberRecords(parts, s.progress, s.host, 6 * (w + 1));
        stopped = CheckStop(s);
    }
    if (!stopped) {
        ShowProgress(s.progress, s.host, "Checking for Ancestral Loops", 1);
        FindAncestralLoops(parts);
        stopped = CheckStop(s);
    }
    if (!stopped) {
        ShowProgress(s.progress, s.host, "Determine Relationships", 1);
        DetermineRelationships(parts, s.host);
        stopped = CheckStop(s);
    }
    if (!stopped) {
        // Without content the report is not written, but the progress still advances by 16 * (w +
        // 1).
        if (run.HasContent) {
            GenerateReport(parts, s.progress, s.host, w);
            s.host.ShowSection("H");
            s.organize.AddFamilyEnabled = true;
            s.commands.organizeAddFamily = true;
        } else {
            ShowProgress(s.progress, s.host, "", 16 * (w + 1));
        }
        // The organize tables are refreshed only after a reload.
        if (level == 4) RefreshOrganizeTablesAfterLoad(OrganizePartsOf(s));
        UpdateToolbarToggles(s);
        s.organize.ApplyEnabled = false;
        s.commands.organizeApply = false;
    }
    FinishRun(s, level);
}

} // namespace kinlet
