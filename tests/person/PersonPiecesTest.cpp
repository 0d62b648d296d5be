// The pieces that name people in the report: a person or couple as of a date, the context of
// a dated event, the life span after a name, record ID lines and reference numbers.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "person/PersonPieces.h"
#include "support/FixtureModel.h"

namespace kinlet {
namespace {

using Lines = std::vector<std::string>;

// John (b. 1900) married Mary in 1925; they divorced in 1950 and John married Ruth in 1952.
// Ruth died in 1980. John's brother Tom died in 1960 without a date of birth.
constexpr std::string_view kPeople = R"(
0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 5 MAR 1900
2 PLAC Boston, Suffolk, MA
1 FAMS @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 BIRT
2 DATE 12 FEB 1902
1 FAMS @F1@
0 @I3@ INDI
1 NAME Ruth /Brown/
1 SEX F
1 BIRT
2 DATE 1910
1 DEAT
2 DATE 1 AUG 1980
1 FAMS @F2@
0 @I4@ INDI
1 NAME Tom /Smith/
1 DEAT
2 DATE 1960
0 @I5@ INDI
1 NAME Ann /Smith/
1 DEAT Y
0 @I6@ INDI
1 NAME Carl /Smith/
1 BIRT
2 PLAC Salem
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1 JUN 1925
1 DIV
2 DATE 1950
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I3@
1 MARR
2 DATE 10 OCT 1952
)";

class PersonPiecesTest : public testing::WriterTest {
protected:
    void SetUp() override {
        testing::LoadFixture(session, kPeople);
        // John, Mary and Ruth appear in the report; the others do not.
        testing::PlanSection(session, "DescendantsOf", "A-", {{"1@I1@"}, {"1@I2@"}, {"1@I3@"}});
    }
    Lines AsOf(std::string_view person, std::string_view date, int flags,
               std::string_view prefix = {}) {
        return Written(
            [&] { PersonAsOf(ReportPartsOf(session), Person(person), prefix, date, flags, 1); });
    }
    Lines Couple(std::string_view family, std::string_view tag, std::string_view date) {
        return Written(
            [&] { FamilyAsOf(ReportPartsOf(session), -1, Family(family), "", tag, date, 1); });
    }
    Lines Context(std::string_view date, std::string_view tag, int spouse = -1) {
        return Written([&] {
            ReportAddText(ReportOutputOf(session), "Event", 0, 1, session.output.CurTag);
            EventContext(ReportPartsOf(session), Person("I1"), date, tag, spouse);
        });
    }
};

constexpr const char* kJohn = "{1>I0:John }{3>I0:Smith}";
constexpr const char* kMary = "{1>I1:Mary (}{3>I1:Jones}{1>I1:) Smith}";

TEST_F(PersonPiecesTest, PersonAsOfByFlags) {
    const std::string john = kJohn;
    struct Case {
        const char* date;
        int flags;
        const char* prefix;
        std::string expected;
    };
    const Case cases[] = {
        {"/21930///3//", kAsOfName, "", "p1|" + john},
        {"/21930///3//", kAsOfName | kAsOfAge, "", "p1|" + john + " (age 29 to 30)"},
        // Married, then divorced and remarried, each to the spouse of that time.
        {"/21930///3//", 15, "", "p1|" + john + " (age 29 to 30, married 4 to 5y to {1>I1:Mary})"},
        {"/21951///3//", 15, "", "p1|" + john + " (age 50 to 51, divorced 0 to 1y to {1>I1:Mary})"},
        {"/21953///3//", 15, "", "p1|" + john + " (age 52 to 53, married 0 to 1y to {1>I2:Ruth})"},
        {"/21990///3//", 15, "", "p1|" + john + " (age 89 to 90, widowed 9 to 10y to {1>I2:Ruth})"},
        // Before any marriage there is no status; without a date, only the name.
        {"/21920///3//", 15, "", "p1|" + john + " (age 19 to 20)"},
        {"", 15, "", "p1|" + john},
        // A prefix ending in a colon stands before the name, any other reads "... of".
        {"", kAsOfName, "Birth:", "p1|Birth: " + john},
        {"", kAsOfName, "Birth", "p1|Birth of " + john},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + std::to_string(c.flags));
        EXPECT_EQ(AsOf("I1", c.date, c.flags, c.prefix), Lines({c.expected}));
    }
    // As of today: no name; the spouse's full name, number and age, which for a spouse who
    // died is the time since the death, not an age counted up to today.
    EXPECT_EQ(AsOf("I1", session.options.TodayDate, 54),
              Lines({"p1| (age 126, widowed 46y to {1>I2:Ruth (}{3>I2:Brown}{1>I2:) Smith} A-3 "
                     "(46y after death))"}));
    // After the death the time since death; a person without an appearance is no link.
    EXPECT_EQ(AsOf("I3", "/21985///3//", 15), Lines({"p1|{1>I2:Ruth (}{3>I2:Brown}{1>I2:) Smith} "
                                                     "(4 to 5y after death, married 32 to 33y to "
                                                     "{1>I0:John})"}));
    EXPECT_EQ(AsOf("I4", "/21965///3//", 3),
              Lines({"p1|{0>I-1:Tom }{2>I-1:Smith} (4 to 5y after death)"}));
}

