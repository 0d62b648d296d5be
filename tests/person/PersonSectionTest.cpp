// The person section: heading, record IDs, the dated list of facts in its categories, later
// appearances, indentation by depth, and the lines of the living.
#include <gtest/gtest.h>

#include "core/Session.h"
#include "dates/Today.h"
#include "person/PersonSection.h"
#include "support/FixtureModel.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::Appearance;
using testing::LoadFixture;
using testing::Paragraphs;
using testing::PlanSection;
using Lines = std::vector<std::string>;

class PersonSectionTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};

    void SetUp() override {
        SetToday(session, host.today);
        RefreshCustomTextCache(session);
    }

    Lines Write(std::string_view code) {
        const int from = session.document.ItemCount();
        WritePersonSection(session, code);
        return Paragraphs(session, from);
    }
};

constexpr std::string_view kCouple = R"(
0 HEAD
1 SOUR MyProg
0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 5 MAR 1900
2 PLAC Boston, MA
1 OCCU Farmer
2 DATE 1930
1 RESI
2 DATE 1925
2 PLAC Salem
1 DEAT
2 DATE 10 JAN 1970
1 BURI
2 DATE 15 JAN 1970
1 NOTE A good man
1 FAMS @F1@
0 @I2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 BIRT
2 DATE 1902
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1 JUN 1925
0 TRLR
)";

TEST_F(PersonSectionTest, Explore) {
    LoadFixture(session, kCouple);
    PlanSection(session, "DescendantsOf", "A-",
                {{"1@I1@", 0, 0, 0, ""}, {"1@I2@", 1, -1, 0, "1@F1@"}});
    for (const auto& line : Write("I0")) std::cout << line << "\n";
    for (const auto& line : Write("I1")) std::cout << line << "\n";
}

} // namespace
} // namespace kinlet
