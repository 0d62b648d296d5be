// The main window starts with its parts, opens files through its Open command and its
// command line, and controls runs: the busy refusal, Stop, closing during a run, and the
// notice window; the host draws progress and status into the status bar.
#include "ui/MainWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>
#include <stdlib.h>

#include "app/Session.h"
#include "output/Output.h"
#include "support/TempFolder.h"
#include "ui/NoticeWindow.h"
#include "ui/ReportView.h"
#include "ui/ScriptedQtHost.h"
#include "ui/UiWait.h"

namespace kinlet {
namespace {

using testing::ScriptedQtHost;
using testing::TempFolder;
using testing::WaitFor;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from settings of its own.
        setenv("KINLET_CONFIG_DIR", (folder.Folder() + "config").c_str(), 1);
        // The fixture is copied rather than read in place, so the log the window writes beside the
        // file, Small.ged.log, lands in the temporary folder. The log test depends on this when it
        // puts a folder at that path.
        std::filesystem::copy_file(std::string(KINLET_FIXTURE_DIR) + "/mainwindow/Small.ged",
                                   folder.Folder() + "Small.ged");
        gedcom = folder.Folder() + "Small.ged";
    }

    // The window takes ownership of the ScriptedQtHost, so host is valid only while this window
    // lives. Calling MakeWindow again points host at the newer window's host. Files given in
    // commandLine are opened at the first activation, not here.
    std::unique_ptr<MainWindow> MakeWindow(std::vector<std::string> commandLine = {}) {
        auto scripted = std::make_unique<ScriptedQtHost>();
        // The raw pointer is taken before the move, because scripted is empty afterwards.
        host = scripted.get();
        return std::make_unique<MainWindow>(std::move(commandLine), std::move(scripted));
    }

    // Shows the window and waits for its first activation's run to end.
    void Start(MainWindow& window) {
        // show() causes the first activation. Its run either opens the command-line files or
        // writes the ready texts, and it ends with "Done" in the status label, which is what Ran
        // polls for.
        window.show();
        ASSERT_TRUE(WaitFor([&] { return Ran(window); }));
    }
    static bool Ran(MainWindow& window) {
        return window.findChild<QLabel*>("StatusText")->text() == "Done";
    }

    // The notice window is looked up by object name. Its title is the stage the run-control tests
    // compare: "Still Processing...", "Processing Completed" or "Stopping...".
    static QString NoticeCaption(MainWindow& window) {
        return window.findChild<NoticeWindow*>("NoticeWindow")->windowTitle();
    }

    TempFolder folder;
    std::string gedcom;
    ScriptedQtHost* host = nullptr;
};

// The window is never shown here, so no run takes place; only its menus, tool bars, views and
// status bar are inspected.
TEST_F(MainWindowTest, HasItsParts) {
    auto window = MakeWindow();

    QMenu* file = window->findChild<QMenu*>("FileMenu");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(window->menuBar()->actions().contains(file->menuAction()));
    QStringList items;
    // Separators are skipped so the list holds only command texts. The ampersands stay in because
    // they mark the mnemonic letters.
    for (QAction* action : file->actions())
        if (!action->isSeparator()) items << action->text();
    EXPECT_EQ(items, (QStringList{"&New", "&Open...", "&Close", "&Add GEDCOM(s)...", "&Reload",
                                  "&Save", "Save &As...", "Recent &Files", "View &GEDCOMs",
                                  "View &Log File(s)", "&Export", "E&xit"}));
    // Only what works is offered: no menu of later work.
    QStringList menus;
    for (QAction* menu : window->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&Search", "&Navigate", "&View", "&Help"}));

    const QList<QToolBar*> toolBars = window->findChildren<QToolBar*>();
    ASSERT_EQ(toolBars.size(), 3);
    QToolBar* main = window->findChild<QToolBar*>("MainToolBar");
    ASSERT_NE(main, nullptr);
    EXPECT_NE(window->findChild<QToolBar*>("NavigationToolBar"), nullptr);
    QToolBar* settings = window->findChild<QToolBar*>("ViewSettingsToolBar");
    ASSERT_NE(settings, nullptr);
    for (const char* box : {"AncGenBox", "DesGenBox"})
        EXPECT_EQ(settings->findChild<QComboBox*>(box)->count(), 13) << box;
    QMenu* view = window->findChild<QMenu*>("ViewMenu");
    ASSERT_NE(view, nullptr);
    items.clear();
    for (QAction* action : view->actions())
        if (!action->isSeparator()) items << action->text();
    EXPECT_EQ(items, (QStringList{"Text &Size", "Instant Org &History", "Include &Living",
                                  "&Related Through Marriage", "&Everyone Else", "&Ancestors",
                                  "&Descendants", "Show &Hidden Fact Tags", "Long Re&ferences",
                                  "Tile &Top and Bottom", "Tile &Left and Right"}));
    EXPECT_TRUE(main->actions().contains(window->findChild<QAction*>("OpenAction")));
    EXPECT_TRUE(main->actions().contains(window->findChild<QAction*>("StopAction")));
    // Stop works only during a run.
    EXPECT_FALSE(window->findChild<QAction*>("StopAction")->isEnabled());

    // The section tree must already have a model before any file is read.
    QTreeView* tree = window->findChild<QTreeView*>("SectionTree");
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(tree->model(), nullptr);
    ReportView* report = window->findChild<ReportView*>("ReportView");
    ASSERT_NE(report, nullptr);
    // The report can be typed in, as notes on a printout are; the family data never changes.
    EXPECT_FALSE(report->isReadOnly());

    QStatusBar* status = window->statusBar();
    EXPECT_NE(status->findChild<QLabel*>("StatusText"), nullptr);
    QProgressBar* progress = status->findChild<QProgressBar*>("ProgressBar");
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->value(), 0);
    EXPECT_NE(status->findChild<QLabel*>("ProgressText"), nullptr);
    EXPECT_GE(window->minimumWidth(), 684);
}

