// Weighted progress steps and byte-proportional stretches, shown through the Host.
#include "core/Progress.h"

#include <algorithm>

#include "core/Host.h"

namespace kinlet {

static void ShowBar(ProgressState& p, Host& host, int value) {
    // p.bar keeps the unclamped value, and the host is called only when it changes.
    if (value == p.bar) return;
    p.bar = value;
    const int shown = std::clamp(value, 0, 100);
    host.ShowProgressBar(shown, " " + std::to_string(shown) + "%");
}

void ShowProgress(ProgressState& p, Host& host, std::string_view text, int units) {
    // Status "Done" means no run. The first step starts one, and its weight becomes the current
    // step.
    if (p.status == "Done") {
        if (text == "Done") return; // nothing running
        host.SetBusy(true);
        p.startSeconds = host.MonotonicSeconds();
        p.startMemory = host.MemoryInUse();
        p.units = units;
        p.base = 0;
        p.bar = 0;
        host.ShowProgressBar(0, " 0%");
    } else {
        // A later call completes the previous step before taking the new weight. For steps of 30
        // and 50 and then "Done", the bar shows 0%, 30%, then 80%, and finally 100%.
        ShowBar(p, host, p.base + p.units);
        p.base += p.units;
        p.units = units;
        if (text == "Done") {
            // The weights of a run need not add up to 100: the bar ends full all the same.
            ShowBar(p, host, 100);
            p.ElapsedSeconds = host.MonotonicSeconds() - p.startSeconds;
            p.MemoryDifference = host.MemoryInUse() - p.startMemory;
            host.ShowStatusText("Done");
            host.SetBusy(false);
            p.status = "Done";
            // Clearing byteTotal makes later SetByteProgress calls do nothing until a new stretch
            // starts.
            p.byteTotal = 0;
        }
    }
    // An empty text advances the bar but leaves the previous status text and p.status in place.
    if (!text.empty() && text != "Done") {
        host.ShowStatusText("Now " + std::string(text) + "...");
        p.status = text;
    }
    host.ProcessPendingEvents();
}

void StartByteProgress(ProgressState& p, Host& host, std::string_view text, int units,
                       std::int64_t total) {
    ShowProgress(p, host, text, units);
    // After ShowProgress, p.bar equals the new step's base, so the stretch covers that step's
    // units.
    p.byteBase = p.bar;
    p.byteUnits = units;
    p.byteTotal = total;
    // nextMove is the byte position at which the bar first moves by one unit: total / units.
    p.nextMove = units > 0 ? total / units : total;
}

void SetByteProgress(ProgressState& p, Host& host, std::int64_t position) {
    // A zero total is ignored, which also avoids dividing by zero.
    if (p.byteTotal <= 0) return;
    // With 40 units over 1000 bytes, position 250 gives value 10, and nextMove becomes 1000 * 11 /
    // 40 = 275.
    const std::int64_t value = position * p.byteUnits / p.byteTotal;
    ShowBar(p, host, p.byteBase + static_cast<int>(value));
    host.ProcessPendingEvents();
    p.nextMove = p.byteUnits > 0 ? p.byteTotal * (value + 1) / p.byteUnits : p.byteTotal;
}

} // namespace kinlet
