// Instant Organize: the families table rebuilt around one or two people, then a reload.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "mainwindow/InstantOrganize.h"
#include "mainwindow/ProcessingControl.h"
#include "report/SectionWriter.h"
#include "support/FamilyFixture.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

class InstantOrganizeTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    testing::SmithFamily smith{session};
};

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

    families.Row(families.Count() - 2).checked = true;
    families.Row(families.Count() - 1).checked = true;
    EXPECT_TRUE(InstantOrganizeCommand(session, target));
    ASSERT_GE(families.Count(), 3);
    EXPECT_EQ(families.Row(0).Cell(kFamIndiID), robert);
    EXPECT_EQ(families.Row(families.Count() - 2).Cell(kFamIndiID), "RM");
    EXPECT_FALSE(families.Row(families.Count() - 2).checked);
    EXPECT_FALSE(families.Row(families.Count() - 1).checked);
    EXPECT_TRUE(session.commands.reload);
}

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

} // namespace
} // namespace kinlet
