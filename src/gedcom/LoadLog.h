// The load log: a text file beside the organize or first GEDCOM file that records, for each
// run, every coded message of every file with its line, the per-file summaries and totals.
#pragma once

namespace kinlet {

struct Session;

struct LoadLog {
    bool open = false;
};

// Creates the log file and writes the run header; without a file the run goes on unlogged.
void OpenLog(Session& session);
// Writes the run trailer and closes the file.
void CloseLog(Session& session);

} // namespace kinlet
