// A Host with nobody behind it: it shows nothing, answers every question as a dialog that was
// not shown and every chooser as cancelled, and its clock stands still. For benchmarks, fuzz
// targets and other runs without a user.
#pragma once

#include "core/Host.h"

namespace kinlet {

class NullHost : public Host {
public:
    explicit NullHost(LocalDateTime now = {}) : now_(now) {}

    int ShowMessageDialog(std::string_view, std::string_view) override { return kDialogNotShown; }
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    std::vector<std::string> ChooseOpenFiles(const FileDialogRequest&) override { return {}; }
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest&) override {
        return std::nullopt;
    }
    void ProcessPendingEvents() override {}
    void ShowProgressBar(int, std::string_view) override {}
    void ShowStatusText(std::string_view) override {}
    void SetBusy(bool) override {}
    void ShowStoppingNotice() override {}
    void ShowReportNotice(std::string_view) override {}
    void CommandStatesChanged(const CommandStates&) override {}
    LocalDateTime Now() override { return now_; }
    double MonotonicSeconds() override { return 0; }
    std::int64_t MemoryInUse() override { return 0; }
    std::string VisibleReportTag() override { return {}; }
    bool OpenExternal(std::string_view) override { return false; }

private:
    LocalDateTime now_;
};

} // namespace kinlet
