// The export commands of the main window.
#include "mainwindow/ExportCommands.h"

#include "app/Session.h"
#include "core/Utils.h"
#include "export/ExportGedcom.h"
#include "mainwindow/Captions.h"
#include "mainwindow/ProcessingControl.h"

namespace kinlet {

// Html breaks out to the shared return, so HTML and any value outside the listed cases get the
// HTML dialog.
ReportExportDialog ReportExportDialogOf(ReportFormat format) {
    switch (format) {
    case ReportFormat::Rtf:
        return {"Export to RTF", "Rich Text Files", "*.rtf", "rtf"};
    case ReportFormat::Docx:
        return {"Export to DocX", "DocX Files", "*.docx", "docx"};
    case ReportFormat::Text:
        return {"Export to Text", "Text Files", "*.txt", "txt"};
    case ReportFormat::Html:
        break;
    }
    return {"Export to HTML", "HTML Files", "*.htm;*.html", "html"};
}

std::string ProposedReportExportName(std::string_view mainWindowCaption,
                                     std::string_view extension) {
    // With no "." the whole caption is kept: "Kinlet" stays "Kinlet" and gives no name, while
    // "a.ged, b.ged - Kinlet" gives "a" and so "a.rtf".
    const std::string_view first = mainWindowCaption.substr(0, mainWindowCaption.find('.'));
    if (first.empty() || first == "Kinlet") return {};
    return std::string(first) + "." + std::string(extension);
}

bool ExportReportAction(Session& session, ReportFormat format) {
    // The still-processing check comes before any dialog, so nothing is asked or shown during a
    // run.
    if (StillProcessing(session)) return false;
    Host& host = session.host;
    const ReportExportDialog dialog = ReportExportDialogOf(format);
    FileDialogRequest request;
    request.title = dialog.title;
    request.filters = {{dialog.filterName, dialog.pattern}};
    request.defaultExtension = dialog.extension;
    request.fileName = ProposedReportExportName(MainWindowCaption(session), dialog.extension);
    // The dialog opens in the organize file's folder only when one is open; otherwise the host
    // picks the folder.
    if (!session.organize.OrganizeFileName.empty())
        request.folder = FolderOf(session.organize.OrganizeFileName);
    const std::optional<std::string> path = host.ChooseSaveFile(request);
    // A cancelled or empty choice returns before the busy state is set, so nothing needs undoing.
    if (!path || path->empty()) return false;

    host.SetBusy(true);
    host.ShowStatusText("Now Exporting...");
    host.ShowProgressBar(0, " 0%");
    // shown holds the last percent drawn, so the bar is redrawn only when the whole percent
    // changes: 3 of 7 gives 42, and 4 of 7 gives 57.
    int shown = 0;
    const auto progress = [&host, &shown](std::size_t done, std::size_t total) {
        // An empty report counts as complete rather than dividing by zero.
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent == shown) return;
        shown = percent;
        host.ShowProgressBar(percent, " " + std::to_string(percent) + "%");
    };
    std::string error;
    const bool written = ExportReportFile(ReportPartsOf(session), *path, format, &error, progress);
    // The bar is filled and the busy pointer cleared before either outcome, so the error or
    // confirm dialog appears with the normal pointer.
    host.ShowProgressBar(100, " 100%");
    host.SetBusy(false);
    if (!written) {
        host.ShowStatusText("Not Exported");
        host.ShowMessageDialog("Error", ExportFailureText(format) + "\n\n" + error);
        return false;
    }
    host.ShowStatusText("Exported");
    if (IsYes(host.ShowMessageDialog("Confirm", "View the exported file now?")))
        host.OpenExternal(*path);
    return true;
}

bool ExportGedcomAction(Session& session, GedcomExportKind kind) {
    return ExportGedcom(GedcomExportPartsOf(ReportPartsOf(session)), session.host, kind,
                        session.organize.OrganizeFileName, MainWindowCaption(session));
}

} // namespace kinlet
