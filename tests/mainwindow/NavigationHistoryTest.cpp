// The back and forward histories: jumps recorded as pairs of caption and section code, Back
// and Forward moving pairs between them, and the menus that offer them.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "mainwindow/NavigationHistory.h"
#include "report/SectionWriter.h"
#include "support/FamilyFixture.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

class NavigationHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::PlanReportOf(session, {smith.john});
        // Three person sections to jump between.
        for (const std::string& code : session.report.Sections)
            if (code.starts_with('I') && people.size() < 3) people.push_back(code);
        ASSERT_EQ(people.size(), 3u);
    }

    // Jumps as a click would: the section shown, then the jump recorded.
    void Jump(const std::string& from, const std::string& to) {
        session.report.ShownSection = to;
        RecordJump(session.organize, ReportPartsOf(session), from, to);
    }
    std::string Back(int pair = -1) {
        const std::string code =
            GoBack(session.organize, ReportPartsOf(session), session.report.ShownSection, pair);
        if (!code.empty()) session.report.ShownSection = code;
        return code;
    }
    std::string Forward(int pair = -1) {
        const std::string code =
            GoForward(session.organize, ReportPartsOf(session), session.report.ShownSection, pair);
        if (!code.empty()) session.report.ShownSection = code;
        return code;
    }
    std::vector<std::string> Codes(const std::vector<std::string>& history) {
        std::vector<std::string> codes;
        for (std::size_t i = 1; i < history.size(); i += 2)
            codes.push_back(history[i]);
        return codes;
    }

    testing::TestHost host;
    Session session{host};
    testing::SmithFamily smith{session};
    std::vector<std::string> people;
};

TEST_F(NavigationHistoryTest, BackAndForwardRetraceTheJumps) {
    const std::string& a = people[0];
    const std::string& b = people[1];
    const std::string& c = people[2];
    Jump(a, b);
    Jump(b, c);
    EXPECT_EQ(Codes(session.organize.BackHistory), (std::vector<std::string>{c, b, a}));

    EXPECT_EQ(Back(), b);
    EXPECT_EQ(Back(), a);
    EXPECT_EQ(Codes(session.organize.ForwardHistory), (std::vector<std::string>{b, c}));
    EXPECT_EQ(Forward(), b);
    EXPECT_EQ(Codes(session.organize.BackHistory), (std::vector<std::string>{b, a}));
    EXPECT_EQ(Codes(session.organize.ForwardHistory), (std::vector<std::string>{c}));

    // A new jump after going back forgets where Forward led.
    Jump(b, "H");
    EXPECT_TRUE(session.organize.ForwardHistory.empty());
    EXPECT_EQ(Codes(session.organize.BackHistory), (std::vector<std::string>{"H", b, a}));
    // The header is a place to go back to like any other.
    EXPECT_EQ(Back(), b);
    EXPECT_EQ(Forward(), "H");
}

TEST_F(NavigationHistoryTest, ChoosingFromTheMenuMovesEveryPairAboveIt) {
    Jump(people[0], people[1]);
    Jump(people[1], people[2]);
    Jump(people[2], "H");
    // Back straight to the first section: the three above it go forward, nearest first.
    EXPECT_EQ(Back(3), people[0]);
    EXPECT_EQ(Codes(session.organize.ForwardHistory),
              (std::vector<std::string>{people[1], people[2], "H"}));
    EXPECT_EQ(Forward(1), people[2]);
    EXPECT_EQ(Codes(session.organize.BackHistory),
              (std::vector<std::string>{people[2], people[1], people[0]}));
    EXPECT_EQ(Codes(session.organize.ForwardHistory), (std::vector<std::string>{"H"}));
}

TEST_F(NavigationHistoryTest, MenusOfferWhereYouCanGoNumberedAndNeverWhereYouAre) {
    Jump(people[0], people[1]);
    const ReportParts parts = ReportPartsOf(session);
    std::vector<HistoryMenuEntry> menu =
        HistoryMenu(session.organize.BackHistory, parts, session.report.ShownSection);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].code, people[0]);
    EXPECT_EQ(menu[0].caption, "&1 " + SectionJumpText(parts, people[0]));

    // Many jumps: fifteen entries at most, numbered 1 to 9 and A to F.
    for (int i = 0; i < 300; ++i)
        Jump(people[i % 3], people[(i + 1) % 3]);
    EXPECT_EQ(session.organize.BackHistory.size(), 2 * kMaxHistoryPairs);
    menu = HistoryMenu(session.organize.BackHistory, parts, session.report.ShownSection);
    ASSERT_EQ(menu.size(), kMaxHistoryMenuEntries);
    EXPECT_EQ(menu[8].caption.substr(0, 3), "&9 ");
    EXPECT_EQ(menu[14].caption.substr(0, 3), "&F ");
    for (const HistoryMenuEntry& entry : menu)
        EXPECT_NE(entry.pair, 0);
}

TEST_F(NavigationHistoryTest, EntriesWhoseSectionsAreGoneStayListedButDisabled) {
    Jump(people[0], people[1]);
    session.organize.BackHistory.insert(session.organize.BackHistory.end(), {"&X Gone", "I99999"});
    const std::vector<HistoryMenuEntry> menu = HistoryMenu(
        session.organize.BackHistory, ReportPartsOf(session), session.report.ShownSection);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_TRUE(menu[0].enabled);
    EXPECT_FALSE(menu[1].enabled);
    // Back passes over it, and cannot be made to choose it.
    EXPECT_EQ(Back(2), "");
    EXPECT_EQ(Back(), people[0]);
    EXPECT_EQ(Back(), "");
}

} // namespace
} // namespace kinlet
