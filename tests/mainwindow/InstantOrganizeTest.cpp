// Instant Organize: the families table rebuilt around one or two people, then a reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Session.h"
#include "mainwindow/InstantOrganize.h"
#include "mainwindow/ProcessingControl.h"
#include "report/SectionWriter.h"
#include "support/FamilyFixture.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// Each test builds a fresh host, a session bound to it and the Smith family inside that session.
// C++ initializes members in the order they are declared, so this order matters: `session` takes
// `host` and `smith` takes `session`.
class InstantOrganizeTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    testing::SmithFamily smith{session};
};

// Planning the report for John and Mary gives four families rows. A space-separated pair of keys
// puts those two people in rows 0 and 1, in the order given, with the "RM" row straight after
// them, and the table keeps its four rows.
TEST_F(InstantOrganizeTest, RebuildsTheFamiliesTable) {
    testing::PlanReportOf(session, {smith.john, smith.mary});
    TreeList& families = session.organize.FamiliesList;
    ASSERT_EQ(families.Count(), 4);
    EXPECT_TRUE(InstantOrganize(session, "1@I3@ 1@I8@"));
    ASSERT_EQ(families.Count(), 4);
    EXPECT_EQ(families.Row(0).Cell(kFamIndiID), "1@I3@");
    EXPECT_EQ(families.Row(1).Cell(kFamIndiID), "1@I8@");
    EXPECT_EQ(families.Row(2).Cell(kFamIndiID), "RM");

    // A key that names nobody: nothing happens at all.
    const std::size_t dialogs = host.dialogs.size();
    // A single unknown key makes the call return false. Row 0 still holds the key from the earlier
    // call, and no dialog is added, so the failure is silent.
    EXPECT_FALSE(InstantOrganize(session, "1@I99@"));
    EXPECT_EQ(families.Row(0).Cell(kFamIndiID), "1@I3@");
    EXPECT_EQ(host.dialogs.size(), dialogs);
}

// The section the report gives the person, as the caret or the tree would name it.
std::string SectionOf(Session& session, const std::string& key) {
    for (const std::string& code : session.report.Sections)
        if (SectionPersonKeys(ReportPartsOf(session), code).starts_with(key)) return code;
    return {};
}

// The report is planned for John alone, and Robert's section becomes the target. The target keeps
// that section code, and its caption is the same text `SectionPersonNames` gives for the section.
TEST_F(InstantOrganizeTest, CommandOnASectionPutsItsPeopleFirstAlone) {
    testing::PlanReportOf(session, {smith.john});
    TreeList& families = session.organize.FamiliesList;
    const std::string robert = session.model.Indis[smith.robert].IndiKey;
    const std::string code = SectionOf(session, robert);
    ASSERT_FALSE(code.empty());
    const InstantOrgTarget target = InstantOrgTargetOf(session, code);
    EXPECT_EQ(target.section, code);
    EXPECT_EQ(target.caption, SectionPersonNames(ReportPartsOf(session), code));
    EXPECT_FALSE(target.caption.empty());
    // A section about nobody is no target.
    EXPECT_TRUE(InstantOrgTargetOf(session, "H").caption.empty());

    // Refused while a run is under way: nothing changes.
    session.run.Running = true;
    EXPECT_FALSE(InstantOrganizeCommand(session, target));
    session.run.Running = false;
    ASSERT_EQ(host.notices.size(), 1u);
    EXPECT_EQ(host.notices[0].caption, kStillProcessingCaption);
    EXPECT_EQ(families.Row(0).Cell(kFamIndiID), session.model.Indis[smith.john].IndiKey);

    // The last two rows are checked beforehand so the test can show that the command unchecks
    // them.
    families.Row(families.Count() - 2).checked = true;
    families.Row(families.Count() - 1).checked = true;
    EXPECT_TRUE(InstantOrganizeCommand(session, target));
    ASSERT_GE(families.Count(), 3);
    // After the command, Robert heads the table, the "RM" row is second from the end, neither of
    // the last two rows is checked, and a reload is requested.
    EXPECT_EQ(families.Row(0).Cell(kFamIndiID), robert);
    EXPECT_EQ(families.Row(families.Count() - 2).Cell(kFamIndiID), "RM");
    EXPECT_FALSE(families.Row(families.Count() - 2).checked);
    EXPECT_FALSE(families.Row(families.Count() - 1).checked);
    EXPECT_TRUE(session.commands.reload);
}

