// Report planning on the Smith family: the order of sections and appearances with their
// depths, roles and child numbers; the RM and EE rows; generation limits; living people and
// presumed deaths; Instant Organize.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "report/Planning.h"
#include "report/SectionWriter.h"
#include "support/FamilyFixture.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::FamilyBuilder;
using testing::SmithFamily;

std::string Unmarked(std::string text) {
    std::erase(text, '\x1C');
    std::erase(text, '\x1D');
    return text;
}

class PlanningTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    SmithFamily smith{session};

    void Plan(std::initializer_list<int> chosen) { testing::PlanReportOf(session, chosen); }

    // One line per section ("type: title") and per appearance ("  depth| line"), where the
    // line is the appearance's title: role prefix, short name and partner.
    std::vector<std::string> Outline() {
        std::vector<std::string> lines;
        const ReportData& report = session.report;
        for (std::size_t j = 0; j < report.ReportSections.size(); ++j) {
            const TReportSection& s = report.ReportSections[j];
            lines.push_back(s.SectionType + ": " + Unmarked(s.Title));
            for (std::size_t n = 0; n < report.ReportIndis.size(); ++n) {
                const TReportIndi& a = report.ReportIndis[n];
                if (a.ReportSection != static_cast<int>(j)) continue;
                lines.push_back("  " + std::to_string(a.Depth) + "| " +
                                SectionTitleText(ReportPartsOf(session), "I" + std::to_string(n)));
            }
        }
        return lines;
    }

    const TReportIndi& Appearance(int n) { return session.report.ReportIndis.at(n); }
};

TEST_F(PlanningTest, RelativesOfOnePersonInWalkOrder) {
    Plan({smith.john});
    const std::vector<std::string> expected = {
        "RelativesOf: Family of John Smith",
        "DescendantsOf: Descendants of John Smith and Mary (Jones) Smith",
        "  0| John Smith and Mary Smith",
        "  0| Mary Smith",
        "  1| 1. William Smith and Emma Black",
        "  1| m. Emma Black",
        "  2| 1. Robert Smith",
        // Emma's family with Peter comes after her children with William.
        "  1| s. Emma Black and Peter Black",
        "  1| sm. Peter Black",
        "  2| 1. Alice Black",
        // William again before his second and third marriages.
        "  1| r. William Smith and Clara Smith",
        "  1| m2. Clara Smith",
        "  2| 1. Henry Smith",
        "  1| r. William Smith and Lucy Smith",
        "  1| m3. Lucy Smith",
        "  1| 2. Anna Smith",
        "  1| 3. Thomas Smith",
        "DescendantsOf: Descendants of John Smith and Sarah (Brown) Smith",
        "  0| John Smith and Sarah Smith",
        "  0| Sarah Smith",
        "  1| 1. George Smith",
        // Every parents' family is listed already, and everyone is placed.
        "There are No Others Related Through Marriage: There are No Others Related Through "
        "Marriage",
        "There is No One Else: There is No One Else",
    };
    EXPECT_EQ(Outline(), expected);

    const ReportData& report = session.report;
    // Roles, child numbers and DesNum of the first section.
    EXPECT_EQ(Appearance(0).SpouseNum, 0);
    EXPECT_EQ(Appearance(1).SpouseNum, 1);
    EXPECT_EQ(Appearance(3).SpouseNum, -1);
    EXPECT_EQ(Appearance(5).SpouseNum, -3);
    EXPECT_EQ(Appearance(5).ChildNum, 1); // William's child number, on Emma's re-listing
    EXPECT_EQ(Appearance(6).SpouseNum, -4);
    EXPECT_EQ(Appearance(8).SpouseNum, -2);
    EXPECT_EQ(Appearance(9).SpouseNum, 2);
    EXPECT_EQ(Appearance(12).SpouseNum, 3);
    std::vector<int> desNums;
    for (int n = 0; n < 15; ++n)
        desNums.push_back(Appearance(n).DesNum);
    EXPECT_EQ(desNums, (std::vector<int>{1, 1, 2, 2, 3, 4, 4, 5, 6, 6, 7, 8, 8, 9, 10}));
    EXPECT_EQ(report.ReportSections[1].FirstDesNum, 1);
    // Both family sections were added by the ancestor walk before either was filled: the
    // numbers run on, so each reference is unique under the row's ID.
    EXPECT_EQ(report.ReportSections[2].FirstDesNum, 11);
    EXPECT_EQ(report.ReportSections[1].SectionID, "SMI-"); // the row's family ID
    EXPECT_EQ(report.ReportSections[0].SectionID, "");
    EXPECT_EQ(report.ReportSections[1].FamID, "SMI");
    EXPECT_EQ(report.ReportSections[1].FamNum, 1);
    EXPECT_EQ(report.Planning.MaxDepth, 2);

    // The appearance shows the family it lists: William with Emma, then with Clara.
    EXPECT_EQ(Appearance(2).ReportIndiFamIndex, smith.f3);
    EXPECT_EQ(Appearance(8).ReportIndiFamIndex, smith.f4);
    EXPECT_EQ(Appearance(4).ReportIndiFamIndex, -1);

    // John's second appearance is a reference; his chain holds both.
    const TIndi& john = session.model.Indis[smith.john];
    EXPECT_EQ(john.FirstReportIndi, 0);
    EXPECT_TRUE(Appearance(0).PrimaryRef);
    EXPECT_EQ(Appearance(0).NextIndiReportIndi, 15);
    EXPECT_FALSE(Appearance(15).PrimaryRef);
    EXPECT_EQ(Appearance(15).NextIndiReportIndi, -1);
    EXPECT_FALSE(Appearance(8).PrimaryRef); // William's re-listing
    // Every family was listed once, every person placed.
    for (const TFam& family : session.model.Fams)
        EXPECT_FALSE(family.FamToDo) << family.FamKey;
    for (const TIndi& person : session.model.Indis)
        EXPECT_FALSE(person.ToDo) << person.IndiKey;
}

