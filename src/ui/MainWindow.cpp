// Building the main window, applying and writing its settings, and routing its commands to
// the core.
#include "ui/MainWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include "app/Session.h"
#include "mainwindow/Captions.h"
#include "mainwindow/ExportCommands.h"
#include "mainwindow/HelpTopics.h"
#include "mainwindow/MemoryGauges.h"
#include "mainwindow/NavigationHistory.h"
#include "mainwindow/OpenFiles.h"
#include "mainwindow/ProcessingControl.h"
#include "mainwindow/RecentFileMenu.h"
#include "mainwindow/ReportLinks.h"
#include "mainwindow/TextSize.h"
#include "mainwindow/UserSettings.h"
#include "mainwindow/ViewFiles.h"
#include "mainwindow/ViewSettings.h"
#include "mainwindow/WindowSettings.h"
#include "organize/OrganizeTables.h"
#include "report/SectionWriter.h"
#include "ui/FindController.h"
#include "ui/HelpWindow.h"
#include "ui/NoticeWindow.h"
#include "ui/QtHost.h"
#include "ui/QtText.h"
#include "ui/ReportView.h"
#include "ui/SectionTreeModel.h"

namespace kinlet {

namespace {

// The main window is never narrower than this many pixels.
constexpr int kMinimumWidth = 684;
// TimerTick runs at this period, which also sets how often a run's memory redline can be noticed.
constexpr int kTimerMilliseconds = 500;

// The hint of a command: the short hint before "|" for tool tips, the rest for the status bar.
QString ShortHint(const std::string& hint) {
    // The part before the first '|' is the short hint: "abc|def" gives "abc". With no '|', find
    // returns npos and the whole hint is kept.
    return ToQString(hint.substr(0, hint.find('|')));
}
QString StatusHint(const std::string& hint) {
    // The part after the bar becomes the status text, "def" for "abc|def". With no bar, the whole
    // hint serves both purposes.
    const std::size_t bar = hint.find('|');
    return ToQString(bar == std::string::npos ? hint : hint.substr(bar + 1));
}

// The status texts that stay in the status bar until something else is said.
bool IsLastingStatus(const QString& text) {
    // The match is exact, so a status such as "Done." or "Saved as" is not lasting and is cleared
    // when a hint goes away.
    return text == "Done" || text == "Saved" || text == "Not Saved" || text == "Exported" ||
           text == "Not Exported";
}

// The folders of the open GEDCOM files, where relative file links are looked for.
std::vector<std::string> GedcomFolders(const Session& session) {
    std::vector<std::string> folders;
    // Each non-hidden row of the open-file tree contributes its path cell, in row order.
    for (const TreeRow& row : session.organize.GedcomElTree.Rows())
        if (!row.hidden) folders.push_back(row.Cell(kGedPath));
    return folders;
}

} // namespace

// A null host is replaced by a default QtHost. The session is built on *host_, so host_ has to be
// set before session_ is made.
MainWindow::MainWindow(std::vector<std::string> commandLine, std::unique_ptr<QtHost> host,
                       QWidget* parent)
    : QMainWindow(parent), commandLine_(std::move(commandLine)),
      host_(host ? std::move(host) : std::make_unique<QtHost>()),
      session_(std::make_unique<Session>(*host_)) {
    setObjectName("MainWindow");
    setMinimumWidth(kMinimumWidth);
    setAcceptDrops(true);
    // The user settings are loaded before anything is built, because ApplySettings and the find
    // controller read them.
    LoadUserSettings(*session_);

    // The report view exists before the actions because CreateActions hands it to the find
    // controller and CreateViews lays it out.
    report_ = new ReportView;
    // The order matters: actions before the menus and toolbars that hold them, and views and the
    // status bar before Attach hands their widgets to the host.
    CreateActions();
    CreateMenus();
    CreateToolBars();
    CreateViews();
    CreateStatusBar();
    notice_ = new NoticeWindow(this);

    host_->Attach(
        {this, statusText_, progressBar_, progressText_, report_, &session_->document, notice_});
    // Attach needs the toolbar made by CreateToolBars. Its tool button for Stop is the widget the
    // host watches.
    host_->WatchStopButton(findChild<QToolBar*>("MainToolBar")->widgetForAction(stopAction_));
    connect(host_.get(), &QtHost::commandStatesChanged, this, &MainWindow::UpdateCommands);
    connect(host_.get(), &QtHost::runFinished, this, &MainWindow::RunEnded);
    connect(host_.get(), &QtHost::reportCleared, this, &MainWindow::ReportCleared);

    // Settings are applied only once the splitter, the find controller and the actions they touch
    // exist.
    ApplySettings();
    UpdateCommands();
    UpdateRecentFileMenus();
    UpdateCaption();

    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &MainWindow::TimerTick);
    timer_->start(kTimerMilliseconds);
    // The first tick runs at once, so the gauges show values before the first half second has
    // passed.
    TimerTick();
}

MainWindow::~MainWindow() {
    // The tree's rows belong to the session; the view lets go of them first.
    if (sectionModel_) sectionModel_->Reset(nullptr, {}, false, true);
}

// ---- Building ----

QAction* MainWindow::MakeAction(const char* name, const QString& text, const QString& hint,
                                void (MainWindow::*slot)(), const QKeySequence& shortcut) {
    // A null slot leaves the action unconnected, for callers that connect a lambda themselves.
    // Only the status tip is set here, not a tool tip.
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setStatusTip(hint);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (slot) connect(action, &QAction::triggered, this, slot);
    return action;
}

