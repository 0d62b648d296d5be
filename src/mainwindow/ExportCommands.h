// The File > Export commands of the main window, apart from the window: the HTML, RTF and
// DocX exports of the whole report (the busy check, the save dialog with the proposed name,
// the progress, the failure message and the offer to view the file) and the two GEDCOM
// exports.
#pragma once

#include <string>
#include <string_view>

#include "export/ExportReport.h"
#include "export/GedcomWriter.h"

namespace kinlet {

struct Session;

// What the save dialog of a report export shows: its title, the one file type and the
// default extension.
struct ReportExportDialog {
    std::string title;      // "Export to RTF"
    std::string filterName; // "Rich Text Files"
    std::string pattern;    // "*.rtf"
    std::string extension;  // "rtf"
};
ReportExportDialog ReportExportDialogOf(ReportFormat format);

// The proposed name of a report export: the main window's caption up to its first "." with
// the format's extension ("smith.ged - Kinlet" gives "smith.rtf"); none when nothing is open
// (the caption is "Kinlet").
std::string ProposedReportExportName(std::string_view mainWindowCaption,
                                     std::string_view extension);

// Export HTML, Export RTF, Export DocX: refused with the still-processing notice during a run;
// otherwise asks for the file, writes the whole report with the busy pointer and the progress
// showing, and then either shows the "Error" message or offers to open the file. True when
// the file was written.
bool ExportReportAction(Session& session, ReportFormat format);

// Export Gedcom and Export GEDCOM 5.5.1 for the session's organize file and caption.
bool ExportGedcomAction(Session& session, GedcomExportKind kind);

} // namespace kinlet
