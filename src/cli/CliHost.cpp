// The command line's Host.
#include "cli/CliHost.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace kinlet {

std::int64_t ProcessMemoryInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

LocalDateTime SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<LocalDateTime> ParseTodayOption(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t at, std::size_t length, int& value) {
        value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return std::nullopt;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (month < 1 || month > 12 || day < 1 || day > kDays[month - 1] ||
        (month == 2 && day == 29 && !leap))
        return std::nullopt;
    return LocalDateTime{year, month, day, 12, 0, 0};
}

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
    return today_ ? *today_ : SystemNow();
}

double CliHost::MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t CliHost::MemoryInUse() {
    return ProcessMemoryInUse();
}

} // namespace kinlet
