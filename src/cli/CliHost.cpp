// The command line's Host.
#include "cli/CliHost.h"

#include "core/Clock.h"
#include "core/Memory.h"
#include "gedcom/LoadLog.h"

#include <unistd.h>
#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#include <cstdio>
#include <iostream>

namespace kinlet {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

} // namespace

CliHost::CliHost(bool quiet, std::optional<LocalDateTime> today)
    : quiet_(quiet), terminal_(isatty(STDERR_FILENO) != 0), today_(today) {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    // Every block comes from the heap, large arrays too, rather than from mappings of their
    // own that would not be advised; the heap grows 256 MB at a time (only what is touched
    // takes memory).
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TOP_PAD, 256 << 20);
    heapAdvised_ = (reinterpret_cast<std::uintptr_t>(sbrk(0)) + kHugePage - 1) & ~(kHugePage - 1);
#endif
}

void CliHost::AdviseHugePages() {
#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
    if (heapAdvised_ == 0) return;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(sbrk(0)) & ~(kHugePage - 1);
    if (end <= heapAdvised_) return;
    // Pages already touched stay as they are; the rest of the step is mapped in huge pages.
    madvise(reinterpret_cast<void*>(heapAdvised_), end - heapAdvised_, MADV_HUGEPAGE);
    heapAdvised_ = end;
#endif
}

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

void CliHost::ShowLogNotWritten(std::string_view path, std::string_view reason) {
    EndProgress();
    std::cerr << "kinlet-cli: " << LogNotWrittenText(path, reason);
    if (!logHint_.empty()) std::cerr << ' ' << logHint_;
    std::cerr << '\n';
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
