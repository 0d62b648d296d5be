// The processing pipeline: every change that affects the report raises the pending level and
// ends in one RunProcessing, which reloads the files (4), re-plans and regenerates the report
// (2, 3) or only refreshes the view (1). It owns the log, the progress and the stop points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gedcom/Loader.h"

namespace kinlet {

struct Session;

// What the pipeline keeps from run to run.
struct RunState {
    int ProcessLevel = 0;
    bool StopRequested = false;
    bool Running = false;
    // Set when a stop interrupted loading: the level-4 work is still pending.
    bool StoppedWhileLoading = false;
    // The run ends once the files are loaded and checked: the log and the model are complete,
    // no report is planned (kinlet-cli check, which needs only the log).
    bool LoadOnly = false;

    int FilesRead = 0;
    std::int64_t CharsProcessed = 0;
    bool HasContent = false;
    bool Redline = false;                     // memory or swap passed the critical mark
    std::vector<std::string> LoadedPaths;     // for the recent-files list
    std::vector<LoadedFileFacts> LoadedFiles; // one per file read by the last full load
};

// Where the reader is in the report, as the pipeline keeps it across runs.
struct ViewState {
    // The reading position remembered before a run: a section code and its jump text.
    std::string RememberedSection;
    std::string RememberedJumpText;
    // The section a level-1 run shows again.
    std::string CurrentSection = "T";
};

// Raises the pending level (0 cancels what is pending).
void RequestProcessing(Session& session, int level);
// Runs the pipeline for the pending level and leaves it at 0.
void RunProcessing(Session& session);
// A stop point: true when a stop was requested and the caller must skip the rest.
bool CheckStop(Session& session);
// The Stop command.
void RequestStop(Session& session);

} // namespace kinlet
