// The desktop host's notice of a log that could not be written: a warning that stays until
// closed, without holding the run up, and one box for the runs that follow while it is up.
#include "ui/QtHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace kinlet {
namespace {

TEST(QtHostTest, LogNotWrittenIsAWarningThatDoesNotHoldTheRunUp) {
    QWidget window;
    window.show();
    QtHost host;
    host.Attach({&window});

    // Returns at once: no event loop of its own waits for the user.
    host.ShowLogNotWritten("/srv/family/a.ged.log", "Permission denied");
    QMessageBox* box = window.findChild<QMessageBox*>("LogNotWritten");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    EXPECT_EQ(box->text(),
              "The log could not be written to /srv/family/a.ged.log: Permission denied.");

    host.ShowLogNotWritten("/srv/family/b.ged.log", "Read-only file system");
    EXPECT_EQ(window.findChildren<QMessageBox*>("LogNotWritten").size(), 1);
    EXPECT_EQ(box->text(),
              "The log could not be written to /srv/family/b.ged.log: Read-only file system.");

    // Closed, it is gone; the next failure shows a box again.
    box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<QMessageBox*>("LogNotWritten").isEmpty());
    host.ShowLogNotWritten("/srv/family/c.ged.log", "Permission denied");
    EXPECT_EQ(window.findChildren<QMessageBox*>("LogNotWritten").size(), 1);
}

} // namespace
} // namespace kinlet
