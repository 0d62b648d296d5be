// Building the main window, applying and writing its settings, and routing its commands to
// the core.
#include "ui/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include "app/Session.h"
#include "mainwindow/Captions.h"
#include "mainwindow/OpenFiles.h"
#include "mainwindow/ProcessingControl.h"
#include "mainwindow/UserSettings.h"
#include "mainwindow/WindowSettings.h"
#include "ui/NoticeWindow.h"
#include "ui/QtHost.h"
#include "ui/QtText.h"
#include "ui/ReportView.h"
#include "ui/TreeListModel.h"

namespace kinlet {

namespace {
constexpr int kMinimumWidth = 684;
} // namespace

MainWindow::MainWindow(std::vector<std::string> commandLine, std::unique_ptr<QtHost> host,
                       QWidget* parent)
    : QMainWindow(parent), commandLine_(std::move(commandLine)),
      host_(host ? std::move(host) : std::make_unique<QtHost>()),
      session_(std::make_unique<Session>(*host_)) {
    setObjectName("MainWindow");
    setMinimumWidth(kMinimumWidth);
    setAcceptDrops(true);
    LoadUserSettings(*session_);

    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateViews();
    CreateStatusBar();
    notice_ = new NoticeWindow(this);

    host_->Attach(
        {this, statusText_, progressBar_, progressText_, report_, &session_->document, notice_});
    host_->WatchStopButton(findChild<QToolBar*>("MainToolBar")->widgetForAction(stopAction_));
    connect(host_.get(), &QtHost::commandStatesChanged, this, &MainWindow::UpdateCommands);
    connect(host_.get(), &QtHost::runFinished, this, &MainWindow::RunEnded);

    ApplySettings();
    UpdateCommands();
    UpdateCaption();
}

MainWindow::~MainWindow() = default;

void MainWindow::CreateActions() {
    newAction_ = new QAction(style()->standardIcon(QStyle::SP_FileIcon), tr("&New"), this);
    newAction_->setObjectName("NewAction");
    newAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(newAction_, &QAction::triggered, this, &MainWindow::NewCommand);

    openAction_ =
        new QAction(style()->standardIcon(QStyle::SP_DialogOpenButton), tr("&Open..."), this);
    openAction_->setObjectName("OpenAction");
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(openAction_, &QAction::triggered, this, &MainWindow::OpenCommand);

    stopAction_ = new QAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Stop"), this);
    stopAction_->setObjectName("StopAction");
    stopAction_->setShortcut(QKeySequence(Qt::Key_Escape));
    stopAction_->setShortcutContext(Qt::WindowShortcut);
    connect(stopAction_, &QAction::triggered, this, &MainWindow::StopCommand);

    exitAction_ = new QAction(tr("E&xit"), this);
    exitAction_->setObjectName("ExitAction");
    exitAction_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    connect(exitAction_, &QAction::triggered, this, &MainWindow::ExitCommand);
}

void MainWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName("FileMenu");
    file->addAction(newAction_);
    file->addAction(openAction_);
    file->addSeparator();
    file->addAction(exitAction_);
}

void MainWindow::CreateToolBars() {
    QToolBar* main = addToolBar(tr("Main"));
    main->setObjectName("MainToolBar");
    main->addAction(newAction_);
    main->addAction(openAction_);
    main->addAction(stopAction_);
    addToolBarBreak();
    // Navigation and find controls join this toolbar as they come to work.
    QToolBar* navigation = addToolBar(tr("Navigation"));
    navigation->setObjectName("NavigationToolBar");
}

void MainWindow::CreateViews() {
    sectionTree_ = new QTreeView;
    sectionTree_->setObjectName("SectionTree");
    sectionTree_->setHeaderHidden(true);
    sectionTree_->setUniformRowHeights(true);
    sectionTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sectionModel_ = std::make_unique<TreeListModel>(session_->report.SectionTree);
    sectionTree_->setModel(sectionModel_.get());

    report_ = new ReportView;

    splitter_ = new QSplitter;
    splitter_->setObjectName("MainSplitter");
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(sectionTree_);
    splitter_->addWidget(report_);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
}

