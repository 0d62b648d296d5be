// Record sections: a record's number, title and ID, its stored lines without the lines of its
// title, citations with their DATA lines, the references list, unreferenced and hidden records,
// and a file's header section.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Session.h"
#include "report/RecordSections.h"
#include "support/FixtureModel.h"

namespace kinlet {
namespace {

using Lines = std::vector<std::string>;

constexpr std::string_view kRecords = R"(
0 HEAD
1 SOUR MyProg
2 VERS 5.0
1 DATE 1 JAN 2000
1 CHAR UTF-8
0 @I1@ INDI
1 NAME John /Smith/
1 BIRT
2 DATE 5 MAR 1900
2 SOUR @S1@
3 PAGE p. 12
3 DATA
4 DATE 1900
4 TEXT Entry of birth
1 OCCU Farmer
2 SOUR @S1@
1 NOTE @N1@
1 SOUR Family Bible
1 FAMS @F1@
0 @I2@ INDI
1 NAME Mary /Jones/
1 FAMS @F1@
1 RESI
2 PLAC Boston, Suffolk, MA
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1 JUN 1925
2 SOUR @S1@
0 @S1@ SOUR
1 TITL Parish register
1 AUTH Rev. Brown
1 PUBL Salem, 1890
1 REPO @R1@
1 RIN 1234
0 @R1@ REPO
1 NAME City archive
0 @N1@ NOTE A good man
1 CONT who farmed
0 @N2@ NOTE Nobody refers to me
0 @U1@ SUBM
1 NAME Submitter
)";

class RecordSectionsTest : public testing::WriterTest {
protected:
    void SetUp() override {
        testing::LoadFixture(session, kRecords);
        testing::PlanSection(session, "DescendantsOf", "A-", {{"1@I1@"}, {"1@I2@"}});
        // What numbering and reference counting would give.
        Number("1@S1@", "S1", 2);
        Number(std::string("1@S1@") +
                   "3 PAGE p. 12\r3 DATA\r4 DATE /21900///3//\r4 TEXT Entry of birth",
               "S1-1", 1);
        Number("1@R1@", "R1", 1);
        Number("1@N1@", "N1", 1);
        Number("1@N2@", "hN1", 0);
        Number("1@U1@", "U1", 0);
        Number("0@Boston, Suffolk, MA@", "P1", 1);
        Number("1@Inline:Family Bible@", "Z1", 1);
        for (TXRef& xref : session.model.XRefs)
            xref.Referenced = true;
    }
    void Number(const std::string& key, std::string_view number, int refs) {
        const int index = Index(key);
        ASSERT_GE(index, 0) << key;
        session.model.Structures[index].SNum = number;
        session.model.Structures[index].NumRefs = refs;
    }
    int Index(const std::string& key) const { return testing::StructureOf(session, key); }
    std::string Code(const std::string& key) const { return "S" + std::to_string(Index(key)); }
    Lines Record(const std::string& key) {
        return Written([&] { WriteRecord(ReportPartsOf(session), Code(key)); });
    }
};

constexpr const char* kJohn = "{1>I0:John }{3>I0:Smith}";
constexpr const char* kMary = "{1>I1:Mary (}{3>I1:Jones}{1>I1:) Smith}";

TEST_F(RecordSectionsTest, SourceWithBodyAndReferences) {
    EXPECT_EQ(Record("1@S1@"),
              Lines({
                  "p1|",
                  "p1|{2:S1  Parish register}",
                  "p2|{21:Source ID is: S1.}",
                  // The title line is not repeated; lines of a level are joined by commas.
                  "p2|Author: Rev. Brown,",
                  "p2|Publication: Salem, 1890,",
                  "p2|Repository: {1>" + Code("1@R1@") + ":City archive}{21:,}",
                  "p2|{21:Record ID: 1234.}",
                  // References by date; undated ones last.
                  "p2|Mon 1 Jun 1925",
                  "p3|Marriage: " + std::string(kJohn) + " (age 25) to " + kMary,
                  "p2|No date given",
                  "p3|Occupation: " + std::string(kJohn),
              }));
}

TEST_F(RecordSectionsTest, HiddenFactsOffLeaveNoStrayPunctuation) {
    session.output.ShowHiddenFacts = false;
    const Lines lines = Record("1@S1@");
    EXPECT_EQ(lines[1], "p1|{2:S1  Parish register}");
    EXPECT_EQ(lines[2], "p2|Author: Rev. Brown,");
    EXPECT_EQ(lines[4], "p2|Repository: {1>" + Code("1@R1@") + ":City archive}.");
}

TEST_F(RecordSectionsTest, CitationBody) {
    const std::string citation =
        std::string("1@S1@") + "3 PAGE p. 12\r3 DATA\r4 DATE /21900///3//\r4 TEXT Entry of birth";
    EXPECT_EQ(Record(citation),
              Lines({
                  "p1|",
                  "p2|{2:S1-1  p. 12}",
                  // The PAGE line gave the title; an empty DATA line goes before its lines.
                  "p3|Data. 1900",
                  "p3|Entry of birth",
                  "p3|Mon 5 Mar 1900",
                  "p4|Birth: " + std::string(kJohn) + " (age 0)",
              }));
}

TEST_F(RecordSectionsTest, NoteRecordsAndTheUnreferenced) {
    EXPECT_EQ(Record("1@N1@"),
              Lines({"p1|", "p1|{2:N1  A good man}", "p2|{21:Note ID is: N1.}", "p2|who farmed.",
                     "p2|No date given", "p3|Note: " + std::string(kJohn)}));
    // A note nobody refers to is a hidden record, marked so.
    EXPECT_EQ(Record("1@N2@"), Lines({"p1|", "p1|{23:hN1  Nobody refers to me}",
                                      "p2|{21:Note ID is: N2.}", "p2|{21:--unreferenced--}"}));
    session.output.ShowHiddenFacts = false;
    EXPECT_EQ(Record("1@N2@"), Lines());
    // Submitters are not referred to by facts: no mark.
    session.output.ShowHiddenFacts = true;
    EXPECT_EQ(Record("1@U1@"),
              Lines({"p1|", "p1|{2:U1  Submitter}", "p2|{21:Submitter ID is: U1.}"}));
}

TEST_F(RecordSectionsTest, PlacesAndInlineSources) {
    // A place: its jurisdictions from the largest, no number and no ID line.
    EXPECT_EQ(Record("0@Boston, Suffolk, MA@"),
              Lines({"p1|", "p1|{2:MA, Suffolk, Boston}", "p2|No date given",
                     "p3|Residence: " + std::string(kMary)}));
    // An inline source has no ID of the file's: the references follow the title.
    const Lines inlineSource = Record("1@Inline:Family Bible@");
    ASSERT_EQ(inlineSource.size(), 4u);
    EXPECT_TRUE(inlineSource[1].starts_with("p1|{2:Z1  ")) << inlineSource[1];
    EXPECT_EQ(inlineSource[2], "p2|No date given");
}

TEST_F(RecordSectionsTest, SeparatorBeforeHeadingsAndTheTrailer) {
    testing::SetSectionList(session, {Code("1@S1@"), Code("1@R1@"), "~HNOTE", Code("1@N1@"), "B"});
    EXPECT_NE(Record("1@S1@").back(), "p1|");
    for (const char* key : {"1@R1@", "1@N1@"}) {
        const Lines lines = Record(key);
        EXPECT_EQ(Lines(lines.end() - 3, lines.end()), Lines({"p1|", "p0|RULE", "p1|"})) << key;
    }
}

TEST_F(RecordSectionsTest, FileHeader) {
    testing::LoadFixture(session, "0 HEAD\n1 SOUR Other\n0 TRLR", 2, "second.ged");
    const Lines first = Written([&] { WriteFileHeader(ReportPartsOf(session), "HEAD!1"); });
    // The header's lines continue the title's paragraph; the file's summary follows.
    ASSERT_GT(first.size(), 5u);
    EXPECT_EQ(Lines(first.begin(), first.begin() + 3),
              Lines({"p1|", "p1|",
                     "p1|{10:F1 Test.ged}. Program used: MyProg. Version: 5.0. File created: Sat 1 "
                     "Jan 2000. Character set specified: UTF-8"}));
    EXPECT_TRUE(first[3].starts_with("p2|File path: {14:/")) << first[3];
    EXPECT_TRUE(first[3].ends_with("/test.ged}")) << first[3];
    EXPECT_NE(std::find(first.begin(), first.end(),
                        "p2|Counts: 2 INDI (People), 1 FAM (Families), 1 SOUR (Sources), 1 REPO "
                        "(Repositories)"),
              first.end());
    EXPECT_EQ(first.back().substr(0, 30), "p2|Total number of Warnings:  ");
    // The next file's header starts its own section.
    const Lines second = Written([&] { WriteFileHeader(ReportPartsOf(session), "HEAD!2"); });
    EXPECT_EQ(second[2], "p1|{10:F2 Second.ged}. Program used: Other");
    EXPECT_EQ(std::count_if(
                  second.begin(), second.end(),
                  [](const std::string& line) { return line.find("{10:F") != std::string::npos; }),
              1);
    EXPECT_EQ(Written([&] { WriteFileHeader(ReportPartsOf(session), "HEAD!7"); }), Lines());
}

} // namespace
} // namespace kinlet
