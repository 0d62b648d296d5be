// The desktop app's Host: questions and notices in message boxes, file choosers, the status
// bar's status text and progress panel, the busy pointer, the notice window, the sections and
// notices of the report view, links opened with the user's programs, and pending window
// events let through during runs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "core/Host.h"

class QFileDialog;
class QLabel;
class QMessageBox;
class QProgressBar;
class QWidget;

namespace kinlet {

class Document;
class NoticeWindow;
class ReportView;

class QtHost : public QObject, public Host {
    Q_OBJECT
public:
    // The widgets the host draws into; any may be missing.
    struct View {
        QWidget* window = nullptr;
        QLabel* statusText = nullptr;
        QProgressBar* progressBar = nullptr;
        QLabel* progressText = nullptr;
        ReportView* report = nullptr;
        const Document* document = nullptr; // the report the view shows
        NoticeWindow* notice = nullptr;
    };

    QtHost();
    ~QtHost() override;
    void Attach(const View& view);
    // While busy, the pointer over this button shows work going on in the background.
    void WatchStopButton(QWidget* button);

    bool Busy() const { return busy_; }
    const CommandStates& Commands() const { return commands_; }

    int ShowMessageDialog(std::string_view caption, std::string_view text) override;
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
    std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
    void ProcessPendingEvents() override;
    void ShowProgressBar(int value, std::string_view text) override;
    void ShowStatusText(std::string_view text) override;
    void SetBusy(bool busy) override;
    void ShowStoppingNotice() override;
    void ShowNotice(std::string_view caption, std::string_view text) override;
    void ShowReportNotice(std::string_view text) override;
    void CommandStatesChanged(const CommandStates& states) override;
    LocalDateTime Now() override;
    double MonotonicSeconds() override;
    std::int64_t MemoryInUse() override;
    std::string VisibleReportTag() override;
    bool OpenExternal(std::string_view target) override;
    bool OpenInTextViewer(std::string_view path) override;
    void ReportCleared() override;
    void ShowSection(std::string_view sectionCode) override;
    void RunFinished() override;

signals:
    void commandStatesChanged();
    void reportCleared();
    void runFinished();

protected:
    // Runs a message box set up for its caption and answers its dialog result. Tests answer
    // here without showing anything.
    virtual int RunMessageBox(QMessageBox& box);
    // Runs a file dialog set up for its request and answers the chosen files (none when
    // cancelled).
    virtual QStringList RunFileDialog(QFileDialog& dialog);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* DialogOwner() const;
    QStringList ChooseFiles(const FileDialogRequest& request, bool save);

    View view_;
    QPointer<QWidget> stopButton_;
    CommandStates commands_;
    bool busy_ = false;
};

// The file dialog's filter list: "GEDCOM Files (*.ged)", with "*.*" meaning every file.
QStringList NameFilters(const std::vector<FileFilter>& filters);

} // namespace kinlet
