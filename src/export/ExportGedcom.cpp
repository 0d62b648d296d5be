// The GEDCOM export commands.
#include "export/ExportGedcom.h"

#include "core/Utils.h"

namespace kinlet {

namespace {

// "smith.klt" gives "smith-kex.ged"; a name without extension gets the ending added.
std::string WithExportEnding(std::string_view name) {
    // The last dot ends the stem, so "a.b.klt" gives "a.b-kex.ged"; a dot at position 0 is kept,
    // so ".klt" gives ".klt-kex.ged".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name) + "-kex.ged";
}

} // namespace

ExportProposal ProposedGedcomExportName(std::string_view organizeFile,
                                        std::string_view mainWindowCaption) {
    ExportProposal proposal;
    // The organize file takes precedence over the caption; its folder is used even when it yields
    // no file name.
    if (!organizeFile.empty()) {
        proposal.folder = FolderOf(organizeFile);
        const std::string name = FileNameOf(organizeFile);
        if (!name.empty()) proposal.fileName = WithExportEnding(name);
        return proposal;
    }
    // Up to the first dot: "smith.ged - Kinlet" gives "smith", hence "smith-kex.ged"; a caption
    // without a dot is taken whole.
    const std::string_view first = mainWindowCaption.substr(0, mainWindowCaption.find('.'));
    if (first.empty() || first == "Kinlet") return proposal;
    proposal.fileName = WithExportEnding(first);
    return proposal;
}

std::string GedcomExportFailureText() {
    return "Unable to export to the GEDCOM file. Maybe another program has the file open.";
}

bool ExportGedcom(const GedcomExportParts& parts, Host& host, GedcomExportKind kind,
                  std::string_view organizeFile, std::string_view mainWindowCaption) {
    const ExportProposal proposal = ProposedGedcomExportName(organizeFile, mainWindowCaption);
    FileDialogRequest request;
    request.title = "Export GEDCOM";
    request.filters = {{"GEDCOM Files", "*.ged"}};
    request.folder = proposal.folder;
    request.fileName = proposal.fileName;
    request.defaultExtension = "ged";
    const std::optional<std::string> path = host.ChooseSaveFile(request);
    // An empty path counts as a cancelled dialog.
    if (!path || path->empty()) {
        host.ShowStatusText("Not Exported");
        return false;
    }
    host.SetBusy(true);
    std::string error;
    const bool written = WriteGedcomFile(parts, *path, kind, &error);
    // The busy pointer is cleared before any message or status text is shown, on success and on
    // failure alike.
    host.SetBusy(false);
    if (!written) {
        // The writer's reason follows the fixed text after a blank line.
        host.ShowMessageDialog("Error", GedcomExportFailureText() + "\n\n" + error);
        host.ShowStatusText("Not Exported");
        return false;
    }
    host.ShowStatusText("Exported");
    return true;
}

} // namespace kinlet
