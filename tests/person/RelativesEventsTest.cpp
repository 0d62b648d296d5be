// Relatives of a section: registration with sex letters, relation names and groups, and the
// numbering of names shared within a group in the order they are written.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "person/RelativesEvents.h"
#include "support/FixtureModel.h"

namespace kinlet {
namespace {

class RelativesEventsTest : public testing::WriterTest {
protected:
    void SetUp() override {
        testing::LoadFixture(session, R"(
0 @I1@ INDI
1 SEX M
0 @I2@ INDI
1 SEX M
0 @I3@ INDI
1 SEX M
0 @I4@ INDI
1 SEX M
0 @I5@ INDI
1 SEX F
0 @I6@ INDI
0 @I7@ INDI
1 SEX F
)");
    }
    bool Register(std::string_view id, std::string_view code) {
        return RegisterRelative(ReportPartsOf(session), Person(id), std::string(code));
    }
    std::string Name(std::string_view id) {
        return NumberedRelation(ReportPartsOf(session), Person(id));
    }
};

TEST_F(RelativesEventsTest, RelationNamesAndGroups) {
    struct Case {
        const char* code;
        const char* name;
        const char* group;
    };
    const Case cases[] = {
        {"OGM", "older brother", "G"},
        {"YGF", "younger sister", "G"},
        {"OHM", "older half-brother", "H"},
        {"YVF", "younger stepsister", "V"},
        {"PF", "mother", "PF"},
        {"PM", "father", "PM"},
        {"RF", "stepmother", "RF"},
        {"SM", "husband", "S"},
        {"JF", "partner", "S"},
        {"C", "child", "C"},
        {"TM", "stepson", "T"},
        {"I", "self", "I"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RelationName(session.texts, c.code), c.name) << c.code;
        EXPECT_EQ(RelationGroup(c.code), c.group) << c.code;
    }
}

TEST_F(RelativesEventsTest, SiblingsAreNumberedByBirthOrderCountingThePerson) {
    ASSERT_TRUE(Register("I1", "I"));
    ASSERT_TRUE(Register("I2", "OG"));
    ASSERT_TRUE(Register("I3", "OG"));
    ASSERT_TRUE(Register("I4", "YG"));
    ASSERT_TRUE(Register("I5", "P"));
    NameRelatives(ReportPartsOf(session));
    // Names are numbered as they are first written, and keep their number afterwards.
    EXPECT_EQ(Name("I2"), "older brother 1");
    EXPECT_EQ(Name("I3"), "older brother 2");
    EXPECT_EQ(Name("I4"), "younger brother 4");
    EXPECT_EQ(Name("I2"), "older brother 1");
    // Alone in its group: no number.
    EXPECT_EQ(Name("I5"), "mother");
    EXPECT_EQ(Name("I6"), "");
}

TEST_F(RelativesEventsTest, AYoungerSiblingFirstStartsAtTwo) {
    Register("I1", "I");
    Register("I2", "YG");
    Register("I3", "YG");
    Register("I6", "C");
    Register("I7", "C");
    NameRelatives(ReportPartsOf(session));
    EXPECT_EQ(Name("I2"), "younger brother 2");
    EXPECT_EQ(Name("I3"), "younger brother 3");
    EXPECT_EQ(Name("I7"), "daughter 1");
    EXPECT_EQ(Name("I6"), "child 2");
}

TEST_F(RelativesEventsTest, APersonIsRegisteredOnce) {
    EXPECT_TRUE(Register("I2", "C"));
    EXPECT_FALSE(Register("I2", "YG"));
    // The section's own person met again as a half-sibling is a data problem.
    Register("I1", "I");
    EXPECT_EQ(Written([&] { EXPECT_FALSE(Register("I1", "OH")); }),
              std::vector<std::string>({"{18: **Self-related as own older half-brother.}"}));
    EXPECT_EQ(Written([&] { EXPECT_FALSE(Register("I1", "YG")); }), std::vector<std::string>());
}

} // namespace
} // namespace kinlet