void MainWindow::CreateActions() {
    QStyle* s = style();
    newAction_ = MakeAction("NewAction", tr("&New"), tr("Start afresh with nothing open"),
                            &MainWindow::NewCommand, QKeySequence(Qt::CTRL | Qt::Key_N));
    newAction_->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    openAction_ =
        MakeAction("OpenAction", tr("&Open..."), tr("Open GEDCOM files or a Kinlet organize file"),
                   &MainWindow::OpenCommand, QKeySequence(Qt::CTRL | Qt::Key_O));
    openAction_->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    closeAction_ = MakeAction("CloseAction", tr("&Close"), tr("Close the open files"),
                              &MainWindow::CloseCommand);
    addGedcomsAction_ = MakeAction("AddGedcomsAction", tr("&Add GEDCOM(s)..."),
                                   tr("Add GEDCOM files to the files that are open"),
                                   &MainWindow::AddGedcomsCommand);
    reloadAction_ =
        MakeAction("ReloadAction", tr("&Reload"), tr("Read the open files again from disk"),
                   &MainWindow::ReloadCommand, QKeySequence(Qt::Key_F5));
    reloadAction_->setIcon(s->standardIcon(QStyle::SP_BrowserReload));
    saveAction_ = MakeAction("SaveAction", tr("&Save"), tr("Save the organize settings"),
                             &MainWindow::SaveCommand, QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAction_->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    saveAsAction_ = MakeAction("SaveAsAction", tr("Save &As..."),
                               tr("Save the organize settings as a Kinlet organize file"),
                               &MainWindow::SaveAsCommand);
    viewGedcomsAction_ = MakeAction("ViewGedcomsAction", tr("View &GEDCOMs"),
                                    tr("Show the open GEDCOM files in your text editor"),
                                    &MainWindow::ViewGedcomsCommand, QKeySequence(Qt::Key_F10));
    viewLogAction_ = MakeAction("ViewLogFilesAction", tr("View &Log File(s)"),
                                tr("Show the log of the last run in your text editor"),
                                &MainWindow::ViewLogFilesCommand, QKeySequence(Qt::Key_F11));
    // The exports are enabled while there is a report to export.
    const std::pair<QAction**, ReportFormat> reportExports[] = {
        {&exportRtfAction_, ReportFormat::Rtf},
        {&exportDocxAction_, ReportFormat::Docx},
        {&exportHtmlAction_, ReportFormat::Html}};
    exportRtfAction_ =
        MakeAction("ExportRtfAction", tr("&RTF..."), tr("Export to Rich Text Format"), nullptr);
    exportDocxAction_ = MakeAction("ExportDocxAction", tr("&DocX..."),
                                   tr("Export to Microsoft Word Format"), nullptr);
    exportHtmlAction_ =
        MakeAction("ExportHtmlAction", tr("&HTML..."), tr("Export to Webpage Format"), nullptr);
    // The loop dereferences the member pointers only after the three MakeAction calls above filled
    // them. `format` is captured by copy because a C++17 lambda cannot capture a structured
    // binding.
    for (const auto& [action, format] : reportExports) {
        connect(*action, &QAction::triggered, this,
                [this, format = format] { ExportReportCommand(format); });
        (*action)->setEnabled(false);
    }
    exportGedcomAction_ = MakeAction("ExportGedcomAction", tr("Export &Gedcom..."),
                                     tr("Export the report's people as a GEDCOM file"), nullptr);
    connect(exportGedcomAction_, &QAction::triggered, this,
            [this] { ExportGedcomCommand(GedcomExportKind::AsRead); });
    exportGedcom551Action_ =
        MakeAction("ExportGedcom551Action", tr("Export GEDCOM &5.5.1..."),
                   tr("Export the report's people as a GEDCOM 5.5.1 file"), nullptr);
    connect(exportGedcom551Action_, &QAction::triggered, this,
            [this] { ExportGedcomCommand(GedcomExportKind::Gedcom551); });
    // The GEDCOM exports start disabled like the report exports. UpdateCommands enables all five
    // together whenever a report exists.
    exportGedcomAction_->setEnabled(false);
    exportGedcom551Action_->setEnabled(false);
    stopAction_ = MakeAction("StopAction", tr("Stop"), tr("Stop the run under way"),
                             &MainWindow::StopCommand, QKeySequence(Qt::Key_Escape));
    stopAction_->setIcon(s->standardIcon(QStyle::SP_BrowserStop));
    // WindowShortcut lets Escape reach Stop from any widget in the main window, not just the
    // toolbar.
    stopAction_->setShortcutContext(Qt::WindowShortcut);
    exitAction_ = MakeAction("ExitAction", tr("E&xit"), tr("Close Kinlet"),
                             &MainWindow::ExitCommand, QKeySequence(Qt::ALT | Qt::Key_F4));

    undoAction_ = MakeAction("UndoAction", tr("&Undo"), tr("Undo the last change to the report"),
                             nullptr, QKeySequence::Undo);
    connect(undoAction_, &QAction::triggered, this, [this] {
        // Undo acts only while the main window is active. Its key in another window is left alone.
        if (isActiveWindow()) EditCommand("undo");
    });
    redoAction_ = MakeAction("RedoAction", tr("&Redo"), tr("Redo the change undone last"), nullptr,
                             QKeySequence::Redo);
    connect(redoAction_, &QAction::triggered, this, [this] { EditCommand("redo"); });
    cutAction_ =
        MakeAction("CutAction", tr("Cu&t"), tr("Cut the selection"), nullptr, QKeySequence::Cut);
    connect(cutAction_, &QAction::triggered, this, [this] { EditCommand("cut"); });
    copyAction_ = MakeAction("CopyAction", tr("&Copy"), tr("Copy the selection"), nullptr,
                             QKeySequence::Copy);
    connect(copyAction_, &QAction::triggered, this, [this] { EditCommand("copy"); });
    pasteAction_ =
        MakeAction("PasteAction", tr("&Paste"), tr("Paste"), nullptr, QKeySequence::Paste);
    connect(pasteAction_, &QAction::triggered, this, [this] { EditCommand("paste"); });
    selectAllAction_ =
        MakeAction("SelectAllAction", tr("Select &All"),
                   tr("Select everything the report view holds"), nullptr, QKeySequence::SelectAll);
    connect(selectAllAction_, &QAction::triggered, this, [this] {
        // Select All on the report selects all of its text directly. Elsewhere it goes through
        // EditCommand to the focused control.
        if (focusWidget() == report_)
            report_->selectAll();
        else
            EditCommand("selectAll");
    });
    for (QAction* edit :
         {undoAction_, redoAction_, cutAction_, copyAction_, pasteAction_, selectAllAction_})
        edit->setShortcutContext(Qt::WidgetWithChildrenShortcut);

    backAction_ = MakeAction("BackAction", tr("&Back"), tr("Go back to where you were"),
                             &MainWindow::BackCommand, QKeySequence(Qt::ALT | Qt::Key_Left));
    backAction_->setIcon(s->standardIcon(QStyle::SP_ArrowBack));
    forwardAction_ = MakeAction("ForwardAction", tr("&Forward"),
                                tr("Go forward again to where you went back from"),
                                &MainWindow::ForwardCommand, QKeySequence(Qt::ALT | Qt::Key_Right));
    forwardAction_->setIcon(s->standardIcon(QStyle::SP_ArrowForward));
    topAction_ = MakeAction("TopAction", tr("&Top of File"), tr("Show the start of the report"),
                            &MainWindow::TopCommand, QKeySequence(Qt::CTRL | Qt::Key_Home));
    topAction_->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    bottomAction_ =
        MakeAction("BottomAction", tr("Botto&m of File"), tr("Show the end of the report"),
                   &MainWindow::BottomCommand, QKeySequence(Qt::CTRL | Qt::Key_End));
    bottomAction_->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    // Ctrl+Home and Ctrl+End move within a text box that has the focus; the report view
    // handles them itself.
    topAction_->setShortcutContext(Qt::WidgetShortcut);
    bottomAction_->setShortcutContext(Qt::WidgetShortcut);

    textSizes_ = new QActionGroup(this);
    // The group is exclusive, so one size is checked at a time. Each action's data carries its
    // size, and SetTextSize checks the one in effect.
    for (int size = kSmallestTextSize; size <= kLargestTextSize; ++size) {
        QAction* action = textSizes_->addAction(ToQString(TextSizeName(size)));
        action->setObjectName("TextSize" + ToQString(TextSizeName(size)) + "Action");
        action->setCheckable(true);
        action->setData(size);
        action->setStatusTip(tr("Show the report's text at this size"));
        connect(action, &QAction::triggered, this, [this, size] { SetTextSize(size); });
    }
    // The toolbar's Text Size button steps to the next size rather than opening the list.
    textSizeAction_ = MakeAction("TextSizeAction", tr("Text Size"), {}, &MainWindow::CycleTextSize);
    textSizeAction_->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));

    tileTopBottomAction_ =
        MakeAction("TileTopAndBottomAction", tr("Tile &Top and Bottom"),
                   tr("Put the section tree above the report"), &MainWindow::TileTopAndBottom);
    tileLeftRightAction_ =
        MakeAction("TileLeftAndRightAction", tr("Tile &Left and Right"),
                   tr("Put the section tree left of the report"), &MainWindow::TileLeftAndRight);
    findInTreeAction_ = MakeAction("FindInTreeViewAction", tr("Find in &TreeView"),
                                   tr("Show the section of the caret in the section tree"),
                                   &MainWindow::FindInTreeView);

    helpAction_ = MakeAction("HelpAction", tr("&Help"), tr("Help on what is under the pointer"),
                             nullptr, QKeySequence::HelpContents);
    helpAction_->setShortcutContext(Qt::WindowShortcut);
    connect(helpAction_, &QAction::triggered, this, [this] { ContextHelp(PointerArea()); });
    // The help action sits in no menu or toolbar, so it is added to the window for its key to
    // fire.
    addAction(helpAction_);
    reportHelpAction_ = MakeAction("ReportHelpAction", tr("&Help"),
                                   tr("Help on the section at the caret"), nullptr);
    connect(reportHelpAction_, &QAction::triggered, this,
            [this] { ContextHelp(HelpArea::Report); });
    treeHelpAction_ =
        MakeAction("TreeHelpAction", tr("&Help"), tr("Help on the section tree"), nullptr);
    connect(treeHelpAction_, &QAction::triggered, this,
            [this] { ContextHelp(HelpArea::SectionTree); });
    userGuideAction_ = MakeAction("UserGuideAction", tr("&User Guide"),
                                  tr("The contents of Kinlet's help"), nullptr);
    // An empty topic makes ShowHelpTopic show the contents page.
    connect(userGuideAction_, &QAction::triggered, this, [this] { ShowHelpTopic({}); });
    quickStartAction_ = MakeAction("QuickStartAction", tr("&Quick Start"),
                                   tr("The first steps with Kinlet"), nullptr);
    connect(quickStartAction_, &QAction::triggered, this,
            [this] { ShowHelpTopic(kQuickStartTopic); });

    // The find controller needs the Stop action and the report view, so it is made once both
    // exist.
    find_ = new FindController(this, *session_, *host_, report_, stopAction_);
    CreateViewSettings();
}

