// Find and data-problem navigation in the main window: the find dialog, Find Next and Find
// Prev, the find history (menu and toolbar box) and Next and Previous Data Problem. Each
// search looks in the view first; beyond it the core writes the further sections one by one
// until one holds what is sought, and only that section is then shown.
#pragma once

#include <QObject>
#include <QString>

#include "mainwindow/FindInReport.h"

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;

namespace kinlet {

struct Session;
class FindDialog;
class QtHost;
class ReportView;

class FindController : public QObject {
    Q_OBJECT
public:
    // stopAction: the main window's Stop, enabled while a search runs beyond the view.
    FindController(QMainWindow* window, Session& session, QtHost& host, ReportView* view,
                   QAction* stopAction);

    QAction* findAction() const { return findAction_; }
    QAction* findNextAction() const { return findNextAction_; }
    QAction* findPrevAction() const { return findPrevAction_; }
    QAction* nextProblemAction() const { return nextProblemAction_; }
    QAction* prevProblemAction() const { return prevProblemAction_; }
    QMenu* historyMenu() const { return historyMenu_; }
    QComboBox* findBox() const { return findBox_; }
    FindDialog* dialog() const { return dialog_; }

    // The find history and the dialog's place, from the settings and back.
    void ReadSettings();
    void WriteSettings();
    // The commands' states: none while the report is empty or a search runs.
    void UpdateCommands();
    bool Searching() const { return searching_; }

    // Find with the dialog's text and options; down overrides the dialog's direction.
    void Find(bool down);
    void FindText(const QString& text);
    void SearchProblem(bool down);
    void OpenDialog();

private:
    bool FindInView(const FindRequest& request);
    void ShowFoundSection(int position, const FindRequest& request);
    void AddToHistory(const QString& text);
    void RebuildHistoryMenu();
    void SetStopEnabled(bool enabled);
    void CloseDialog();

    QMainWindow* window_;
    Session& session_;
    QtHost& host_;
    ReportView* view_;
    QAction* stopAction_;
    FindDialog* dialog_;
    QAction* findAction_;
    QAction* findNextAction_;
    QAction* findPrevAction_;
    QAction* nextProblemAction_;
    QAction* prevProblemAction_;
    QMenu* historyMenu_;
    QComboBox* findBox_;
    FindHistory history_;
    bool searching_ = false;
    bool findNextEnabled_ = false;
};

} // namespace kinlet
