// The heap figure of this process, from the C library's allocator statistics.
#include "core/Memory.h"

#include <malloc.h>

namespace kinlet {

std::int64_t ProcessMemoryInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

} // namespace kinlet
