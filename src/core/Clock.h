// The wall clock and the monotonic clock as hosts report them: today's local date and time
// for the report and the log, and elapsed seconds for the progress figures.
#pragma once

#include "core/Host.h"

namespace kinlet {

// The local calendar date and time now.
LocalDateTime LocalNow();
// Seconds on a clock that never goes backwards; only differences mean anything.
double SteadySeconds();

} // namespace kinlet
