// The Hale family (tests/fixtures/report/hale-family.ged) through a whole run: Henry Hale's
// section shows one relative's event of every kind, in date order, with the relatives named by
// their relation to him; his first cousin's relationships name both people whose families come
// first, in the order of the families table.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "support/OpenedReport.h"
#include "support/ReportText.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

class HaleFamilyTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::OpenForReport(
            session, {std::filesystem::path(KINLET_FIXTURE_DIR) / "report" / "hale-family.ged"});
        // Henry's family first, then his daughter Ruth's, in place of the rows of Henry and
        // his wives that opening the file made.
        const OrganizeParts organize = OrganizePartsOf(session);
        while (session.organize.FamiliesList.Count() > 2)
            DeleteFromOrganizeFamiliesList(organize, 0);
        AddToOrganizeFamiliesList(organize, "1@I1@");
        AddToOrganizeFamiliesList(organize, "1@I12@");
        RequestProcessing(session, 3);
        RunProcessing(session);
    }

    // The text of the first appearance of the person with this id.
    std::string SectionOf(std::string_view id) {
        const int person = FindIndi(session.model, "1@" + std::string(id) + "@");
        return testing::SectionText(
            session, "I" + std::to_string(session.model.Indis[person].FirstReportIndi));
    }

    testing::TestHost host;
    Session session{host};
};

TEST_F(HaleFamilyTest, EveryKindOfRelativesEventInHenrysSection) {
    const std::string text = SectionOf("I1");
    const std::string expected =
        // His own birth, then the lines "as of his birth": the parents (not yet married) and
        // the older sister, then what has no date.
        "Birth: Sat 10 Mar 1900\n"
        "Father, Mother: George Hale (age 29 to 30) and Alice (Reed) Hale (age 24 to 25)\n"
        "Older sister 1: Edith Hale (age 1 to 2)\n"
        // Paul Ward names Henry as his godfather (an ASSO without a date).
        "Godfather of Paul Ward, No date given\n"
        // The parents married after his birth; a younger brother is born ("3": Henry is 2).
        "Marriage of Father, Mother: George Hale (age 31 to 32) to Alice (Reed) Hale (age 26 to "
        "27): 1902, age 1 to 2\n"
        "Birth of Younger brother 3: Frank Hale: 1905, age 4 to 5\n"
        "Divorce of Father, Mother: George Hale (age 39 to 40) married 7 to 8y to Alice (Reed) "
        "Hale (age 34 to 35): 1910, age 9 to 10\n"
        // The father's second marriage: a stepmother, her daughter by her first husband, and a
        // half-sister.
        "Marriage of Father, Stepmother: George Hale (age 41 to 42) to Clara (Dunn Moss) Hale "
        "(age 31 to 32): 1912, age 11 to 12\n"
        "Younger stepsister: Ivy Moss (age 5 to 6), daughter of Ralph Moss (2 to 3y after death) "
        "and Clara (Dunn Moss) Hale (age 31 to 32)\n"
        "Birth of Younger half-sister: Grace Hale (daughter of George Hale (age 43 to 44) married "
        "1 to 2y to Clara (Dunn Moss) Hale (age 33 to 34)): 1914, age 13 to 14\n"
        // His first marriage, its children (one dies young) and its divorce.
        "Marriage to Wife 1: Mary (Lane) Hale (age 22 to 23, married 0 to 11m to Henry): 1925, "
        "age 24 to 25, married 0 to 11m to Mary\n"
        "Birth of Son 1: John Hale: 1926, age 25 to 26, married 0 to 1y to Mary\n"
        "Birth of Daughter 2: Ruth (Hale) Best: 1928, age 27 to 28, married 2 to 3y to Mary\n"
        "Death of Son 1: John Hale (age 3 to 4): 1930, age 29 to 30, married 4 to 5y to Mary\n"
        "Divorce with Mary: 1935, age 34 to 35, married 9 to 10y to Mary\n"
        "Death of Older sister 1: Edith Hale (age 41 to 42): 1940, age 39 to 40, married 0 to 11m "
        "to Nora\n"
        // His second wife brings a stepdaughter, met at the marriage.
        "Stepdaughter: Lily Pike (age 7 to 8), daughter of Sam Pike (3 to 4y after death) and "
        "Nora (Pike Pike) Hale (age 34 to 35)\n"
        "Marriage to Wife 2: Nora (Pike Pike) Hale (age 34 to 35, married 0 to 11m to Henry): "
        "1940, age 39 to 40, married 0 to 11m to Nora\n"
        "Marriage of Daughter 2: Ruth (Hale) Best (age 21 to 22) to Tom Best (age 24 to 25): "
        "1950, age 49 to 50, married 9 to 10y to Nora\n"
        "Death of Father: George Hale (age 79 to 80, married 37 to 38y to Clara): Sat 3 Jun 1950, "
        "age 50, married 9 to 10y to Nora\n"
        "Death of Stepmother: Clara (Dunn Moss) Hale (age 74 to 75, widowed 4 to 5y to George): "
        "1955, age 54 to 55, married 14 to 15y to Nora\n"
        // His death; his mother, who died after him, is not listed. The divorced wife is in
        // neither list.
        "Death: Mon 5 May 1980, age 80, married 39 to 40y to Nora\n"
        "Survived by wife: Nora, 2 children: Ruth (Tom Best), Lily, mother: Alice, 3 siblings: "
        "Frank, Grace, Ivy\n"
        "Predeceased by 1 child: John, father: George Hale, stepmother: Clara, 1 sibling: Edith\n";
    const std::size_t from = text.find("Birth: Sat 10 Mar 1900\n");
    ASSERT_NE(from, std::string::npos) << text;
    EXPECT_EQ(text.substr(from, expected.size()), expected) << text;
    // Henry's own family comes first: his only entry is the one from his daughter's, before
    // his facts.
    EXPECT_NE(text.find("Relationships:\nRuth (Hale) Best's father Path: F\nSex: Male\n"),
              std::string::npos)
        << text;
}

TEST_F(HaleFamilyTest, ACousinsRelationshipsNameBothRootsInRowOrder) {
    const std::string text = SectionOf("I19");
    EXPECT_NE(text.find("Relationships:\n"
                        "Henry Hale's 1st cousin Path: FRSS\n"
                        "Ruth (Hale) Best's father's 1st cousin Path: FFRSS\n"),
              std::string::npos)
        << text;
    // A spouse's entry ends with the spouse letter, its words with a space.
    EXPECT_NE(SectionOf("I13").find("Henry Hale's daughter's husband  Path: Dh\n"),
              std::string::npos);
}

// A child who died before the father remarried had no stepmother: she and her daughter are
// not his relatives, and a half-sister born after his death is no sibling of his.
TEST_F(HaleFamilyTest, RelativesMetAfterTheDeathAreNotTaken) {
    const std::string text = SectionOf("I11"); // John Hale, 1926-1930
    EXPECT_EQ(text.find("Lily"), std::string::npos) << text;
    EXPECT_EQ(text.find("Nora"), std::string::npos) << text;
    EXPECT_NE(text.find("Survived by father: Henry Hale, mother: Mary, 1 sibling: Ruth\n"),
              std::string::npos)
        << text;
}

} // namespace
} // namespace kinlet
