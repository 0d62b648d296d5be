// The person section: heading, record IDs, the dated list of facts in its categories, later
// appearances, indentation by depth, separators, and the lines of the living.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "person/PersonSection.h"
#include "person/RelativesEvents.h"
#include "support/FixtureModel.h"

namespace kinlet {
namespace {

using testing::Appearance;
using testing::LoadFixture;
using testing::PlanSection;
using Lines = std::vector<std::string>;

// Fixture for the person-section tests. Write returns each written paragraph as "pN|text", where N
// is the indent level; the deep-generation test's heading at level 12 + 1 prints as "p13|".
class PersonSectionTest : public testing::WriterTest {
protected:
    // The code names a planned appearance, not a GEDCOM record. "I0" is the first planned
    // appearance, which for kCouple is @I1@, whose heading reports "Person ID is: I1."
    Lines Write(std::string_view code) {
        // Written collects only what the lambda writes, so each call returns the lines of one
        // section.
        return Written([&] { WritePersonSection(ReportPartsOf(session), code); });
    }
};

// John carries a name source, dated and undated facts, a note and a family. Mary has only a year
// of birth, so her ages come out as ranges.
constexpr std::string_view kCouple = R"(
0 @I1@ INDI
1 NAME John /Smith/
2 SOUR @S1@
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
0 @S1@ SOUR
1 TITL Parish register
)";

TEST_F(PersonSectionTest, FirstAppearanceTellsEverything) {
    LoadFixture(session, kCouple);
    // Each appearance gives the key, depth, spouse number, child number and, for a spouse, the
    // family. Mary at depth 1 with spouse number -1 in F1 gets the "m. " prefix and "Family ID is:
    // F1".
    PlanSection(session, "DescendantsOf", "A-", {{"1@I1@", 0, 0, 0}, {"1@I2@", 1, -1, 0, "1@F1@"}});
    // The place and source runs carry structure indices, so the expected text is built from the
    // indices the fixture assigned.
    const std::string boston = std::to_string(testing::StructureOf(session, "0@Boston, MA@"));
    const std::string salem = std::to_string(testing::StructureOf(session, "0@Salem@"));
    const std::string source = std::to_string(testing::StructureOf(session, "1@S1@"));
    // Worked ages: the 1925 residence has only a year, so against a birth on 5 Mar 1900 it reads
    // 24 before March 5 and 25 after. Mary, born 1902, is 123 to 124 on the test's today in 2026,
    // and would have been 80 in 1982.
    EXPECT_EQ(Write("I0"),
              Lines({
                  // The divider of a main-line person, with the reference number.
                  "p0|",
                  "p0|TABLE[RULE|A-1]",
                  "p1|{8>I0:John }{10>I0:Smith} (1900-1970, {1>S" + boston + ":Boston, MA})",
                  "p2|{21:Person ID is: I1.}",
                  // The first name is in the heading; its source is not.
                  "p2|Source: {1>S" + source + ":Parish register}",
                  "p2|Sex: Male",
                  "p2|Birth in {1>S" + boston + ":Boston, MA}, Mon 5 Mar 1900",
                  "p2|Residence in {1>S" + salem + ":Salem}, 1925, age 24 to 25",
                  // The marriage of the own family joins the dated facts.
                  "p2|Marriage to Wife: {1>I1:Mary (}{3>I1:Jones}{1>I1:) Smith} (age 22 to 23, "
                  "married 0 to {1>I0:John}): Mon 1 Jun 1925, age 25, married 0 to {1>I1:Mary}",
                  "p2|Occupation: Farmer: 1930, age 29 to 30, married 4 to 5y to {1>I1:Mary}",
                  "p2|Death: Sat 10 Jan 1970, age 69, married 44y to {1>I1:Mary}",
                  // The survivors follow the deaths and precede the burial.
                  "p2|Survived by wife: {1>I1:Mary}",
                  "p2|Burial: Thu 15 Jan 1970, 5d after death",
                  "p2|Note: A good man",
              }));
    // A spouse's line: an empty paragraph, the role, both IDs; the living block at the end.
    EXPECT_EQ(Write("I1"), Lines({
                               "p1|",
                               "p2|{8:m. }{8>I1:Mary (}{10>I1:Jones}{8>I1:) Smith} "
                               "(1902, age 123 to 124)",
                               "p3|{21:Person ID is: I2. Family ID is: F1.}",
                               "p3|Sex: Female",
                               "p3|Birth: 1902",
                               "p3|Marriage to Husband: {1>I0:John }{3>I0:Smith} (age 25, "
                               "married 0 to {1>I1:Mary}): Mon 1 Jun 1925, age 22 to 23, "
                               "married 0 to {1>I0:John}",
                               // The husband died within her life window (to 1982).
                               "p3|Death of Husband: {1>I0:John }{3>I0:Smith} (age 69): Sat 10 "
                               "Jan 1970, age 67 to 68, married 44y to {1>I0:John}",
                               "p3|Would have been 80 in 1982",
                           }));
}

TEST_F(PersonSectionTest, LaterAppearancesLinkToTheFirst) {
    LoadFixture(session, kCouple);
    PlanSection(session, "DescendantsOf", "A-", {{"1@I1@", 0, 0, 0}, {"1@I2@", 1, -1, 0, "1@F1@"}});
    // PlanSection returns the number of the new appearance. Depth 2 with child number 3 puts the
    // repeat heading at level 3 with a "3. " prefix. It is cut down to the heading, a "see above"
    // link to I0, and the ID line.
    const int again = PlanSection(session, "DescendantsOf", "B-", {{"1@I1@", 2, 0, 3}});
    const Lines lines = Write("I" + std::to_string(again));
    const std::string boston = std::to_string(testing::StructureOf(session, "0@Boston, MA@"));
    EXPECT_EQ(lines, Lines({"p0|", "p0|TABLE[RULE|B-1]",
                            "p3|{8:3. }{8>I0:John }{10>I0:Smith} (1900-1970, {1>S" + boston +
                                ":Boston, MA}), {1>I0:see above}",
                            "p4|{21:Person ID is: I1.}"}));
}

// Each case replans one appearance of Ann and checks two things: the lines before the heading
// (divider or blank paragraph) and the heading's prefix and level for that depth and number.
TEST_F(PersonSectionTest, HeadingPrefixesByRole) {
    LoadFixture(session, "0 @I1@ INDI\n1 NAME Ann /Lee/");
    struct Case {
        int depth, spouseNum, childNum;
        const char* sectionType;
        Lines start; // the lines before the heading
        const char* heading;
    };
    const Lines divider = {"p0|", "p0|TABLE[RULE|A-1]"};
    const Lines blank = {"p1|"};
    const Case cases[] = {
        {1, 0, 3, "DescendantsOf", divider, "p2|{8:3. }"},
        {1, -1, 0, "DescendantsOf", blank, "p2|{8:m. }"},
        {0, 1, 0, "DescendantsOf", blank, "p1|"},
        {2, 1, 0, "DescendantsOf", blank, "p3|{8:m. }"},
        {2, 3, 0, "DescendantsOf", blank, "p3|{8:m3. }"},
        {2, -2, 0, "DescendantsOf", divider, "p3|{8:r. }"},
        {2, -3, 0, "DescendantsOf", divider, "p3|{8:s. }"},
        {2, -4, 0, "DescendantsOf", blank, "p3|{8:sm. }"},
        // Unconnected people have neither prefix nor indentation.
        {3, 0, 2, "Unconnected Individuals", {"p0|", "p0|TABLE[RULE|A-1]"}, "p1|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spouseNum) + " " + c.sectionType);
        // Clears the previous case's plan, so the single appearance is again I0.
        ClearReportData(session.report, session.model);
        PlanSection(session, c.sectionType, "A-", {{"1@I1@", c.depth, c.spouseNum, c.childNum}});
        const Lines lines = Write("I0");
        ASSERT_GT(lines.size(), c.start.size());
        // Compares only the lines before the heading, whose count differs between divider and
        // blank.
        EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(c.start.size())), c.start);
        // Only the prefix varies between cases; the name runs are the same in all of them.
        EXPECT_EQ(lines[c.start.size()], std::string(c.heading) + "{8>I0:Ann }{10>I0:Lee}");
    }
}