void MainWindow::CreateViewSettings() {
    auto makeToggle = [this](const char* name, const QString& text, const QString& hint) {
        QAction* action = MakeAction(name, text, hint, nullptr);
        action->setCheckable(true);
        return action;
    };
    // Instant Organize starts disabled. SetInstantOrgTarget enables it once the caret or a tree
    // choice names a target.
    instantOrgAction_ = MakeAction("InstantOrganizeAction", tr("Instant Organize"), {},
                                   &MainWindow::InstantOrganizeCommand);
    instantOrgAction_->setEnabled(false);
    includeLivingAction_ =
        makeToggle("IncludeLivingAction", tr("Include &Living"), tr("Living People Are Included"));
    connect(includeLivingAction_, &QAction::triggered, this,
            [this] { ViewSettingCommand(&ToggleIncludeLiving); });
    relatedThroughMarriageAction_ =
        makeToggle("RelatedThroughMarriageAction", tr("&Related Through Marriage"),
                   tr("Include others related through marriage"));
    connect(relatedThroughMarriageAction_, &QAction::triggered, this,
            [this] { ViewSettingCommand(&ToggleRelatedThroughMarriage); });
    everyoneElseAction_ = makeToggle("EveryoneElseAction", tr("&Everyone Else"),
                                     tr("Include everyone else in the files"));
    connect(everyoneElseAction_, &QAction::triggered, this,
            [this] { ViewSettingCommand(&ToggleEveryoneElse); });
    showAllTagsAction_ = makeToggle("ShowAllTagsAction", tr("Show &Hidden Fact Tags"),
                                    tr("Show All Tags, the hidden ones included"));
    // Hidden facts and long references change only the output, so they redraw from the top
    // section. The other three re-run the organizing through ViewSettingCommand.
    connect(showAllTagsAction_, &QAction::triggered, this,
            [this] { RedrawCommand(&ToggleHiddenFacts); });
    longReferencesAction_ =
        makeToggle("LongReferencesAction", tr("Long Re&ferences"), tr("Short or Long References"));
    connect(longReferencesAction_, &QAction::triggered, this,
            [this] { RedrawCommand(&ToggleLongReferences); });

    // One exclusive group is built for ancestors and one for descendants. Object names run
    // AncGen0Action…, then DesGen0Action…, one per choice.
    for (const bool ancestors : {true, false}) {
        auto* group = new QActionGroup(this);
        for (int index = 0; index < kGenerationChoiceCount; ++index) {
            // The menu rows carry no prefix. The toolbar boxes use "A:" and "D:" for the same
            // choices.
            QAction* action = group->addAction(ToQString(GenerationChoiceText("", index)));
            action->setObjectName(
                QString(ancestors ? "AncGen%1Action" : "DesGen%1Action").arg(index));
            action->setCheckable(true);
            action->setStatusTip(ancestors ? tr("Generations of ancestors in the report")
                                           : tr("Generations of descendants in the report"));
            connect(action, &QAction::triggered, this,
                    [this, ancestors, index] { SetGenerations(ancestors, index); });
        }
        (ancestors ? ancGenChoices_ : desGenChoices_) = group;
    }
    ancGenBox_ = MakeGenerationBox("AncGenBox", "A:", true);
    desGenBox_ = MakeGenerationBox("DesGenBox", "D:", false);
}

QComboBox* MainWindow::MakeGenerationBox(const char* name, const char* prefix, bool ancestors) {
    // The box has no parent here; the toolbar that takes it becomes its owner.
    auto* box = new QComboBox;
    box->setObjectName(name);
    for (int index = 0; index < kGenerationChoiceCount; ++index)
        box->addItem(ToQString(GenerationChoiceText(prefix, index)));
    box->setToolTip(ancestors ? tr("Ancestor generations") : tr("Descendant generations"));
    box->setStatusTip(ancestors ? tr("Generations of ancestors in the report")
                                : tr("Generations of descendants in the report"));
    // `activated` fires only on a user's choice, so ShowViewSettings setting the index does not
    // re-run SetGenerations.
    connect(box, &QComboBox::activated, this,
            [this, ancestors](int index) { SetGenerations(ancestors, index); });
    return box;
}

