// Section codes: positions, titles, navigation texts, the people a code is about, and the
// dispatch of WriteSection and ShowSection.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "report/SectionWriter.h"
#include "support/FamilyFixture.h"
#include "support/ReportText.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::SmithFamily;

// Members are built in declaration order, so host exists before session takes it and session
// exists before smith fills it; reordering them would hand an unbuilt object to a constructor.
class SectionWriterTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    SmithFamily smith{session};

    // Before each test the report is planned for John alone, so every section code the tests use
    // (I2, R1, the S codes) is looked up in that one plan.
    void SetUp() override { testing::PlanReportOf(session, {smith.john}); }
    // Builds a section code from a record number: S(7) gives "S7".
    static std::string S(int record) { return "S" + std::to_string(record); }
};

TEST_F(SectionWriterTest, Positions) {
    EXPECT_EQ(SectionPosition(ReportPartsOf(session), "H"), 0);
    EXPECT_EQ(SectionPosition(ReportPartsOf(session), "T"), 1);
    // Position 4 for "I0", with "T" at 1, leaves two sections between the table of contents and
    // the first individual section of this plan.
    EXPECT_EQ(SectionPosition(ReportPartsOf(session), "I0"), 4);
    EXPECT_EQ(SectionPosition(ReportPartsOf(session), "Nothing"),
              0); // told apart from "H" by the caller
    // "B" is expected at the last index of the report's sections.
    EXPECT_EQ(SectionPosition(ReportPartsOf(session), "B"),
              static_cast<int>(session.report.Sections.size()) - 1);
}

TEST_F(SectionWriterTest, Titles) {
    // Registers "_AWARD" with the text "Award." so the "~H_AWARD" case below takes its title from
    // the catalogue, while "_PRIZE" keeps the raw tag.
    DefineTag(session.tags, "_AWARD", "Award.", true, "");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"H", "Top of Report"},
        {"T", "Table of Contents"},
        {"B", "Bottom of Report"},
        {"L", "Ancestral Loops"},
        {"L+12", "Loop 12"},
        {"N+Smith", "Smith"},
        {"HEAD!1", "F1 Family.ged"},
        {"~HNOTE", "Note Details"},
        {"~HHEAD", "File Information Summary"},
        {"~H_AWARD", "Award Details"},  // a user tag the catalogue knows
        {"~H_PRIZE", "_PRIZE Details"}, // one it does not
        {"~TOTREL", "Others Related Through Marriage"},
        {"R1", "Descendants of John \x1CSmith\x1D and Mary (\x1CJones\x1D) Smith"},
        {"R99", "???"},
        {"I2", "1. William Smith and Emma Black"},
        {"I12", "m3. Lucy Smith"},
        {"I14", "3. Thomas Smith"},
        {"I999", ""},
        {"Ix", ""},
        {S(smith.citation), "S1-1 p. 12"},
        {S(smith.leeds), "England, Yorkshire, Leeds"},
        {S(smith.loosePage), "hN1 Loose page"},
        {"Q1", "Q1 Unknown Section"},
    };
    for (const auto& [code, title] : cases)
        EXPECT_EQ(SectionTitleText(ReportPartsOf(session), code), title) << code;

    // The custom text takes the place of "m3." in I12's title, each # becoming 3, so "x#y#" turns
    // into "x3y3".
    SetCustomText(session.texts, "~T1S1", "x#y#", true);
    EXPECT_EQ(SectionTitleText(ReportPartsOf(session), "I12"), "x3y3 Lucy Smith");
    // With the record's STitle emptied, its title is expected to fall back to "N1 --no
    // description--".
    session.model.Structures[smith.bible].STitle.clear();
    EXPECT_EQ(SectionTitleText(ReportPartsOf(session), S(smith.bible)), "N1 --no description--");
}

TEST_F(SectionWriterTest, JumpTexts) {
    // Jump texts prefix surnames and file headers with their kind, while individual sections give
    // the names without the numbering of their titles.
    EXPECT_EQ(SectionJumpText(ReportPartsOf(session), "N+Smith"), "Surname: Smith");
    EXPECT_EQ(SectionJumpText(ReportPartsOf(session), "HEAD!1"), "File information F1 Family.ged");
    EXPECT_EQ(SectionJumpText(ReportPartsOf(session), "I2"), "William Smith and Emma Black");
    EXPECT_EQ(SectionJumpText(ReportPartsOf(session), "I4"), "Robert Smith");
    EXPECT_EQ(SectionJumpText(ReportPartsOf(session), "T"), "Table of Contents");
}