TEST_F(PlanningTest, SpousesChosenTogetherShareTheirFamilies) {
    Plan({smith.john, smith.mary});
    // Mary's heading stays empty: her family is the subject of John's section already.
    ASSERT_GE(session.report.ReportSections.size(), 5u);
    EXPECT_EQ(session.report.ReportSections[3].SectionType, kRelativesOf);
    EXPECT_EQ(session.report.ReportSections[3].IndiIndex, smith.mary);
    EXPECT_EQ(session.report.ReportSections[4].SectionType, kNoOthersRelated);
}

TEST_F(PlanningTest, ParentsOfAChosenPersonComeFirstUpToTheAncestorLimit) {
    // A: 1 from William: his parents' family, each parent's other families too.
    session.organize.AncGen = 1;
    Plan({smith.william});
    const std::vector<std::string> outline = Outline();
    ASSERT_GE(outline.size(), 3u);
    EXPECT_EQ(outline[0], "RelativesOf: Family of William Smith");
    EXPECT_EQ(outline[1], "DescendantsOf: Descendants of John Smith and Mary (Jones) Smith");
    EXPECT_EQ(session.report.ReportSections[1].AncGen, 1);
    const auto& sections = session.report.ReportSections;
    ASSERT_GE(sections.size(), 3u);
    EXPECT_EQ(Unmarked(sections[2].Title), "Descendants of John Smith and Sarah (Brown) Smith");
    // Limited generations: the EE row plans nothing.
    EXPECT_EQ(sections.back().SectionType, kNoOthersRelated);

    // A: 0: William is the earliest ancestor of each of his own families.
    ClearReportData(session.report, session.model);
    session.organize.AncGen = 0;
    RequestProcessing(session, 3);
    RunProcessing(session);
    std::vector<int> families;
    for (const TReportSection& s : session.report.ReportSections)
        if (s.SectionType == kDescendantsOf) families.push_back(s.FamIndex);
    EXPECT_EQ(families, (std::vector<int>{smith.f3, smith.f4, smith.f5}));
}

