// The progress display of long runs: weighted steps, byte-proportional stretches while files
// load, and the elapsed time and memory figures that the log's trailer reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlet {

class Host;

struct ProgressState {
    std::string status = "Done"; // the current step; "Done" when idle
    int units = 0;               // weight of the current step
    int base = 0;                // bar value at the step's start
    int bar = 0;                 // bar value shown, 0..100 (may run past 100 internally)
    double startSeconds = 0;
    std::int64_t startMemory = 0;
    // Byte-proportional stretch.
    int byteBase = 0;
    int byteUnits = 0;
    std::int64_t byteTotal = 0;
    std::int64_t nextMove = 0;
    // Results of the last run, for the log.
    double ElapsedSeconds = 0;
    std::int64_t MemoryDifference = 0;
};

// Starts a new step of the given weight; "Done" ends the run, "" only credits the last step.
// The host shows the bar and the status text and lets window events through.
void ShowProgress(ProgressState& progress, Host& host, std::string_view text, int units);
// A step whose bar moves in proportion to position / total.
void StartByteProgress(ProgressState& progress, Host& host, std::string_view text, int units,
                       std::int64_t total);
void SetByteProgress(ProgressState& progress, Host& host, std::int64_t position);
// Whether position has passed the point where the bar next moves.
inline bool ByteProgressDue(const ProgressState& progress, std::int64_t position) {
    return progress.byteTotal > 0 && position >= progress.nextMove;
}

} // namespace kinlet
