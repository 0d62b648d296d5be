// The heap figure of this process, from the C library's allocator statistics, and the
// machine's memory figures from /proc/meminfo.
#include "core/Memory.h"

#include <charconv>
#include <fstream>
#include <malloc.h>
#include <sstream>

namespace kinlet {

std::int64_t ProcessMemoryInUse() {
    const struct mallinfo2 info = mallinfo2();
    // The figure adds glibc's uordblks (bytes in use in arena chunks) to hblkhd (bytes in mmap'd
    // large blocks).
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

namespace {

// The kB figure of "Name:   1234 kB" lines, in bytes.
std::int64_t MemInfoBytes(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // The name must be followed at once by ':', so "Swap" never matches "SwapCached:" and
        // "MemTotal" matches only its own line.
        if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':')
            continue;
        line.remove_prefix(name.size() + 1);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        std::int64_t kilobytes = 0;
        // from_chars stops at " kB". On a line without digits, kilobytes stays 0. "MemTotal:
        // 16384 kB" gives 16384 * 1024 = 16777216.
        std::from_chars(line.data(), line.data() + line.size(), kilobytes);
        return kilobytes * 1024;
    }
    // A name found on no line reads as 0, and so does an empty text.
    return 0;
}

} // namespace

SystemMemory ParseMemInfo(std::string_view text) {
    SystemMemory memory;
    memory.ramTotal = MemInfoBytes(text, "MemTotal");
    memory.ramAvailable = MemInfoBytes(text, "MemAvailable");
    memory.swapTotal = MemInfoBytes(text, "SwapTotal");
    memory.swapFree = MemInfoBytes(text, "SwapFree");
    return memory;
}

SystemMemory ReadSystemMemory() {
    std::ifstream in("/proc/meminfo");
    // An unreadable /proc/meminfo gives the struct with every figure 0.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseMemInfo(text.str());
}

} // namespace kinlet
