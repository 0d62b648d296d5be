// A Host for tests: answers questions from a script and records every question, notice,
// progress step and status text, so a test can check what the user would have seen.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/Host.h"

namespace kinlet::testing {

class TestHost : public Host {
public:
    struct Dialog {
        std::string caption;
        std::string text;
    };

    // Answers to ShowMessageDialog, in order; when none is left the dialog was not shown (0).
    std::deque<int> dialogAnswers;
    // Answers to the open-file chooser; an empty string means cancelled.
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    LocalDateTime today{2026, 12, 13, 12, 0, 0};

    std::vector<Dialog> dialogs;
    std::vector<FileDialogRequest> fileRequests;
    std::vector<std::string> statusTexts;
    std::vector<int> progressValues;
    std::vector<std::string> reportNotices;
    std::vector<Dialog> notices; // the non-modal notice window
    std::vector<std::string> shownSections;
    int stoppingNotices = 0;
    int eventsProcessed = 0;
    CommandStates lastCommands;
    std::string visibleTag;
    // What OpenExternal was asked to open, and whether it can (nothing can, unless told).
    std::vector<std::string> opened;
    std::function<bool(std::string_view)> canOpen;
    // Called at every ProcessPendingEvents, e.g. to press Stop in the middle of a run.
    std::function<void()> onEvents;

    int ShowMessageDialog(std::string_view caption, std::string_view text) override {
        dialogs.push_back({std::string(caption), std::string(text)});
        if (dialogAnswers.empty()) return kDialogNotShown;
        const int answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (openAnswers.empty()) return std::nullopt;
        std::string answer = openAnswers.front();
        openAnswers.pop_front();
        if (answer.empty()) return std::nullopt;
        return answer;
    }
    std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) override {
        std::vector<std::string> files;
        if (auto one = ChooseOpenFile(request)) files.push_back(*one);
        return files;
    }
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override {
        fileRequests.push_back(request);
        if (saveAnswers.empty()) return std::nullopt;
        std::string answer = saveAnswers.front();
        saveAnswers.pop_front();
        if (answer.empty()) return std::nullopt;
        return answer;
    }
    void ProcessPendingEvents() override {
        ++eventsProcessed;
        if (onEvents) onEvents();
    }
    void ShowProgressBar(int value, std::string_view) override { progressValues.push_back(value); }
    void ShowStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
    void SetBusy(bool) override {}
    void ShowStoppingNotice() override { ++stoppingNotices; }
    void ShowNotice(std::string_view caption, std::string_view text) override {
        notices.push_back({std::string(caption), std::string(text)});
    }
    void ShowReportNotice(std::string_view text) override { reportNotices.emplace_back(text); }
    void CommandStatesChanged(const CommandStates& states) override { lastCommands = states; }
    LocalDateTime Now() override { return today; }
    double MonotonicSeconds() override { return clock += 0.25; }
    std::int64_t MemoryInUse() override { return memory += 1024; }
    std::string VisibleReportTag() override { return visibleTag; }
    bool OpenExternal(std::string_view target) override {
        opened.emplace_back(target);
        return canOpen && canOpen(target);
    }
    void ShowSection(std::string_view code) override { shownSections.emplace_back(code); }

    // Whether any dialog's text contains the given piece.
    bool SawDialog(std::string_view piece) const {
        for (const Dialog& d : dialogs)
            if (d.text.find(piece) != std::string::npos) return true;
        return false;
    }

private:
    double clock = 0;
    std::int64_t memory = 0;
};

} // namespace kinlet::testing
