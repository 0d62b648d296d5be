// The main window: the menu bar, the main and navigation toolbars, the section tree beside the
// report view with its section scroll bar, and the status bar with its status text, insert
// mode, progress and memory gauges. It owns the session and its host; every command hands over
// to the core at once.
#pragma once

#include <memory>
#include <QMainWindow>
#include <string>
#include <vector>

#include "export/ExportReport.h"
#include "export/GedcomWriter.h"
#include "mainwindow/HelpTopics.h"
#include "mainwindow/InstantOrganize.h"
#include "ui/QtHost.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollBar;
class QSplitter;
class QTimer;
class QToolButton;
class QTreeView;

namespace kinlet {

struct Session;
class FindController;
class HelpWindow;
class NoticeWindow;
class ReportView;
class SectionTreeModel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: the arguments to open at first activation. host: the host to use; a plain
    // QtHost when none is given.
    explicit MainWindow(std::vector<std::string> commandLine,
                        std::unique_ptr<QtHost> host = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return *session_; }
    QtHost& host() { return *host_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(const char* name, const QString& text, const QString& hint,
                        void (MainWindow::*slot)(), const QKeySequence& shortcut = {});
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateViews();
    void CreateStatusBar();
    void ApplySettings();
    void WriteSettings();

    void FirstActivation();
    void AfterCommand();
    void NewCommand();
    void OpenCommand();
    void CloseCommand();
    void AddGedcomsCommand();
    void ReloadCommand();
    void SaveCommand();
    void SaveAsCommand();
    void ViewGedcomsCommand();
    void ExportReportCommand(ReportFormat format);
    void ExportGedcomCommand(GedcomExportKind kind);
    void ViewLogFilesCommand();
    void StopCommand();
    void ExitCommand();
    void OpenRecentFile(const QString& path);

    void BackCommand();
    void ForwardCommand();
    void TopCommand();
    void BottomCommand();
    void ShowHistoryMenu(QMenu* menu, bool back);
    void GoInHistory(bool back, int pair);
    void FindInTreeView();

    void SetTextSize(int size);
    void CycleTextSize();
    void TileTopAndBottom();
    void TileLeftAndRight();
    void ApplyTreeLayout(bool above, int size);
    // The view settings; each shows afterwards the state the session holds.
    void CreateViewSettings();
    QComboBox* MakeGenerationBox(const char* name, const char* prefix, bool ancestors);
    void SetGenerations(bool ancestors, int index);
    void ViewSettingCommand(bool (*command)(Session&));
    void RedrawCommand(bool (*command)(Session&, std::string_view));
    void ShowViewSettings();
    // Instant Organize on the section at the caret or of the tree's selected row.
    void SetInstantOrgTarget(std::string_view sectionCode);
    void InstantOrganizeCommand();
    void ShowInstantOrgHistory(QMenu* menu);

    void EditCommand(const char* slot);
    void ShowHelpTopic(std::string_view topic);
    HelpArea PointerArea() const;
    void ContextHelp(HelpArea area);
    void LinkClicked(int item);
    void CaretItemChanged(int item);
    void TopSectionChanged(int position);
    void TreeItemChosen(const QModelIndex& index);
    void ShowHint(const QString& hint);

    void UpdateCommands();
    void UpdateHistoryCommands();
    void UpdateRecentFileMenus();
    void RunEnded();
    void ReportCleared();
    void RebuildSectionTree();
    void UpdateCaption();
    void TimerTick();

    std::vector<std::string> commandLine_;
    bool activated_ = false;

    // The host outlives the session, and the session outlives the tree's model.
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<Session> session_;
    SectionTreeModel* sectionModel_ = nullptr;
    FindController* find_ = nullptr;

    QAction* newAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* addGedcomsAction_ = nullptr;
    QAction* reloadAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* viewGedcomsAction_ = nullptr;
    QAction* viewLogAction_ = nullptr;
    QAction* exportHtmlAction_ = nullptr;
    QAction* exportRtfAction_ = nullptr;
    QAction* exportDocxAction_ = nullptr;
    QAction* exportGedcomAction_ = nullptr;
    QAction* exportGedcom551Action_ = nullptr;
    QAction* stopAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* cutAction_ = nullptr;
    QAction* copyAction_ = nullptr;
    QAction* pasteAction_ = nullptr;
    QAction* selectAllAction_ = nullptr;
    QAction* backAction_ = nullptr;
    QAction* forwardAction_ = nullptr;
    QAction* topAction_ = nullptr;
    QAction* bottomAction_ = nullptr;
    QAction* textSizeAction_ = nullptr;
    QActionGroup* textSizes_ = nullptr;
    QAction* tileTopBottomAction_ = nullptr;
    QAction* tileLeftRightAction_ = nullptr;
    QAction* findInTreeAction_ = nullptr;
    QAction* instantOrgAction_ = nullptr;
    QMenu* instantOrgHistoryMenu_ = nullptr;       // the main menu's copy
    QMenu* instantOrgHistoryButtonMenu_ = nullptr; // the toolbar button's
    QAction* includeLivingAction_ = nullptr;
    QAction* relatedThroughMarriageAction_ = nullptr;
    QAction* everyoneElseAction_ = nullptr;
    QAction* showAllTagsAction_ = nullptr;
    QAction* longReferencesAction_ = nullptr;
    QActionGroup* ancGenChoices_ = nullptr;
    QActionGroup* desGenChoices_ = nullptr;
    QComboBox* ancGenBox_ = nullptr;
    QComboBox* desGenBox_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* reportHelpAction_ = nullptr;
    QAction* treeHelpAction_ = nullptr;
    QAction* userGuideAction_ = nullptr;
    QAction* quickStartAction_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    QMenu* recentButtonMenu_ = nullptr;
    QToolButton* recentButton_ = nullptr;
    QMenu* backMenu_ = nullptr;
    QMenu* forwardMenu_ = nullptr;

    QSplitter* splitter_ = nullptr;
    QTreeView* sectionTree_ = nullptr;
    ReportView* report_ = nullptr;
    QScrollBar* sectionBar_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* insertMode_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressText_ = nullptr;
    QProgressBar* ramGauge_ = nullptr;
    QProgressBar* swapGauge_ = nullptr;
    QTimer* timer_ = nullptr;
    NoticeWindow* notice_ = nullptr;
    HelpWindow* help_ = nullptr;

    // The status text a hint covers, shown again when the hint goes.
    QString statusBeforeHint_;
    bool hintShown_ = false;
    // The section at the caret (a link's target, or the caret's own section).
    std::string caretTarget_;
    InstantOrgTarget instantOrg_;
    // The tree is being moved to follow the view: its selection must not show a section.
    bool treeFollowing_ = false;
    // The position of the section at the top of the view, as the view last told it.
    int topPosition_ = -1;
};

} // namespace kinlet
