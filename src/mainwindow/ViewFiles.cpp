// Opening the open set's GEDCOM files and the log in the text viewer.
#include "mainwindow/ViewFiles.h"

#include <filesystem>
#include <string>

#include "app/Session.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeTables.h"

namespace kinlet {

namespace {

void ViewInTextViewer(Host& host, const std::string& path) {
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        host.ShowMessageDialog("Warning", "Could not find \"" + path + "\"");
        return;
    }
    // The viewer's own failures are its to report.
    (void)host.OpenInTextViewer(path);
}

} // namespace

void ViewGedcomsAction(Session& session) {
    for (const TreeRow& row : session.organize.GedcomElTree.Rows())
        if (!row.hidden) ViewInTextViewer(session.host, GedcomRowPath(row));
}

void ViewLogFilesAction(Session& session) {
    ViewInTextViewer(session.host, LogPath(session.log, session.organize));
}

} // namespace kinlet