TEST_F(PersonSectionTest, DeepGenerationsReuseIndentLevels) {
    // Depths up to 14 keep their own level. Past that, the pairs cycle through 10..14 with a
    // period of five: 15→10, 17→12, 19→14, 20→10, 25→10.
    const std::pair<int, int> levels[] = {{0, 0},   {9, 9},   {14, 14}, {15, 10},
                                          {17, 12}, {19, 14}, {20, 10}, {25, 10}};
    for (const auto& [depth, level] : levels)
        EXPECT_EQ(IndentLevelOfDepth(depth), level) << depth;
    LoadFixture(session, "0 @I1@ INDI\n1 NAME Ann /Lee/");
    // Depth 17 maps to level 12, so the heading one level deeper prints as "p13|".
    PlanSection(session, "DescendantsOf", "A-", {{"1@I1@", 17, 0, 1}});
    const Lines lines = Write("I0");
    // The divider's generation label is "+15"; the heading is at level 12 + 1.
    EXPECT_EQ(lines[1], "p0|TABLE[+15|RULE|A-1]");
    EXPECT_EQ(lines[2], "p13|{8:1. }{8>I0:Ann }{10>I0:Lee}");
}

TEST_F(PersonSectionTest, CategoriesOrderTheFacts) {
    // The facts are listed out of their final order, so the written list shows the sort by
    // category, and by date within a category.
    LoadFixture(session, R"(
0 @I1@ INDI
1 NAME Ann /Lee/
1 CHAN
2 DATE 1 JAN 2000
1 SOUR @S1@
1 OBJE @O1@
1 NOTE Remembered fondly
1 BAPL
2 DATE 1990
1 EVEN
2 TYPE Death notice
2 DATE 1960
1 BURI
2 DATE 1960
1 DEAT
2 DATE 1959
1 RESI
2 DATE 1930
1 RESI
2 DATE 1920
1 EDUC Harvard
1 BIRT
2 DATE 1900
1 BIRT
2 DATE 1899
1 SEX F
1 NAME Annie /Lee/
0 @S1@ SOUR
1 TITL Census
0 @O1@ OBJE
1 TITL Photo
)");
    // At depth 0 with spouse number 1 there is no prefix. The three lines before the facts are the
    // blank paragraph, the heading and the ID line.
    PlanSection(session, "DescendantsOf", "A-", {{"1@I1@", 0, 1, 0}});
    // Gives the source and object records numbers; a source's sort key is built from its number.
    session.model.Structures[testing::StructureOf(session, "1@S1@")].SNum = "S1";
    session.model.Structures[testing::StructureOf(session, "1@O1@")].SNum = "O1";
    const Lines lines = Write("I0");
    // Three lines before the facts plus fifteen fact lines.
    ASSERT_EQ(lines.size(), 18u);
    const std::string source = std::to_string(testing::StructureOf(session, "1@S1@"));
    const std::string object = std::to_string(testing::StructureOf(session, "1@O1@"));
    // Because dates are year-only, the second BIRT (1899) becomes "Alternate Birth 1" in file
    // order, and the 1960 events after a 1959 death read "0 to 1y after death".
    EXPECT_EQ(Lines(lines.begin() + 3, lines.end()),
              Lines({
                  // Names and sex; births in file order; undated events; dated events.
                  "p2|Sex: Female",
                  "p2|Name: Annie Lee",
                  "p2|Birth: 1900",
                  "p2|Alternate Birth 1: 1899",
                  "p2|Education: Harvard",
                  "p2|Residence: 1920, age 19 to 20",
                  "p2|Residence: 1930, age 29 to 30",
                  // Deaths, death-related facts, burials, LDS, notes, objects, sources, change.
                  "p2|Death: 1959, age 58 to 59",
                  "p2|Death notice: 1960, 0 to 1y after death",
                  "p2|Burial: 1960, 0 to 1y after death",
                  "p2|Baptism-LDS: 1990, 30 to 31y after death",
                  "p2|Note: Remembered fondly",
                  "p2|Object: {1>S" + object + ":Photo}",
                  "p2|Source: {1>S" + source + ":Census}",
                  "p2|Last Update: Sat 1 Jan 2000",
              }));
}

