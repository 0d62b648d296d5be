// Weighted progress steps and byte-proportional stretches, shown through the Host.
#include "core/Progress.h"

#include <algorithm>

#include "core/Session.h"

namespace kinlet {

static void ShowBar(Session& session, int value) {
    ProgressState& p = session.progress;
    if (value == p.bar) return;
    p.bar = value;
    const int shown = std::clamp(value, 0, 100);
    session.host.ShowProgressBar(shown, " " + std::to_string(shown) + "%");
}

void ShowProgress(Session& session, std::string_view text, int units) {
    ProgressState& p = session.progress;
    Host& host = session.host;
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
        ShowBar(session, p.base + p.units);
        p.base += p.units;
        p.units = units;
        if (text == "Done") {
            p.ElapsedSeconds = host.MonotonicSeconds() - p.startSeconds;
            p.MemoryDifference = host.MemoryInUse() - p.startMemory;
            host.ShowStatusText("Done");
            host.SetBusy(false);
            p.status = "Done";
            p.byteTotal = 0;
        }
    }
    if (!text.empty() && text != "Done") {
        host.ShowStatusText("Now " + std::string(text) + "...");
        p.status = text;
    }
    host.ProcessPendingEvents();
}

void StartByteProgress(Session& session, std::string_view text, int units, std::int64_t total) {
    ShowProgress(session, text, units);
    ProgressState& p = session.progress;
    p.byteBase = p.bar;
    p.byteUnits = units;
    p.byteTotal = total;
    p.nextMove = units > 0 ? total / units : total;
}

void SetByteProgress(Session& session, std::int64_t position) {
    ProgressState& p = session.progress;
    if (p.byteTotal <= 0) return;
    const std::int64_t value = position * p.byteUnits / p.byteTotal;
    ShowBar(session, p.byteBase + static_cast<int>(value));
    session.host.ProcessPendingEvents();
    p.nextMove = p.byteUnits > 0 ? p.byteTotal * (value + 1) / p.byteUnits : p.byteTotal;
}

} // namespace kinlet