void MainWindow::CreateMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName("FileMenu");
    file->addActions({newAction_, openAction_, closeAction_});
    file->addSeparator();
    file->addActions({addGedcomsAction_, reloadAction_});
    file->addSeparator();
    file->addActions({saveAction_, saveAsAction_});
    file->addSeparator();
    recentMenu_ = file->addMenu(tr("Recent &Files"));
    recentMenu_->setObjectName("RecentFilesMenu");
    file->addSeparator();
    file->addActions({viewGedcomsAction_, viewLogAction_});
    file->addSeparator();
    QMenu* exports = file->addMenu(tr("&Export"));
    exports->setObjectName("ExportMenu");
    exports->addActions({exportRtfAction_, exportDocxAction_, exportHtmlAction_});
    exports->addSeparator();
    exports->addActions({exportGedcomAction_, exportGedcom551Action_});
    file->addSeparator();
    file->addAction(exitAction_);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName("EditMenu");
    edit->addActions({undoAction_, redoAction_});
    edit->addSeparator();
    edit->addActions({cutAction_, copyAction_, pasteAction_});
    edit->addSeparator();
    edit->addAction(selectAllAction_);

    QMenu* search = menuBar()->addMenu(tr("&Search"));
    search->setObjectName("SearchMenu");
    search->addActions({find_->findAction(), find_->findNextAction(), find_->findPrevAction()});
    search->addMenu(find_->historyMenu());
    search->addSeparator();
    search->addActions({find_->nextProblemAction(), find_->prevProblemAction()});

    QMenu* navigate = menuBar()->addMenu(tr("&Navigate"));
    navigate->setObjectName("NavigateMenu");
    navigate->addActions({backAction_, forwardAction_});
    navigate->addSeparator();
    navigate->addActions({topAction_, bottomAction_});

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName("ViewMenu");
    QMenu* sizes = view->addMenu(tr("Text &Size"));
    sizes->setObjectName("TextSizeMenu");
    sizes->addActions(textSizes_->actions());
    view->addSeparator();
    instantOrgHistoryMenu_ = view->addMenu(tr("Instant Org &History"));
    instantOrgHistoryMenu_->setObjectName("InstantOrgHistoryMenu");
    view->addActions({includeLivingAction_, relatedThroughMarriageAction_, everyoneElseAction_});
    QMenu* ancestors = view->addMenu(tr("&Ancestors"));
    ancestors->setObjectName("AncGenMenu");
    ancestors->addActions(ancGenChoices_->actions());
    QMenu* descendants = view->addMenu(tr("&Descendants"));
    descendants->setObjectName("DesGenMenu");
    descendants->addActions(desGenChoices_->actions());
    view->addSeparator();
    view->addActions({showAllTagsAction_, longReferencesAction_});
    view->addSeparator();
    view->addActions({tileTopBottomAction_, tileLeftRightAction_});

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName("HelpMenu");
    help->addActions({userGuideAction_, quickStartAction_});

    // F1 in an open menu shows the menu's help.
    const std::pair<QMenu*, int> numbered[] = {
        {file, 11}, {edit, 12}, {search, 13}, {navigate, 14}, {view, 15}, {sizes, 15}, {help, 17}};
    for (const auto& [menu, number] : numbered) {
        menu->setProperty("helpNumber", number);
        menu->installEventFilter(this);
    }

    // The Back and Forward history menus are rebuilt each time they open, so they always reflect
    // the current history.
    backMenu_ = new QMenu(this);
    backMenu_->setObjectName("BackMenu");
    connect(backMenu_, &QMenu::aboutToShow, this, [this] { ShowHistoryMenu(backMenu_, true); });
    forwardMenu_ = new QMenu(this);
    forwardMenu_->setObjectName("ForwardMenu");
    connect(forwardMenu_, &QMenu::aboutToShow, this,
            [this] { ShowHistoryMenu(forwardMenu_, false); });
    recentButtonMenu_ = new QMenu(this);
    recentButtonMenu_->setObjectName("RecentFilesButtonMenu");
    instantOrgHistoryButtonMenu_ = new QMenu(this);
    instantOrgHistoryButtonMenu_->setObjectName("InstantOrgHistoryButtonMenu");
    // The View menu's history submenu and the toolbar button's menu are filled by the same code on
    // opening.
    for (QMenu* menu : {instantOrgHistoryMenu_, instantOrgHistoryButtonMenu_})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { ShowInstantOrgHistory(menu); });
}

void MainWindow::CreateToolBars() {
    QToolBar* main = addToolBar(tr("Main"));
    main->setObjectName("MainToolBar");
    main->addActions({newAction_, openAction_});
    recentButton_ = new QToolButton;
    recentButton_->setObjectName("RecentFilesButton");
    recentButton_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    recentButton_->setToolTip(tr("Recent Files"));
    recentButton_->setStatusTip(tr("Open a file you opened before"));
    recentButton_->setMenu(recentButtonMenu_);
    // InstantPopup makes a click on the recent-files button open its list directly.
    recentButton_->setPopupMode(QToolButton::InstantPopup);
    main->addWidget(recentButton_);
    main->addActions({saveAction_, reloadAction_});
    main->addSeparator();
    main->addAction(stopAction_);
    // The break puts the following toolbars on a row of their own.
    addToolBarBreak();

    QToolBar* navigation = addToolBar(tr("Navigation"));
    navigation->setObjectName("NavigationToolBar");
    navigation->addAction(backAction_);
    navigation->addAction(forwardAction_);
    for (QAction* action : {backAction_, forwardAction_}) {
        auto* button = qobject_cast<QToolButton*>(navigation->widgetForAction(action));
        button->setMenu(action == backAction_ ? backMenu_ : forwardMenu_);
        // MenuButtonPopup makes a click step once, while the arrow opens the history list for a
        // longer jump.
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    navigation->addSeparator();
    navigation->addActions({topAction_, bottomAction_});
    navigation->addSeparator();
    navigation->addAction(textSizeAction_);
    navigation->addSeparator();
    navigation->addWidget(find_->findBox());
    navigation->addActions({find_->prevProblemAction(), find_->nextProblemAction()});

    QToolBar* settings = addToolBar(tr("View Settings"));
    settings->setObjectName("ViewSettingsToolBar");
    settings->addAction(instantOrgAction_);
    auto* instantButton = qobject_cast<QToolButton*>(settings->widgetForAction(instantOrgAction_));
    instantButton->setMenu(instantOrgHistoryButtonMenu_);
    instantButton->setPopupMode(QToolButton::MenuButtonPopup);
    settings->addWidget(ancGenBox_);
    settings->addWidget(desGenBox_);
    settings->addActions({includeLivingAction_, relatedThroughMarriageAction_, everyoneElseAction_,
                          showAllTagsAction_, longReferencesAction_});
}

void MainWindow::CreateViews() {
    sectionTree_ = new QTreeView;
    sectionTree_->setObjectName("SectionTree");
    sectionTree_->setHeaderHidden(true);
    sectionTree_->setUniformRowHeights(true);
    sectionTree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sectionTree_->setItemDelegate(new SectionTreeDelegate(sectionTree_));
    sectionModel_ = new SectionTreeModel(this);
    sectionTree_->setModel(sectionModel_);
    // A click and a change of current row both show the chosen section. `treeFollowing_` keeps the
    // window's own moves of the tree from counting as choices.
    connect(sectionTree_, &QTreeView::clicked, this, &MainWindow::TreeItemChosen);
    connect(sectionTree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!treeFollowing_) TreeItemChosen(current);
            });

    // The section scroll bar has no parent until the pane's layout takes it. The report drives it
    // through Attach.
    sectionBar_ = new QScrollBar(Qt::Vertical);
    report_->Attach(*session_, sectionBar_);
    connect(report_, &ReportView::linkClicked, this, &MainWindow::LinkClicked);
    connect(report_, &ReportView::caretItemChanged, this, &MainWindow::CaretItemChanged);
    connect(report_, &ReportView::topSectionChanged, this, &MainWindow::TopSectionChanged);
    connect(report_, &ReportView::hoverHintChanged, this, &MainWindow::ShowHint);
    connect(report_, &ReportView::overwriteModeChanged, this,
            [this](bool overwrite) { insertMode_->setText(overwrite ? "OVR" : "INS"); });
    connect(report_, &ReportView::undoAvailable, undoAction_, &QAction::setEnabled);
    connect(report_, &ReportView::redoAvailable, redoAction_, &QAction::setEnabled);
    // The report builds its own context menu and this adds three commands at its end.
    connect(report_, &ReportView::contextMenuRequested, this, [this](QMenu* menu) {
        menu->addSeparator();
        menu->addAction(instantOrgAction_);
        menu->addAction(findInTreeAction_);
        menu->addAction(reportHelpAction_);
    });
    // The tree's right-click shows exactly the actions added to it on the next line.
    sectionTree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    sectionTree_->addActions({instantOrgAction_, treeHelpAction_});
    // Undo and Redo start off. The report's undoAvailable and redoAvailable signals switch them
    // afterwards.
    undoAction_->setEnabled(false);
    redoAction_->setEnabled(false);
    // The report's own keys for these, so that a text box elsewhere keeps its own.
    report_->addActions({topAction_, bottomAction_});

    auto* pane = new QWidget;
    pane->setObjectName("ReportPane");
    auto* layout = new QHBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(report_, 1);
    layout->addWidget(sectionBar_);

    splitter_ = new QSplitter;
    splitter_->setObjectName("MainSplitter");
    // Neither pane can be collapsed to nothing. The stretch factor gives extra room to the report
    // pane.
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(sectionTree_);
    splitter_->addWidget(pane);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
}

