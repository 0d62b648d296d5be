// The output state of the report writers: output mode, current section and the buffers of
// the find and problem-probe modes.
#pragma once

namespace kinlet {

struct OutputState {
    int OutputMode = 1;
};

} // namespace kinlet