// With no command-line files, the first run only writes the ready texts into the report. No
// message box appears, and the title carries no file name.
TEST_F(MainWindowTest, StartsEmptyWithTheReadyTexts) {
    auto window = MakeWindow();
    Start(*window);
    const QString text = window->findChild<ReportView*>("ReportView")->toPlainText();
    EXPECT_TRUE(text.contains("Kinlet is ready for input"));
    EXPECT_TRUE(text.contains("Please open a file"));
    EXPECT_EQ(window->windowTitle(), "Kinlet");
    EXPECT_TRUE(host->boxes.empty());
}

// fileAnswers gives one answer per file dialog. Here it is one list holding the fixture path. By
// the time trigger() returns, the whole load has run, as the checks straight after it show.
TEST_F(MainWindowTest, OpenCommandRunsTheFullLoadOnTheChosenFiles) {
    auto window = MakeWindow();
    Start(*window);
    host->fileAnswers = {{QString::fromStdString(gedcom)}};

    window->findChild<QAction*>("OpenAction")->trigger();

    // fileDialogs records each file dialog the window requested, with its title, mode and filter
    // list.
    ASSERT_EQ(host->fileDialogs.size(), 1u);
    EXPECT_EQ(host->fileDialogs[0].title, "Open");
    EXPECT_EQ(host->fileDialogs[0].mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(host->fileDialogs[0].filters,
              (QStringList{"Kinlet/GEDCOM Files (*.klt *.ged *.gdz)", "Kinlet Files (*.klt)",
                           "GEDCOM Files (*.ged *.gdz)", "All Files (*)"}));
    const Session& session = window->session();
    ASSERT_EQ(session.organize.GedcomElTree.Count(), 1);
    EXPECT_EQ(session.run.FilesRead, 1);
    // After a complete run ProcessLevel is 0. In the Stop test below, a run stopped during loading
    // leaves it at 4.
    EXPECT_EQ(session.run.ProcessLevel, 0);
    EXPECT_EQ(window->findChild<QLabel*>("StatusText")->text(), "Done");
    EXPECT_FALSE(window->findChild<QAction*>("StopAction")->isEnabled());
    // No override cursor remains once the run has ended.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Small.ged - Kinlet");
    EXPECT_FALSE(window->findChild<ReportView*>("ReportView")
                     ->toPlainText()
                     .contains("Kinlet is ready for input"));
}

// Every export command is disabled before a file is opened and enabled after one. DocX export is
// then run with the file dialog answered with a path and the follow-up question answered Yes.
TEST_F(MainWindowTest, ExportMenuWritesTheReport) {
    auto window = MakeWindow();
    Start(*window);
    QMenu* exports = window->findChild<QMenu*>("ExportMenu");
    ASSERT_NE(exports, nullptr);
    QStringList items;
    for (QAction* action : exports->actions()) {
        if (action->isSeparator()) continue;
        items << action->text();
        // Nothing to export yet.
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    }
    EXPECT_EQ(items, (QStringList{"&RTF...", "&DocX...", "&HTML...", "Export &Gedcom...",
                                  "Export GEDCOM &5.5.1..."}));

    host->fileAnswers = {{QString::fromStdString(gedcom)}};
    window->findChild<QAction*>("OpenAction")->trigger();
    for (QAction* action : exports->actions())
        EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();

    const QString docx = QString::fromStdString(folder.Folder() + "Small.docx");
    host->fileAnswers = {{docx}};
    // dialogAnswers answers message-box questions in order. kDialogYes accepts "View the exported
    // file now?", which puts the exported path into the host's opened list.
    host->dialogAnswers = {kDialogYes};
    // Boxes from the earlier run are cleared, so the single box counted below is the export's
    // question.
    host->boxes.clear();
    window->findChild<QAction*>("ExportDocxAction")->trigger();
    ASSERT_EQ(host->fileDialogs.back().title, "Export to DocX");
    EXPECT_EQ(host->fileDialogs.back().filters, QStringList{"DocX Files (*.docx)"});
    // A size over 1000 bytes shows that a real document was written, not just an empty file.
    EXPECT_GT(std::filesystem::file_size(docx.toStdString()), 1000u);
    ASSERT_EQ(host->boxes.size(), 1u);
    EXPECT_EQ(host->boxes[0].title, "Confirm");
    EXPECT_EQ(host->boxes[0].text, "View the exported file now?");
    EXPECT_EQ(host->opened.back(), docx.toStdString());
    EXPECT_EQ(window->findChild<QLabel*>("StatusText")->text(), "Exported");
    EXPECT_EQ(window->statusBar()->findChild<QProgressBar*>("ProgressBar")->value(), 100);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The file named on the command line is read during the run that Start waits for, with no Open
// command.
TEST_F(MainWindowTest, CommandLineFilesOpenAtFirstActivation) {
    auto window = MakeWindow({gedcom});
    Start(*window);
    ASSERT_EQ(window->session().organize.GedcomElTree.Count(), 1);
    EXPECT_EQ(window->session().run.FilesRead, 1);
    EXPECT_EQ(window->windowTitle(), "Small.ged - Kinlet");
}

// A log that cannot be written beside the file (a folder stands in its place): the file is read
// all the same, and a warning says where and why without holding the run up.
TEST_F(MainWindowTest, LogThatCannotBeWrittenIsShownAsAWarning) {
    // A directory at Small.ged.log makes writing the log fail. The expected message gives the full
    // log path and the reason "Is a directory".
    std::filesystem::create_directory(gedcom + ".log");
    auto window = MakeWindow({gedcom});
    Start(*window);
    EXPECT_EQ(window->session().run.FilesRead, 1);
    const auto* box = window->findChild<QMessageBox*>("LogNotWritten");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The box is not modal, so the run goes on while the warning is shown.
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->text().toStdString(),
              "The log could not be written to " + gedcom + ".log: Is a directory.");
}

// The drop carries one local file and one web address; only the local file is read, so the tree
// counts one file. Both events are sent straight to the window. The report view does not accept
// drops itself.
TEST_F(MainWindowTest, DroppedFilesAreOpenedAfresh) {
    auto window = MakeWindow();
    Start(*window);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(gedcom)),
                  QUrl("https://example.org/remote.ged")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);

    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(window->session().organize.GedcomElTree.Count(), 1);
    EXPECT_EQ(window->session().run.FilesRead, 1);
    EXPECT_FALSE(window->findChild<ReportView*>("ReportView")->acceptDrops());
}

