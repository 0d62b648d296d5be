// The GEDCOM and families tables: default IDs, adding and refusing files, numbering with the
// two forms of the RM and EE rows, moves, look-ups by file number and the edit checks.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "organize/OrganizeTestSupport.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::AddLoadedGedcom;
using testing::AddPerson;
using testing::Column;

// gedcoms and families refer into session.organize, so the helpers and the tested functions share
// the same tables.
class OrganizeTables : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    TreeList& gedcoms = session.organize.GedcomElTree;
    TreeList& families = session.organize.FamiliesList;

    // RM and EE are read as the last two family rows, where the moves below leave them.
    const TreeRow& RM() const { return families.Row(families.Count() - 2); }
    const TreeRow& EE() const { return families.Row(families.Count() - 1); }
};

TEST_F(OrganizeTables, DefaultGedcomIDs) {
    struct Case {
        const char* path;
        const char* id;
    };
    // The same name from other folders counts on; a bare "SMI" counts as 1.
    const Case cases[] = {
        {"/a/smith family.ged", "SMI"},
        {"/b/smith family.ged", "SMI2"},
        {"/c/Smith Family.ged", "SMI3"},
        {"/d/ab.ged", "AB"},
        {"/e/ab.ged", "AB2"},
        {"/f/ab.ged", "AB3"},
        {"/g/Éva.ged", "ÉVA"},
    };
    // Each ID counts the visible rows above it. It is made of the file name's first three letters
    // in capitals, so a second "smith family" gets SMI2 whatever its folder or letter case, a
    // two-letter name gives AB, and "Éva" gives "ÉVA".
    for (const Case& c : cases) {
        ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, c.path));
        EXPECT_EQ(gedcoms.Row(gedcoms.Count() - 1).Cell(kGedID), c.id) << c.path;
        EXPECT_EQ(gedcoms.Row(gedcoms.Count() - 1).Cell(kGedDefaultID), c.id);
    }
    // SMITH has no number after SMI and does not count; hidden rows do not count.
    TreeList& rows = gedcoms;
    // Now row 1 holds SMITH, which has no number after SMI, and row 2 is hidden, so only row 0's
    // SMI counts.
    rows.Row(1).SetCell(kGedID, "SMITH");
    rows.Row(2).hidden = true;
    EXPECT_EQ(DefaultGedcomID(session.organize.GedcomElTree, 3, "/x/smith.ged"), "SMI2");
    // The second argument is the row being named, and its own ID is left out: for row 0 its SMI is
    // skipped, so a bare SMI is free again.
    EXPECT_EQ(DefaultGedcomID(session.organize.GedcomElTree, 1, "/x/smith.ged"), "SMI2");
    EXPECT_EQ(DefaultGedcomID(session.organize.GedcomElTree, 0, "/x/smith.ged"), "SMI");
    // With SMI9 the only counted ID, the next is SMI10: the number follows the highest found, not
    // how many rows there are.
    rows.Row(0).SetCell(kGedID, "SMI9");
    EXPECT_EQ(DefaultGedcomID(session.organize.GedcomElTree, 7, "/x/smith.ged"), "SMI10");
}

// File and path are stored apart. The new row is checked with an enabled box, NeedToAutoOrg is "0"
// and focus moves to it.
TEST_F(OrganizeTables, AddGedcomRefusesOnlyAVisibleRowOfTheSamePath) {
    EXPECT_TRUE(AddGedcom(session.organize.GedcomElTree, "/data/smith.ged"));
    const TreeRow& row = gedcoms.Row(0);
    EXPECT_EQ(row.Cell(kGedFile), "smith.ged");
    EXPECT_EQ(row.Cell(kGedPath), "/data/");
    EXPECT_EQ(row.Cell(kGedNeedToAutoOrg), "0");
    EXPECT_TRUE(row.checked && row.showCheckBox && row.checkBoxEnabled);
    EXPECT_EQ(gedcoms.Focused(), 0);

    EXPECT_FALSE(AddGedcom(session.organize.GedcomElTree, "/data/smith.ged"));
    EXPECT_TRUE(AddGedcom(session.organize.GedcomElTree, "/data/Smith.ged")); // letter case counts
    gedcoms.Row(0).hidden = true;                                             // removed rows do not
    EXPECT_TRUE(AddGedcom(session.organize.GedcomElTree, "/data/smith.ged"));
    EXPECT_EQ(gedcoms.Count(), 3);

    // The Add command names the refused files and asks for a reload.
    session.run.ProcessLevel = 0;
    EXPECT_TRUE(AddGedcomFiles(OrganizePartsOf(session),
                               {"/data/smith.ged", "/new/jones.ged", "/data/Smith.ged"}));
    EXPECT_EQ(host.dialogs.back().caption, "Warning");
    EXPECT_EQ(host.dialogs.back().text, "Some files were already included and were not added "
                                        "again:\r\nsmith.ged, Smith.ged");
    EXPECT_EQ(session.run.ProcessLevel, 4);
    EXPECT_TRUE(session.organize.ApplyEnabled);
    EXPECT_EQ(Column(gedcoms, kGedNum), (std::vector<std::string>{"", "1", "2", "3"}));
}

