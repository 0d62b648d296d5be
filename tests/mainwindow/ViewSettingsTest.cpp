// The view settings: what each changes, how it re-runs, and the refusals.
#include <gtest/gtest.h>

#include <functional>

#include "app/Session.h"
#include "mainwindow/ProcessingControl.h"
#include "mainwindow/ViewSettings.h"
#include "support/FamilyFixture.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// Members are built in declaration order, so the host exists before the session that uses it, and
// the session exists before the Smith family loaded into it.
class ViewSettingsTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    testing::SmithFamily smith{session};

    void Plan() { testing::PlanReportOf(session, {smith.john}); }
    // Counts rows back from the end of the families tree; the tests read the last row as Everyone
    // Else and the one before it as Related Through Marriage.
    const TreeRow& FromEnd(int n) {
        const TreeList& families = session.organize.FamiliesList;
        return families.Row(families.Count() - n);
    }
};

TEST(GenerationChoiceTextTest, BoxesAndMenus) {
    struct Case {
        const char* prefix;
        int index;
        const char* text;
    };
    // With a prefix, a space follows it and numbers are padded to two places; bare choices have
    // neither. Indices 9 to 11 give 10, 12 and 15, index 12 gives All, and 13 or -1 give empty
    // text.
    for (const Case& c :
         {Case{"A:", 0, "A:  0"}, Case{"D:", 8, "D:  8"}, Case{"A:", 9, "A: 10"},
          Case{"D:", 11, "D: 15"}, Case{"A:", 12, "A: All"}, Case{"", 0, "0"}, Case{"", 10, "12"},
          Case{"", 12, "All"}, Case{"A:", 13, ""}, Case{"A:", -1, ""}})
        EXPECT_EQ(GenerationChoiceText(c.prefix, c.index), c.text) << c.prefix << c.index;
}

TEST_F(ViewSettingsTest, GenerationLimitCutsTheDescendants) {
    Plan();
    // This is the report size with both limits at All, their starting values, as the
    // refused-commands test also shows.
    const std::size_t all = session.report.Sections.size();
    EXPECT_TRUE(SetDesGen(session, 1, true));
    EXPECT_EQ(session.organize.DesGen, 1);
    EXPECT_LT(session.report.Sections.size(), all);
    EXPECT_TRUE(SetDesGen(session, kAllGenerationsChoice, true));
    EXPECT_EQ(session.report.Sections.size(), all);

    // Without processing only the setting changes; a choice that is not one changes nothing.
    EXPECT_TRUE(SetAncGen(session, 3, false));
    EXPECT_EQ(session.organize.AncGen, 3);
    EXPECT_EQ(session.report.Sections.size(), all);
    // 13 is past the last choice, so the setter returns false and AncGen stays 3.
    EXPECT_FALSE(SetAncGen(session, 13, true));
    EXPECT_EQ(session.organize.AncGen, 3);
}

TEST_F(ViewSettingsTest, FamiliesRowsFlipAndTheTogglesFollow) {
    Plan();
    const bool rm = FromEnd(2).checked;
    EXPECT_TRUE(ToggleRelatedThroughMarriage(session));
    EXPECT_EQ(FromEnd(2).checked, !rm);
    // The indeterminate mark takes the row's old state, so it is set exactly when the toggle has
    // just cleared the row.
    EXPECT_EQ(session.commands.relatedThroughMarriageIndeterminate, rm);

    const bool ee = FromEnd(1).checked;
    EXPECT_TRUE(ToggleEveryoneElse(session));
    EXPECT_EQ(FromEnd(1).checked, !ee);
    EXPECT_EQ(session.commands.everyoneElseIndeterminate, ee);

    // Everyone Else needs both limits at All: it only informs.
    SetAncGen(session, 2, true);
    // Cleared so that only the refusal's dialog is counted.
    host.dialogs.clear();
    EXPECT_FALSE(ToggleEveryoneElse(session));
    EXPECT_EQ(FromEnd(1).checked, !ee);
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].caption, "Information");
    EXPECT_EQ(host.dialogs[0].text, "Everyone Else requires A: and D: to both be \"All\"");
    // After a refusal the toggle shows indeterminate whatever the row's state.
    EXPECT_TRUE(session.commands.everyoneElseIndeterminate);
}

TEST_F(ViewSettingsTest, RedrawsFromTheTopSection) {
    Plan();
    const bool hidden = session.output.ShowHiddenFacts;
    EXPECT_TRUE(ToggleHiddenFacts(session, ""));
    EXPECT_EQ(session.output.ShowHiddenFacts, !hidden);
    // An empty section name redraws from H; a given one, such as T below, is where the view lands.
    EXPECT_EQ(session.view.CurrentSection, "H");
    const bool longRefs = session.output.LongReferences;
    EXPECT_TRUE(ToggleLongReferences(session, "T"));
    EXPECT_EQ(session.output.LongReferences, !longRefs);
    EXPECT_EQ(session.view.CurrentSection, "T");
    EXPECT_EQ(session.run.ProcessLevel, 0);
}

// Every command that would start a run is refused while one is under way.
TEST_F(ViewSettingsTest, RefusedWhileRunning) {
    Plan();
    // Set after Plan so a report exists; each command must refuse without touching it.
    session.run.Running = true;
    const OrganizeSettings& o = session.organize;
    const bool rm = FromEnd(2).checked;
    const bool ee = FromEnd(1).checked;
    const bool hidden = session.output.ShowHiddenFacts;
    const bool longRefs = session.output.LongReferences;
    // Each command is wrapped as a function so all seven run through one loop, with the notice
    // list cleared before each.
    const std::function<bool()> commands[] = {[&] { return SetAncGen(session, 1, true); },
                                              [&] { return SetDesGen(session, 1, true); },
                                              [&] { return ToggleIncludeLiving(session); },
                                              [&] { return ToggleRelatedThroughMarriage(session); },
                                              [&] { return ToggleEveryoneElse(session); },
                                              [&] { return ToggleHiddenFacts(session, "H"); },
                                              [&] { return ToggleLongReferences(session, "H"); }};
    for (const auto& command : commands) {
        host.notices.clear();
        EXPECT_FALSE(command());
        ASSERT_EQ(host.notices.size(), 1u);
        EXPECT_EQ(host.notices[0].caption, kStillProcessingCaption);
    }
    // Every setting keeps its starting value: both limits at All, living people included, and rows
    // and output flags as read before.
    EXPECT_EQ(o.AncGen, kAllGenerationsChoice);
    EXPECT_EQ(o.DesGen, kAllGenerationsChoice);
    EXPECT_TRUE(o.IncludeLiving);
    EXPECT_EQ(FromEnd(2).checked, rm);
    EXPECT_EQ(FromEnd(1).checked, ee);
    EXPECT_EQ(session.output.ShowHiddenFacts, hidden);
    EXPECT_EQ(session.output.LongReferences, longRefs);
    session.run.Running = false;
}

} // namespace
} // namespace kinlet