// onEvents runs whenever the scripted host processes events during a run. The first time the
// status reads "Loading Data", Open and New are triggered and both are refused with the "Still
// Processing..." notice. The tried flag makes this happen only once.
TEST_F(MainWindowTest, CommandsThatWouldStartARunAreRefusedDuringOne) {
    auto window = MakeWindow();
    Start(*window);
    bool tried = false;
    host->onEvents = [&] {
        if (window->session().progress.status != "Loading Data" || tried) return;
        tried = true;
        window->findChild<QAction*>("OpenAction")->trigger();
        window->findChild<QAction*>("NewAction")->trigger();
        EXPECT_EQ(NoticeCaption(*window), "Still Processing...");
        EXPECT_EQ(window->findChild<QLabel*>("NoticeText")->text(),
                  "Please wait until the current operation completes.");
        EXPECT_TRUE(window->findChild<QAction*>("StopAction")->isEnabled());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // A question in the middle of the run shows the normal pointer.
        window->host().ShowMessageDialog("Confirm", "Locate it?");
        EXPECT_EQ(host->boxes.back().pointer, Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    };
    host->fileAnswers = {{QString::fromStdString(gedcom)}};
    window->findChild<QAction*>("OpenAction")->trigger();

    EXPECT_TRUE(tried);
    // The refused Open asked for no file, so only the dialog of the first Open is recorded.
    EXPECT_EQ(host->fileDialogs.size(), 1u); // no dialog for the refused Open
    EXPECT_EQ(NoticeCaption(*window), "Processing Completed");
    EXPECT_EQ(window->findChild<QLabel*>("NoticeText")->text(), "Thanks for waiting.");
    EXPECT_EQ(window->session().organize.GedcomElTree.Count(), 1);
}

TEST_F(MainWindowTest, StopEndsTheRunAndTheNoticeSaysWhere) {
    auto window = MakeWindow();
    Start(*window);
    // Stop is triggered once, while loading. The StopRequested check keeps later event passes from
    // triggering it again.
    host->onEvents = [&] {
        if (window->session().run.Running && !window->session().run.StopRequested &&
            window->session().progress.status == "Loading Data")
            window->findChild<QAction*>("StopAction")->trigger();
    };
    host->fileAnswers = {{QString::fromStdString(gedcom)}};
    window->findChild<QAction*>("OpenAction")->trigger();

    EXPECT_EQ(NoticeCaption(*window), "Stopping...");
    const QString text = window->findChild<QLabel*>("NoticeText")->text();
    EXPECT_TRUE(text.startsWith("Stopped Processing at ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("%"));
    // The "Stopped Processing at <n>%" notice is also the last text of the report.
    EXPECT_TRUE(window->findChild<ReportView*>("ReportView")->toPlainText().endsWith(text));
    EXPECT_EQ(window->session().run.ProcessLevel, 4); // the load is still to do
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MainWindowTest, ClosingDuringARunStopsItAndKeepsTheWindow) {
    auto window = MakeWindow();
    Start(*window);
    // closed starts as true, so if close() were never called during the run, the check below would
    // fail.
    bool closed = true;
    host->onEvents = [&] {
        if (window->session().run.Running && !window->session().run.StopRequested &&
            window->session().progress.status == "Loading Data")
            closed = window->close();
    };
    host->fileAnswers = {{QString::fromStdString(gedcom)}};
    window->findChild<QAction*>("OpenAction")->trigger();

    // close() during a run returns false: the window stays open and the run is asked to stop
    // instead.
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(NoticeCaption(*window), "Stopping...");
    host->onEvents = nullptr;
    // With the run over, close() succeeds.
    EXPECT_TRUE(window->close());
}

// Closing the first window inside the block writes its geometry to this test's settings. The
// second window applies that geometry when it is constructed, before it is shown, so no Start is
// needed.
TEST_F(MainWindowTest, GeometryIsWrittenOnCloseAndAppliedAtStart) {
    {
        auto window = MakeWindow();
        Start(*window);
        window->setGeometry(20, 30, 700, 500);
        ASSERT_TRUE(window->close());
    }
    auto window = MakeWindow();
    EXPECT_EQ(window->geometry(), QRect(20, 30, 700, 500));
}

// The host is driven directly with no run. Each call updates its status-bar widget at once.
TEST_F(MainWindowTest, HostDrawsProgressStatusAndNotices) {
    auto window = MakeWindow();
    QtHost& qtHost = window->host();
    qtHost.ShowProgressBar(42, " 42%");
    qtHost.ShowStatusText("Now Loading Data...");
    EXPECT_EQ(window->findChild<QProgressBar*>("ProgressBar")->value(), 42);
    EXPECT_EQ(window->findChild<QLabel*>("ProgressText")->text(), " 42%");
    EXPECT_EQ(window->findChild<QLabel*>("StatusText")->text(), "Now Loading Data...");

    // One SetBusy(true) pushes the wait cursor, and SetBusy(false) leaves no override cursor at
    // all.
    qtHost.SetBusy(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qtHost.SetBusy(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A notice goes into the report document, and the view shows it at once.
    ReportShowNotice(ReportOutputOf(window->session()), window->session().host,
                     "There were no valid input files to process.");
    EXPECT_TRUE(window->findChild<ReportView*>("ReportView")
                    ->toPlainText()
                    .contains("There were no valid input files to process."));
    // ReportCleared leaves the report view empty.
    qtHost.ReportCleared();
    EXPECT_TRUE(window->findChild<ReportView*>("ReportView")->toPlainText().isEmpty());
}

// dialogAnswers makes the question return kDialogNo. The recorded box shows the "\r\n" line break
// turned into "\n".
TEST_F(MainWindowTest, QuestionsGoThroughTheMessageBox) {
    auto window = MakeWindow();
    host->dialogAnswers = {kDialogNo};
    EXPECT_EQ(window->host().ShowMessageDialog("Confirm", "Go on?\r\nReally?"), kDialogNo);
    ASSERT_EQ(host->boxes.size(), 1u);
    EXPECT_EQ(host->boxes[0].title, "Confirm");
    EXPECT_EQ(host->boxes[0].text, "Go on?\nReally?");
    // Masking with Yes|No checks that both buttons are offered, whatever else the button set
    // holds.
    EXPECT_EQ(host->boxes[0].buttons & (QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes | QMessageBox::No);
}

} // namespace
} // namespace kinlet