// The lambda takes a snapshot of each row as a pair of its person key and its checked flag, so the
// comparison covers both the order and the check marks. A call with one unknown key and one valid
// key must leave both exactly as they were.
TEST_F(InstantOrganizeTest, AFailureLeavesTheFamiliesTableAsItWas) {
    testing::PlanReportOf(session, {smith.john});
    TreeList& families = session.organize.FamiliesList;
    families.Row(families.Count() - 2).checked = true;
    auto table = [&] {
        std::vector<std::pair<std::string, bool>> rows;
        for (const TreeRow& row : families.Rows())
            rows.emplace_back(row.Cell(kFamIndiID), row.checked);
        return rows;
    };
    const auto before = table();
    EXPECT_FALSE(InstantOrganize(session, "1@I99@ " + session.model.Indis[smith.mary].IndiKey));
    EXPECT_EQ(table(), before);
}

// The history, tidied: its people looked up, usable when their file is checked, ten pairs at
// most, numbered for the menu.
class InstantOrgHistoryTest : public InstantOrganizeTest {
protected:
    // Loads a file into the session, so that `GedcomElTree` has the row 0 that
    // `UsableOnlyWhileTheFileIsChecked` unchecks and checks again.
    void SetUp() override { testing::AddLoadedFile(session); }
    std::string Key(int person) { return session.model.Indis[person].IndiKey; }
    // The history is a flat list of pairs. Each pair is a caption entry with both flags true,
    // followed by a keys entry with both flags false. `Captions` relies on this layout by reading
    // only the even-numbered entries.
    void Add(const std::string& caption, const std::string& keys) {
        auto& history = session.organize.InstantOrgHistory;
        history.push_back({caption, true, true});
        history.push_back({keys, false, false});
    }
    std::vector<std::string> Captions() {
        std::vector<std::string> captions;
        const auto& history = session.organize.InstantOrgHistory;
        for (std::size_t i = 0; i < history.size(); i += 2)
            captions.push_back(history[i].caption);
        return captions;
    }
};

// Thirteen pairs go in: twelve real people, then one unknown key. After tidying, only the first
// ten remain, each caption prefixed "&n ". For example, the first becomes "&1 P" followed by
// John's index.
TEST_F(InstantOrgHistoryTest, KeepsTenUsablePairsNumbered) {
    const int people[] = {smith.john,   smith.mary,  smith.william, smith.anna,
                          smith.thomas, smith.sarah, smith.george,  smith.emma,
                          smith.robert, smith.clara, smith.henry,   smith.lucy};
    for (const int person : people)
        Add("P" + std::to_string(person), Key(person));
    Add("Nobody", "1@I99@"); // no such person: the pair goes
    UpdateInstantOrgHistory(session);
    std::vector<std::string> expected;
    for (int n = 0; n < 10; ++n)
        expected.push_back("&" + std::to_string(n + 1) + " P" + std::to_string(people[n]));
    EXPECT_EQ(Captions(), expected);
    // Tidying again numbers afresh, "&10 " included.
    UpdateInstantOrgHistory(session);
    EXPECT_EQ(Captions(), expected);
    // Entry 1 is the keys entry of the first pair. It stays hidden after tidying.
    EXPECT_FALSE(session.organize.InstantOrgHistory[1].visible);
}

// `names` is the text `PersonKeysNames` builds for Robert, and it is used as the first caption.
// "Old name" is a caption that does not match what the files give for John.
TEST_F(InstantOrgHistoryTest, UsableOnlyWhileTheFileIsChecked) {
    const std::string names = PersonKeysNames(ReportPartsOf(session), Key(smith.robert));
    ASSERT_FALSE(names.empty());
    Add(names, Key(smith.robert));
    Add("Old name", Key(smith.john));
    TreeList& gedcoms = session.organize.GedcomElTree;
    gedcoms.Row(0).checked = false;
    // With the file unchecked, both pairs stay in the list, all four entries, but the first
    // caption is disabled and hidden, and no caption gets a number.
    UpdateInstantOrgHistory(session);
    const auto& history = session.organize.InstantOrgHistory;
    ASSERT_EQ(history.size(), 4u);
    EXPECT_FALSE(history[0].enabled);
    EXPECT_FALSE(history[0].visible);
    EXPECT_EQ(Captions(), (std::vector<std::string>{names, "Old name"}));

    gedcoms.Row(0).checked = true;
    // Once the file is checked again, the caption is enabled and visible, and both captions are
    // numbered in list order.
    UpdateInstantOrgHistory(session);
    EXPECT_TRUE(history[0].enabled && history[0].visible);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"&1 " + names, "&2 Old name"}));
    // The hint says so when the caption is the people's names as the files give them.
    EXPECT_EQ(InstantOrgHistoryHint(session, 0), "File has: " + names);
    // The second caption, "Old name", does not equal the names the files give for John, so its
    // hint is empty.
    EXPECT_EQ(InstantOrgHistoryHint(session, 1), "");
}

} // namespace
} // namespace kinlet
