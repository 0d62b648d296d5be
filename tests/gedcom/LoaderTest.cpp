// Loading whole files through the pipeline: records, stored line groups, links, repairs and
// the messages the loader itself gives.
#include <gtest/gtest.h>

#include <memory>

#include "app/Session.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeTables.h"
#include "support/LoadedFiles.h"

namespace kinlet {
namespace {

using testing::Loaded;

constexpr const char* kHead = "0 HEAD\n1 SOUR TEST\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                              "1 CHAR UTF-8\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Tester\n";

// One person with two BIRT groups and a source record; checks how each line group is stored once
// its pointers and place text are replaced by indexes into m.Structures.
TEST(Loader, StoresLineGroupsWithPointersAsStructureIndexes) {
    Loaded run(
        {{"one.ged", std::string(kHead) + "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n"
                                          "1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Boston, Suffolk, MA\n"
                                          "2 SOUR @S1@\n3 PAGE p. 5\n1 BIRT\n2 DATE 1901\n"
                                          "0 @S1@ SOUR\n1 TITL The Register\n0 TRLR\n"}});
    // Record keys join the file's number in the load with the record's id: the first file's @I1@
    // becomes "1@I1@".
    const TIndi& john = run.Indi("1@I1@");
    EXPECT_EQ(john.GedcomNames, "John /Smith/");
    EXPECT_EQ(john.Sex, 'M');
    const std::vector<std::string> groups = john.EventLines.Texts();
    // Four groups for this person; the checks below use only the third and fourth, which are the
    // two BIRT groups.
    ASSERT_EQ(groups.size(), 4u);
    const Model& m = run.model();
    // Places are keyed as "0@<place text>@" and a citation as its source key followed by its
    // subordinate line; FindStructure returns a negative index when either was not stored, which
    // the next two asserts catch.
    const int place = FindStructure(m, "0@Boston, Suffolk, MA@");
    const int citation = FindStructure(m, "1@S1@3 PAGE p. 5");
    ASSERT_GE(place, 0);
    ASSERT_GE(citation, 0);
    EXPECT_TRUE(m.Structures[citation].IsCitation);
    // Lines of a group are joined by '\r'; the date is the person's stored Birthdate, and each
    // pointer line becomes its tag, "@ " and the decimal index of the structure it points to.
    EXPECT_EQ(groups[2], "1 BIRT\r2 DATE " + john.Birthdate + "\r2 PLAC@ " + std::to_string(place) +
                             "\r2 SOUR@ " + std::to_string(citation));
    // The second BIRT is kept under a numbered alternate tag; its first 12 characters are exactly
    // "1 ALT-BIRT-1".
    EXPECT_EQ(groups[3].substr(0, 12), "1 ALT-BIRT-1");
    // The birthplace index comes from the first BIRT group, the same place structure that group's
    // text points to.
    EXPECT_EQ(john.BirthplaceCIndex, place);
    EXPECT_EQ(m.Structures[FindStructure(m, "1@S1@")].STitle, "The Register");
    // The citation's cross-reference names the group it came from.
    const TXRef& xref = m.XRefs.at(static_cast<std::size_t>(john.FirstFromXRef));
    EXPECT_EQ(xref.XRefTag, "SOUR");
    EXPECT_EQ(xref.FromTag, "BIRT");
    EXPECT_EQ(xref.FromDate, john.Birthdate);
    EXPECT_EQ(xref.FromPlaceCIndex, place);
    // The header list starts with a line naming the file, expected here as "One.ged" for the file
    // given as "one.ged".
    EXPECT_EQ(m.HeadLines.front(), "0 HEAD 1 One.ged");
}

// Three NAME values that each need a repair or a notice; the messages are logged against the NAME
// lines, 11, 13 and 15.
TEST(Loader, RepairsNamesAndReportsWhatItRepaired) {
    Loaded run({{"names.ged", std::string(kHead) +
                                  "0 @I1@ INDI\n1 NAME John /Smith/Jones/\n"       // line 11
                                  "0 @I2@ INDI\n1 NAME Mary /Brown\n"              // line 13
                                  "0 @I3@ INDI\n1 NAME Paul /SMITH/\n0 TRLR\n"}}); // line 15
    // With more than two slashes the first slash is dropped: "John /Smith/Jones/" becomes "John
    // Smith/Jones/".
    EXPECT_EQ(run.Indi("1@I1@").GedcomNames, "John Smith/Jones/");
    EXPECT_TRUE(run.Logged("~MGEDNAM2", 11));
    // A missing closing slash is added at the end of the name.
    EXPECT_EQ(run.Indi("1@I2@").GedcomNames, "Mary /Brown/");
    EXPECT_TRUE(run.Logged("~MGEDNAM1", 13));
    // Only the message is checked for the all-capitals surname; the stored name is not.
    EXPECT_TRUE(run.Logged("~MGEDNAMCAP", 15));
}

// Link lines in the wrong place and records without an id: each message is expected on the line
// that caused it.
TEST(Loader, LinkLinesOutOfPlaceAndRecordsWithoutIds) {
    Loaded run(
        {{"links.ged", std::string(kHead) + "0 @I1@ INDI\n1 FAMS\n1 CHIL @I2@\n"  // lines 11, 12
                                            "0 FOO\n1 NOTE a\n0 _BAR\n1 NOTE b\n" // lines 13, 15
                                            "0 TRLR\n"}});
    EXPECT_TRUE(run.Logged("~IFLINK", 11));
    EXPECT_TRUE(run.Logged("~FAMLINK", 12));
    EXPECT_TRUE(run.Logged("~MINVREC", 13));
    EXPECT_TRUE(run.Logged("~MRECNOXR", 13));
    // A record whose tag starts with an underscore gets no missing-id message.
    EXPECT_FALSE(run.Logged("~MRECNOXR", 15)) << "user-defined records need no id";
    // Records without an id are still stored, under generated ids noxr1 and noxr2 in the order
    // they are read.
    EXPECT_GE(FindStructure(run.model(), "1@noxr1@"), 0);
    EXPECT_GE(FindStructure(run.model(), "1@noxr2@"), 0);
}

// Source text written inline under an event becomes a SOUR structure keyed by that text, not a
// pointer to a missing record.
TEST(Loader, InlineSourcesAreSourcesNotMissingRecords) {
    Loaded run({{"inline.ged", std::string(kHead) + "0 @I1@ INDI\n1 BIRT\n2 SOUR Family Bible\n"
                                                    "1 DEAT\n2 SOUR Family Bible\n0 TRLR\n"}});
    const Model& m = run.model();
    const int source = FindStructure(m, "1@Inline:Family Bible@");
    ASSERT_GE(source, 0);
    EXPECT_EQ(m.Structures[source].SType, "SOUR");
    EXPECT_FALSE(run.LoggedAnywhere("~MMISSID"));
    EXPECT_FALSE(run.LoggedAnywhere("~MDUPREC")) << "the same inline text is one source";
}

TEST(Loader, MissingHeaderIsReportedAndTheRecordStillRead) {
    Loaded run({{"nohead.ged", "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n"}});
    EXPECT_TRUE(run.Logged("~MNOHEAD", 1));
    EXPECT_EQ(run.Indi("1@I1@").GedcomNames, "Ann /Lee/");
}

// The character-set and file-type messages come before the first line; the first line's
// heading still carries its text, decoded as every other line's is.
TEST(Loader, FirstLineHeadingShowsItsTextAfterTheFilesOwnMessages) {
    struct Case {
        const char* name;
        std::string text;
        std::string heading; // of line 1
    };
    const Case cases[] = {
        // UTF-8 without byte-order mark: "~MCHAR2" first, then "~MNOVALUE" on line 1.
        {"utf8.ged",
         "0 HEAD Caf\xC3\xA9\n1 SOUR TEST\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
         "1 CHAR UTF-8\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME Tester\n0 TRLR\n",
         "1:  0 HEAD Caf\xC3\xA9"},
        // A header that is not recognised: "~MGEDVER" and "~MCHAR7" first, then "~MNOHEAD".
        {"nohead.ged", "0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n", "1:  0 @I1@ INDI"},
    };
    for (const Case& c : cases) {
        Loaded run({{c.name, c.text}});
        EXPECT_NE(run.log().find("\r\n" + c.heading + "\r\n** "), std::string::npos)
            << c.name << "\n"
            << run.log();
    }
}

// HEAD and TRLR alone hold no records: the first notice names the file, the last says no input
// file was usable.
TEST(Loader, FileWithOnlyHeaderAndTrailerGivesTheNoDataNotice) {
    Loaded run({{"empty.ged", "0 HEAD\n0 TRLR\n"}});
    ASSERT_FALSE(run.host.reportNotices.empty());
    EXPECT_EQ(run.host.reportNotices.back(), "There were no valid input files to process.");
    EXPECT_NE(
        run.host.reportNotices.front().find("This file did not have any valid GEDCOM data:  "),
        std::string::npos);
}

TEST(Loader, FamilyChecksRunAfterTheFile) {
    Loaded run(
        {{"fam.ged", std::string(kHead) + "0 @I1@ INDI\n1 NAME Jane /Doe/\n1 SEX F\n1 FAMS @F1@\n"
                                          "0 @I2@ INDI\n1 NAME Jim /Doe/\n1 SEX M\n1 FAMS @F1@\n"
                                          "0 @I3@ INDI\n1 NAME Kid /Roe/\n1 FAMC @F2@\n"
                                          "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
                                          "0 @F2@ FAM\n1 CHIL @I3@\n0 TRLR\n"}});
    // In F1 the HUSB, I1, is SEX F and the WIFE, I2, is SEX M, so the husband and wife check must
    // log its message somewhere.
    EXPECT_TRUE(run.LoggedAnywhere("~MHUSWIF"));
    // A family without spouses gets a placeholder husband with the child's surname.
    const Model& m = run.model();
    const TFam& f2 = m.Fams[FindFam(m, "1@F2@")];
    // FirstSPOU indexes m.FSs; a negative value would mean F2 got no spouse, so the test stops
    // there.
    ASSERT_GE(f2.FirstSPOU, 0);
    const TIndi& placeholder = m.Indis[m.FSs[f2.FirstSPOU].Spouse];
    // The placeholder's key begins with the file number and the family id followed by a dash.
    EXPECT_EQ(placeholder.IndiKey.substr(0, 5), "1@F2-");
    // Only the surname, taken from the child I3's /Roe/, is given.
    EXPECT_EQ(placeholder.GedcomNames, "/Roe/");
}

// The header's SOUR is FTM, and for it CONC joins its value with a space: "abc" and "def" give
// "abc def".
TEST(Loader, ConcSpacingFollowsTheSourceProgramAndIsKept) {
    Loaded run({{"ftm.ged", "0 HEAD\n1 SOUR FTM\n1 CHAR UTF-8\n0 @N1@ NOTE abc\n1 CONC def\n"
                            "0 @I1@ INDI\n1 NOTE @N1@\n0 TRLR\n"}});
    const Model& m = run.model();
    EXPECT_EQ(m.Structures[FindStructure(m, "1@N1@")].STitle, "abc def");
    // Row 0 of the element tree stands for the loaded file; its CONC cell holds "1" after this
    // load.
    EXPECT_EQ(run.session->organize.GedcomElTree.Row(0).Cell(kGedCONC), "1");
}

// With kHead's source, CONC adds its text as written: "Part one" and " and two", whose leading
// space follows the tag's separator, give "Part one and two".
TEST(Loader, NoteRecordTakesItsTitleFromContinuations) {
    Loaded run({{"note.ged", std::string(kHead) + "0 @N1@ NOTE\n1 CONC Part one\n1 CONC  and two\n"
                                                  "1 CONT next line\n0 TRLR\n"}});
    const Model& m = run.model();
    const TStructure0& note = m.Structures[FindStructure(m, "1@N1@")];
    EXPECT_EQ(note.STitle, "Part one and two");
    ASSERT_EQ(note.EventLines.size(), 1u) << "the CONT line is stored, the CONC lines are not";
    EXPECT_EQ(note.EventLines[0], "1 CONT next line");
}

// The same two people and family in two files; their record keys differ only by the file number
// prefix.
TEST(Loader, TwoFilesKeepTheirRecordsApartAndAutoOrganizeOnce) {
    const std::string person = "0 @I1@ INDI\n1 NAME Al /Ames/\n1 FAMS @F1@\n"
                               "0 @I2@ INDI\n1 NAME Bea /Bird/\n1 FAMS @F1@\n"
                               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n0 TRLR\n";
    Loaded run({{"a.ged", std::string(kHead) + person}, {"b.ged", std::string(kHead) + person}});
    EXPECT_GE(FindIndi(run.model(), "1@I1@"), 0);
    EXPECT_GE(FindIndi(run.model(), "2@I1@"), 0);
    // Each file's first person and that person's spouse head families of their own.
    const TreeList& families = run.session->organize.FamiliesList;
    std::vector<std::string> keys;
    // The loop leaves out the last two rows of the list, so with six rows it gathers the first
    // four person keys.
    for (int row = 0; row + 2 < families.Count(); ++row)
        keys.push_back(families.Row(row).Cell(kFamIndiID));
    EXPECT_EQ(keys, (std::vector<std::string>{"1@I1@", "1@I2@", "2@I1@", "2@I2@"}));
    // The need-to-auto-organize cell of file 1 is empty once organizing has run.
    EXPECT_EQ(run.session->organize.GedcomElTree.Row(0).Cell(kGedNeedToAutoOrg), "");
    // A reload adds nothing more.
    RequestProcessing(*run.session, 4);
    RunProcessing(*run.session);
    // The count equals the first run's: the four gathered rows and the two the loop left out.
    EXPECT_EQ(families.Count(), 6);
}

TEST(Loader, LogCountsEveryLine) {
    Loaded run({{"count.ged", std::string(kHead) + "0 @I1@ INDI\n\n1 NAME A /B/\n0 TRLR\n\n"}});
    const std::string& log = run.log();
    // The log's wording and spacing are matched exactly, down to the "\r\n" line end.
    EXPECT_NE(log.find("Plus number of blank lines:    1\r\n"), std::string::npos);
    EXPECT_NE(log.find("Plus number of blank or invalid lines following TRLR:  1\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("Equals total number of lines:  14\r\n"), std::string::npos);
}

} // namespace
} // namespace kinlet
