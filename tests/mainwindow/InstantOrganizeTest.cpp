// Instant Organize: the families table rebuilt around one or two people, then a reload.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "mainwindow/InstantOrganize.h"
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

} // namespace
} // namespace kinlet
