// The real desktop host with its two modal steps scripted: message boxes and file dialogs
// are set up as usual, recorded, and answered from queues instead of being shown; links and
// files to open are recorded instead of opened. A hook at every pending-events point lets a
// test act in the middle of a run, as a click would.
#pragma once

#include <deque>
#include <functional>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <string>
#include <vector>

#include "ui/MessageDialog.h"
#include "ui/QtHost.h"

namespace kinlet::testing {

class ScriptedQtHost : public QtHost {
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        Qt::CursorShape pointer; // the pointer shown while the box is up
    };
    struct FileDialog {
        QString title;
        QStringList filters;
        QFileDialog::FileMode mode;
    };

    std::deque<int> dialogAnswers;       // none left: the box was not shown (0)
    std::deque<QStringList> fileAnswers; // none left: cancelled
    std::vector<Box> boxes;
    std::vector<FileDialog> fileDialogs;
    std::function<void()> onEvents;
    // Links and files the app asked the desktop to open; nothing is really opened.
    std::vector<std::string> opened;

    bool OpenExternal(std::string_view target) override {
        opened.emplace_back(target);
        return true;
    }
    bool OpenInTextViewer(std::string_view path) override {
        opened.push_back("text viewer: " + std::string(path));
        return true;
    }

    void ProcessPendingEvents() override {
        QtHost::ProcessPendingEvents();
        if (onEvents) onEvents();
    }

protected:
    int RunMessageBox(QMessageBox& box) override {
        const QCursor* pointer = QApplication::overrideCursor();
        boxes.push_back({box.windowTitle(), box.text(), box.standardButtons(),
                         pointer ? pointer->shape() : Qt::ArrowCursor});
        if (dialogAnswers.empty()) return kDialogNotShown;
        const int answer = dialogAnswers.front();
        dialogAnswers.pop_front();
        return answer;
    }
    QStringList RunFileDialog(QFileDialog& dialog) override {
        fileDialogs.push_back({dialog.windowTitle(), dialog.nameFilters(), dialog.fileMode()});
        if (fileAnswers.empty()) return {};
        QStringList answer = fileAnswers.front();
        fileAnswers.pop_front();
        return answer;
    }
};

} // namespace kinlet::testing