TEST_F(OrganizeTables, NumberingSwitchesTheRMAndEERows) {
    const CustomTexts& texts = session.texts;
    // Nothing numbered: RM struck out, EE stands for everyone.
    EXPECT_TRUE(RM().struckOut);
    EXPECT_EQ(EE().Cell(kFamFamilyOf), CustomText(texts, "~TEVERY"));
    EXPECT_EQ(EE().Cell(kFamIndiID), "E");
    EXPECT_EQ(EE().Cell(kFamID), "E");
    EXPECT_EQ(Column(families, kFamNum), (std::vector<std::string>{"", "1"}));

    AddLoadedGedcom(session, "/d/smith.ged");
    AddPerson(session, "1@I1@", "John /Smith/");
    session.run.ProcessLevel = 0;
    // The first family takes the person's display name, the file's GEDCOM ID and an ID from it. It
    // sets ProcessLevel to 3, brings RM back and switches EE to its "~TELSE" form with the IDs
    // "EE". Numbers then run over the family, RM and EE.
    ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I1@"));
    EXPECT_EQ(session.run.ProcessLevel, 3);
    EXPECT_TRUE(session.organize.ApplyEnabled);
    EXPECT_FALSE(RM().struckOut);
    EXPECT_EQ(EE().Cell(kFamFamilyOf), CustomText(texts, "~TELSE"));
    EXPECT_EQ(EE().Cell(kFamIndiID), "EE");
    EXPECT_EQ(EE().Cell(kFamID), "EE");
    EXPECT_EQ(Column(families, kFamNum), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(families.Row(0).Cell(kFamFamilyOf), "John Smith");
    EXPECT_EQ(families.Row(0).Cell(kFamGEDCOM), "SMI");
    EXPECT_EQ(families.Row(0).Cell(kFamID), "SMI");

    // Unchecking the file strikes its family out and EE goes back to everyone; a user's own
    // EE ID stays through both switches.
    families.Row(2).SetCell(kFamID, "ALL");
    // Unchecking the only file leaves no family numbered, so RM is struck out and only EE gets a
    // number.
    gedcoms.Row(0).checked = false;
    UpdateGedcomNumbers(session.organize, session.texts);
    EXPECT_TRUE(families.Row(0).struckOut);
    EXPECT_TRUE(RM().struckOut);
    EXPECT_EQ(EE().Cell(kFamIndiID), "E");
    EXPECT_EQ(EE().Cell(kFamID), "ALL");
    EXPECT_EQ(Column(families, kFamNum), (std::vector<std::string>{"", "", "1"}));
    gedcoms.Row(0).checked = true;
    UpdateGedcomNumbers(session.organize, session.texts);
    EXPECT_FALSE(families.Row(0).struckOut);
    EXPECT_EQ(EE().Cell(kFamIndiID), "EE");
    EXPECT_EQ(EE().Cell(kFamID), "ALL");
    EXPECT_EQ(Column(families, kFamNum), (std::vector<std::string>{"1", "2", "3"}));

    // An unchecked family numbers nothing either.
    families.Row(0).checked = false;
    // An unchecked family row counts like one from an unchecked file.
    UpdateFamiliesListNumbers(session.organize.FamiliesList, session.texts);
    EXPECT_TRUE(RM().struckOut);
    EXPECT_EQ(Column(families, kFamNum), (std::vector<std::string>{"", "", "1"}));
}

TEST_F(OrganizeTables, AddingFamilies) {
    AddLoadedGedcom(session, "/d/smith.ged");
    AddPerson(session, "1@I1@", "John /Smith/");
    AddPerson(session, "1@I2@", "Mary /Smith Jones/");
    AddPerson(session, "1@I3@", "Anna //");
    AddPerson(session, "7@I1@", "Otto /Smith/"); // a file not in the table
    ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I1@"));
    EXPECT_FALSE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I1@"));  // listed already
    EXPECT_FALSE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I99@")); // nobody loaded
    ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I2@"));
    ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I3@"));
    ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "7@I1@"));
    EXPECT_EQ(Column(families, kFamID),
              (std::vector<std::string>{"SMI", "SMI2", "???", "SMI3", "RM", "EE"}));
    EXPECT_EQ(Column(families, kFamIndiID),
              (std::vector<std::string>{"1@I1@", "1@I2@", "1@I3@", "7@I1@", "RM", "EE"}));
    // Without its GEDCOM row a family is struck out and has no GEDCOM ID.
    EXPECT_TRUE(families.Row(3).struckOut);
    EXPECT_EQ(families.Row(3).Cell(kFamGEDCOM), "");
    // The struck-out family gets no number, and RM and EE take 4 and 5.
    EXPECT_EQ(Column(families, kFamNum), (std::vector<std::string>{"1", "2", "3", "", "4", "5"}));

    // After the delete, focus stays on index 1, the row that took its place.
    DeleteFromOrganizeFamiliesList(OrganizePartsOf(session), 1);
    EXPECT_EQ(Column(families, kFamIndiID),
              (std::vector<std::string>{"1@I1@", "1@I3@", "7@I1@", "RM", "EE"}));
    EXPECT_EQ(families.Focused(), 1);
    // Index 3 is RM and index 4 is EE in the five-row list; each refusal shows one dialog and
    // removes nothing.
    RemoveFamily(OrganizePartsOf(session), 3);
    RemoveFamily(OrganizePartsOf(session), 4);
    EXPECT_EQ(families.Count(), 5);
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].text, "Cannot remove \"Related Through Marriage\"");
    EXPECT_EQ(host.dialogs[1].text, "Cannot remove \"Everyone Else\".");
}