TEST_F(PlanningTest, DescendantLimitStillMarksFamiliesListed) {
    session.organize.DesGen = 0;
    Plan({smith.john});
    const std::vector<std::string> expected = {
        "RelativesOf: Family of John Smith",
        "DescendantsOf: Descendants of John Smith and Mary (Jones) Smith",
        "  0| John Smith and Mary Smith",
        "  0| Mary Smith",
        "DescendantsOf: Descendants of John Smith and Sarah (Brown) Smith",
        "  0| John Smith and Sarah Smith",
        "  0| Sarah Smith",
        "There are No Others Related Through Marriage: There are No Others Related Through "
        "Marriage",
    };
    EXPECT_EQ(Outline(), expected);
    EXPECT_FALSE(session.model.Fams[smith.f1].FamToDo);
    EXPECT_FALSE(session.model.Fams[smith.f2].FamToDo);
    EXPECT_TRUE(session.model.Fams[smith.f3].FamToDo); // below the limit: never reached
}

TEST_F(PlanningTest, LivingPeopleLeftOutWhenExcluded) {
    // Thomas has no death: left out with living people excluded; spouses are placed anyway.
    session.model.Indis[smith.thomas].Died = false;
    session.model.Indis[smith.clara].Died = false;
    session.organize.IncludeLiving = false;
    Plan({smith.john});
    for (const TReportIndi& a : session.report.ReportIndis)
        EXPECT_NE(a.IndiIndex, smith.thomas);
    bool claraPlaced = false;
    for (const TReportIndi& a : session.report.ReportIndis)
        claraPlaced = claraPlaced || a.IndiIndex == smith.clara;
    EXPECT_TRUE(claraPlaced);
}

TEST_F(PlanningTest, EveryoneElseAndUnconnectedPeople) {
    FamilyBuilder b(session);
    const int loner = b.Person("I20", "Zed /Loner/", 'M', 1900);
    const int other = b.Person("I21", "Amy /Able/", 'F', 1901);
    // A couple of their own: connected, so "Everyone Else" lists their family.
    b.Person("I22", "Carl /Cole/", 'M', 1870);
    b.Person("I23", "Dora /Dunn/", 'F', 1872);
    b.Family("F20", "I22", "I23");
    Plan({smith.john});
    const std::vector<std::string> outline = Outline();
    const std::vector<std::string> tail(outline.end() - 8, outline.end());
    const std::vector<std::string> expected = {
        "There are No Others Related Through Marriage: There are No Others Related Through "
        "Marriage",
        "EveryoneElse: Everyone Else",
        "DescendantsOf: Descendants of Carl Cole and Dora (Dunn) Cole",
        "  0| Carl Cole and Dora Cole",
        "  0| Dora Cole",
        "Unconnected Individuals: Unconnected Individuals",
        "  1| Amy Able",
        "  1| Zed Loner",
    };
    EXPECT_EQ(tail, expected);
    const TReportSection& unconnected = session.report.ReportSections.back();
    EXPECT_EQ(unconnected.SectionID, "XXX-");
    EXPECT_EQ(unconnected.Level, 2);
    EXPECT_EQ(session.model.Indis[loner].FirstReportIndi + 0,
              static_cast<int>(session.report.ReportIndis.size()) - 1);
    EXPECT_GE(session.model.Indis[other].FirstReportIndi, 0);
}