void MainWindow::CreateStatusBar() {
    statusText_ = new QLabel;
    statusText_->setObjectName("StatusText");
    statusText_->setMinimumWidth(200);
    progressBar_ = new QProgressBar;
    progressBar_->setObjectName("ProgressBar");
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    progressBar_->setTextVisible(false);
    progressBar_->setFixedWidth(150);
    progressText_ = new QLabel;
    progressText_->setObjectName("ProgressText");
    progressText_->setMinimumWidth(40);
    progressText_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(progressBar_);
    statusBar()->addPermanentWidget(progressText_);
}

void MainWindow::ApplySettings() {
    const SettingsStore& settings = session_->settings;
    WindowRect desktop{0, 0, 1024, 768};
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        desktop = {available.x(), available.y(), available.width(), available.height()};
    }
    const WindowPlacement placement = ReadWindowPlacement(settings, desktop);
    setGeometry(placement.normal.left, placement.normal.top, placement.normal.width,
                placement.normal.height);
    if (placement.state == 1) setWindowState(Qt::WindowMinimized);
    if (placement.state == 2) setWindowState(Qt::WindowMaximized);

    const TreeLayout layout = ReadTreeLayout(settings);
    splitter_->setOrientation(layout.treeAbove ? Qt::Vertical : Qt::Horizontal);
    const int whole = layout.treeAbove ? placement.normal.height : placement.normal.width;
    splitter_->setSizes({layout.treeSize, std::max(whole - layout.treeSize, 1)});
}

void MainWindow::WriteSettings() {
    SettingsStore& settings = session_->settings;
    WindowPlacement placement;
    const bool normal = !(isMaximized() || isMinimized()) || !normalGeometry().isValid();
    const QRect bounds = normal ? geometry() : normalGeometry();
    placement.normal = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
    placement.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    WriteWindowPlacement(settings, placement);

    TreeLayout layout;
    layout.treeAbove = splitter_->orientation() == Qt::Vertical;
    layout.treeSize = splitter_->sizes().value(0);
    WriteTreeLayout(settings, layout);

    std::string error;
    if (!SaveUserSettings(*session_, &error))
        host_->ShowMessageDialog("Error", "Could not save the settings:\r\n" + error);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (activated_) return;
    activated_ = true;
    // Opening starts once the window is up, so the run's progress shows in it.
    QTimer::singleShot(0, this, &MainWindow::FirstActivation);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!MainWindowCloseQuery(*session_)) {
        event->ignore();
        return;
    }
    WriteSettings();
    notice_->hide();
    event->accept();
}

namespace {

// The local files among dropped items, in drop order.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (!data) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(ToStdString(url.toLocalFile()));
    return files;
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

// Dropped files are opened afresh, as Open would open them.
void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = DroppedFiles(event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    OpenFiles(*session_, files, "");
    RefreshReport();
}

void MainWindow::FirstActivation() {
    OpenCommandLine(*session_, commandLine_);
    RefreshReport();
}

void MainWindow::NewCommand() {
    NewAction(*session_);
    RefreshReport();
}

void MainWindow::OpenCommand() {
    OpenAction(*session_);
    RefreshReport();
}

void MainWindow::StopCommand() {
    RequestStop(*session_);
}

void MainWindow::ExitCommand() {
    if (StillProcessing(*session_)) return;
    close();
}

void MainWindow::UpdateCommands() {
    stopAction_->setEnabled(host_->Commands().stop);
}

// A notice window still up learns how the run ended.
void MainWindow::RunEnded() {
    if (notice_->isVisible()) {
        const NoticeText notice =
            NoticeAfterRun(ToStdString(notice_->windowTitle()), ToStdString(progressText_->text()));
        notice_->SetNotice(ToQString(notice.caption), ToQString(notice.text));
        if (notice.alsoInReport) ReportAddLastWord(*session_, notice.text);
    }
    RefreshReport();
    UpdateCaption();
}

void MainWindow::RefreshReport() {
    report_->ShowDocument(session_->document);
}

void MainWindow::UpdateCaption() {
    setWindowTitle(ToQString(MainWindowCaption(*session_)));
}

} // namespace kinlet
