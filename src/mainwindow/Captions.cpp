// Captions from the organize file's name or the names of the visible GEDCOM rows.
#include "mainwindow/Captions.h"

#include "app/Session.h"
#include "core/Utils.h"

namespace kinlet {

namespace {

// The organize file's name, or the visible GEDCOM files' names joined by ", ".
std::string OpenNames(const Session& session) {
    const OrganizeSettings& organize = session.organize;
    if (!organize.OrganizeFileName.empty()) return FileNameOf(organize.OrganizeFileName);
    std::string names;
    for (const TreeRow& row : organize.GedcomElTree.Rows()) {
        if (row.hidden) continue;
        if (!names.empty()) names += ", ";
        names += row.Cell(kGedFile);
    }
    return names;
}

} // namespace

std::string MainWindowCaption(const Session& session) {
    const std::string names = OpenNames(session);
    return names.empty() ? "Kinlet" : names + " - Kinlet";
}

std::string OrganizeWindowCaption(const Session& session) {
    const std::string& file = session.organize.OrganizeFileName;
    return file.empty() ? "Organize" : FileNameOf(file) + " - Organize";
}

std::string PrintTitle(const Session& session) {
    const std::string names = OpenNames(session);
    return names.empty() ? "Kinlet" : "Kinlet - " + names;
}

} // namespace kinlet
