// The processing pipeline: every change that affects the report raises the pending level and
// ends in one RunProcessing, which reloads the files (4), re-plans and regenerates the report
// (2, 3) or only refreshes the view (1). It owns the log, the progress and the stop points.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kinlet {

struct Session;

// What loading one file found, for callers that report per file (kinlet-cli check).
struct LoadedFileFacts {
    std::string path;
    std::string type;    // "GEDCOM 5.5.1", "FTW TEXT", "Cannot open", ...
    std::string version;
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
    std::int64_t people = 0;
    std::int64_t families = 0;
    bool hasData = false;
};

struct RunState {
    int ProcessLevel = 0;
    bool StopRequested = false;
    bool Running = false;
    // Set when a stop interrupted loading: the level-4 work is still pending.
    bool StoppedWhileLoading = false;
    // The run ends once the files are loaded and checked: the log and the model are complete,
    // no report is planned (kinlet-cli check, which needs only the log).
    bool LoadOnly = false;

    std::int64_t TotalBytes = 0; // size of the checked files
    int FilesRead = 0;
    std::int64_t LineNumber = 0;
    std::int64_t CharsProcessed = 0;
    bool HasContent = false;
    bool Redline = false;                 // memory or swap passed the critical mark
    std::vector<std::string> LoadedPaths; // for the recent-files list
    std::vector<LoadedFileFacts> LoadedFiles; // one per file read by the last full load

    // Today, as a normalized date and as the report shows it.
    std::string TodayDate;
    std::string TodayText;

    // The reading position remembered before a run: a section code and its jump text.
    std::string RememberedSection;
    std::string RememberedJumpText;
    std::string CurrentSection = "T";
    int CurrentFamilyNum = 0;
    std::string CurrentFamilyID;
    // The Instant Organize target and caption of the report view.
    std::string InstantOrganizeTarget;
    std::string InstantOrganizeCaption;

    // Custom texts read once per run, after loading and before planning.
    std::string RefIdText;   // " " + "~XREF_ID"
    bool HideRefIds = false; // inverse of the print flag of "~XREF_ID"
    std::string TDES, T1M, T1R, T1S, T1S1, T1SM;
    bool ShowDataProblems = true;
    std::string DataProblemMark = " ";
    int OldAge = 106;
    int OldAgeDays = 1060000;
    int WouldHaveBeen = 80;
};

// Raises the pending level (0 cancels what is pending).
void RequestProcessing(Session& session, int level);
// Runs the pipeline for the pending level and leaves it at 0.
void RunProcessing(Session& session);
// A stop point: true when a stop was requested and the caller must skip the rest.
bool CheckStop(Session& session);
// The Stop command.
void RequestStop(Session& session);

// Reads the custom texts the report writers use into the run state.
void RefreshCustomTextCache(Session& session);

} // namespace kinlet
