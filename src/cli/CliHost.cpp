// The command line's Host.
#include "cli/CliHost.h"

#include "core/Clock.h"
#include "core/Memory.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace kinlet {

CliHost::CliHost(bool quiet, std::optional<LocalDateTime> today)
    : quiet_(quiet), terminal_(isatty(STDERR_FILENO) != 0), today_(today) {}

int CliHost::ShowMessageDialog(std::string_view caption, std::string_view text) {
    if (!quiet_) std::cerr << caption << ": " << text << '\n';
    if (caption == "Confirm") return kDialogNo;
    if (caption == "Cancel") return kDialogCancel;
    return kDialogOK;
}

std::optional<std::string> CliHost::ChooseOpenFile(const FileDialogRequest&) {
    return {};
}
std::vector<std::string> CliHost::ChooseOpenFiles(const FileDialogRequest&) {
    return {};
}
std::optional<std::string> CliHost::ChooseSaveFile(const FileDialogRequest&) {
    return {};
}

void CliHost::ShowProgressBar(int value, std::string_view) {
    if (quiet_ || !terminal_) return;
    constexpr int kWidth = 30;
    const int filled = value * kWidth / 100;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    std::fprintf(stderr, "\r[%s] %3d%% %-40.40s", bar.c_str(), value, status_.c_str());
    std::fflush(stderr);
    drawn_ = true;
}

void CliHost::ShowStatusText(std::string_view text) {
    status_ = text;
}

void CliHost::EndProgress() {
    if (!drawn_) return;
    std::fprintf(stderr, "\r%80s\r", "");
    std::fflush(stderr);
    drawn_ = false;
}

void CliHost::ShowReportNotice(std::string_view text) {
    if (quiet_) return;
    EndProgress();
    std::cerr << text << '\n';
}

LocalDateTime CliHost::Now() {
    return today_ ? *today_ : LocalNow();
}

double CliHost::MonotonicSeconds() {
    return SteadySeconds();
}

std::int64_t CliHost::MemoryInUse() {
    return ProcessMemoryInUse();
}

} // namespace kinlet