void MainWindow::CreateStatusBar() {
    statusText_ = new QLabel;
    statusText_->setObjectName("StatusText");
    statusText_->setMinimumWidth(200);
    insertMode_ = new QLabel("INS");
    insertMode_->setObjectName("InsertMode");
    insertMode_->setFixedWidth(36);
    insertMode_->setAlignment(Qt::AlignCenter);
    insertMode_->setToolTip(tr("Insert or overwrite: the Insert key switches"));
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
    auto gauge = [](const char* name) {
        auto* bar = new QProgressBar;
        bar->setObjectName(name);
        bar->setRange(0, 100);
        bar->setFixedWidth(56);
        // "%p%" shows the bar's value as a percentage.
        bar->setFormat("%p%");
        return bar;
    };
    ramGauge_ = gauge("RamGauge");
    swapGauge_ = gauge("SwapGauge");
    // The status text takes the spare width, while the permanent widgets sit at the right and stay
    // when messages change.
    statusBar()->addWidget(statusText_, 1);
    statusBar()->addPermanentWidget(insertMode_);
    statusBar()->addPermanentWidget(progressBar_);
    statusBar()->addPermanentWidget(progressText_);
    statusBar()->addPermanentWidget(ramGauge_);
    statusBar()->addPermanentWidget(swapGauge_);
}

// ---- Settings ----

void MainWindow::ApplySettings() {
    SettingsStore& settings = session_->settings;
    // A fixed 1024×768 desktop is assumed when no screen is known. ReadWindowPlacement fits the
    // stored rectangle to the desktop.
    WindowRect desktop{0, 0, 1024, 768};
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        desktop = {available.x(), available.y(), available.width(), available.height()};
    }
    const WindowPlacement placement = ReadWindowPlacement(settings, desktop);
    setGeometry(placement.normal.left, placement.normal.top, placement.normal.width,
                placement.normal.height);
    // State 1 is minimized and 2 is maximized, matching the coding WriteSettings uses.
    if (placement.state == 1) setWindowState(Qt::WindowMinimized);
    if (placement.state == 2) setWindowState(Qt::WindowMaximized);

    const TreeLayout layout = ReadTreeLayout(settings);
    ApplyTreeLayout(layout.treeAbove, layout.treeSize);

    find_->ReadSettings();

    const ViewToggles toggles = ReadViewToggles(settings);
    // The toggles go into the output settings; ShowViewSettings later checks the actions from
    // there.
    session_->output.ShowHiddenFacts = toggles.allTags;
    session_->output.LongReferences = toggles.longReferences;

    // The open and save dialogs start in the documents folder until the user picks another.
    if (!settings.HasValue("File", "OpenSaveDir")) {
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The documents folder is stored with a trailing '/', and only when the platform reports
        // one.
        if (!documents.isEmpty())
            settings.WriteString("File", "OpenSaveDir", ToStdString(documents) + "/");
    }
}

void MainWindow::WriteSettings() {
    SettingsStore& settings = session_->settings;
    WindowPlacement placement;
    // A maximized or minimized window saves its normal geometry so that a restore gets the
    // pre-maximize size. When that geometry is invalid, the current geometry is used.
    const bool normal = !(isMaximized() || isMinimized()) || !normalGeometry().isValid();
    const QRect bounds = normal ? geometry() : normalGeometry();
    placement.normal = {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
    placement.state = isMinimized() ? 1 : isMaximized() ? 2 : 0;
    WriteWindowPlacement(settings, placement);

    TreeLayout layout;
    layout.treeAbove = splitter_->orientation() == Qt::Vertical;
    // The tree is the splitter's first pane. value(0) yields 0 if the splitter reports no sizes.
    layout.treeSize = splitter_->sizes().value(0);
    WriteTreeLayout(settings, layout);
    find_->WriteSettings();
    WriteViewToggles(settings, {session_->output.ShowHiddenFacts, session_->output.LongReferences});

    std::string error;
    // A failed save is reported, not swallowed, and the window still closes.
    if (!SaveUserSettings(*session_, &error))
        host_->ShowMessageDialog("Error", "Could not save the settings:\r\n" + error);
}

// ---- Window events ----

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        // Only the menus that got this filter in CreateMenus reach here. The menu is closed before
        // its help topic is shown.
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            const int number = menu->property("helpNumber").toInt();
            menu->close();
            ShowHelpTopic(MenuHelpTopic(number));
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        // Status tips go to ShowHint rather than the status bar's message, so they honour running
        // jobs and lasting statuses. An empty tip ends the hint.
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show starts the opening of files; later shows, such as after a restore from
    // minimized, do nothing.
    if (activated_) return;
    activated_ = true;
    // Opening starts once the window is up, so the run's progress shows in it.
    QTimer::singleShot(0, this, &MainWindow::FirstActivation);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // If the session refuses the close, the event is ignored and no settings are written.
    if (!MainWindowCloseQuery(*session_)) {
        event->ignore();
        return;
    }
    WriteSettings();
    notice_->hide();
    event->accept();
}

