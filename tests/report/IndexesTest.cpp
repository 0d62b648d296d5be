// The name index, reference counting and record numbering on the Smith family, and the
// name group sections of the index.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "report/Indexes.h"
#include "support/FamilyFixture.h"
#include "support/ReportText.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::FamilyBuilder;
using testing::SectionText;
using testing::SmithFamily;

class IndexesTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    SmithFamily smith{session};
    FamilyBuilder build{session};

    void Plan() { testing::PlanReportOf(session, {smith.john}); }
    const std::string& Number(int record) { return session.model.Structures[record].SNum; }

    // (person, name number, appearance) of a group, in index order.
    std::vector<std::tuple<int, int, int>> Group(std::string_view name) {
        std::vector<std::tuple<int, int, int>> entries;
        const auto found = session.report.NameIndexKeys.find(name);
        if (found == session.report.NameIndexKeys.end()) return entries;
        for (const IndiReportIndi& e : session.report.NameIndex[found->second].XRefList)
            entries.emplace_back(e.IndiIndex, e.NameNum, e.ReportIndiNum);
        return entries;
    }
};

TEST_F(IndexesTest, RecordNumbersFollowTypeTitleAndReferences) {
    Plan();
    EXPECT_EQ(Number(smith.bible), "N1");
    EXPECT_EQ(Number(smith.loosePage), "hN1"); // nobody refers to it
    EXPECT_EQ(Number(smith.baptisms), "S1");
    EXPECT_EQ(Number(smith.citation), "S1-1"); // cited with a page, right after its source
    EXPECT_EQ(Number(smith.census), "S2");
    EXPECT_EQ(Number(smith.leeds), "P1");
    EXPECT_EQ(Number(smith.header), "F1");

    const auto& structures = session.model.Structures;
    EXPECT_EQ(structures[smith.baptisms].NumRefs, 1); // through its citation
    EXPECT_EQ(structures[smith.loosePage].NumRefs, 0);
    for (const TXRef& x : session.model.XRefs)
        EXPECT_TRUE(x.Referenced);

    std::vector<std::string> types;
    for (const TRecordType& t : session.report.RecordTypes)
        types.push_back(t.Type + (t.Hidden ? " hidden" : ""));
    EXPECT_EQ(types, (std::vector<std::string>{"HEAD", "NOTE", "PLAC", "SOUR"}));
    std::vector<int> order(session.report.RecordOrder.begin(), session.report.RecordOrder.end());
    EXPECT_EQ(order, (std::vector<int>{smith.header, smith.bible, smith.loosePage, smith.leeds,
                                       smith.baptisms, smith.citation, smith.census}));
}

TEST_F(IndexesTest, RecordsReachedOnlyThroughOtherRecordsAreCounted) {
    // A repository the census source names, and a note only a hidden note names.
    const int repository = build.Record("R1", "REPO", "County archive");
    const int buried = build.Record("N3", "NOTE", "Buried note");
    build.Reference('S', smith.census, "REPO", repository, "REPO");
    build.Reference('S', smith.loosePage, "NOTE", buried, "NOTE");
    Plan();
    EXPECT_EQ(Number(repository), "R1");
    EXPECT_EQ(Number(buried), "hN1"); // "Buried note" sorts before "Loose page"
    EXPECT_EQ(Number(smith.loosePage), "hN2");
}

TEST_F(IndexesTest, UserTypesAndSourcesOfTheSameTitle) {
    const int award1 = build.Record("A1", "_AWARD", "Medal");
    const int award2 = build.Record("A2", "_AWARD", "Cup");
    const int twin1 = build.Record("S8", "SOUR", "Register");
    const int twin2 = build.Record("S9", "SOUR", "Register");
    const int cite2 = build.Citation("S9", "p. 2");
    const int cite1 = build.Citation("S8", "p. 1");
    for (int target : {award1, award2, cite1, cite2})
        build.Reference('I', smith.george, "SOUR", target);
    Plan();
    EXPECT_EQ(Number(award2), "AWARD1");
    EXPECT_EQ(Number(award1), "AWARD2");
    // Two sources of one title: each citation stays under its own source.
    EXPECT_EQ(Number(twin1), "S3");
    EXPECT_EQ(Number(cite1), "S3-1");
    EXPECT_EQ(Number(twin2), "S4");
    EXPECT_EQ(Number(cite2), "S4-1");
}