TEST_F(PersonPiecesTest, SpouseAgeInTheFullSpousePiece) {
    // Mary today: divorced from John, whose age follows his number.
    EXPECT_EQ(
        AsOf("I2", session.options.TodayDate, 54),
        Lines({"p1| (age 124, divorced 75 to 76y to " + std::string(kJohn) + " A-1 (age 126))"}));
}

TEST_F(PersonPiecesTest, CouplesAsOfADate) {
    const std::string john = kJohn;
    EXPECT_EQ(
        Couple("F1", "", "/21930///3//"),
        Lines({"p1|" + john + " (age 29 to 30) married 4 to 5y to " + kMary + " (age 27 to 28)"}));
    EXPECT_EQ(Couple("F1", "", "/21960///3//"),
              Lines({"p1|" + john + " (age 59 to 60) divorced 9 to 10y from " + kMary +
                     " (age 57 to 58)"}));
    EXPECT_EQ(Couple("F1", "MARR", "/219256013//"),
              Lines({"p1|" + john + " (age 25) to " + kMary + " (age 23)"}));
    EXPECT_EQ(Couple("F2", "", "/21990///3//"),
              Lines({"p1|" + john +
                     " (age 89 to 90) and {1>I2:Ruth (}{3>I2:Brown}"
                     "{1>I2:) Smith} (9 to 10y after death)"}));
    // Before the marriage, and without a date.
    EXPECT_EQ(Couple("F1", "", "/21920///3//"),
              Lines({"p1|" + john + " (age 19 to 20) and " + kMary + " (age 17 to 18)"}));
    EXPECT_EQ(Couple("F1", "", ""), Lines({"p1|" + john + " and " + kMary}));
}

TEST_F(PersonPiecesTest, SpouseAsOfFollowsTheMarriages) {
    const Model& model = session.model;
    EXPECT_EQ(SpouseAsOf(model, Person("I1"), "/21920///3//"), -1);
    EXPECT_EQ(SpouseAsOf(model, Person("I1"), "/21930///3//"), Person("I2"));
    EXPECT_EQ(SpouseAsOf(model, Person("I1"), "/21990///3//"), Person("I3"));
    EXPECT_EQ(SpouseAsOf(model, Person("I4"), "/21990///3//"), -1);
}