TEST_F(PersonSectionTest, CategoriesOfLineGroups) {
    // Each group is GEDCOM lines joined by '\r', mapped to the category letter that places it in
    // the fact list. An empty group falls into "E" with the other events.
    const std::pair<const char*, const char*> cases[] = {
        {"1 NAME Ann /Lee/", "A"},
        {"1 SEX F", "A"},
        {"1 BIRT\r2 DATE /21900///3//", "B"},
        {"1 ALT-BIRT-1", "B"},
        {"1 DEAT Y", "F"},
        {"1 ALT-DEAT-2", "F"},
        {"1 CREM", "H"},
        {"1 BURI", "H"},
        {"1 PROB", "H"},
        {"1 EVEN\r2 TYPE Death notice", "G"},
        {"1 FACT Obituary\r2 TYPE Newspaper", "I"},
        {"1 EVEN Grave visit", "I"},
        // The value tests come before the tags: a note about a death goes with the deaths.
        {"1 NOTE Cause of death unknown", "G"},
        {"1 NOTE Lived long", "N"},
        {"1 OBJE@ 0", "O"},
        {"1 SOUR@ 99", "S"},
        {"1 BAPL", "L"},
        {"1 SLGS", "L"},
        {"1 CHAN", "Z"},
        {"1 OCCU Farmer", "E"},
        {"", "E"},
    };
    for (const auto& [group, category] : cases)
        EXPECT_EQ(EventCategory(ReportPartsOf(session), group), category) << group;
    // A source sorts by its number.
    session.model.Structures.emplace_back().SNum = "S12-1";
    EXPECT_EQ(EventCategory(ReportPartsOf(session), "1 SOUR@ 0"), "S212-11");
}

