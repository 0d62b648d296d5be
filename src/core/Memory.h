// How much heap this process has in use, as the progress figures and the log's trailer report
// it. Every host answers MemoryInUse from here.
#pragma once

#include <cstdint>

namespace kinlet {

// Bytes of heap in use by this process (small blocks and mapped large blocks together).
std::int64_t ProcessMemoryInUse();

} // namespace kinlet