TEST_F(IndexesTest, NamesAndMarriedNamesAreIndexedPerAppearance) {
    Plan();
    std::vector<std::string> names;
    for (const TNameIndexData& entry : session.report.NameIndex)
        names.push_back(entry.NameIndexed);
    EXPECT_EQ(names, (std::vector<std::string>{"Smith", "Jones", "Taylor", "Black", "White",
                                               "Green", "Brown"}));
    // Mary under her own surname and her husband's; Emma under both husbands'.
    EXPECT_EQ(Group("Jones"), (std::vector<std::tuple<int, int, int>>{{smith.mary, 1, 1}}));
    EXPECT_EQ(
        Group("Black"),
        (std::vector<std::tuple<int, int, int>>{
            {smith.emma, 1, 3}, {smith.emma, 1, 5}, {smith.peter, 1, 6}, {smith.alice, 1, 7}}));
    // John's two appearances.
    const auto smiths = Group("Smith");
    EXPECT_EQ(std::count(smiths.begin(), smiths.end(), std::make_tuple(smith.john, 1, 0)), 1);
    EXPECT_EQ(std::count(smiths.begin(), smiths.end(), std::make_tuple(smith.john, 1, 15)), 1);

    // A second name with the same surname is listed again under it.
    ClearReportData(session.report, session.model);
    session.model.Indis[smith.anna].GedcomNames = "Anna /Smith/\x1E"
                                                  "Ann /Smith/";
    IndexNames(ReportPartsOf(session), smith.anna, 0);
    EXPECT_EQ(Group("Smith"),
              (std::vector<std::tuple<int, int, int>>{{smith.anna, 1, 0}, {smith.anna, 2, 0}}));
}

TEST_F(IndexesTest, NameGroupSections) {
    Plan();
    const auto& sections = session.report.Sections;
    const auto first = std::find(sections.begin(), sections.end(), "N+Black");
    ASSERT_NE(first, sections.end());
    EXPECT_EQ(*(first - 1), "~HNAME");

    // The first group after the heading starts with an empty line; the earliest ancestor
    // gets a star; a person's further appearances are links after the first reference.
    EXPECT_EQ(SectionText(session, "N+Black"),
              "\nBlack\n"
              "    Alice Black (1910-?\?)  SMI-5\n"
              "  * Emma (Taylor Smith) Black (1880-?\?)  SMI-2, SMI-4\n"
              "  * Peter Black (1878-?\?)  SMI-4\n");
    // Brown after Black: no empty line; Green after Brown: one.
    EXPECT_TRUE(SectionText(session, "N+Brown").starts_with("Brown\n"));
    EXPECT_TRUE(SectionText(session, "N+Green").starts_with("\nGreen\n"));

    const std::string smiths = SectionText(session, "N+Smith");
    // Reference numbers run on through the sections of one families-table row, so that
    // "SMI-11" names one appearance: John's second, at the head of his second family.
    EXPECT_NE(smiths.find("\n  * John Smith (1850-?\?)  SMI-1, SMI-11\n"), std::string::npos);
    EXPECT_NE(smiths.find("\n    William Smith (1875-?\?)  SMI-2, SMI-6, SMI-8\n"),
              std::string::npos);
    // Sorted by display name: Anna first, William last; Smith after Jones: an empty line.
    EXPECT_TRUE(smiths.starts_with("\nSmith\n    Anna Smith"));
    EXPECT_NE(smiths.find("William Smith (1875-?\?)  SMI-2, SMI-6, SMI-8\n"), std::string::npos);

    // The links: the name to the first appearance, the further references to theirs.
    ShowSection(ReportPartsOf(session), "N+Smith");
    const std::string items = testing::ItemList(session);
    EXPECT_NE(items.find("[p1]    |0\nWilliam |1->I2\nSmith|3->I2\n (1875-?\?)  SMI-2, |0\n"
                         "SMI-6|1->I8\n, |0\nSMI-8|1->I11\n"),
              std::string::npos)
        << items;

    // The last group closes the index with a separator.
    EXPECT_TRUE(SectionText(session, "N+White").ends_with("\n" + std::string(72, '-') + "\n\n"));
    EXPECT_EQ(SectionText(session, "N+Taylor").find("---"), std::string::npos);
}

} // namespace
} // namespace kinlet
