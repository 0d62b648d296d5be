// The two GEDCOM export commands as the main window runs them: the save dialog with the
// proposed "-kex.ged" name, the export, and what the user is told ("Exported", or
// "Not Exported" with the reason in an "Error" message).
#pragma once

#include <string>
#include <string_view>

#include "core/Host.h"
#include "export/GedcomWriter.h"

namespace kinlet {

// Where the save dialog starts: the organize file's folder and name, or else the first name
// of the main window's caption ("smith.ged - Kinlet"), with "-kex.ged" in place of the
// extension ("smith.klt" gives "smith-kex.ged"). No name when nothing is open (the caption
// is "Kinlet").
struct ExportProposal {
    std::string folder;
    std::string fileName;
};
ExportProposal ProposedGedcomExportName(std::string_view organizeFile,
                                        std::string_view mainWindowCaption);

// The "Error" text of a failed GEDCOM export.
std::string GedcomExportFailureText();

// Export Gedcom (AsRead) and Export GEDCOM 5.5.1: asks for the file through the host's save
// dialog ("Export GEDCOM", "GEDCOM Files" *.ged), writes it with the busy pointer showing,
// and sets the status text to "Exported"; a cancelled dialog or a failure sets "Not Exported",
// a failure after the "Error" message. True when the file was written.
bool ExportGedcom(const GedcomExportParts& parts, Host& host, GedcomExportKind kind,
                  std::string_view organizeFile, std::string_view mainWindowCaption);

} // namespace kinlet
