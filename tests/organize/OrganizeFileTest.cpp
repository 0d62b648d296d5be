// The organize file: defaults, the written layout and its round trip, the reading rules as
// organize files meet them, tag and report-option writing, the snapshot, and the tables
// against the catalogues.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "organize/OrganizeFile.h"
#include "organize/OrganizeTables.h"
#include "organize/OrganizeTestSupport.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::AddLoadedGedcom;
using testing::AddPerson;
using testing::Column;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;

// One session per test; organize refers into session.organize, so the tables checked through it
// are the ones the tested functions change.
class OrganizeFile : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    OrganizeSettings& organize = session.organize;

    // Finds the tag table row whose tag column holds the tag; a miss is reported as a failure that
    // names the tag.
    TreeRow& TagRow(Session& s, const char* tag) {
        const int row = s.organize.TagsList.FindRow(kTagTag, tag);
        EXPECT_GE(row, 0) << tag;
        return s.organize.TagsList.Row(row);
    }
};

// UTF-16LE with no byte-order mark: each character is followed by a zero byte, so "A" gives "A\0".
// Only right for 7-bit characters, which are all this test passes.
std::string Utf16Le(std::string_view ascii) {
    std::string bytes;
    for (char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// A fresh session has two family rows: RM struck out and E checked for everyone. Nothing has been
// processed yet, Apply is off, tags use the Default basis, there are 12 ancestor generations and
// living people are included.
TEST_F(OrganizeFile, AFreshSessionHasTheDefaults) {
    const TreeList& families = organize.FamiliesList;
    ASSERT_EQ(families.Count(), 2);
    EXPECT_EQ(Column(families, kFamIndiID), (std::vector<std::string>{"RM", "E"}));
    EXPECT_EQ(Column(families, kFamID), (std::vector<std::string>{"RM", "E"}));
    EXPECT_EQ(families.Row(0).Cell(kFamFamilyOf), CustomText(session.texts, "~TOTREL"));
    EXPECT_EQ(families.Row(1).Cell(kFamFamilyOf), CustomText(session.texts, "~TEVERY"));
    EXPECT_TRUE(families.Row(0).struckOut);
    EXPECT_TRUE(families.Row(1).checked && families.Row(1).showCheckBox);
    EXPECT_EQ(session.run.ProcessLevel, 0);
    EXPECT_FALSE(organize.ApplyEnabled);
    EXPECT_EQ(organize.TagsBasis, "Default");
    EXPECT_EQ(organize.AncGen, 12);
    EXPECT_TRUE(organize.IncludeLiving);
    EXPECT_TRUE(organize.AllFactsChecked);
    EXPECT_FALSE(organize.AllFactsEnabled);

    // Every entry of the tag catalogue has its own row.
    EXPECT_EQ(organize.TagsList.Count(), static_cast<int>(session.tags.Entries.size()));
    const TreeList& options = organize.CustomTextList;
    // Report options sit under five group rows, which have no check box and start expanded. No
    // option code starting with "~M" is listed in any group.
    EXPECT_EQ(Column(options, kOptTag),
              (std::vector<std::string>{"+Contents", "+ExtraInfo", "+PossibleProblems",
                                        "+Relatives", "+TextToDisplay"}));
    for (const TreeRow& group : options.Rows()) {
        EXPECT_FALSE(group.showCheckBox);
        EXPECT_TRUE(group.expanded);
        for (const TreeRow& child : group.children)
            EXPECT_FALSE(child.Cell(kOptTag).starts_with("~M")) << child.Cell(kOptTag);
    }
    // By the order checked above, row 1 is "+ExtraInfo" and row 4 is "+TextToDisplay".
    ASSERT_FALSE(options.Row(1).children.empty());
    EXPECT_TRUE(options.Row(1).children[0].showCheckBox);  // Extra Info prints or not
    EXPECT_FALSE(options.Row(4).children[0].showCheckBox); // Text to Display has no box
}

TEST_F(OrganizeFile, EmptySettingsWriteOnlyTheEveryoneRow) {
    // "Set" writes the tables into the in-memory file. Here an empty group name writes the
    // families table, and at the defaults that is only EEID=E. Each section is led by an empty
    // line and lines end in "\r\n".
    LoadSetOrganizeInfo(OrganizePartsOf(session), "Set", "");
    EXPECT_EQ(organize.KinletFile.Serialize(), "\r\n[Families]\r\nEEID=E\r\n");

    testing::TestHost otherHost;
    Session other(otherHost);
    // Parsing the text into a second session and loading it gives back the E row with its ID,
    // individual ID and everyone text.
    other.organize.KinletFile.Parse(organize.KinletFile.Serialize());
    LoadSetOrganizeInfo(OrganizePartsOf(other), "Load", "");
    const TreeRow& ee = other.organize.FamiliesList.Row(1);
    EXPECT_EQ(ee.Cell(kFamID), "E");
    EXPECT_EQ(ee.Cell(kFamIndiID), "E");
    EXPECT_EQ(ee.Cell(kFamFamilyOf), CustomText(other.texts, "~TEVERY"));
    // Anything else names nothing.
    LoadSetOrganizeInfo(OrganizePartsOf(other), "Set", "Families");
    EXPECT_EQ(other.organize.KinletFile.Serialize(), organize.KinletFile.Serialize());
}

TEST_F(OrganizeFile, WriteReadWriteGivesTheSameBytes) {
    TempFolder folder;
    AddLoadedGedcom(session, "/data/smith.ged");
    AddLoadedGedcom(session, "/data/jones family.ged");
    // The second file added moves to row 0 and keeps its ID JON and page number 2, as File1 and
    // PageNum1 in the expected text show.
    MoveGedcomRow(OrganizePartsOf(session), 1, 0);
    // An unchecked file is written as Checked1=False; a checked one writes no Checked key.
    organize.GedcomElTree.Row(0).checked = false;
    // CONC "1" is written as CONC2=1; the other file, with an empty CONC, writes no CONC key.
    organize.GedcomElTree.Row(1).SetCell(kGedCONC, "1");
    UpdateGedcomNumbers(session.organize, session.texts);
    AddPerson(session, "1@I1@", "John /Smith/");
    ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I1@"));
    organize.AncGen = 3;
    organize.DesGen = 0;
    organize.IncludeLiving = false;
    // Back and forward history are written as Prev and Next keys counted from 0. Instant history
    // is written as Count plus Caption keys counted from 1, and its two flags are not written.
    organize.BackHistory = {"&X Smith", "I3"};
    organize.ForwardHistory = {"&X Jones", "R1"};
    organize.InstantOrgHistory = {{"&0 John Smith", true, true}, {"1@I1@", false, false}};
    // Only tag rows off their defaults are written: BIRT with its text, DEAT with Print=False.
    TagRow(session, "BIRT").SetCell(kTagText, "Born");
    TagRow(session, "DEAT").checked = false;
    FindCustomTextRow(organize.CustomTextList, "~HTOFC")->checked = false;
    FindCustomTextRow(organize.CustomTextList, "~TREADY")->SetCell(kOptDisplayAs, "0x1F");

    const std::string first = folder.Folder() + "first.klt";
    std::string error;
    // Sections follow the comment header in a fixed order: BackHist, ForwardHist, InstantOrgHist,
    // GEDCOM Files, Families, Tag, ReportOptions. The path keeps its trailing "/" apart from the
    // file name.
    ASSERT_TRUE(SaveOrganizeFile(OrganizePartsOf(session), first, &error)) << error;
    const std::string expected =
        "; This is a Kinlet Organize file (.klt), for saving Kinlet Organize information.\r\n"
        "; Thanks for using Kinlet.\r\n"
        ";\r\n"
        "; Kinlet does not do extensive checks on the format of this file.\r\n"
        "; If you make any manual changes, please be careful, or you may introduce errors.\r\n"
        "\r\n[BackHist]\r\nPrev0=&X Smith\r\nPrev1=I3\r\n"
        "\r\n[ForwardHist]\r\nNext0=&X Jones\r\nNext1=R1\r\n"
        "\r\n[InstantOrgHist]\r\nCount=2\r\nCaption1=&0 John Smith\r\nCaption2=1@I1@\r\n"
        "\r\n[GEDCOM Files]\r\n"
        "File1=jones family.ged\r\nPath1=/data/\r\nID1=JON\r\nPageNum1=2\r\nChecked1=False\r\n"
        "File2=smith.ged\r\nPath2=/data/\r\nID2=SMI\r\nPageNum2=1\r\nCONC2=1\r\n"
        "\r\n[Families]\r\n"
        "Family1=John Smith\r\nGEDCOM1=SMI\r\nNum1=1\r\nID1=SMI\r\nDefaultID1=SMI\r\n"
        "IndiID1=1@I1@\r\nAncGen=3\r\nDesGen=0\r\nIncludeLiving=False\r\n"
        "\r\n[Tag]\r\nName1=BIRT\r\nText1=Born\r\nName2=DEAT\r\nPrint2=False\r\n"
        "\r\n[ReportOptions]\r\nName1=~HTOFC\r\nPrint1=False\r\nName2=~TREADY\r\nText2=0x1F\r\n";
    EXPECT_EQ(ReadFileBytes(first), expected);

    testing::TestHost otherHost;
    Session other(otherHost);
    // Opening in a fresh session and saving again must give the same bytes, so every value read
    // has to land where the writer takes it from.
    ASSERT_TRUE(OpenOrganizeFile(OrganizePartsOf(other), first, &error)) << error;
    EXPECT_EQ(other.organize.OrganizeFileName, first);
    EXPECT_EQ(CustomText(other.texts, "~TREADY"), "0x1F"); // pushed into the catalogue
    EXPECT_FALSE(TagPrint(other.tags, "DEAT"));
    const std::string second = folder.Folder() + "second.klt";
    ASSERT_TRUE(SaveOrganizeFile(OrganizePartsOf(other), second, &error)) << error;
    EXPECT_EQ(ReadFileBytes(second), expected);

    // A missing file fails and leaves a reason in error.
    EXPECT_FALSE(OpenOrganizeFile(OrganizePartsOf(other), folder.Folder() + "missing.klt", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(OrganizeFile, ReadingAFileMadeElsewhere) {
    TempFolder folder;
    // UTF-16LE without a mark, as a Windows editor may save it.
    const std::string path = folder.Folder() + "windows.klt";
    WriteFileBytes(path, Utf16Le("[GEDCOM Files]\r\n"
                                 "File1=smith.ged\r\n"
                                 "Path1=C:\\Users\\Ann\\Documents\\\r\n"
                                 "Checked1 = False\r\n"
                                 "File2=jones.ged\r\n"
                                 "File4=after a gap.ged\r\n"
                                 "[families]\r\n"
                                 "Family1=John Smith\r\n"
                                 "IndiID1=1@I1@\r\n"
                                 "ID1=smi\r\n"
                                 "Family3=after a gap\r\n"
                                 "AncGen=abc\r\n"
                                 "DesGen=-3\r\n"
                                 "[Tag]\r\n"
                                 "Name1=BIRT\r\n"
                                 "Text1=Born; in\r\n"
                                 "Name2=_ZZZ\r\n"
                                 "Text2=Zed\r\n"
                                 "Name3=CENS\r\n"
                                 "Text3=\"Census; counted\"\r\n"
                                 "[ReportOptions]\r\n"
                                 "Name1=~NOPE\r\n"
                                 "Text1=x\r\n"
                                 "Name2=~TREADY\r\n"
                                 "Text2=$1F\r\n"
                                 "[InstantOrgHist]\r\n"
                                 "Count=3\r\n"
                                 "Caption1=&1 John\r\n"
                                 "Caption2=1@I1@\r\n"
                                 "Caption3=dropped\r\n"));
    std::string error;
    ASSERT_TRUE(OpenOrganizeFile(OrganizePartsOf(session), path, &error)) << error;

    const TreeList& gedcoms = organize.GedcomElTree;
    // Numbered keys are read up to the first missing number, so File4 after File2 is not read.
    // Page numbers follow the row order.
    EXPECT_EQ(Column(gedcoms, kGedFile), (std::vector<std::string>{"smith.ged", "jones.ged"}));
    EXPECT_EQ(gedcoms.Row(0).Cell(kGedPath), "C:\\Users\\Ann\\Documents\\"); // as it stands
    EXPECT_TRUE(gedcoms.Row(0).checked); // " False" is a text, not a Boolean
    EXPECT_EQ(Column(gedcoms, kGedPageNum), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(gedcoms, kGedDefaultID), (std::vector<std::string>{"", ""}));

    const TreeList& families = organize.FamiliesList;
    // The lower-case "[families]" is still found, and ID1 keeps its lower case. Family3 after the
    // gap is not read, so only RM and EE follow the one family.
    EXPECT_EQ(Column(families, kFamID), (std::vector<std::string>{"smi", "RM", "EE"}));
    EXPECT_EQ(organize.AncGen, 12); // not an integer
    EXPECT_EQ(organize.DesGen, 0);  // pulled into 0..12

    // A ";" ends an unquoted value, so "Born; in" gives "Born". A quoted value keeps both its ";"
    // and its quotes.
    EXPECT_EQ(TagRow(session, "BIRT").Cell(kTagText), "Born");
    EXPECT_EQ(TagRow(session, "CENS").Cell(kTagText), "\"Census; counted\"");
    // A tag the catalogue lacks still gets a row: hidden, checked, with the file's text and a fact
    // count of "0".
    const TreeRow& unknown = TagRow(session, "_ZZZ");
    EXPECT_TRUE(unknown.hidden);
    EXPECT_TRUE(unknown.checked);
    EXPECT_EQ(unknown.Cell(kTagText), "Zed");
    EXPECT_EQ(unknown.Cell(kTagFacts), "0");
    // The option's text is kept exactly as written.
    EXPECT_EQ(FindCustomTextRow(organize.CustomTextList, "~TREADY")->Cell(kOptDisplayAs), "$1F");

    // An odd count drops the last caption; menu numbers are given afresh.
    ASSERT_EQ(organize.InstantOrgHistory.size(), 2u);
    // The flags are not in the file, yet the caption with an "&" number comes back enabled and the
    // bare key comes back disabled.
    EXPECT_EQ(organize.InstantOrgHistory[0].caption, "&0 John");
    EXPECT_TRUE(organize.InstantOrgHistory[0].enabled);
    EXPECT_EQ(organize.InstantOrgHistory[1].caption, "1@I1@");
    EXPECT_FALSE(organize.InstantOrgHistory[1].enabled);
}

TEST_F(OrganizeFile, TagsAreWrittenByTheirBasis) {
    struct Case {
        bool none;
        const char* expected;
    };
    const Case cases[] = {
        // Default: a changed text and a print mark off its default; rows at their defaults
        // are not written.
        {false, "\r\n[Tag]\r\nName1=BIRT\r\nPrint1=False\r\nName2=DEAT\r\nText2=Died\r\n"},
        // None: every checked row, and the renamed one that stays unchecked.
        {true, "\r\n[Tag]\r\nTagsBasis=None\r\nName1=BURI\r\nPrint1=True\r\nName2=DEAT\r\n"
               "Text2=Died\r\n"},
    };
    for (const Case& c : cases) {
        testing::TestHost h;
        Session s(h);
        // After NoneFactsCheckBoxClick, BIRT and DEAT read back unchecked and the basis is None;
        // BURI is then checked by hand.
        if (c.none) {
            NoneFactsCheckBoxClick(OrganizePartsOf(s));
            TagRow(s, "BURI").checked = true;
        } else {
            TagRow(s, "BIRT").checked = false;
        }
        TagRow(s, "DEAT").SetCell(kTagText, "Died");
        // "Tags" writes only the [Tag] section.
        LoadSetOrganizeInfo(OrganizePartsOf(s), "Set", "Tags");
        EXPECT_EQ(s.organize.KinletFile.Serialize(), c.expected);

        // Reading it back gives every mark and text again.
        testing::TestHost h2;
        Session back(h2);
        // Loading into a fresh session: rows not in the file take their marks from the basis, and
        // the load enables Apply and sets ProcessLevel to 2.
        back.organize.KinletFile.Parse(c.expected);
        LoadSetOrganizeInfo(OrganizePartsOf(back), "Load", "Tags");
        EXPECT_EQ(back.organize.TagsBasis, c.none ? "None" : "Default");
        EXPECT_EQ(TagRow(back, "BIRT").checked, false);
        EXPECT_EQ(TagRow(back, "BURI").checked, true);
        EXPECT_EQ(TagRow(back, "DEAT").checked, !c.none);
        EXPECT_EQ(TagRow(back, "DEAT").Cell(kTagText), "Died");
        EXPECT_EQ(TagRow(back, "CITY").checked, false); // not printed by default
        EXPECT_TRUE(back.organize.ApplyEnabled);
        EXPECT_EQ(back.run.ProcessLevel, 2);
    }
}

TEST_F(OrganizeFile, ReportOptionsAreWrittenOnlyWhenTheyDiffer) {
    TreeRow* contents = FindCustomTextRow(organize.CustomTextList, "~HTOFC");
    ASSERT_NE(contents, nullptr);
    LoadSetOrganizeInfo(OrganizePartsOf(session), "Set", "ReportOptions");
    EXPECT_EQ(organize.KinletFile.Serialize(), ""); // shown boxes at their defaults
    // ~POLD changes only its text, so it writes no Print key. ~HTOFC writes Text before Print.
    // Rows are numbered in table order.
    FindCustomTextRow(organize.CustomTextList, "~POLD")->SetCell(kOptDisplayAs, "Older than 99");
    contents->SetCell(kOptDisplayAs, "Contents");
    contents->checked = false;
    LoadSetOrganizeInfo(OrganizePartsOf(session), "Set", "ReportOptions");
    EXPECT_EQ(organize.KinletFile.Serialize(),
              "\r\n[ReportOptions]\r\nName1=~HTOFC\r\nText1=Contents\r\nPrint1=False\r\n"
              "Name2=~POLD\r\nText2=Older than 99\r\n");
    // Other groups leave the section alone; an unknown group moves nothing.
    LoadSetOrganizeInfo(OrganizePartsOf(session), "Set", "Tags");
    // "Families" is not a group the writer acts on, so no EEID key appears, and the Tags write
    // leaves [ReportOptions] in place.
    LoadSetOrganizeInfo(OrganizePartsOf(session), "Set", "Families");
    EXPECT_TRUE(organize.KinletFile.HasValue("ReportOptions", "Name2"));
    EXPECT_FALSE(organize.KinletFile.HasValue("Families", "EEID"));
}

TEST_F(OrganizeFile, RestoringTheSnapshotKeepsTheOpenFile) {
    AddLoadedGedcom(session, "/data/smith.ged");
    AddPerson(session, "1@I1@", "John /Smith/");
    ASSERT_TRUE(AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I1@"));
    organize.OrganizeFileName = "/data/work.klt";
    organize.AncGen = 4;
    // The snapshot is taken here. Everything changed after it (the deleted family, AncGen, the
    // hidden file row) is undone by LoadOrganizeInfoFromStream.
    SaveOrganizeInfoToStream(OrganizePartsOf(session));

    DeleteFromOrganizeFamiliesList(OrganizePartsOf(session), 0);
    organize.AncGen = 1;
    organize.GedcomElTree.Row(0).hidden = true;
    LoadOrganizeInfoFromStream(OrganizePartsOf(session));

    EXPECT_EQ(organize.OrganizeFileName, "/data/work.klt");
    EXPECT_EQ(organize.AncGen, 4);
    EXPECT_FALSE(organize.GedcomElTree.Row(0).hidden);
    EXPECT_EQ(Column(organize.FamiliesList, kFamIndiID),
              (std::vector<std::string>{"1@I1@", "RM", "EE"}));
    // The restored families are numbered again from 1.
    EXPECT_EQ(Column(organize.FamiliesList, kFamNum), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(OrganizeFile, AFailedSaveReportsWhy) {
    TempFolder folder;
    // Marks the session as holding unsaved changes. A save into a folder that does not exist must
    // fail, fill error and leave that mark set.
    session.commands.save = true;
    std::string error;
    EXPECT_FALSE(
        SaveOrganizeFile(OrganizePartsOf(session), folder.Folder() + "no-folder/work.klt", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(session.commands.save); // still unsaved
}

TEST_F(OrganizeFile, TablesAndCataloguesAfterALoad) {
    TTagInfo* birth = FindTag(session.tags, "BIRT");
    birth->NumFacts = 3;
    birth->TagPrint = false;
    FindTag(session.tags, "DEAT")->NumFacts = 1;
    // Builds the tag rows from the catalogue. A used tag gets an enabled box, its print flag, a
    // visible row and its total, while an unused tag is hidden with a disabled box. With BIRT not
    // printed, All is unchecked but enabled and None is unchecked.
    RefreshOrganizeTablesAfterLoad(OrganizePartsOf(session));
    const TreeRow& row = TagRow(session, "BIRT");
    EXPECT_TRUE(row.checkBoxEnabled);
    EXPECT_FALSE(row.checked);
    EXPECT_FALSE(row.hidden); // used, and Show Used is ticked
    EXPECT_EQ(row.Cell(kTagTotal), "3");
    EXPECT_TRUE(TagRow(session, "CHR").hidden); // unused
    EXPECT_FALSE(TagRow(session, "CHR").checkBoxEnabled);
    EXPECT_FALSE(organize.AllFactsChecked);
    EXPECT_TRUE(organize.AllFactsEnabled);
    EXPECT_FALSE(organize.NoneFactsChecked);

    // All checks the used rows and writes the print flag back into the tag catalogue, with the
    // basis Default.
    AllFactsCheckBoxClick(OrganizePartsOf(session));
    EXPECT_TRUE(TagRow(session, "BIRT").checked);
    EXPECT_TRUE(TagPrint(session.tags, "BIRT"));
    EXPECT_EQ(organize.TagsBasis, "Default");

    // A language change reaches the tables' texts.
    SetTagInfo(session.tags, "BIRT", "Geburt", true, true);
    SetCustomText(session.texts, "~TREADY", "Bereit", true);
    // Copies changed catalogue texts into both tables; a changed tag text is shown bold.
    LoadChangedTagAndCustomTextInfo(OrganizePartsOf(session));
    EXPECT_EQ(TagRow(session, "BIRT").Cell(kTagText), "Geburt");
    EXPECT_TRUE(TagRow(session, "BIRT").CellBold(kTagText));
    EXPECT_EQ(FindCustomTextRow(organize.CustomTextList, "~TREADY")->Cell(kOptDisplayAs), "Bereit");
}

} // namespace
} // namespace kinlet
