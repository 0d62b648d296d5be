// The command line's Host: never blocks. Questions answer No or Cancel, notices go to
// standard error, and a progress bar is drawn on standard error when it is a terminal.
#pragma once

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
    void ProcessPendingEvents() override {}
    void ShowProgressBar(int value, std::string_view text) override;
    void ShowStatusText(std::string_view text) override;
    void SetBusy(bool) override {}
    void ShowStoppingNotice() override {}
    void ShowReportNotice(std::string_view text) override;
    void CommandStatesChanged(const CommandStates&) override {}
    LocalDateTime Now() override;
    double MonotonicSeconds() override;
    std::int64_t MemoryInUse() override;
    std::string VisibleReportTag() override { return {}; }
    bool OpenExternal(std::string_view) override { return false; }

    // Clears the progress line, if one is drawn.
    void EndProgress();

private:
    bool quiet_;
    bool terminal_;
    std::optional<LocalDateTime> today_;
    std::string status_;
    bool drawn_ = false;
};

} // namespace kinlet
