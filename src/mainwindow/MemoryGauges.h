// The status bar's RAM and swap gauges, read every half second: how much is in use as a
// percentage with its text and hint, and whether it has passed its critical mark (RAM 95,
// swap 90), which marks the run under way as having run short of memory.
#pragma once

#include <string>

#include "core/Memory.h"

namespace kinlet {

struct MemoryGauge {
    int percent = 0;
    std::string text; // "42%"
    std::string hint; // "RAM: 1024.0 MB used of 8192.0 MB|Display RAM Usage"
    bool critical = false;
};

MemoryGauge RamGauge(const SystemMemory& memory);
MemoryGauge SwapGauge(const SystemMemory& memory);

} // namespace kinlet
