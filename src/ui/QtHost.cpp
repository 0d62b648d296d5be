// The desktop app's Host over the main window's widgets.
#include "ui/QtHost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QUrl>

#include "core/Clock.h"
#include "core/Memory.h"
#include "mainwindow/ProcessingControl.h"
#include "platform/DesktopEntries.h"
#include "platform/Document.h"
#include "ui/MessageDialog.h"
#include "ui/NoticeWindow.h"
#include "ui/QtText.h"
#include "ui/ReportView.h"

namespace kinlet {

// Each filter becomes Qt's "Name (p1 p2)" form: a name "Text" with pattern "*.txt;*.*" gives "Text
// (*.txt *)". Empty pieces between semicolons are dropped. "*.*" becomes "*" so that names without
// a dot also match.
QStringList NameFilters(const std::vector<FileFilter>& filters) {
    QStringList list;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        for (const QString& pattern : ToQString(filter.pattern).split(';', Qt::SkipEmptyParts))
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
        list << ToQString(filter.name) + " (" + patterns.join(' ') + ")";
    }
    return list;
}

QtHost::QtHost() = default;

// A host destroyed while still busy pops the wait cursor that SetBusy pushed, so the application
// cursor does not stay changed.
QtHost::~QtHost() {
    if (busy_) QApplication::restoreOverrideCursor();
}

void QtHost::Attach(const View& view) {
    view_ = view;
}

// The button is remembered for eventFilter to compare against; a null button leaves nothing
// watched.
void QtHost::WatchStopButton(QWidget* button) {
    stopButton_ = button;
    if (button) button->installEventFilter(this);
}