TEST_F(PlanningTest, EveryoneWhenNoFamilyIsChosen) {
    Plan({});
    // With no family row numbered the EE row stands for everyone: one heading, then every
    // earliest ancestor couple sorted by surname.
    const auto& sections = session.report.ReportSections;
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections[0].SectionType, kEveryone);
    EXPECT_EQ(Unmarked(sections[0].Title), "Everyone");
    std::vector<std::string> titles;
    for (const TReportSection& s : sections)
        if (s.SectionType == kDescendantsOf) titles.push_back(Unmarked(s.Title));
    // The earliest couples sorted by the first spouse's surname: Peter Black's family
    // before John Smith's two.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Descendants of Peter Black and Emma (Taylor Smith) Black",
                                        "Descendants of John Smith and Mary (Jones) Smith",
                                        "Descendants of John Smith and Sarah (Brown) Smith"}));
    for (const TIndi& person : session.model.Indis)
        EXPECT_FALSE(person.ToDo) << person.IndiKey;
}

TEST(DeepLines, TenThousandGenerationsArePlannedToTheLimit) {
    // One line of descent, ten thousand generations deep: walked up and down without
    // trouble, each way cut at the limit of 9999 generations.
    testing::TestHost host;
    Session session(host);
    FamilyBuilder b(session);
    constexpr int kGenerations = 10002;
    for (int g = 0; g < kGenerations; ++g) {
        b.Person("I" + std::to_string(g), "P" + std::to_string(g) + " /Line/", 'M', 0);
        if (g > 0) {
            const int family = b.Family("F" + std::to_string(g), "I" + std::to_string(g - 1), "");
            b.Child(family, "I" + std::to_string(g));
        }
    }
    testing::AddLoadedFile(session);
    AddToOrganizeFamiliesList(OrganizePartsOf(session),
                              "1@I" + std::to_string(kGenerations - 1) + "@");
    session.run.HasContent = true;
    RequestProcessing(session, 3);
    RunProcessing(session);
    const auto& sections = session.report.ReportSections;
    ASSERT_GE(sections.size(), 2u);
    // The walk up stops at the limit: the earliest ancestor is 9999 generations up.
    EXPECT_EQ(sections[1].IndiIndex, kGenerations - 1 - kAllGenerations);
    EXPECT_EQ(sections[1].AncGen, kAllGenerations);
    int deepest = 0;
    for (const TReportIndi& a : session.report.ReportIndis)
        if (a.ReportSection == 1) deepest = std::max(deepest, a.Depth);
    EXPECT_EQ(deepest, kAllGenerations);
}

TEST(OddLinks, LoopsAndSelfMarriagesArePlannedOnce) {
    // A man who is his own father, a woman married to herself, and two people each the
    // other's parent: every person and family is still placed once, and the report holds.
    testing::TestHost host;
    Session session(host);
    FamilyBuilder b(session);
    b.Person("I1", "Adam /Loop/", 'M', 1800);
    b.Person("I2", "Eve /Self/", 'F', 1800);
    b.Person("I3", "Cain /Pair/", 'M', 1800);
    b.Person("I4", "Abel /Pair/", 'M', 1800);
    const int own = b.Family("F1", "I1", "");
    b.Child(own, "I1");
    b.Family("F2", "I2", "I2");
    const int cain = b.Family("F3", "I3", "");
    b.Child(cain, "I4");
    const int abel = b.Family("F4", "I4", "");
    b.Child(abel, "I3");
    testing::AddLoadedFile(session);
    for (const char* key : {"1@I1@", "1@I2@", "1@I3@"})
        AddToOrganizeFamiliesList(OrganizePartsOf(session), key);
    session.run.HasContent = true;
    RequestProcessing(session, 3);
    RunProcessing(session);
    for (const TIndi& person : session.model.Indis) {
        EXPECT_FALSE(person.ToDo) << person.IndiKey;
        int primaries = 0;
        for (int n = person.FirstReportIndi; n >= 0;
             n = session.report.ReportIndis[n].NextIndiReportIndi)
            primaries += session.report.ReportIndis[n].PrimaryRef;
        EXPECT_EQ(primaries, 1) << person.IndiKey;
    }
    for (const std::string& code : session.report.Sections)
        WriteSection(ReportPartsOf(session), code);
}

