// How much heap this process has in use, as the progress figures and the log's trailer report
// it (every host answers MemoryInUse from here), and the machine's memory and swap in use, as
// the main window's gauges show them.
#pragma once

#include <cstdint>
#include <string_view>

namespace kinlet {

// Bytes of heap in use by this process (small blocks and mapped large blocks together).
std::int64_t ProcessMemoryInUse();

} // namespace kinlet

namespace kinlet {

// The machine's memory and swap, in bytes, as the operating system reports them.
struct SystemMemory {
    std::int64_t ramTotal = 0;
    std::int64_t ramAvailable = 0;
    std::int64_t swapTotal = 0;
    std::int64_t swapFree = 0;
};

// The figures of a /proc/meminfo text (MemTotal, MemAvailable, SwapTotal, SwapFree in kB);
// missing lines read as 0.
SystemMemory ParseMemInfo(std::string_view text);
// The figures now; all 0 when they cannot be read.
SystemMemory ReadSystemMemory();

} // namespace kinlet