TEST_F(OrganizeTables, MovingRowsChangesNoCell) {
    AddLoadedGedcom(session, "/d/a.ged");
    AddLoadedGedcom(session, "/d/b.ged");
    AddLoadedGedcom(session, "/d/c.ged");
    session.run.ProcessLevel = 0;
    // The moved row keeps its page number 3, Num is given again by position, focus follows the row
    // and ProcessLevel becomes 3.
    MoveGedcomRow(OrganizePartsOf(session), 2, 0);
    EXPECT_EQ(Column(gedcoms, kGedFile), (std::vector<std::string>{"c.ged", "a.ged", "b.ged"}));
    EXPECT_EQ(Column(gedcoms, kGedPageNum), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(Column(gedcoms, kGedNum), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(gedcoms.Focused(), 0);
    EXPECT_EQ(session.run.ProcessLevel, 3);

    for (const char* key : {"1@I1@", "2@I1@", "3@I1@"}) {
        // The surname is the key's first character, the file number, as in "P /1/".
        AddPerson(session, key, std::string("P /") + key[0] + "/");
        ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), key));
    }
    MoveFamilyRow(OrganizePartsOf(session), 0, 2);
    EXPECT_EQ(Column(families, kFamIndiID),
              (std::vector<std::string>{"2@I1@", "3@I1@", "1@I1@", "RM", "EE"}));
    // The RM and EE rows stay where they are.
    MoveFamilyRow(OrganizePartsOf(session), 2, 3);
    MoveFamilyRow(OrganizePartsOf(session), 4, 0);
    EXPECT_EQ(Column(families, kFamIndiID),
              (std::vector<std::string>{"2@I1@", "3@I1@", "1@I1@", "RM", "EE"}));
    // A family follows its file's page number, not the row's position.
    gedcoms.Row(0).checked = false; // c.ged, page 3
    UpdateGedcomNumbers(session.organize, session.texts);
    // The family from file 3 loses its number, and the rest count 1 to 4.
    EXPECT_EQ(Column(families, kFamNum), (std::vector<std::string>{"1", "", "2", "3", "4"}));
}

