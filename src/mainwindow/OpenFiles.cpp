// Opening files afresh or adding them, reading organize files, the save question, and the
// commands that open files.
#include "mainwindow/OpenFiles.h"

#include <algorithm>
#include <filesystem>

#include "app/Session.h"
#include "BuildInfo.h"
#include "core/Utils.h"
#include "mainwindow/ProcessingControl.h"
#include "organize/OrganizeFile.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "tools/LanguageFile.h"

namespace kinlet {

namespace {

// A "Continue" question ends the open on No. Closing it without an answer goes on, but a
// question that could not be shown is never taken as consent.
bool Continues(int answer) {
    // Any other answer goes on, Yes included, as does a dialog closed without an answer.
    return answer != kDialogNo && answer != kDialogNotShown;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing. Directories and
    // missing paths are both false.
    return std::filesystem::is_regular_file(path, error);
}

// The extension of the file name, dot included, in lower case ("" when none). A name that
// is all extension (".KLT") has one.
std::string LowerExtension(std::string_view path) {
    // Only the file name is searched, so a dot in a folder name is ignored. "Tree.GED" gives
    // ".ged", "notes" gives "", and ".KLT" gives ".klt" because rfind finds index 0.
    const std::string name = FileNameOf(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : ToLower(std::string_view(name).substr(dot));
}

bool IsOrganizeFileName(std::string_view path) {
    return LowerExtension(path) == ".klt";
}

// One pair of enclosing double quotes goes (names from the command line carry them), then
// the name becomes a full, normalised path; it stays as given when that fails.
std::string FullFileName(std::string_view given) {
    std::string name(given);
    // Only a pair of quotes enclosing the whole name is removed; a lone quote stays. A name of
    // just "\"\"" becomes empty and is returned as is.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    if (name.empty()) return name;
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(name, error);
    // Relative names are resolved against the current directory, then "." and ".." parts are
    // folded lexically, without reading the disk.
    return error ? name : full.lexically_normal().string();
}

int Ask(Session& session, std::string_view caption, const std::string& text) {
    // Returns the dialog's answer code for the caller to test with Continues or IsYes.
    return session.host.ShowMessageDialog(caption, text);
}

bool ContinueWithoutMissing(Session& session, const std::string& path) {
    return Continues(Ask(session, "Confirm",
                         "File \"" + path +
                             "\" does not exist and will be ignored. Continue processing "
                             "other files?"));
}

// Listed already: any row, removed (hidden) ones included, letter case counting.
bool IsListed(const Session& session, const std::string& path) {
    const auto& rows = session.organize.GedcomElTree.Rows();
    // Exact string comparison, so the same file spelled in another letter case counts as not
    // listed.
    return std::any_of(rows.begin(), rows.end(),
                       [&](const TreeRow& row) { return GedcomRowPath(row) == path; });
}

// First pass: an organize file. Answers false when the open must end.
bool TakeOrganizeFile(Session& session, const std::string& path) {
    OrganizeSettings& organize = session.organize;
    const bool exists = IsFile(path);
    // Only the first existing organize file of an open is read. It goes into the recent files
    // before it is read, so it stays there even when reading fails.
    if (exists && organize.OrganizeFileName.empty()) {
        AddToRecentFiles(session.recentFiles, path);
        UpdateRecentFileMenus(session.recentFiles, session.settings);
        organize.OrganizeFileName = path;
        if (ProcessKinletFile(session, path)) return true;
        // A failed read forgets the name and ends the whole open.
        organize.OrganizeFileName.clear();
        return false;
    }
    // Once an organize file is set, any further one gets this question, even one that does not
    // exist.
    if (!organize.OrganizeFileName.empty())
        return Continues(Ask(session, "Confirm",
                             "Only one Kinlet file can be loaded. " + FileNameOf(path) +
                                 " will be ignored.  Continue?"));
    return ContinueWithoutMissing(session, path);
}

// Second pass: a GEDCOM file (or any file the user agrees to read as one). Answers false
// when the open must end.
bool TakeGedcomFile(Session& session, const std::string& path) {
    if (!IsFile(path)) return ContinueWithoutMissing(session, path);
    if (IsListed(session, path))
        return Continues(Ask(session, "Confirm",
                             "File \"" + path +
                                 "\" is already included and will not be included again. "
                                 "Continue processing other files?"));
    const std::string extension = LowerExtension(path);
    // Any answer but Yes skips only this file, and the open goes on with the rest.
    if (extension != ".ged" && extension != ".gdz" && // .gdz: a GEDZIP archive
        !IsYes(Ask(session, "Confirm",
                   "File " + FileNameOf(path) +
                       " does not have a \".klt\" or \".ged\" extension.  Read it anyway?")))
        return true; // skips only this file
    AddGedcom(session.organize.GedcomElTree, path);
    return true;
}

// Drops organize edits that were never applied: the settings of the last Apply or opening
// come back and nothing is pending any more.
void DiscardUnappliedChanges(Session& session) {
    // Reloads the settings last stored to the stream by OpenFiles, so edits since then are
    // dropped.
    LoadOrganizeInfoFromStream(OrganizePartsOf(session));
    RequestProcessing(session, 0);
    session.organize.ApplyEnabled = false;
    session.commands.organizeApply = false;
}

// The Save command.
bool SaveOrganize(Session& session) {
    const std::string& path = session.organize.OrganizeFileName;
    std::string error;
    // Writes to OrganizeFileName as it stands; SaveAsAction depends on this by setting the name
    // before calling.
    if (!SaveOrganizeFile(OrganizePartsOf(session), path, &error)) {
        session.host.ShowMessageDialog("Error", "Could not save " + path + ":\r\n" + error);
        return false;
    }
    session.commands.save = false;
    session.host.CommandStatesChanged(session.commands);
    return true;
}

} // namespace

bool ProcessKinletFile(Session& session, const std::string& path) {
    std::string error;
    const bool read = OpenOrganizeFile(OrganizePartsOf(session), path, &error);
    // The save flag is cleared even when reading fails.
    session.commands.save = false;
    if (!read) session.host.ShowMessageDialog("Error", "Could not read " + path + ":\r\n" + error);
    return read;
}

bool SavePrevOrganizeFile(Session& session) {
    const OrganizeSettings& organize = session.organize;
    // Nothing is asked when nothing is pending (no save and no Apply) or when there is no organize
    // file to save to.
    if ((!session.commands.save && !organize.ApplyEnabled) || organize.OrganizeFileName.empty())
        return true;
    const int save =
        Ask(session, "Confirm", "Save changes to " + FileNameOf(organize.OrganizeFileName) + "?");
    // No goes on without saving. Only Yes reaches the questions and the save below.
    if (save == kDialogNo) return true;
    if (!IsYes(save)) return false; // closed without an answer
    if (organize.ApplyEnabled) {
        const int apply =
            Ask(session, "Cancel", "Organize changes have not been Applied.  Apply them first?");
        // No drops the unapplied edits, then saves. Yes goes on to save, and anything else
        // cancels.
        if (apply == kDialogNo)
            DiscardUnappliedChanges(session);
        else if (!IsYes(apply))
            return false;
    }
    return SaveOrganize(session);
}

bool OpenFiles(Session& session, const std::vector<std::string>& fileNames, std::string_view add) {
    if (StillProcessing(session)) return false;
    if (!SavePrevOrganizeFile(session)) return false;

    OrganizeSettings& organize = session.organize;
    // "Add" keeps the current organize settings and file list and only resets tag counts. Any
    // other value starts afresh and forgets the organize file.
    if (add == "Add") {
        ResetTagCounts(session.tags);
    } else {
        RebuildCatalogues(session.settings, session.tags, session.texts);
        InitializeOrganizeFile(OrganizePartsOf(session));
        organize.OrganizeFileName.clear();
    }

    if (!fileNames.empty()) {
        std::vector<std::string> names;
        names.reserve(fileNames.size());
        for (const std::string& given : fileNames)
            names.push_back(FullFileName(given));
        // Two passes: organize files are taken before GEDCOMs, whatever the order given. For
        // ["a.ged", "b.klt"], b.klt is read first. A false return ends the open, keeping the files
        // taken so far.
        for (const std::string& name : names) {
            if (!IsOrganizeFileName(name)) continue;
            if (!TakeOrganizeFile(session, name)) return false;
            UpdateGedcomNumbers(session.organize, session.texts);
        }
        for (const std::string& name : names) {
            if (IsOrganizeFileName(name)) continue;
            if (!TakeGedcomFile(session, name)) return false;
            UpdateGedcomNumbers(session.organize, session.texts);
        }
        session.commands.viewGedcoms = true;
        // The folder of the last name given becomes the remembered open and save folder, and is
        // written only when it differs.
        const std::string folder = FolderOf(names.back());
        if (!folder.empty() && folder != session.settings.ReadString("File", "OpenSaveDir", ""))
            session.settings.WriteString("File", "OpenSaveDir", folder);
    }

    // Without an organize file, both generation counts default to 12.
    if (organize.OrganizeFileName.empty()) {
        organize.AncGen = 12;
        organize.DesGen = 12;
    }
    RequestProcessing(session, 4);
    RunProcessing(session);
    // Stores the settings as they stand after the run; DiscardUnappliedChanges and ReloadAction
    // load this back.
    SaveOrganizeInfoToStream(OrganizePartsOf(session));
    session.commands.reload = false;
    session.host.CommandStatesChanged(session.commands);
    return true;
}

bool NewAction(Session& session) {
    // Opening no files starts afresh, then two heading pairs (a blank line, then a custom text)
    // fill the empty report.
    if (!OpenFiles(session, {}, "")) return false;
    const std::string& tag = session.output.CurTag;
    const ReportOutput out = ReportOutputOf(session);
    for (const std::string_view code : {"~TREADY", "~TREADY2"}) {
        ReportAddText(out, "", tsHeadingBold, 0, tag);
        ReportAddText(out, CustomText(session.texts, code), tsHeadingBold, 0, tag);
    }
    session.organize.AddFamilyEnabled = false;
    session.commands.organizeAddFamily = false;
    session.host.CommandStatesChanged(session.commands);
    return true;
}

bool OpenAction(Session& session) {
    if (StillProcessing(session)) return false;
    FileDialogRequest request;
    request.title = "Open";
    request.filters = {{"Kinlet/GEDCOM Files", "*.klt;*.ged;*.gdz"},
                       {"Kinlet Files", "*.klt"},
                       {"GEDCOM Files", "*.ged;*.gdz"},
                       {"All Files", "*.*"}};
    request.folder = session.settings.ReadString("File", "OpenSaveDir", "");
    request.mustExist = true;
    request.multiple = true;
    const std::vector<std::string> names = session.host.ChooseOpenFiles(request);
    if (names.empty()) return false;
    return OpenFiles(session, names, "");
}

// Only the first argument is checked.
bool AsksToUninstall(const std::vector<std::string>& arguments) {
    return !arguments.empty() && arguments[0] == "/uninstall";
}

bool OpenCommandLine(Session& session, const std::vector<std::string>& arguments,
                     const std::string& programFolder) {
    // A lone "webupdate" clears the update flag, reports the version, and removes the setup
    // program beside the program, ignoring any error. It then starts afresh like an open with no
    // files.
    if (arguments.size() == 1 && arguments[0] == "webupdate") {
        session.settings.WriteBool("File", "NewVersionAvail", false);
        session.host.ShowMessageDialog(
            "Information", std::string("Kinlet is now updated to Version ") + kVersionText);
        if (!programFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove(std::filesystem::path(programFolder) / "kinlet-setup.exe",
                                    ignored);
        }
        return NewAction(session);
    }
    if (arguments.empty()) return NewAction(session);
    // The stop flag is cleared before the files are opened.
    session.commands.stop = false;
    return OpenFiles(session, arguments, "");
}

bool CloseAction(Session& session) {
    // Closing is the same as New: an empty open that asks first about unsaved organize changes.
    return NewAction(session);
}

bool AddGedcomsAction(Session& session) {
    if (StillProcessing(session)) return false;
    FileDialogRequest request;
    request.title = "Add GEDCOM(s)";
    request.filters = {{"GEDCOM Files", "*.ged"}, {"All Files", "*.*"}};
    request.folder = session.settings.ReadString("File", "OpenSaveDir", "");
    request.mustExist = true;
    request.multiple = true;
    std::vector<std::string> names;
    for (const std::string& name : session.host.ChooseOpenFiles(request)) {
        if (!IsOrganizeFileName(name)) {
            names.push_back(name);
            continue;
        }
        // No, or a dialog that could not be shown, stops collecting further files. Files already
        // collected are still added.
        if (!Continues(Ask(session, "Confirm",
                           "Only GEDCOM files can be added.  The Kinlet file " + name +
                               " will be ignored.  Continue?")))
            break;
    }
    if (names.empty()) return false;
    const bool opened = OpenFiles(session, names, "Add");
    // Adding files changes the list an open organize file holds, so saving is marked pending.
    if (opened && !session.organize.OrganizeFileName.empty()) {
        session.commands.save = true;
        session.host.CommandStatesChanged(session.commands);
    }
    return opened;
}

bool ReloadAction(Session& session) {
    if (StillProcessing(session)) return false;
    // A cancelled save question stops the reload; otherwise the settings last stored are loaded
    // back before the run.
    if (!SavePrevOrganizeFile(session)) return false;
    LoadOrganizeInfoFromStream(OrganizePartsOf(session));
    RequestProcessing(session, 4);
    RunProcessing(session);
    session.commands.reload = false;
    session.host.CommandStatesChanged(session.commands);
    return true;
}

bool SaveAction(Session& session) {
    // Without an organize file, Save does nothing and returns false.
    if (session.organize.OrganizeFileName.empty()) return false;
    return SaveOrganize(session);
}

bool SaveAsAction(Session& session) {
    OrganizeSettings& organize = session.organize;
    FileDialogRequest request;
    request.title = "Save As";
    request.filters = {{"Kinlet Files", "*.klt"}};
    request.defaultExtension = "klt";
    request.mustExist = false;
    // Starts in the organize file's folder, or in the remembered folder when there is none.
    request.folder = organize.OrganizeFileName.empty()
                         ? session.settings.ReadString("File", "OpenSaveDir", "")
                         : FolderOf(organize.OrganizeFileName);
    request.fileName = FileNameOf(organize.OrganizeFileName);
    const std::optional<std::string> chosen = session.host.ChooseSaveFile(request);
    if (!chosen) {
        session.host.ShowStatusText("Not Saved");
        return false;
    }
    session.host.SetBusy(true);
    const std::string previous = organize.OrganizeFileName;
    // SaveOrganize saves to OrganizeFileName, so the chosen name is set first and restored if the
    // save fails.
    organize.OrganizeFileName = *chosen;
    const bool saved = SaveOrganize(session);
    session.host.SetBusy(false);
    if (!saved) { // the settings stay with the file they came from
        organize.OrganizeFileName = previous;
        session.host.ShowStatusText("Not Saved");
        return false;
    }
    // Only a successful save adds the file to the recent files.
    AddToRecentFiles(session.recentFiles, *chosen);
    UpdateRecentFileMenus(session.recentFiles, session.settings);
    session.host.ShowStatusText("Saved");
    return true;
}

} // namespace kinlet
