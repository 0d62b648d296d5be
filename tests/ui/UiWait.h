// Letting the event loop run in UI tests: until a condition holds (with a time limit), or for
// a few rounds so that posted work (a scroll's extension of the view) has happened.
#pragma once

#include <functional>
#include <QCoreApplication>
#include <QElapsedTimer>

namespace kinlet::testing {

inline bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

inline void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace kinlet::testing