TEST_F(OrganizeTables, LookUpsByFileNumber) {
    AddLoadedGedcom(session, "/d/smith.ged");
    EXPECT_EQ(GetGedcomID(session.organize.GedcomElTree, "1"), ""); // one file: no prefixes
    AddLoadedGedcom(session, "/d/jones.ged");
    gedcoms.Row(1).checked = false;
    struct Case {
        const char* number;
        const char* id;
        bool checked;
    };
    // A listed number gives its ID plus "-" whether checked or not, but only a checked file
    // answers true. "0", a number past the rows, a non-number and "" give "" and false.
    const Case cases[] = {{"1", "SMI-", true}, {"2", "JON-", false}, {"0", "", false},
                          {"3", "", false},    {"x", "", false},     {"", "", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetGedcomID(session.organize.GedcomElTree, c.number), c.id) << c.number;
        EXPECT_EQ(IsGCNumChecked(session.organize.GedcomElTree, c.number), c.checked) << c.number;
    }
    // The file number is read before the first "@" of a key. A key with no such number, a number
    // with no row, or a hidden row gives -1.
    EXPECT_EQ(FindGedcomItem(session.organize.GedcomElTree, "2@I5@"), 1);
    EXPECT_EQ(FindGedcomItem(session.organize.GedcomElTree, "3@I5@"), -1);
    EXPECT_EQ(FindGedcomItem(session.organize.GedcomElTree, "I5"), -1);
    EXPECT_EQ(FindGedcomItem(session.organize.GedcomElTree, ""), -1);
    gedcoms.Row(1).hidden = true;
    EXPECT_EQ(FindGedcomItem(session.organize.GedcomElTree, "2@I5@"), -1);
}

TEST_F(OrganizeTables, RemovingAGedcomTakesItsFamilies) {
    AddLoadedGedcom(session, "/d/a.ged");
    AddLoadedGedcom(session, "/d/b.ged");
    AddPerson(session, "1@I1@", "A /One/");
    AddPerson(session, "2@I1@", "B /Two/");
    AddPerson(session, "2@I2@", "C /Two/");
    for (const char* key : {"1@I1@", "2@I1@", "2@I2@"})
        AddToOrganizeFamiliesList(OrganizePartsOf(session), key);
    // The file's row is hidden, not deleted, and loses its number. Every family from file 2 is
    // dropped, and ProcessLevel becomes 4.
    RemoveGedcom(OrganizePartsOf(session), 1);
    EXPECT_TRUE(gedcoms.Row(1).hidden);
    EXPECT_EQ(Column(gedcoms, kGedNum), (std::vector<std::string>{"1", ""}));
    EXPECT_EQ(Column(families, kFamIndiID), (std::vector<std::string>{"1@I1@", "RM", "EE"}));
    EXPECT_EQ(session.run.ProcessLevel, 4);
}