TEST(GenerationLimits, ChoicesMapToCounts) {
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, kAllGenerations};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(GenerationLimit(i), expected[i]) << i;
    EXPECT_EQ(GenerationLimit(-3), 0);
    EXPECT_EQ(GenerationLimit(40), kAllGenerations);
}

TEST(PresumedDeaths, OldPeopleAndTheirUndatedAncestors) {
    testing::TestHost host;
    Session session(host);
    session.options.TodayDate = SortDateOf("13 DEC 2026", session.texts);
    FamilyBuilder b(session);
    const int old = b.Person("I1", "Old /One/", 'M', 1925, false);    // before 1926: dead
    const int oldish = b.Person("I2", "Mid /One/", 'M', 1935, false); // before 1941: climb
    const int young = b.Person("I3", "New /One/", 'M', 1990, false);
    const int father = b.Person("I4", "Undated /Father/", 'M', 0, false);
    const int grandfather = b.Person("I5", "Undated /Grand/", 'M', 0, false);
    const int datedMother = b.Person("I6", "Dated /Mother/", 'F', 1960, false);
    const int youngsFather = b.Person("I7", "Undated /Other/", 'M', 0, false);
    const int parents = b.Family("F1", "I4", "I6");
    b.Child(parents, "I2");
    const int grandparents = b.Family("F2", "I5", "");
    b.Child(grandparents, "I4");
    const int youngsParents = b.Family("F3", "I7", "");
    b.Child(youngsParents, "I3");
    // A loop of undated people above the old man must not make the climb go round.
    const int loopParents = b.Family("F4", "I4", "");
    b.Child(loopParents, "I5");

    MarkPresumedDead(session.model, session.options.TodayDate);
    const auto& indis = session.model.Indis;
    EXPECT_TRUE(indis[old].Died);
    EXPECT_FALSE(indis[oldish].Died);
    EXPECT_TRUE(indis[father].Died);
    EXPECT_TRUE(indis[grandfather].Died);
    EXPECT_FALSE(indis[datedMother].Died); // dated: judged by her own birth only
    EXPECT_FALSE(indis[young].Died);
    EXPECT_FALSE(indis[youngsFather].Died);
}

// A line of 100,000 generations: the walk up from the youngest climbs to the "All" limit of
// 9,999 generations and the listing down from there lists them all, each walk on a stack of
// its own rather than the call stack.
TEST(PlanningDepth, ALongLineOfAncestryIsPlannedToTheLimit) {
    testing::TestHost host;
    Session session(host);
    testing::AddLoadedFile(session);
    testing::FamilyBuilder build(session);
    constexpr int kGenerations = 100000;
    build.Person("G0", "Eldest /Line/", 'M', 0);
    for (int k = 0; k < kGenerations; ++k) {
        const std::string id = "G" + std::to_string(k + 1);
        build.Person(id, "Child /Line/", 'M', 0);
        build.Child(build.Family("F" + std::to_string(k), "G" + std::to_string(k), ""), id);
    }
    testing::PlanReportOf(session, {kGenerations}); // the youngest
    const ReportData& report = session.report;
    ASSERT_GE(report.ReportSections.size(), 2u);
    const TReportSection& top = report.ReportSections[1];
    EXPECT_EQ(top.SectionType, kDescendantsOf);
    EXPECT_EQ(top.IndiIndex, kGenerations - kAllGenerations);
    EXPECT_EQ(top.AncGen, kAllGenerations);
    // Everyone once: the line down from the top, and the generations above it as everyone else.
    EXPECT_EQ(report.ReportIndis.size(), static_cast<std::size_t>(kGenerations) + 1);
}

} // namespace
} // namespace kinlet