// While busy, the pointer over the Stop button changes to the busy cursor and returns to the wait
// cursor when it leaves. The event is always passed on, never consumed.
bool QtHost::eventFilter(QObject* watched, QEvent* event) {
    if (busy_ && watched == stopButton_) {
        if (event->type() == QEvent::Enter) QApplication::changeOverrideCursor(Qt::BusyCursor);
        if (event->type() == QEvent::Leave) QApplication::changeOverrideCursor(Qt::WaitCursor);
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// A modal dialog in the middle of a run shows the normal pointer, not the busy one.
class NormalPointer {
public:
    // An arrow is pushed on Qt's override-cursor stack only when busy, and the destructor pops
    // only that entry, so the wait cursor returns once the dialog closes. Copying is deleted so
    // one push cannot be popped twice.
    explicit NormalPointer(bool busy) : busy_(busy) {
        if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointer() {
        if (busy_) QApplication::restoreOverrideCursor();
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    bool busy_;
};

} // namespace

// The dialog is parented to the active window, such as the notice window, so it appears above it.
// When no window of the app is active, the main window is used.
QWidget* QtHost::DialogOwner() const {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return view_.window;
}

int QtHost::ShowMessageDialog(std::string_view caption, std::string_view text) {
    // Without a QApplication no box can be made, so the core gets kDialogNotShown. The pointer
    // guard below lasts until RunMessageBox returns.
    if (!QApplication::instance()) return kDialogNotShown;
    QMessageBox box(DialogOwner());
    ConfigureMessageBox(box, caption, text);
    const NormalPointer pointer(busy_);
    return RunMessageBox(box);
}

int QtHost::RunMessageBox(QMessageBox& box) {
    // Runs modally; MessageBoxResult maps the clicked button, giving 0 when no button closed the
    // box.
    box.exec();
    return MessageBoxResult(box);
}

QStringList QtHost::RunFileDialog(QFileDialog& dialog) {
    // A cancelled dialog yields an empty list, which each caller below reads as no choice.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QStringList QtHost::ChooseFiles(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(DialogOwner(), ToQString(request.title), ToQString(request.folder));
    dialog.setNameFilters(NameFilters(request.filters));
    // In save mode any name may be typed, and the default suffix is appended to names given
    // without one.
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(ToQString(request.defaultExtension));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // multiple outranks mustExist: both true gives ExistingFiles, only mustExist gives
        // ExistingFile, and neither gives AnyFile.
        dialog.setFileMode(request.multiple    ? QFileDialog::ExistingFiles
                           : request.mustExist ? QFileDialog::ExistingFile
                                               : QFileDialog::AnyFile);
    }
    if (!request.fileName.empty()) dialog.selectFile(ToQString(request.fileName));
    const NormalPointer pointer(busy_);
    return RunFileDialog(dialog);
}

std::optional<std::string> QtHost::ChooseOpenFile(const FileDialogRequest& request) {
    // The request is copied with multiple cleared, so the dialog can return at most one file,
    // taken from the front.
    FileDialogRequest one = request;
    one.multiple = false;
    const QStringList files = ChooseFiles(one, false);
    if (files.isEmpty()) return std::nullopt;
    return ToStdString(files.front());
}

std::vector<std::string> QtHost::ChooseOpenFiles(const FileDialogRequest& request) {
    std::vector<std::string> files;
    for (const QString& file : ChooseFiles(request, false))
        files.push_back(ToStdString(file));
    return files;
}

std::optional<std::string> QtHost::ChooseSaveFile(const FileDialogRequest& request) {
    const QStringList files = ChooseFiles(request, true);
    if (files.isEmpty()) return std::nullopt;
    return ToStdString(files.front());
}

void QtHost::ProcessPendingEvents() {
    // Lets the window repaint and a click on Stop be delivered while the core is in a long loop.
    QCoreApplication::processEvents();
}

void QtHost::ShowProgressBar(int value, std::string_view text) {
    if (view_.progressBar) view_.progressBar->setValue(value);
    if (view_.progressText) view_.progressText->setText(ToQString(text));
}

void QtHost::ShowStatusText(std::string_view text) {
    if (view_.statusText) view_.statusText->setText(ToQString(text));
}

void QtHost::SetBusy(bool busy) {
    // A repeated call with the same state does nothing, so each cursor pushed here is popped once.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void QtHost::ShowStoppingNotice() {
    ShowNotice(kStoppingCaption, kStoppingText);
}

void QtHost::ShowNotice(std::string_view caption, std::string_view text) {
    if (view_.notice) view_.notice->ShowNotice(ToQString(caption), ToQString(text));
}

// The notice is in the report document already.
void QtHost::ShowReportNotice(std::string_view) {
    if (view_.report) view_.report->SyncWithDocument();
}

void QtHost::ReportCleared() {
    if (view_.report) view_.report->ClearView();
    // The view is emptied before the signal, so listeners already see the cleared report.
    emit reportCleared();
}

void QtHost::ShowSection(std::string_view sectionCode) {
    if (view_.report) view_.report->ShowSection(sectionCode);
}

void QtHost::CommandStatesChanged(const CommandStates& states) {
    // The states are stored before the signal, so slots reading them get the new ones.
    commands_ = states;
    emit commandStatesChanged();
}

void QtHost::RunFinished() {
    emit runFinished();
}

LocalDateTime QtHost::Now() {
    return LocalNow();
}

double QtHost::MonotonicSeconds() {
    return SteadySeconds();
}

std::int64_t QtHost::MemoryInUse() {
    return ProcessMemoryInUse();
}

std::string QtHost::VisibleReportTag() {
    return view_.report ? view_.report->VisibleReportTag() : std::string();
}

// Addresses go to the system as URLs, files as file URLs: never through a shell.
bool QtHost::OpenExternal(std::string_view target) {
    const QString text = ToQString(target);
    // "://" or a "mailto:" prefix, in any case, marks an address. Anything else, such as a plain
    // path, becomes a file URL.
    const QUrl url = text.contains("://") || text.startsWith("mailto:", Qt::CaseInsensitive)
                         ? QUrl(text)
                         : QUrl::fromLocalFile(text);
    return QDesktopServices::openUrl(url);
}

// The user's program for plain text, started with the file as its argument; the system's
// choice for the file when there is none.
bool QtHost::OpenInTextViewer(std::string_view path) {
    // The first element is the program and the rest are its arguments. startDetached does not wait
    // for it and returns false when it cannot start.
    const std::vector<std::string> command = TextViewerCommand(XdgFoldersFromEnvironment(), path);
    if (command.empty()) return OpenExternal(path);
    QStringList arguments;
    for (std::size_t i = 1; i < command.size(); ++i)
        arguments << ToQString(command[i]);
    return QProcess::startDetached(ToQString(command.front()), arguments);
}

} // namespace kinlet
