// The screenshot tour: opens files in the desktop app as a user would and saves a picture of
// the screen at each stop (the header section, a person section after a jump, the section
// tree, the File and Back menus, the end of the report, the largest text size, the help
// window). Run by
// scripts/screenshots under a virtual X display, so that open menus are in the pictures.
//   kinlet-screenshots OUTPUT_FOLDER FILE...
#include <cstdio>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeView>
#include <string>
#include <vector>

#include "app/Session.h"
#include "ui/MainWindow.h"
#include "ui/ReportView.h"

namespace {

using kinlet::MainWindow;
using kinlet::ReportView;

// Lets queued events run for a fixed time, at most 20 milliseconds per pass. This lets painting,
// layout and timers catch up before a picture is taken.
void Settle(int milliseconds = 300) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Polls for up to ten minutes until the run has stopped and the label named StatusText reads Done.
// Returns false on timeout.
bool WaitForRun(MainWindow& window) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!window.session().run.Running &&
            window.findChild<QLabel*>("StatusText")->text() == "Done")
            return true;
    }
    return false;
}

// Settles first so the screen shows the last action; grabWindow(0) then takes the whole screen,
// open menus included. Written paths go to standard output and failures to standard error; the
// tour goes on either way.
void Shoot(const QString& folder, const QString& name) {
    Settle();
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = folder + "/" + name + ".png";
    if (!screen.save(path))
        std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// Clicks the first link to a person's section that the view shows.
bool ClickPersonLink(MainWindow& window) {
    // The view is found by its object name, and items are scanned in document order.
    ReportView* view = window.findChild<ReportView*>("ReportView");
    const kinlet::Session& session = window.session();
    for (int item = 0; item < session.document.ItemCount(); ++item) {
        const kinlet::TLocJump* entry =
            kinlet::LocJumpOfTag(session.report, session.document.ItemTag(item));
        if (!entry || !entry->JumpID.starts_with('I')) continue;
        const int style = session.document.ItemStyle(item);
        // The item must be drawn in a style marked as a jump, so that a click on it follows the
        // link.
        if (style < 0 || !session.document.Styles().text[static_cast<std::size_t>(style)].jump)
            continue;
        const QRect rect = view->ItemRect(item);
        // An item that is not held, or whose centre lies outside the viewport, is skipped.
        if (rect.isEmpty() || !view->viewport()->rect().contains(rect.center())) continue;
        // The click point is three pixels in from the item's left edge, at its vertical middle, so
        // it falls on the link text.
        const QPointF at(rect.left() + 3, rect.center().y());
        // A press and then a release are sent straight to the viewport. The release carries no
        // held buttons, as a real release would.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        return true;
    }
    return false;
}

void ShowMenu(QMenu* menu, const QPoint& at) {
    // popup does not block, so the menu stays open while the tour waits and takes the picture.
    menu->popup(at);
    Settle(500);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kinlet");
    // Needs an output folder and at least one file; otherwise exits with 2.
    if (argc < 3) {
        std::fprintf(stderr, "usage: kinlet-screenshots OUTPUT_FOLDER FILE...\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    std::vector<std::string> files;
    for (int i = 2; i < argc; ++i)
        files.emplace_back(argv[i]);
    // Pictures are named after the first file without its last extension: family.ged gives
    // family-1-header.
    const QString stem = QFileInfo(QString::fromLocal8Bit(argv[2])).completeBaseName();

    MainWindow window(files);
    // A fixed window size keeps the pictures alike from run to run.
    window.setGeometry(0, 0, 1280, 860);
    window.show();
    if (!WaitForRun(window)) {
        std::fprintf(stderr, "The files were not read within ten minutes.\n");
        return 1;
    }
    Shoot(folder, stem + "-1-header");

    // The person shot is taken only when a link was clicked.
    if (ClickPersonLink(window)) Shoot(folder, stem + "-2-person-after-jump");

    auto* tree = window.findChild<QTreeView*>("SectionTree");
    tree->expandToDepth(0);
    Settle();
    Shoot(folder, stem + "-3-section-tree");

    QMenu* file = window.findChild<QMenu*>("FileMenu");
    const QRect fileTitle = window.menuBar()->actionGeometry(file->menuAction());
    ShowMenu(file, window.menuBar()->mapToGlobal(fileTitle.bottomLeft()));
    Shoot(folder, stem + "-4-file-menu");
    file->close();

    QMenu* back = window.findChild<QMenu*>("BackMenu");
    // The Back menu pops up at a fixed point near the window's top left.
    ShowMenu(back, window.mapToGlobal(QPoint(40, 90)));
    Shoot(folder, stem + "-5-back-menu");
    back->close();

    window.findChild<QAction*>("BottomAction")->trigger();
    Shoot(folder, stem + "-6-end-of-report");

    window.findChild<QAction*>("TextSizeLargestAction")->trigger();
    // Top comes after the size change so the picture starts at the report's beginning. The medium
    // size is set back afterwards.
    window.findChild<QAction*>("TopAction")->trigger();
    Shoot(folder, stem + "-7-largest-text");
    window.findChild<QAction*>("TextSizeMediumAction")->trigger();

    window.findChild<QAction*>("QuickStartAction")->trigger();
    // When no help window is found, the last shot is skipped.
    if (QWidget* help = window.findChild<QWidget*>("HelpWindow")) {
        help->setGeometry(380, 120, 820, 640);
        Shoot(folder, stem + "-8-help");
        help->close();
    }
    return 0;
}
