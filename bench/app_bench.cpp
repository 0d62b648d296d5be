// The desktop app on a large file, measured: it opens the file in the main window (offscreen)
// and times the view's steps after the load: the first section shown, Ctrl+End to the last
// section, a link jump, and a page of scrolling with the view writing the sections it needs;
// during the load, the longest wait between two rounds of window events (how soon a repaint
// or Stop is answered); and the process's peak memory. Run by bench/app_bench.sh.
//   app_bench FILE
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "app/Session.h"
#include "ui/MainWindow.h"
#include "ui/QtHost.h"
#include "ui/ReportView.h"

namespace {

using kinlet::QtHost;

// The desktop host, with a clock on the load's rounds of window events and on the end of it.
class TimedHost : public QtHost {
public:
    QElapsedTimer clock;
    double loadEnded = -1;     // when the status moved on from loading
    double firstShown = -1;    // when the first section was shown after that
    double longestWait = 0;    // between rounds of events while loading
    double lastRound = -1;
    bool loading = false;
    std::string longestAfter;          // what the status and bar said before the longest wait
    std::vector<std::pair<double, std::string>> steps; // each status text and when it came
    int bar = 0;

    void ShowStatusText(std::string_view text) override {
        QtHost::ShowStatusText(text);
        steps.emplace_back(Seconds(), std::string(text));
        const bool nowLoading = text == "Now Loading Data...";
        if (loading && !nowLoading && loadEnded < 0) loadEnded = Seconds();
        loading = nowLoading;
        if (loading) lastRound = Seconds();
    }
    void ProcessPendingEvents() override {
        if (loading) {
            const double now = Seconds();
            if (lastRound >= 0 && now - lastRound > longestWait) {
                longestWait = now - lastRound;
                longestAfter = steps.empty() ? std::string() : steps.back().second;
                longestAfter += " at " + std::to_string(bar) + "%";
            }
            lastRound = now;
        }
        QtHost::ProcessPendingEvents();
    }
    void ShowProgressBar(int value, std::string_view text) override {
        QtHost::ShowProgressBar(value, text);
        bar = value;
    }
    void ShowSection(std::string_view code) override {
        QtHost::ShowSection(code);
        if (loadEnded >= 0 && firstShown < 0) firstShown = Seconds();
    }
    double Seconds() const { return static_cast<double>(clock.nsecsElapsed()) / 1e9; }
};

double Timed(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    // Posted work (the view extending itself after a key) belongs to the step.
    QCoreApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: app_bench FILE\n");
        return 2;
    }
    auto host = std::make_unique<TimedHost>();
    TimedHost& timed = *host;
    timed.clock.start();
    kinlet::MainWindow window({argv[1]}, std::move(host));
    window.setGeometry(0, 0, 1280, 860);
    window.show();
    QElapsedTimer wait;
    wait.start();
    while (!(timed.firstShown >= 0 && !window.session().run.Running)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (wait.elapsed() > 30 * 60 * 1000) {
            std::fprintf(stderr, "app_bench: the file was not shown within 30 minutes\n");
            return 1;
        }
    }
    const double runEnded = timed.Seconds();
    auto* view = window.findChild<kinlet::ReportView*>("ReportView");
    const kinlet::Session& session = window.session();

    const double bottom = Timed([&] { window.findChild<QAction*>("BottomAction")->trigger(); });
    window.findChild<QAction*>("TopAction")->trigger();
    QCoreApplication::processEvents();

    // A jump: the first person link on screen.
    double jump = -1;
    for (int item = 0; item < session.document.ItemCount() && jump < 0; ++item) {
        const kinlet::TLocJump* entry =
            kinlet::LocJumpOfTag(session.report, session.document.ItemTag(item));
        const int style = session.document.ItemStyle(item);
        if (!entry || !entry->JumpID.starts_with('I') || style < 0 ||
            !session.document.Styles().text[static_cast<std::size_t>(style)].jump)
            continue;
        const QRect rect = view->ItemRect(item);
        if (!view->viewport()->rect().contains(rect.center())) continue;
        jump = Timed([&] {
            const QPointF at(rect.left() + 2, rect.center().y());
            for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                                  type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                   : Qt::NoButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(view->viewport(), &event);
            }
        });
    }

    // Scrolling: twenty pages down, each with the view writing what it needs.
    double slowestPage = 0;
    for (int page = 0; page < 20; ++page) {
        slowestPage = std::max(slowestPage, Timed([&] {
                                   QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown,
                                                 Qt::NoModifier);
                                   QApplication::sendEvent(view, &key);
                               }));
    }

    std::printf("file: %s\n", argv[1]);
    std::printf("people: %zu, sections: %zu\n", session.model.Indis.size(),
                session.report.Sections.size());
    std::printf("load ended at %.2f s; run ended at %.2f s\n", timed.loadEnded, runEnded);
    std::printf("end of load to first section shown: %.3f s\n",
                timed.firstShown - timed.loadEnded);
    std::printf("longest wait between rounds of window events while loading: %.3f s (%s)\n",
                timed.longestWait, timed.longestAfter.c_str());
    for (const auto& [when, text] : timed.steps)
        std::printf("  %7.2f s  %s\n", when, text.c_str());
    std::printf("Ctrl+End to the last section shown: %.3f s\n", bottom);
    std::printf("link jump: %.3f s\n", jump);
    std::printf("slowest of 20 page-down steps: %.3f s\n", slowestPage);
    std::printf("peak memory: %.0f MB\n", PeakMegabytes());
    std::fflush(stdout);
    // Leave without the close question or the settings being written.
    std::_Exit(0);
}