TEST_F(SectionWriterTest, PeopleOfACode) {
    // SectionPersons gives the indices of the person and spouse of a code, with -1 where there is
    // none.
    EXPECT_EQ(SectionPersons(ReportPartsOf(session), "I2"),
              std::make_pair(smith.william, smith.emma));
    // The spouse is the other one of the family, whichever comes first.
    EXPECT_EQ(SectionPersons(ReportPartsOf(session), "I9"),
              std::make_pair(smith.clara, smith.william));
    EXPECT_EQ(SectionPersons(ReportPartsOf(session), "R1"), std::make_pair(smith.john, smith.mary));
    // "R0" names John alone, while "R1" adds Mary.
    EXPECT_EQ(SectionPersons(ReportPartsOf(session), "R0"), std::make_pair(smith.john, -1));
    EXPECT_EQ(SectionPersons(ReportPartsOf(session), "I4"), std::make_pair(smith.robert, -1));
    // Codes that are not about people, or that name no item, give -1 for both.
    EXPECT_EQ(SectionPersons(ReportPartsOf(session), "N+Smith"), std::make_pair(-1, -1));
    EXPECT_EQ(SectionPersons(ReportPartsOf(session), "I999"), std::make_pair(-1, -1));
    // Person keys are joined by one space, person first; a code without people gives "".
    EXPECT_EQ(SectionPersonKeys(ReportPartsOf(session), "R1"), "1@I1@ 1@I2@");
    EXPECT_EQ(SectionPersonKeys(ReportPartsOf(session), "I4"), "1@I9@");
    EXPECT_EQ(SectionPersonKeys(ReportPartsOf(session), "B"), "");
    EXPECT_EQ(SectionPersonNames(ReportPartsOf(session), "I9"), "Clara Smith and William Smith");

    // A family whose only spouse is the person gives one name.
    testing::FamilyBuilder build(session);
    const int alone = build.Family("F9", "I9", "");
    // The report entry at index 4, which code "I4" reads, is pointed at the family that has only
    // one spouse, so Robert gets no spouse's name.
    session.report.ReportIndis[4].ReportIndiFamIndex = alone;
    EXPECT_EQ(SectionPersonNames(ReportPartsOf(session), "I4"), "Robert Smith");

    // PersonKeysIndices reads the same "key key" form; a single key gives -1 for the spouse.
    EXPECT_EQ(PersonKeysIndices(ReportPartsOf(session), "1@I1@ 1@I6@"),
              std::make_pair(smith.john, smith.sarah));
    EXPECT_EQ(PersonKeysIndices(ReportPartsOf(session), "1@I1@"), std::make_pair(smith.john, -1));
    EXPECT_EQ(PersonKeysNames(ReportPartsOf(session), "1@I1@ 1@I6@"), "John Smith and Sarah Smith");
    // An unknown second key drops only the spouse's name, while an unknown first key gives "" even
    // though the second is known.
    EXPECT_EQ(PersonKeysNames(ReportPartsOf(session), "1@I1@ 1@I99@"), "John Smith");
    EXPECT_EQ(PersonKeysNames(ReportPartsOf(session), "1@I99@ 1@I1@"), "");
}

TEST_F(SectionWriterTest, UnknownCodesAreHeadings) {
    // An unknown code is written as a heading between line feeds and still gets a jump location of
    // its own.
    EXPECT_EQ(testing::SectionText(session, "Q1"), "\nQ1 Unknown Section\n");
    ASSERT_FALSE(session.report.LocJumps.empty());
    EXPECT_EQ(session.report.LocJumps[0].LocID, "Q1");
}

TEST_F(SectionWriterTest, ShowSectionStartsAfresh) {
    // Showing the contents fills the document and records more than one jump location.
    ShowSection(ReportPartsOf(session), "T");
    ASSERT_FALSE(session.document.Empty());
    const std::size_t contentsEntries = session.report.LocJumps.size();
    EXPECT_GT(contentsEntries, 1u);
    EXPECT_EQ(session.report.ShownSection, "T");

    // Showing another section starts over: only its own jump location remains, the current jump is
    // back at 0 and no document item keeps a nonzero tag.
    ShowSection(ReportPartsOf(session), "~HNAME");
    EXPECT_EQ(session.report.ShownSection, "~HNAME");
    EXPECT_EQ(session.report.LocJumps.size(), 1u);
    EXPECT_EQ(session.output.CurLocJump, 0);
    for (const DocItem& item : session.document.Items())
        EXPECT_EQ(item.tag, 0);

    // An empty code leaves the shown section as it was.
    ShowSection(ReportPartsOf(session), ""); // nothing happens
    EXPECT_EQ(session.report.ShownSection, "~HNAME");
}

} // namespace
} // namespace kinlet