TEST_F(PersonPiecesTest, EventContext) {
    struct Case {
        const char* date;
        const char* tag;
        const char* expected;
    };
    const Case cases[] = {
        {"/21930///3//", "RESI", "p1|Event, age 29 to 30, married 4 to 5y to {1>I1:Mary}"},
        {"/21920///3//", "", "p1|Event, age 19 to 20"},
        // Births and change dates have no context; nor has anything without a real date.
        {"/21930///3//", "BIRT", "p1|Event"},
        {"/21930///3//", "ALT-BIRT-1", "p1|Event"},
        {"/21930///3//", "CHAN", "p1|Event"},
        {"(Spring 1930)", "RESI", "p1|Event"},
        // LDS ordinances are measured against a death only.
        {"/21930///3//", "BAPL", "p1|Event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.date);
        EXPECT_EQ(Context(c.date, c.tag), Lines({c.expected}));
    }
    // An engagement is measured against the marriage of its own family; a range that reaches
    // past the marriage is read as lying before it.
    EXPECT_EQ(Context("/219251013//", "ENGA", Person("I2")),
              Lines({"p1|Event, age 24, 5m before marriage to {1>I1:Mary}"}));
    EXPECT_EQ(Context("/21925///3//", "ENGA", Person("I2")),
              Lines({"p1|Event, age 24 to 25, 0 to 5m before marriage to {1>I1:Mary}"}));
}

TEST_F(PersonPiecesTest, EventContextAfterDeathAndWithTheWrongSpouse) {
    const auto context = [&](std::string_view person, std::string_view date, std::string_view tag,
                             int spouse) {
        return Written([&] {
            ReportAddText(ReportOutputOf(session), "Event", 0, 1, session.output.CurTag);
            EventContext(ReportPartsOf(session), Person(person), date, tag, spouse);
        });
    };
    // A burial a year or more after the death is a possible data problem.
    EXPECT_EQ(context("I3", "/21982///3//", "BURI", -1),
              Lines({"p1|Event, 1 to 2y after death{18: **Occurs too long after death.}"}));
    EXPECT_EQ(context("I3", "/21982///3//", "EVEN", -1), Lines({"p1|Event, 1 to 2y after death"}));
    // A death is measured against the birth even after the (first) death date.
    EXPECT_EQ(context("I3", "/21982///3//", "ALT-DEAT-1", -1),
              Lines({"p1|Event, age 71 to 72, married 29 to 30y to {1>I0:John}"}));
    // A census of John's first family dated in his second marriage.
    EXPECT_EQ(context("I1", "/21960///3//", "CENS", Person("I2")),
              Lines({"p1|Event, age 59 to 60, married 7 to 8y to {1>I2:Ruth}{18: **Not with "
                     "spouse.}"}));
    EXPECT_EQ(context("I1", "/21960///3//", "CENS", Person("I3")),
              Lines({"p1|Event, age 59 to 60, married 7 to 8y to {1>I2:Ruth}"}));
}

TEST_F(PersonPiecesTest, LifeSpans) {
    const auto span = [&](std::string_view person) {
        return Written([&] {
            ReportAddText(ReportOutputOf(session), "Name", 0, 1, session.output.CurTag);
            LifeSpanPiece(ReportPartsOf(session), Person(person));
        });
    };
    const std::string boston =
        std::to_string(testing::StructureOf(session, "0@Boston, Suffolk, MA@"));
    EXPECT_EQ(span("I1"),
              Lines({"p1|Name (1900, age 126, {1>S" + boston + ":Boston, Suffolk, MA})"}));
    EXPECT_EQ(span("I3"), Lines({"p1|Name (1910-1980)"}));
    EXPECT_EQ(span("I4"), Lines({"p1|Name (?\?-1960)"}));
    EXPECT_EQ(span("I5"), Lines({"p1|Name (?\?-?\?)"}));
    const std::string salem = std::to_string(testing::StructureOf(session, "0@Salem@"));
    EXPECT_EQ(span("I6"), Lines({"p1|Name ({1>S" + salem + ":Salem})"}));
    // Nothing is known: nothing is written.
    testing::LoadFixture(session, "0 @I9@ INDI\n1 NAME Nobody /Known/");
    EXPECT_EQ(span("I9"), Lines({"p1|Name"}));
}

TEST_F(PersonPiecesTest, RecordIdLines) {
    const auto id = [&](std::string_view tag, std::string_view key, int offset) {
        return Written([&] {
            ReportAddText(ReportOutputOf(session), "Title", 0, 1, session.output.CurTag);
            RecordIDLine(ReportPartsOf(session), tag, key, offset);
        });
    };
    // While "~XREF_ID" prints, IDs show with the hidden facts.
    EXPECT_EQ(id("INDI", "1@I17@", 2), Lines({"p1|Title", "p2|{21:Person ID is: I17.}"}));
    EXPECT_EQ(id("FAM", "1@F2@", -1), Lines({"p1|Title{21: Family ID is: F2.}"}));
    EXPECT_EQ(id("SOUR", "1@S1@", 2), Lines({"p1|Title", "p2|{21:Source ID is: S1.}"}));
    EXPECT_EQ(id("PLAC", "1@P1@", 2), Lines({"p1|Title", "p2|{21:Location ID is: P1.}"}));
    EXPECT_EQ(id("zzzz", "1@X1@", 2), Lines({"p1|Title", "p2|{21:Undefined record ID is: X1.}"}));
    // The label loses its final punctuation ("Schema." is a header tag's text).
    EXPECT_EQ(id("HEAD.SCHEMA", "1@X1@", 2), Lines({"p1|Title", "p2|{21:Schema ID is: X1.}"}));
    EXPECT_EQ(id("INDI", "I17", 2), Lines({"p1|Title"}));
    EXPECT_EQ(id("INDI", "1@", 2), Lines({"p1|Title"}));

    SetPrint("~XREF_ID", false);
    EXPECT_EQ(id("INDI", "1@I17@", 2), Lines({"p1|Title", "p2|Person ID is: I17."}));
    session.output.IndentLevel = 3;
    EXPECT_EQ(id("INDI", "1@I17@", 2), Lines({"p1|Title", "p5|Person ID is: I17."}));
}

TEST_F(PersonPiecesTest, RecordIdsOfSeveralFilesCarryTheFileId) {
    AddGedcom(session.organize.GedcomElTree, "/data/one.ged");
    AddGedcom(session.organize.GedcomElTree, "/data/two.ged");
    UpdateGedcomNumbers(session.organize, session.texts);
    const std::string fileId = GetGedcomID(session.organize.GedcomElTree, "2");
    ASSERT_FALSE(fileId.empty());
    SetPrint("~XREF_ID", false);
    EXPECT_EQ(Written([&] { RecordIDLine(ReportPartsOf(session), "INDI", "2@I17@", 2); }),
              Lines({"p2|Person ID is: " + fileId + "I17."}));
}

TEST_F(PersonPiecesTest, ReferenceNumbers) {
    EXPECT_EQ(PrimaryRefText(ReportPartsOf(session), Person("I3")), "A-3");
    EXPECT_EQ(PrimaryRefText(ReportPartsOf(session), Person("I4")), "");
    EXPECT_EQ(PrimaryRefText(ReportPartsOf(session), -1), "");
}

} // namespace
} // namespace kinlet
