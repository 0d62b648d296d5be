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
// First activation: the command-line file names are opened afresh; without any (or when
// the updater restarted Kinlet with the single word "webupdate"), New.
bool OpenCommandLine(Session& session, const std::vector<std::string>& arguments);

} // namespace kinlet