namespace {

// The local files among dropped items, in drop order, each name cut to 254 characters.
std::vector<std::string> DroppedFiles(const QMimeData* data) {
    // Non-local items such as web links are skipped. Names are cut to 254 characters, in drop
    // order.
    std::vector<std::string> files;
    if (!data) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) files.push_back(ToStdString(url.toLocalFile().left(254)));
    return files;
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries at least one local file. Anything else is left
    // unaccepted and cannot be dropped.
    if (!DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

// Dropped files are opened afresh, as Open would open them.
void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> files = DroppedFiles(event->mimeData());
    if (files.empty()) return;
    event->acceptProposedAction();
    // Dropped files go through OpenFiles, the same call the recent-file menu uses.
    OpenFiles(*session_, files, "");
    AfterCommand();
}

// ---- File commands ----

void MainWindow::FirstActivation() {
    // The text size is applied before the command line is opened, so the first report is styled at
    // the saved size.
    const int size = ReadTextSize(session_->settings);
    SetTextSize(size);
    OpenCommandLine(*session_, commandLine_, ToStdString(QApplication::applicationDirPath()));
    AfterCommand();
}

// What every command that may have run the pipeline or changed the open set ends with.
void MainWindow::AfterCommand() {
    // The view syncs with the document first, so the command states, menus and caption reflect the
    // new report.
    report_->SyncWithDocument();
    UpdateCommands();
    UpdateRecentFileMenus();
    UpdateCaption();
}

void MainWindow::NewCommand() {
    NewAction(*session_);
    AfterCommand();
}

void MainWindow::OpenCommand() {
    OpenAction(*session_);
    AfterCommand();
}

void MainWindow::CloseCommand() {
    CloseAction(*session_);
    AfterCommand();
}

void MainWindow::AddGedcomsCommand() {
    AddGedcomsAction(*session_);
    AfterCommand();
}

void MainWindow::ReloadCommand() {
    ReloadAction(*session_);
    AfterCommand();
}

void MainWindow::SaveCommand() {
    SaveAction(*session_);
    AfterCommand();
}

void MainWindow::SaveAsCommand() {
    SaveAsAction(*session_);
    // Without this reset, the next empty hint would restore the status seen before the dialog and
    // hide how the save went. With the flag false, ShowHint returns early.
    hintShown_ = false; // the status text says how the save went
    AfterCommand();
}

void MainWindow::ViewGedcomsCommand() {
    // These viewers open files outside the window and change no report, so they skip AfterCommand.
    ViewGedcomsAction(*session_);
}

void MainWindow::ExportReportCommand(ReportFormat format) {
    ExportReportAction(*session_, format);
    hintShown_ = false; // the status text says how the export went
    AfterCommand();
}

void MainWindow::ExportGedcomCommand(GedcomExportKind kind) {
    ExportGedcomAction(*session_, kind);
    hintShown_ = false;
    AfterCommand();
}

void MainWindow::ViewLogFilesCommand() {
    ViewLogFilesAction(*session_);
}

void MainWindow::StopCommand() {
    RequestStop(*session_);
}

void MainWindow::ExitCommand() {
    // Exit does nothing while processing. Otherwise close() leads to closeEvent and its close
    // query.
    if (StillProcessing(*session_)) return;
    close();
}

void MainWindow::OpenRecentFile(const QString& path) {
    OpenFiles(*session_, {ToStdString(path)}, "");
    AfterCommand();
}

// ---- Navigation ----

void MainWindow::BackCommand() {
    // A pair of -1 makes a single step. The history menu entries pass their own pair.
    GoInHistory(true, -1);
}

void MainWindow::ForwardCommand() {
    GoInHistory(false, -1);
}

void MainWindow::GoInHistory(bool back, int pair) {
    const ReportParts parts = ReportPartsOf(*session_);
    const std::string shown = session_->report.ShownSection;
    const std::string code = back ? GoBack(session_->organize, parts, shown, pair)
                                  : GoForward(session_->organize, parts, shown, pair);
    // An empty code shows nothing. The Back and Forward states are refreshed either way.
    if (!code.empty()) report_->ShowSection(code);
    UpdateHistoryCommands();
}

void MainWindow::ShowHistoryMenu(QMenu* menu, bool back) {
    menu->clear();
    const ReportParts parts = ReportPartsOf(*session_);
    const auto& history = back ? session_->organize.BackHistory : session_->organize.ForwardHistory;
    for (const HistoryMenuEntry& entry :
         HistoryMenu(history, parts, session_->report.ShownSection)) {
        QAction* action = menu->addAction(ToQString(entry.caption));
        // Entries the history cannot reach are listed but disabled.
        action->setEnabled(entry.enabled);
        const int pair = entry.pair;
        connect(action, &QAction::triggered, this, [this, back, pair] { GoInHistory(back, pair); });
    }
}

void MainWindow::TopCommand() {
    report_->ShowSection("H");
}

void MainWindow::BottomCommand() {
    report_->ShowSection("B");
}

void MainWindow::LinkClicked(int item) {
    Session& s = *session_;
    const Document& document = s.document;
    // Items outside the document are ignored.
    if (item < 0 || item >= document.ItemCount()) return;
    const LinkAction action =
        LinkActionOf(s.report, document.Styles(), document.ItemStyle(item), document.ItemText(item),
                     document.ItemTag(item), GedcomFolders(s));
    // A jump shows its target and is recorded from the current section, so Back returns there.
    // Every other link kind is opened outside through the host.
    if (action.kind == LinkActionKind::Jump) {
        report_->ShowSection(action.target);
        RecordJump(s.organize, ReportPartsOf(s), action.from, action.target);
        UpdateHistoryCommands();
        return;
    }
    OpenOutsideLink(s.host, action);
}

// The section the caret names: a link's target, else the caret's own section.
void MainWindow::CaretItemChanged(int item) {
    caretTarget_.clear();
    const Document& document = session_->document;
    // Only an item inside the document with a location entry for its tag names a target. Anything
    // else leaves the target empty, which disables Instant Organize.
    const TLocJump* entry = item >= 0 && item < document.ItemCount()
                                ? LocJumpOfTag(session_->report, document.ItemTag(item))
                                : nullptr;
    if (entry) {
        const int style = document.ItemStyle(item);
        const auto& styles = document.Styles().text;
        // The item's style is bounds-checked before it is read. A jump-styled item with a JumpID
        // targets that; otherwise the entry's LocID is used.
        const bool jump = style >= 0 && style < static_cast<int>(styles.size()) &&
                          styles[static_cast<std::size_t>(style)].jump;
        caretTarget_ = jump && !entry->JumpID.empty() ? entry->JumpID : entry->LocID;
    }
    SetInstantOrgTarget(caretTarget_);
}

void MainWindow::SetInstantOrgTarget(std::string_view sectionCode) {
    instantOrg_ = InstantOrgTargetOf(*session_, sectionCode);
    const QString caption = ToQString(instantOrg_.caption);
    const QString text =
        caption.isEmpty() ? tr("Instant Organize") : tr("Instant Organize: ") + caption;
    // The caption's '&' is doubled so the menu shows it literally. An empty caption gives the
    // plain text and a disabled command.
    instantOrgAction_->setText(QString(text).replace('&', "&&"));
    instantOrgAction_->setStatusTip(text);
    instantOrgAction_->setEnabled(!caption.isEmpty());
}

void MainWindow::InstantOrganizeCommand() {
    const InstantOrgTarget target = instantOrg_; // the run empties the target
    kinlet::InstantOrganizeCommand(*session_, target);
    AfterCommand();
}

// The history's usable pairs, newest first; choosing one organizes around its people again.
void MainWindow::ShowInstantOrgHistory(QMenu* menu) {
    menu->clear();
    const auto& history = session_->organize.InstantOrgHistory;
    // The history is kept as pairs, and the even element of each is the one listed. With 5
    // elements, at is 0 and 2, giving pairs 0 and 1, and the odd last element is skipped.
    for (std::size_t at = 0; at + 1 < history.size(); at += 2) {
        if (!history[at].visible) continue;
        const int pair = static_cast<int>(at / 2);
        QAction* action = menu->addAction(ToQString(history[at].caption));
        action->setEnabled(history[at].enabled);
        action->setStatusTip(ToQString(InstantOrgHistoryHint(*session_, pair)));
        connect(action, &QAction::triggered, this, [this, pair] {
            InstantOrganizeFromHistory(*session_, pair);
            AfterCommand();
        });
    }
}

// The tree follows the view: the row of the section at the top, or of the nearest before it.
void MainWindow::TopSectionChanged(int position) {
    // The top position is kept for RedrawCommand. `treeFollowing_` stops the current-row change
    // from echoing back into TreeItemChosen and moving the view.
    topPosition_ = position;
    const QModelIndex index = sectionModel_->IndexAtOrBefore(position);
    if (!index.isValid() || index == sectionTree_->currentIndex()) return;
    treeFollowing_ = true;
    sectionTree_->setCurrentIndex(index);
    sectionTree_->scrollTo(index);
    treeFollowing_ = false;
}

void MainWindow::TreeItemChosen(const QModelIndex& index) {
    const int position = sectionModel_->PositionOf(index);
    const auto& sections = session_->report.Sections;
    // The model's position is checked against the sections, since a row may map to -1 or to a
    // stale position.
    if (position < 0 || position >= static_cast<int>(sections.size())) return;
    const std::string code = sections[static_cast<std::size_t>(position)];
    treeFollowing_ = true;
    report_->ShowSection(code);
    treeFollowing_ = false;
    // A section chosen in the tree also becomes the Instant Organize target.
    SetInstantOrgTarget(code);
}

void MainWindow::FindInTreeView() {
    const std::string code = report_->SectionOfItem(report_->CaretItem());
    const int position = SectionPosition(ReportPartsOf(*session_), code);
    // Unlike TopSectionChanged, this selects a top-level row. It then hands the tree the focus.
    const QModelIndex index = sectionModel_->TopLevelAtOrBefore(position);
    if (!index.isValid()) return;
    treeFollowing_ = true;
    sectionTree_->setCurrentIndex(index);
    sectionTree_->scrollTo(index);
    treeFollowing_ = false;
    sectionTree_->setFocus();
}

// ---- View commands ----

void MainWindow::SetGenerations(bool ancestors, int index) {
    (ancestors ? SetAncGen : SetDesGen)(*session_, index, true);
    AfterCommand();
}

void MainWindow::ViewSettingCommand(bool (*command)(Session&)) {
    // The command's result is not used; AfterCommand refreshes everything regardless.
    command(*session_);
    AfterCommand();
}

// A redraw from the section at the top of the view; the tree shows the hidden sections or not.
void MainWindow::RedrawCommand(bool (*command)(Session&, std::string_view)) {
    const auto& sections = session_->report.Sections;
    // The top section's code is empty when topPosition_ is out of range, for example -1 before any
    // report. The tree is rebuilt only if the command reports a change and sections exist.
    const std::string top = topPosition_ >= 0 && topPosition_ < static_cast<int>(sections.size())
                                ? sections[static_cast<std::size_t>(topPosition_)]
                                : std::string();
    if (command(*session_, top) && !sections.empty()) RebuildSectionTree();
    AfterCommand();
}

void MainWindow::ShowViewSettings() {
    const Session& s = *session_;
    const CommandStates& commands = host_->Commands();
    const bool filesOpen = !s.organize.GedcomElTree.Empty();
    const bool living = s.organize.IncludeLiving;
    includeLivingAction_->setChecked(living);
    includeLivingAction_->setStatusTip(living ? tr("Living People Are Included")
                                              : tr("Living People Are Excluded"));
    // Related Through Marriage and Everyone Else are checked unless the command states call them
    // indeterminate.
    relatedThroughMarriageAction_->setChecked(!commands.relatedThroughMarriageIndeterminate);
    everyoneElseAction_->setChecked(!commands.everyoneElseIndeterminate);
    showAllTagsAction_->setChecked(s.output.ShowHiddenFacts);
    longReferencesAction_->setChecked(s.output.LongReferences);
    for (QAction* action : {includeLivingAction_, relatedThroughMarriageAction_,
                            everyoneElseAction_, showAllTagsAction_, longReferencesAction_})
        action->setEnabled(filesOpen);
    const std::pair<QActionGroup*, int> choices[] = {{ancGenChoices_, s.organize.AncGen},
                                                     {desGenChoices_, s.organize.DesGen}};
    for (const auto& [group, index] : choices) {
        group->setEnabled(filesOpen);
        const QList<QAction*> actions = group->actions();
        // A menu's choice is checked only for an index within its group. The boxes below are set
        // from the same values.
        if (index >= 0 && index < actions.size()) actions[index]->setChecked(true);
    }
    ancGenBox_->setCurrentIndex(s.organize.AncGen);
    desGenBox_->setCurrentIndex(s.organize.DesGen);
    ancGenBox_->setEnabled(filesOpen);
    instantOrgHistoryMenu_->setEnabled(!s.organize.InstantOrgHistory.empty());
    desGenBox_->setEnabled(filesOpen);
}

void MainWindow::SetTextSize(int size) {
    StyleSheet& styles = session_->document.Styles();
    // The view is restyled only when ChangeTextSize reports a change.
    if (ChangeTextSize(styles, session_->settings, size)) report_->RestyleView();
    // The size is read back from the styles, so the checked mark, the hints and the tree's font
    // follow the size actually in effect.
    const int current = styles.textSize;
    for (QAction* action : textSizes_->actions())
        action->setChecked(action->data().toInt() == current);
    const std::string hint = TextSizeHint(current);
    textSizeAction_->setToolTip(ShortHint(hint));
    textSizeAction_->setStatusTip(StatusHint(hint));
    QFont font = sectionTree_->font();
    font.setPointSize(BaseFontSize(current));
    sectionTree_->setFont(font);
}

void MainWindow::CycleTextSize() {
    SetTextSize(NextTextSize(session_->document.Styles().textSize));
}

void MainWindow::TileTopAndBottom() {
    // The layout now in effect is passed, side by side (the only one where this command is
    // enabled), along with the tree's size. SwitchTreeLayout returns the layout to apply.
    const TreeLayout next =
        SwitchTreeLayout(session_->settings, {false, splitter_->sizes().value(0)});
    ApplyTreeLayout(next.treeAbove, next.treeSize);
}

void MainWindow::TileLeftAndRight() {
    const TreeLayout next =
        SwitchTreeLayout(session_->settings, {true, splitter_->sizes().value(0)});
    ApplyTreeLayout(next.treeAbove, next.treeSize);
}

void MainWindow::ApplyTreeLayout(bool above, int size) {
    setUpdatesEnabled(false);
    splitter_->setOrientation(above ? Qt::Vertical : Qt::Horizontal);
    const int whole = above ? height() : width();
    // The report gets the rest of the window's height or width, but at least 1. At a width of 1000
    // and a size of 250 that gives {250, 750}; a size of 1200 gives {1200, 1}.
    splitter_->setSizes({size, std::max(whole - size, 1)});
    setUpdatesEnabled(true);
    // Only the command that switches to the other layout is offered.
    tileTopBottomAction_->setEnabled(!above);
    tileLeftRightAction_->setEnabled(above);
}

// Undo, Redo, Cut, Copy, Paste and Select All act on the control that has the focus.
void MainWindow::EditCommand(const char* slot) {
    // The slot is invoked by name on the focused widget, at once. A widget without such a slot
    // makes the call fail with no effect.
    if (QWidget* focus = QApplication::focusWidget())
        QMetaObject::invokeMethod(focus, slot, Qt::DirectConnection);
}

// ---- Help ----

void MainWindow::ShowHelpTopic(std::string_view topic) {
    // The help window is made on first use and kept, so Back and Forward history survives between
    // topics.
    if (!help_) {
        help_ = new HelpWindow(this);
        help_->setWindowFlag(Qt::Window);
    }
    if (topic.empty())
        help_->ShowContents();
    else
        help_->ShowTopic(ToQString(topic));
}

// Where the pointer is, for F1.
HelpArea MainWindow::PointerArea() const {
    // The walk goes from the widget under the pointer up through its parents, and the first match
    // wins. A button inside the main toolbar therefore counts as TopToolbar.
    for (QWidget* w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget()) {
        if (w == sectionTree_) return HelpArea::SectionTree;
        if (w == report_) return HelpArea::Report;
        if (w->objectName() == "MainToolBar") return HelpArea::TopToolbar;
        if (w->objectName() == "NavigationToolBar") return HelpArea::BottomToolbar;
    }
    return HelpArea::Elsewhere;
}

// The topic of an area; over the report, of the section at the caret.
void MainWindow::ContextHelp(HelpArea area) {
    ShowHelpTopic(PointerHelpTopic(session_->model, area, caretTarget_));
}

// ---- State ----

// A hint covers the status text while it shows; "Done", "Saved" and "Not Saved" come back
// when it goes.
void MainWindow::ShowHint(const QString& hint) {
    // Hints are ignored during a run so that its progress text stays. The status before the first
    // hint is saved once, so successive hints do not save one another.
    if (session_->run.Running) return;
    if (!hint.isEmpty()) {
        if (!hintShown_) statusBeforeHint_ = statusText_->text();
        hintShown_ = true;
        statusText_->setText(hint);
        // A hint clears the progress bar and the progress text as well.
        progressBar_->setValue(0);
        progressText_->clear();
        return;
    }
    if (!hintShown_) return;
    hintShown_ = false;
    // When the hint goes, only a lasting status such as "Saved" is restored; anything else leaves
    // the status empty.
    statusText_->setText(IsLastingStatus(statusBeforeHint_) ? statusBeforeHint_ : QString());
}

void MainWindow::UpdateCommands() {
    const CommandStates& commands = host_->Commands();
    const Session& s = *session_;
    const bool running = s.run.Running;
    const bool filesOpen = !s.organize.GedcomElTree.Empty();
    // Stop is enabled during a find walk too, as well as during the core's runs.
    stopAction_->setEnabled(commands.stop || find_->Searching());
    newAction_->setEnabled(commands.newFile || filesOpen);
    closeAction_->setEnabled(commands.close || filesOpen);
    // Save also needs an organize file name, so a session never saved offers only Save As.
    saveAction_->setEnabled(commands.save && !s.organize.OrganizeFileName.empty());
    saveAsAction_->setEnabled(commands.saveAs || filesOpen);
    // Reload is off while a run is going.
    reloadAction_->setEnabled(filesOpen && !running);
    viewGedcomsAction_->setEnabled(commands.viewGedcoms && filesOpen);
    viewLogAction_->setEnabled(commands.openLogFile);
    const bool report = !s.report.Sections.empty();
    topAction_->setEnabled(report);
    bottomAction_->setEnabled(report);
    findInTreeAction_->setEnabled(report);
    find_->UpdateCommands();
    for (QAction* action : {exportRtfAction_, exportDocxAction_, exportHtmlAction_,
                            exportGedcomAction_, exportGedcom551Action_})
        action->setEnabled(report);
    // Every update also refreshes Back and Forward and re-syncs the view toggles.
    UpdateHistoryCommands();
    ShowViewSettings();
}

void MainWindow::UpdateHistoryCommands() {
    const ReportParts parts = ReportPartsOf(*session_);
    const std::string& shown = session_->report.ShownSection;
    auto offers = [&](const std::vector<std::string>& history) {
        for (const HistoryMenuEntry& entry : HistoryMenu(history, parts, shown))
            if (entry.enabled) return true;
        return false;
    };
    backAction_->setEnabled(offers(session_->organize.BackHistory));
    forwardAction_->setEnabled(offers(session_->organize.ForwardHistory));
}

void MainWindow::UpdateRecentFileMenus() {
    const std::vector<RecentFileItem> items = RecentFileItems(session_->recentFiles);
    // Both recent-file menus are rebuilt from one list. Each action holds its own copy of its
    // path.
    for (QMenu* menu : {recentMenu_, recentButtonMenu_}) {
        menu->clear();
        for (const RecentFileItem& item : items) {
            QAction* action = menu->addAction(ToQString(item.caption));
            action->setEnabled(item.enabled);
            action->setStatusTip(ToQString(item.hint.empty() ? item.path : item.hint));
            const QString path = ToQString(item.path);
            connect(action, &QAction::triggered, this, [this, path] { OpenRecentFile(path); });
        }
    }
    recentMenu_->setEnabled(!items.empty());
    recentButton_->setEnabled(!items.empty());
}

void MainWindow::ReportCleared() {
    SetInstantOrgTarget({});
    // A null tree lets the model drop its rows before the session's report goes away.
    sectionModel_->Reset(nullptr, {}, false, true);
}

// The tree shows the sections of the report just built.
void MainWindow::RebuildSectionTree() {
    Session* s = session_.get();
    // The model keeps this lambda and asks it for titles later. It reads the session through a
    // pointer and gives an empty title for a position out of range.
    auto titleOf = [s](int position) {
        const auto& sections = s->report.Sections;
        if (position < 0 || position >= static_cast<int>(sections.size())) return std::string();
        return SectionTitleText(ReportPartsOf(*s), sections[static_cast<std::size_t>(position)]);
    };
    sectionModel_->Reset(&s->report.SectionTree, titleOf, CustomTextPrint(s->texts, "~XTVCOU"),
                         s->output.ShowHiddenFacts);
    // The scroll bar is moved to the report's top section, and the tree then follows that
    // position.
    const int top = report_->MoveRVScrollbar();
    TopSectionChanged(top);
}

// A notice window still up learns how the run ended.
void MainWindow::RunEnded() {
    // Order matters: the history is updated and the notice finished before the view syncs, so a
    // last word added to the report is shown.
    UpdateInstantOrgHistory(*session_);
    if (notice_->isVisible()) {
        // The notice's next text is worked out from its current title and the final progress text.
        const NoticeText notice =
            NoticeAfterRun(ToStdString(notice_->windowTitle()), ToStdString(progressText_->text()));
        notice_->SetNotice(ToQString(notice.caption), ToQString(notice.text));
        if (notice.alsoInReport) ReportAddLastWord(*session_, notice.text);
    }
    report_->SyncWithDocument();
    RebuildSectionTree();
    // The reset keeps a hint from before the run from restoring an older status over the run's
    // result.
    hintShown_ = false;
    UpdateCommands();
    UpdateRecentFileMenus();
    UpdateCaption();
}

void MainWindow::UpdateCaption() {
    setWindowTitle(ToQString(MainWindowCaption(*session_)));
}

// Every half second: the memory gauges, and a run that passes their critical marks is noted
// in its log.
void MainWindow::TimerTick() {
    const SystemMemory memory = ReadSystemMemory();
    const MemoryGauge ram = RamGauge(memory);
    const MemoryGauge swap = SwapGauge(memory);
    for (const auto& [bar, gauge] : {std::pair{ramGauge_, &ram}, std::pair{swapGauge_, &swap}}) {
        // Percentages are clamped to 0–100 before they reach the bars.
        bar->setValue(std::clamp(gauge->percent, 0, 100));
        const std::string& hint = gauge->hint;
        bar->setToolTip(ShortHint(hint));
        bar->setStatusTip(StatusHint(hint));
    }
    // The redline is only ever set here, while a run is going and either gauge is critical;
    // nothing in this function clears it.
    if (session_->run.Running && (ram.critical || swap.critical)) session_->run.Redline = true;
}

} // namespace kinlet
