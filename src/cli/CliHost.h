// The command line's Host: never blocks. Questions answer No or Cancel, notices go to
// standard error, and a progress bar is drawn on standard error when it is a terminal. A log
// that could not be written is told on standard error even when notices are not.
#pragma once

#include <cstdint>
#include <optional>

#include "core/Host.h"

namespace kinlet {

class CliHost : public Host {
public:
    CliHost(bool quiet, std::optional<LocalDateTime> today);

    int ShowMessageDialog(std::string_view caption, std::string_view text) override;
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
    std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
    // No window to serve: the loader's regular call is used to give new heap huge pages.
    void ProcessPendingEvents() override { AdviseHugePages(); }
    void ShowProgressBar(int value, std::string_view text) override;
    void ShowStatusText(std::string_view text) override;
    void SetBusy(bool) override {}
    void ShowStoppingNotice() override {}
    void ShowReportNotice(std::string_view text) override;
    void ShowLogNotWritten(std::string_view path, std::string_view reason) override;
    void CommandStatesChanged(const CommandStates&) override {}
    LocalDateTime Now() override;
    double MonotonicSeconds() override;
    std::int64_t MemoryInUse() override;
    std::string VisibleReportTag() override { return {}; }
    bool OpenExternal(std::string_view) override { return false; }

    // Clears the progress line, if one is drawn.
    void EndProgress();
    // What a subcommand that can place the log elsewhere adds when the log could not be
    // written ("Use --log PATH to write it elsewhere.").
    void SetLogHint(std::string_view hint) { logHint_ = hint; }

private:
    // A large load allocates millions of small blocks. The heap grows in large steps, and each
    // step is advised to use huge pages, so that the system maps it 2 MB at a time instead of
    // faulting in every 4 KB page (a tenth of the page faults on a large file).
    void AdviseHugePages();
    std::uintptr_t heapAdvised_ = 0;

    bool quiet_;
    bool terminal_;
    std::optional<LocalDateTime> today_;
    std::string status_;
    bool drawn_ = false;
    std::string logHint_;
};

} // namespace kinlet
