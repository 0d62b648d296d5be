// The user's default programs on a freedesktop.org desktop: which desktop entry handles a MIME
// type (the mimeapps.list files in their order of precedence, then what the installed
// applications claim in mimeinfo.cache), and the command line a desktop entry runs for one
// file. Kinlet opens GEDCOM and log files in the user's program for plain text this way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

// The folders the rules search, from the XDG environment variables or their defaults.
struct XdgFolders {
    std::vector<std::string> config;   // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
    std::vector<std::string> data;     // $XDG_DATA_HOME, then $XDG_DATA_DIRS
    std::vector<std::string> desktops; // $XDG_CURRENT_DESKTOP, lower case
};
XdgFolders XdgFoldersFromEnvironment();

// The path of an installed desktop entry ("org.example.Editor.desktop"); empty when none.
std::string FindDesktopEntry(const XdgFolders& folders, std::string_view desktopId);

// The desktop entries that handle the MIME type, the user's defaults first.
std::vector<std::string> ApplicationsFor(const XdgFolders& folders, std::string_view mimeType);

// The program and arguments that open the file with the desktop entry at entryPath: its Exec
// line split as the desktop entry rules say, with %f, %F, %u and %U standing for the file
// (appended when the line names none). Empty when the entry cannot run here (no Exec, hidden,
// or a terminal program).
std::vector<std::string> DesktopEntryCommand(const std::string& entryPath, std::string_view file);

// The command that opens the file in the user's program for plain text; empty when there is
// none.
std::vector<std::string> TextViewerCommand(const XdgFolders& folders, std::string_view file);

} // namespace kinlet
