// The main window: menu bar, the main and navigation toolbars, the section tree beside the
// report view, and the status bar with its status text and progress panel. It owns the
// session and its host; every command hands over to the core at once.
#pragma once

#include <memory>
#include <QMainWindow>
#include <string>
#include <vector>

#include "ui/QtHost.h"

class QAction;
class QLabel;
class QProgressBar;
class QSplitter;
class QTreeView;

namespace kinlet {

struct Session;
class NoticeWindow;
class ReportView;
class TreeListModel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // commandLine: the file names to open at first activation. host: the host to use; a
    // plain QtHost when none is given.
    explicit MainWindow(std::vector<std::string> commandLine,
                        std::unique_ptr<QtHost> host = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    Session& session() { return *session_; }
    QtHost& host() { return *host_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBars();
    void CreateViews();
    void CreateStatusBar();
    void ApplySettings();
    void WriteSettings();

    void FirstActivation();
    void NewCommand();
    void OpenCommand();
    void StopCommand();
    void ExitCommand();
    void UpdateCommands();
    void RunEnded();
    void RefreshReport();
    void UpdateCaption();

    std::vector<std::string> commandLine_;
    bool activated_ = false;

    // The host outlives the session, and the session outlives the tree's model.
    std::unique_ptr<QtHost> host_;
    std::unique_ptr<Session> session_;
    std::unique_ptr<TreeListModel> sectionModel_;

    QAction* newAction_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* stopAction_ = nullptr;
    QAction* exitAction_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QTreeView* sectionTree_ = nullptr;
    ReportView* report_ = nullptr;
    QLabel* statusText_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QLabel* progressText_ = nullptr;
    NoticeWindow* notice_ = nullptr;
};

} // namespace kinlet
