// Percentages, texts and hints of the memory gauges.
#include "mainwindow/MemoryGauges.h"

#include <cstdio>

namespace kinlet {

namespace {

std::string Megabytes(std::int64_t bytes) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1048576.0);
    return text;
}

// used as a percentage of total: used divided by the hundredth part of total.
MemoryGauge Gauge(std::int64_t used, std::int64_t total, const char* name, const char* what,
                  int critical) {
    MemoryGauge gauge;
    const std::int64_t hundredth = total / 100;
    gauge.percent = hundredth > 0 ? static_cast<int>(used / hundredth) : 0;
    gauge.text = std::to_string(gauge.percent) + "%";
    gauge.hint = std::string(name) + ": " + Megabytes(used) + " used of " + Megabytes(total) +
                 "|Display " + what + " Usage";
    gauge.critical = gauge.percent > critical;
    return gauge;
}

} // namespace

MemoryGauge RamGauge(const SystemMemory& memory) {
    return Gauge(memory.ramTotal - memory.ramAvailable, memory.ramTotal, "RAM", "RAM", 95);
}

MemoryGauge SwapGauge(const SystemMemory& memory) {
    return Gauge(memory.swapTotal - memory.swapFree, memory.swapTotal, "Swap File", "Swap File",
                 90);
}

} // namespace kinlet