TEST_F(PersonSectionTest, EventListOrder) {
    // Arguments are category, date and text. The dates are in the program's internal form.
    AddEventLine(ReportPartsOf(session), "E", "/21910///3//", "a");
    AddEventLine(ReportPartsOf(session), "E", "", "b");             // undated: "D"
    AddEventLine(ReportPartsOf(session), "E", "(Spring)", "c");     // a phrase: "D"
    AddEventLine(ReportPartsOf(session), "B", "/21901///3//", "d"); // births keep the file order
    AddEventLine(ReportPartsOf(session), "B", "/21899///3//", "e");
    AddEventLine(ReportPartsOf(session), "E", "/21905///3//", "f");
    AddEventLine(ReportPartsOf(session), "A", "/21950///3//", "g");
    AddEventLine(ReportPartsOf(session), "A", "", "h");
    // The sort key joins category and date. Only the "E" entries without a usable date (b, c) move
    // to "D", which sorts before "E". The undated "A" entry h stays in "A" and precedes the dated
    // g.
    SortEventList(ReportPartsOf(session));
    std::string order;
    for (const TSortEventLines& entry : session.personSection.EventList.Entries())
        order += entry.Lines + entry.Sort1 + " ";
    // Births d (1901) and e (1899) keep their insertion order despite their dates.
    EXPECT_EQ(order, "hA gA dB eB bD cD fE aE ");
}

TEST_F(PersonSectionTest, TheLivingAsOfToday) {
    LoadFixture(session, R"(
0 @I1@ INDI
1 NAME Old /Timer/
1 BIRT
2 DATE 1936
0 @I2@ INDI
1 NAME Young /Person/
1 BIRT
2 DATE 15 JUN 1996
)");
    // Today is 13 Dec 2026 in these tests, so Old (1936) is 89 to 90 and Young (15 Jun 1996) is
    // exactly 30.
    PlanSection(session, "DescendantsOf", "A-", {{"1@I1@"}, {"1@I2@"}});
    // Born 90 years ago: the year the person would have been 80.
    EXPECT_EQ(Write("I0").back(), "p2|Would have been 80 in 2016");
    // Born 30 years ago: the person as of today.
    EXPECT_EQ(Write("I1").back(), "p2|As of Sun 13 Dec 2026 (age 30)");
    // With the text naming 100, the 90-year-old falls under the threshold and is shown as of today
    // instead.
    SetText("~XWOULD", "Would have been 100");
    EXPECT_EQ(Write("I0").back(), "p2|As of Sun 13 Dec 2026 (age 89 to 90)");
    // Turning off the ~XCURAGE line removes the closing line, leaving the birth fact last.
    SetPrint("~XCURAGE", false);
    EXPECT_EQ(Write("I0").back(), "p2|Birth: 1936");
}

