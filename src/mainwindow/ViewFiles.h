// View GEDCOMs and View Log File(s): the open GEDCOM files, or the log of the last run, opened
// in the user's program for plain text.
#pragma once

namespace kinlet {

struct Session;

// Every GEDCOM file of the open set, in order; a missing one is named in a warning.
void ViewGedcomsAction(Session& session);
// The log file: the organize file's name + ".log", or else the first GEDCOM file's + ".log".
void ViewLogFilesAction(Session& session);

} // namespace kinlet
