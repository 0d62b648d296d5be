// Process levels: how much of the work the next run redoes. Every change that affects the
// report raises the pending level, and one run then does the most any change asked for.
#pragma once

namespace kinlet {

enum ProcessLevelValue : int {
    kLevelNone = 0,
    kLevelView = 1,   // show the current section again
    kLevelReport = 2, // write the report again
    kLevelPlan = 3,   // plan the report again
    kLevelLoad = 4,   // read the files again
};

// Raises the pending level to level; 0 cancels what is pending.
inline void RaiseProcessLevel(int& pending, int level) {
    if (level == 0 || pending < level) pending = level;
}

} // namespace kinlet
