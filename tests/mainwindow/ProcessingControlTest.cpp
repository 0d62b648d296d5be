// The busy check, the close query during a run and the notice window's last words.
#include "mainwindow/ProcessingControl.h"

#include <gtest/gtest.h>

#include "app/Session.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::TestHost;

// StillProcessing returns the Running flag and posts one notice only when that flag is true, so
// the idle call leaves the list empty.
TEST(ProcessingControlTest, BusyCheckShowsTheNoticeOnlyWhileARunIsUnderWay) {
    TestHost host;
    Session session(host);
    EXPECT_FALSE(StillProcessing(session));
    EXPECT_TRUE(host.notices.empty());

    session.run.Running = true;
    EXPECT_TRUE(StillProcessing(session));
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].caption, "Still Processing...");
    EXPECT_EQ(host.notices[0].text, "Please wait until the current operation completes.");
}

TEST(ProcessingControlTest, ClosingDuringARunStopsItAndKeepsTheWindowOpen) {
    TestHost host;
    Session session(host);
    bool closed = true;
    // The host calls this from its event pump during RunProcessing. The guard queries only while a
    // run is going with no stop pending, so once the query asks to stop, later pumps skip it,
    // hence a single stopping notice.
    host.onEvents = [&] {
        if (session.run.Running && !session.run.StopRequested)
            closed = MainWindowCloseQuery(session);
    };
    RequestProcessing(session, 4);
    RunProcessing(session);

    // The query made during the run kept the window open and asked nothing.
    EXPECT_FALSE(closed);
    EXPECT_EQ(host.stoppingNotices, 1);
    EXPECT_TRUE(host.dialogs.empty());
    host.onEvents = nullptr;
    EXPECT_TRUE(MainWindowCloseQuery(session)); // idle, nothing to save
}

TEST(ProcessingControlTest, LastWordEndsTheReport) {
    TestHost host;
    Session session(host);
    // Two items result: an empty separator, then the text as a subheading that starts its own
    // paragraph.
    ReportAddLastWord(session, "Stopped Processing at 40%");
    ASSERT_EQ(session.document.ItemCount(), 2);
    EXPECT_EQ(session.document.ItemText(0), "");
    EXPECT_EQ(session.document.ItemText(1), "Stopped Processing at 40%");
    EXPECT_EQ(session.document.ItemStyle(1), tsSubheading);
    EXPECT_TRUE(session.document.Item(1).StartsParagraph());
}

TEST(ProcessingControlTest, NoticeAfterTheRun) {
    struct Case {
        const char* caption;
        NoticeText expected;
    } const cases[] = {
        {"Stopping...", {"Stopping...", "Stopped Processing at 40%", true}},
        {"Still Processing...", {"Processing Completed", "Thanks for waiting.", false}},
    };
    for (const Case& c : cases) {
        // After "Stopping..." the suffix completes "Stopped Processing at 40%", which is also
        // meant for the report; after "Still Processing..." the completion notice drops it.
        const NoticeText notice = NoticeAfterRun(c.caption, " 40%");
        EXPECT_EQ(notice.caption, c.expected.caption);
        EXPECT_EQ(notice.text, c.expected.text);
        EXPECT_EQ(notice.alsoInReport, c.expected.alsoInReport);
    }
}

} // namespace
} // namespace kinlet