TEST_F(OrganizeTables, GedcomIdAndConcEdits) {
    AddLoadedGedcom(session, "/d/smith.ged");
    AddLoadedGedcom(session, "/d/smith2.ged"); // SMI2
    AddPerson(session, "1@I1@", "A /Smith/");
    AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I1@");
    session.run.ProcessLevel = 0;

    EXPECT_EQ(AcceptGedcomIdEdit(OrganizePartsOf(session), 0, "SMI"),
              "SMI"); // unchanged: nothing happens
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(session.run.ProcessLevel, 0);

    // A space becomes "_" and lower case becomes capitals, each with its own dialog in that order.
    // ProcessLevel becomes 3, and the file's families take the new ID.
    EXPECT_EQ(AcceptGedcomIdEdit(OrganizePartsOf(session), 0, "my id"), "MY_ID");
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.dialogs[0].text,
              "Spaces are not allowed in IDs. They are being converted to underscores.");
    EXPECT_EQ(host.dialogs[1].text, "The GEDCOM ID must be all caps. It will be converted to caps");
    EXPECT_EQ(session.run.ProcessLevel, 3);
    EXPECT_EQ(families.Row(0).Cell(kFamGEDCOM), "MY_ID"); // its families follow

    // An emptied ID gets a default counted over every row, those below too.
    host.dialogs.clear();
    // Row 1 holds SMI2 and row 0's own ID is left out, so row 0 gets SMI3.
    EXPECT_EQ(AcceptGedcomIdEdit(OrganizePartsOf(session), 0, ""), "SMI3");
    EXPECT_EQ(host.dialogs.at(0).text,
              "Every GEDCOM must have an ID.  A default ID will be assigned.");

    host.dialogs.clear();
    // "0", "1" and "" are kept without a dialog; by this point ProcessLevel is 4.
    for (const char* kept : {"0", "1", ""})
        EXPECT_EQ(AcceptGedcomConcEdit(OrganizePartsOf(session), 0, kept), kept);
    EXPECT_TRUE(host.dialogs.empty());
    EXPECT_EQ(session.run.ProcessLevel, 4);
    // Any other value becomes "" and shows the dialog.
    EXPECT_EQ(AcceptGedcomConcEdit(OrganizePartsOf(session), 0, "2"), "");
    EXPECT_EQ(host.dialogs.at(0).text,
              "The CONC tag must be \"0\" or \"1\" or \"\"\r\nIt specifies the number of spaces "
              "between concatenated lines.\r\n\r\nIt is being set to \"\" to tell Kinlet to "
              "guess it.");
}

TEST_F(OrganizeTables, FamilyIdEdits) {
    AddLoadedGedcom(session, "/d/smith.ged");
    AddPerson(session, "1@I1@", "A /Smith/");
    AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I1@");
    session.run.ProcessLevel = 0;
    struct Case {
        int row;
        const char* typed;
        const char* result;
        int dialogs;
    };
    const Case cases[] = {
        {0, "abc", "ABC", 1}, {0, "", "SMI", 1},    {1, "", "RM", 1},
        {2, "", "EE", 1},     {2, "x y", "X_Y", 2},
    };
    // Lower case is raised with one dialog, and an emptied ID gets its row's default (SMI for a
    // family, RM and EE for the two fixed rows) with one dialog. "x y" raises two dialogs.
    for (const Case& c : cases) {
        host.dialogs.clear();
        EXPECT_EQ(AcceptFamilyIdEdit(OrganizePartsOf(session), c.row, c.typed), c.result)
            << c.typed;
        EXPECT_EQ(static_cast<int>(host.dialogs.size()), c.dialogs) << c.typed;
    }
    EXPECT_EQ(session.run.ProcessLevel, 2);
    host.dialogs.clear();
    AcceptFamilyIdEdit(OrganizePartsOf(session), 0, "q");
    EXPECT_EQ(host.dialogs.at(0).text,
              "The Family ID must be all caps. It will be converted to caps");
    AcceptFamilyIdEdit(OrganizePartsOf(session), 0, "");
    EXPECT_EQ(host.dialogs.at(1).text,
              "Every family must have an ID.  A default ID will be assigned.");

    // Bold IDs: those that differ from what the system would give.
    EXPECT_FALSE(FamilyIdBold(session.organize.FamiliesList, session.model, session.texts,
                              0)); // back at its default
    AcceptFamilyIdEdit(OrganizePartsOf(session), 0, "OWN");
    EXPECT_TRUE(FamilyIdBold(session.organize.FamiliesList, session.model, session.texts, 0));
    AcceptFamilyIdEdit(OrganizePartsOf(session), 1, "RM");
    EXPECT_FALSE(FamilyIdBold(session.organize.FamiliesList, session.model, session.texts, 1));
    // "E" on the EE row is not shown bold either.
    AcceptFamilyIdEdit(OrganizePartsOf(session), 2, "E");
    EXPECT_FALSE(FamilyIdBold(session.organize.FamiliesList, session.model, session.texts, 2));
    EXPECT_FALSE(GedcomIdBold(session.organize.GedcomElTree, 0));
    // A GEDCOM ID typed over its default is shown bold.
    AcceptGedcomIdEdit(OrganizePartsOf(session), 0, "OWN");
    EXPECT_TRUE(GedcomIdBold(session.organize.GedcomElTree, 0));
}

} // namespace
} // namespace kinlet