// Ann's parents, a brother and a dead sister share F1. Finn has no family link and is registered
// as a child only through the code given to RegisterRelative.
TEST_F(PersonSectionTest, CurrentRelatives) {
    LoadFixture(session, R"(
0 @I1@ INDI
1 NAME Ann /Lee/
1 SEX F
1 BIRT
2 DATE 1990
1 FAMC @F1@
0 @I2@ INDI
1 NAME Bob /Lee/
1 SEX M
1 BIRT
2 DATE 1960
1 FAMS @F1@
0 @I3@ INDI
1 NAME Cora /Ray/
1 SEX F
1 BIRT
2 DATE 1962
1 FAMS @F1@
0 @I4@ INDI
1 NAME Dan /Lee/
1 SEX M
1 BIRT
2 DATE 1992
1 FAMC @F1@
0 @I5@ INDI
1 NAME Eve /Lee/
1 SEX F
1 DEAT Y
1 FAMC @F1@
0 @I6@ INDI
1 NAME Finn /Lee/
1 SEX M
1 BIRT
2 DATE 2015
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I3@
1 MARR
2 DATE 1985
)");
    std::vector<Appearance> everyone;
    for (const char* key : {"1@I1@", "1@I2@", "1@I3@", "1@I4@", "1@I5@", "1@I6@"})
        everyone.push_back({key});
    // Every person is planned, so each relative has an appearance code for its link runs.
    PlanSection(session, "DescendantsOf", "A-", everyone);
    // The second argument is the relative's code; NameRelatives must run after all registrations
    // and before WriteCurrentRelatives.
    RegisterRelative(ReportPartsOf(session), Person("I1"), "I");
    RegisterRelative(ReportPartsOf(session), Person("I2"), "P");
    RegisterRelative(ReportPartsOf(session), Person("I3"), "P");
    RegisterRelative(ReportPartsOf(session), Person("I4"), "YG");
    RegisterRelative(ReportPartsOf(session), Person("I5"), "YG");
    RegisterRelative(ReportPartsOf(session), Person("I6"), "C");
    NameRelatives(ReportPartsOf(session));
    // Children first, then parents (together) and siblings in the order they were registered;
    // the dead are left out.
    EXPECT_EQ(Written([&] { WriteCurrentRelatives(ReportPartsOf(session)); }),
              Lines({
                  "p3|Son: {1>I5:Finn }{3>I5:Lee} (age 10 to 11)",
                  "p3|Father, Mother: {1>I1:Bob }{3>I1:Lee} (age 65 to 66) married 40 to 41y to "
                  "{1>I2:Cora (}{3>I2:Ray}{1>I2:) Lee} (age 63 to 64)",
                  "p3|Younger brother 2: {1>I3:Dan }{3>I3:Lee} (age 33 to 34)",
              }));
}

TEST_F(PersonSectionTest, SeparatorBeforeAnotherKindOfSection) {
    LoadFixture(session, "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 @I2@ INDI\n1 NAME Bo /Lee/");
    PlanSection(session, "DescendantsOf", "A-", {{"1@I1@"}, {"1@I2@"}});
    // The section order decides separators: I0 is followed by another person section, while I1 is
    // followed by a different kind of section.
    testing::SetSectionList(session, {"H", "T", "R0", "I0", "I1", "~HNAME"});
    // Between two person sections no trailing blank paragraph is written.
    EXPECT_NE(Write("I0").back(), "p1|");
    const Lines last = Write("I1");
    // Before the other kind of section, the person section ends with a blank paragraph, a rule and
    // another blank paragraph.
    EXPECT_EQ(Lines(last.end() - 3, last.end()), Lines({"p1|", "p0|RULE", "p1|"}));
}

} // namespace
} // namespace kinlet
