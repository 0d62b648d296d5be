// Ancestral loops: the search and its marks, the loop sections with their remarks, a file in
// which a man is his own grandfather, and the report's trailer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Session.h"
#include "core/Utils.h"
#include "report/Loops.h"
#include "support/FixtureModel.h"
#include "support/OpenedReport.h"
#include "support/ReportText.h"

namespace kinlet {
namespace {

using testing::SectionText;

// The section separator as the plain-text export shows it.
const std::string kRule = std::string(72, '-') + "\n\n";

class LoopsTest : public testing::WriterTest {
protected:
    // Loads the people and families, gives everyone an appearance and searches.
    void Search(std::string_view gedcom) {
        testing::LoadFixture(session, gedcom);
        std::vector<testing::Appearance> everyone;
        for (const TIndi& person : session.model.Indis)
            everyone.push_back({person.IndiKey});
        testing::PlanSection(session, "Unconnected Individuals", "U-", everyone);
        FindAncestralLoops(ReportPartsOf(session));
        std::vector<std::string> codes = {"L"};
        for (int k = 1; k <= AncestralLoopCount(ReportPartsOf(session)); ++k)
            codes.push_back("L+" + std::to_string(k));
        codes.push_back("B");
        testing::SetSectionList(session, codes);
    }
    std::vector<std::string> Names(const std::vector<int>& people) const {
        std::vector<std::string> names;
        for (int person : people)
            names.push_back(std::string(GetField(session.model.Indis[person].IndiKey, '@', 2)));
        return names;
    }
    int Mark(std::string_view id) const {
        return session.model.Indis[static_cast<std::size_t>(Person(id))].FirstAncestralLoop;
    }
    const TAncestralLoops& Loops() const { return session.report.AncestralLoops; }
};

// A person entered as his own father: a loop of one.
TEST_F(LoopsTest, OwnFather) {
    Search(R"(
0 @I1@ INDI
1 NAME Adam /Self/
1 BIRT
2 DATE 1900
1 FAMS @F1@
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I1@
1 CHIL @I1@
)");
    EXPECT_EQ(Names(Loops().Loops), std::vector<std::string>({"I1", "I1"}));
    EXPECT_EQ(Loops().LoopStarts, std::vector<int>({0}));
    EXPECT_EQ(Loops().LoopPeople, 1);
    EXPECT_EQ(Mark("I1"), kLoopMember);
    EXPECT_EQ(SectionText(session, "L+1"), "\n"
                                           "Loop 1:\n"
                                           "1. Adam Self (1900)  U-1 (Person ID is: I1) is a "
                                           "parent of\n"
                                           "1. Adam Self (1900)  U-1 (Person ID is: I1)  **Same "
                                           "person \n"
                                           "\n" +
                                               kRule);
}

// A child who is also the father of his own grandfather: one loop of three, listed from the
// person who closes it, with the years that show the fault.
TEST_F(LoopsTest, ChildIsFatherOfHisGrandfatherAndSectionsShowTheChain) {
    Search(R"(
0 @I1@ INDI
1 NAME Carl /Ring/
1 BIRT
2 DATE 1950
1 FAMC @F2@
1 FAMS @F3@
0 @I2@ INDI
1 NAME Bert /Ring/
1 BIRT
2 DATE 1925
1 FAMC @F1@
1 FAMS @F2@
0 @I3@ INDI
1 NAME Abel /Ring/
1 BIRT
2 DATE 1900
1 FAMC @F3@
1 FAMS @F1@
0 @I4@ INDI
1 NAME Dora /Ring/
1 BIRT
2 DATE 1960
1 DEAT
2 DATE 1899
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I3@
1 CHIL @I2@
1 CHIL @I4@
0 @F2@ FAM
1 HUSB @I2@
1 CHIL @I1@
0 @F3@ FAM
1 HUSB @I1@
1 CHIL @I3@
)");
    // Carl is searched first: Bert, Abel, then Carl again closes the loop.
    EXPECT_EQ(Names(Loops().Loops), std::vector<std::string>({"I1", "I2", "I3", "I1"}));
    EXPECT_EQ(Loops().LoopPeople, 3);
    for (const char* id : {"I1", "I2", "I3"})
        EXPECT_EQ(Mark(id), kLoopMember) << id;
    EXPECT_EQ(Mark("I4"), kLoopVisited);

    EXPECT_EQ(SectionText(session, "L"), "\n"
                                         "Ancestral Loops\n"
                                         "\n"
                                         "Number of ancestral loops: 1\n"
                                         "Number of people in these loops: 3\n"
                                         "Number of different people in these loops: 3\n"
                                         "\n"
                                         " **Ancestral loops need to be fixed.\n");
    // Each line is a child of the line before; Carl, born after Abel, is shown as his parent.
    EXPECT_EQ(SectionText(session, "L+1"),
              "\n"
              "Loop 1:\n"
              "1. Carl Ring (1950)  U-1 (Person ID is: I1) is a parent of\n"
              "2. Abel Ring (1900)  U-3 (Person ID is: I3)  **Born before parent  who is a "
              "parent of\n"
              "3. Bert Ring (1925)  U-2 (Person ID is: I2) who is a parent of\n"
              "1. Carl Ring (1950)  U-1 (Person ID is: I1)\n"
              "\n" +
                  kRule);
    // The data-problem switch hides the remark of the heading.
    SetPrint("~XDATAPROB", false);
    EXPECT_EQ(SectionText(session, "L").find("**"), std::string::npos);
}

TEST_F(LoopsTest, YearsOfTheLoopLines) {
    // Abel's child Bert was born before him, and Bert's child Carl died before Bert was born;
    // Dan has no years, so the line after him is not compared.
    Search(R"(
0 @I1@ INDI
1 NAME Abel /Year/
1 BIRT
2 DATE 1900
1 FAMC @F4@
1 FAMS @F1@
0 @I2@ INDI
1 NAME Bert /Year/
1 BIRT
2 DATE 1890
1 FAMC @F1@
1 FAMS @F2@
0 @I3@ INDI
1 NAME Carl /Year/
1 DEAT
2 DATE 1880
1 FAMC @F2@
1 FAMS @F3@
0 @I4@ INDI
1 NAME Dan /Year/
1 FAMC @F3@
1 FAMS @F4@
0 @F1@ FAM
1 HUSB @I1@
1 CHIL @I2@
0 @F2@ FAM
1 HUSB @I2@
1 CHIL @I3@
0 @F3@ FAM
1 HUSB @I3@
1 CHIL @I4@
0 @F4@ FAM
1 HUSB @I4@
1 CHIL @I1@
)");
    const std::string text = SectionText(session, "L+1");
    EXPECT_NE(text.find("2. Bert Year (1890)  U-2 (Person ID is: I2)  **Born before parent  who"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("3. Carl Year (?"
                        "?-1880)  U-3 (Person ID is: I3)  **Died before parent "
                        "born  who"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("4. Dan Year  U-4 (Person ID is: I4) who"), std::string::npos) << text;
    EXPECT_NE(text.find("1. Abel Year (1900)  U-1 (Person ID is: I1)\n"), std::string::npos)
        << text;
}

// Two loops through one person: the people are counted once per loop, the different people
// once.
TEST_F(LoopsTest, APersonOnTwoLoops) {
    Search(R"(
0 @I1@ INDI
1 FAMC @F1@
1 FAMC @F2@
1 FAMS @F3@
0 @I2@ INDI
1 FAMC @F3@
1 FAMS @F1@
0 @I3@ INDI
1 FAMC @F3@
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I2@
1 CHIL @I1@
0 @F2@ FAM
1 HUSB @I3@
1 CHIL @I1@
0 @F3@ FAM
1 HUSB @I1@
1 CHIL @I2@
1 CHIL @I3@
)");
    EXPECT_EQ(Names(Loops().Loops), std::vector<std::string>({"I1", "I2", "I1", "I1", "I3", "I1"}));
    EXPECT_EQ(Loops().LoopStarts, std::vector<int>({0, 3}));
    EXPECT_EQ(Loops().LoopPeople, 3);
    const std::string heading = SectionText(session, "L");
    EXPECT_NE(heading.find("Number of people in these loops: 4\n"), std::string::npos);
    EXPECT_NE(heading.find("Number of different people in these loops: 3\n"), std::string::npos);
    // Only the last loop closes with the separator.
    EXPECT_EQ(SectionText(session, "L+1").find("------"), std::string::npos);
    EXPECT_NE(SectionText(session, "L+2").find("------"), std::string::npos);
}

// Cousins who married reach the same grandparents twice: pedigree collapse, not a loop.
TEST_F(LoopsTest, CousinMarriageIsNoLoopAndASecondSearchFindsTheSame) {
    Search(R"(
0 @I1@ INDI
1 FAMS @F1@
0 @I2@ INDI
1 FAMC @F1@
1 FAMS @F2@
0 @I3@ INDI
1 FAMC @F1@
1 FAMS @F3@
0 @I4@ INDI
1 FAMC @F2@
1 FAMS @F4@
0 @I5@ INDI
1 FAMC @F3@
1 FAMS @F4@
0 @I6@ INDI
1 FAMC @F4@
0 @F1@ FAM
1 HUSB @I1@
1 CHIL @I2@
1 CHIL @I3@
0 @F2@ FAM
1 HUSB @I2@
1 CHIL @I4@
0 @F3@ FAM
1 HUSB @I3@
1 CHIL @I5@
0 @F4@ FAM
1 HUSB @I4@
1 WIFE @I5@
1 CHIL @I6@
)");
    EXPECT_EQ(AncestralLoopCount(ReportPartsOf(session)), 0);
    for (const TIndi& person : session.model.Indis)
        EXPECT_EQ(person.FirstAncestralLoop, kLoopVisited);
    FindAncestralLoops(ReportPartsOf(session));
    EXPECT_EQ(AncestralLoopCount(ReportPartsOf(session)), 0);
}

// The search keeps its own stack: a line of 100,000 generations whose last man is the father
// of the first is one loop of all of them.
TEST_F(LoopsTest, ALineOfAHundredThousandGenerations) {
    constexpr int kGenerations = 100000;
    std::string gedcom;
    for (int k = 1; k <= kGenerations; ++k) {
        gedcom += "0 @I" + std::to_string(k) + "@ INDI\n1 FAMS @F" + std::to_string(k) + "@\n";
        gedcom += "1 FAMC @F" + std::to_string(k == 1 ? kGenerations : k - 1) + "@\n";
        gedcom += "0 @F" + std::to_string(k) + "@ FAM\n1 HUSB @I" + std::to_string(k) +
                  "@\n1 CHIL @I" + std::to_string(k == kGenerations ? 1 : k + 1) + "@\n";
    }
    testing::LoadFixture(session, gedcom);
    FindAncestralLoops(ReportPartsOf(session));
    EXPECT_EQ(AncestralLoopCount(ReportPartsOf(session)), 1);
    EXPECT_EQ(Loops().Loops.size(), static_cast<std::size_t>(kGenerations) + 1);
    EXPECT_EQ(Loops().LoopPeople, kGenerations);
}

TEST_F(LoopsTest, Trailer) {
    session.progress.ElapsedSeconds = 1234.5678;
    session.progress.MemoryDifference = 5 * 1024 * 1024 + 600;
    const std::vector<std::string> lines = Written([&] { WriteTrailer(ReportPartsOf(session)); });
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "p1|");
    EXPECT_TRUE(lines[1].starts_with("p1|Report generated using Kinlet ")) << lines[1];
    EXPECT_NE(lines[1].find(" version "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("{14:https://"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], "p1|Processing time: 1,234.568 seconds.");
    EXPECT_EQ(lines[3], "p1|Memory use: 5,121 KB");

    // Without its first line the trailer starts with the processing time; a run that passed
    // the memory gauge's mark says so.
    SetPrint("~HTRAIL", false);
    session.run.Redline = true;
    EXPECT_EQ(Written([&] { WriteTrailer(ReportPartsOf(session)); }),
              std::vector<std::string>({"p1|", "p1|Processing time: 1,234.568 seconds.",
                                        "p1|Memory use: 5,121 KB Redlined"}));
}

// A whole run over a file in which Owen Knot is his own grandfather: the loop is listed with
// its remark, the run ends, and the relationships from Owen's son Yves stop at Owen.
TEST(LoopFile, OwnGrandfather) {
    testing::TestHost host;
    Session session(host);
    testing::OpenForReport(
        session, {std::filesystem::path(KINLET_FIXTURE_DIR) / "report" / "own-grandfather.ged"});
    ASSERT_EQ(session.run.ProcessLevel, 0);
    ASSERT_EQ(AncestralLoopCount(ReportPartsOf(session)), 1);
    const std::string heading = SectionText(session, "L");
    EXPECT_NE(heading.find("Number of ancestral loops: 1\n"), std::string::npos) << heading;
    EXPECT_NE(heading.find(" **Ancestral loops need to be fixed."), std::string::npos) << heading;
    const std::string loop = SectionText(session, "L+1");
    EXPECT_NE(loop.find("1. Owen Knot (1900-1970)"), std::string::npos) << loop;
    EXPECT_NE(loop.find("2. Paul Knot (1925-"), std::string::npos) << loop;
    EXPECT_NE(loop.find("**Born before parent"), std::string::npos) << loop;
    EXPECT_NE(std::find(session.report.Sections.begin(), session.report.Sections.end(), "L+1"),
              session.report.Sections.end());
}

} // namespace
} // namespace kinlet
