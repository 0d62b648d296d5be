// Getting files in: opening GEDCOM and organize files afresh or adding them to the open set,
// reading an organize file, offering to save changed organize settings, and the New and Open
// commands and the command line that lead there. The desktop app and kinlet-cli both open
// files through OpenFiles, so every decision about what is read lives here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

struct Session;

// Opens the named files: add "Add" extends the open set, any other value opens afresh.
// Organize files (".klt", at most one) are read first, whatever the order of the names; the
// other names are then added to the GEDCOM table, and the pipeline runs at level 4. Answers
// false when nothing was processed: a run was under way, the user kept changed organize
// settings unsaved by cancelling, declined to continue, or an organize file could not be read.
bool OpenFiles(Session& session, const std::vector<std::string>& fileNames, std::string_view add);

// Reads an organize file into the organize settings and disables Save; false (after telling
// the user why) when it cannot be read.
bool ProcessKinletFile(Session& session, const std::string& path);

// Asks to save changed organize settings. True when the caller may go on: nothing to save,
// saved, or the user declined to save; false when the user cancelled or saving failed.
bool SavePrevOrganizeFile(Session& session);

// The New command (also Close): opens afresh with no files; the report then shows the ready
// texts ("~TREADY", "~TREADY2").
bool NewAction(Session& session);
// The Open command: the open dialog, then the chosen names opened afresh.
bool OpenAction(Session& session);
// The Close command: as New.
bool CloseAction(Session& session);
// Add GEDCOM(s): the open dialog for GEDCOM files, whose names join the open set (organize
// files are refused); Save is then due when an organize file is open.
bool AddGedcomsAction(Session& session);
// Reload: the organize settings as at the last opening or Apply, and a full reload of the
// files from disk.
bool ReloadAction(Session& session);
// Save: the organize settings to the open organize file; false when there is none or the file
// could not be written (the user was told why).
bool SaveAction(Session& session);
// Save As: the save dialog, then the organize settings saved under the chosen name, which
// becomes the open organize file and a recent file. The status text says "Saved" or
// "Not Saved"; a failed save keeps the file the settings came from.
bool SaveAsAction(Session& session);
// Whether the command line asks Kinlet to undo what it set up in the desktop and quit without
// opening a window: its first argument is the whole word "/uninstall" (an uninstaller runs
// Kinlet so). Kinlet makes no file associations of its own yet, so there is nothing to put back.
bool AsksToUninstall(const std::vector<std::string>& arguments);
// First activation: the command-line file names are opened afresh; without any, New. When
// the updater restarted Kinlet (the single argument "webupdate"), the user hears that Kinlet
// is up to date, the "new version" mark and the setup file beside the program go, and Kinlet
// starts empty.
bool OpenCommandLine(Session& session, const std::vector<std::string>& arguments,
                     const std::string& programFolder = {});

} // namespace kinlet
