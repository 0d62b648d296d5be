// Possible data problems: one row per check, each with the remark it writes after the text it
// concerns (today is fixed at 13 Dec 2026), the edges of the checks on time differences, the age
// limit read from the "~POLD" text, and the switches that hide the remarks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "dates/DateParser.h"
#include "output/Output.h"
#include "person/DataProblems.h"
#include "person/FactLines.h"
#include "person/PersonPieces.h"
#include "person/RelativesEvents.h"
#include "report/Loops.h"
#include "support/FixtureModel.h"

namespace kinlet {
namespace {

using Lines = std::vector<std::string>;

class DataProblemsTest : public testing::WriterTest {
protected:
    std::string Date(std::string_view value) { return SortDateOf(value, session.texts); }
    // ", " and the difference of event - reference, with the checks of kind.
    Lines Difference(std::string_view event, std::string_view reference, DifferenceKind kind) {
        return Written([&] {
            ReportAddText(ReportOutputOf(session), "Event", 0, 1, session.output.CurTag);
            CheckDifference(ReportPartsOf(session), ", ", Date(event), Date(reference), true, kind);
        });
    }
};

TEST_F(DataProblemsTest, OneRowPerCheck) {
    // John married Mary in 1925 and Ruth in 1952 (the later wife); Tom was never married.
    testing::LoadFixture(session, R"(
0 @I1@ INDI
1 NAME John /Smith/
1 BIRT
2 DATE 1900
1 FAMS @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME Mary /Jones/
1 FAMS @F1@
0 @I3@ INDI
1 NAME Ruth /Brown/
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1925
1 DIV
2 DATE 1950
0 @F2@ FAM
1 HUSB @I1@
1 WIFE @I3@
1 MARR
2 DATE 1952
)");
    struct Case {
        const char* code;
        std::function<void()> write;
        const char* remark;
    };
    const auto parts = ReportPartsOf(session);
    const auto difference = [&](std::string_view event, std::string_view reference,
                                DifferenceKind kind) {
        return [=, this] {
            CheckDifference(ReportPartsOf(session), ", ", Date(event), Date(reference), true, kind);
        };
    };
    const Case cases[] = {
        {"~PFUTURE", difference("2030", "1990", 'B'), " **Occurs in the future."},
        {"~PBIRT", difference("1890", "1900", 'B'), " **Occurs before birth."},
        {"~POLD", difference("2010", "1900", 'B'), " **Occurs when old > 106."},
        {"~PDEATB", difference("1899", "1900", 'D'), " **Occurs before death."}, // a burial
        {"~PDEATL", difference("1903", "1900", 'D'), " **Occurs too long after death."},
        {"~PDEATB", difference("1890", "1900", 'E'), " **Occurs before death."},   // an ordinance
        {"~PMARRA", difference("1930", "1925", 'L'), " **Occurs after marriage."}, // engagement
        {"~PMARR", difference("1920", "1925", 'R'), " **Occurs before marriage."},
        // A census of John's first family dated in his second marriage.
        {"~PNWIFE", [&] { EventContext(parts, Person("I1"), Date("1960"), "CENS", Person("I2")); },
         " **Not with spouse."},
        // John met again as a half-brother in his own section.
        {"~PMREL",
         [&] {
             RegisterRelative(parts, Person("I1"), "I");
             RegisterRelative(parts, Person("I1"), "YH");
         },
         " **Self-related as own younger half-sibling."},
        {"~PANCLOOP", [&] { WriteLoops(parts, "0"); }, " **Ancestral loops need to be fixed."},
        // The problems of a date that could not be read follow its text.
        {"date", [&] { WriteTagAndValue(parts, 2, "DATE", "(32 FEB 1900)*Day > days in month*"); },
         " **Day > days in month."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        session.personSection.Clear();
        const Lines lines = Written(c.write);
        std::string written;
        for (const std::string& line : lines)
            written += line;
        EXPECT_NE(written.find(std::string("{18:") + c.remark + "}"), std::string::npos) << written;
        // With the master switch off, no remark of any kind.
        SetPrint("~XDATAPROB", false);
        session.personSection.Clear();
        std::string hidden;
        for (const std::string& line : Written(c.write))
            hidden += line;
        EXPECT_EQ(hidden.find("{18:"), std::string::npos) << hidden;
        SetPrint("~XDATAPROB", true);
        // Each kind can be switched off on its own (the date problems follow the master only).
        if (std::string_view(c.code).starts_with('~')) {
            SetPrint(c.code, false);
            session.personSection.Clear();
            std::string off;
            for (const std::string& line : Written(c.write))
                off += line;
            EXPECT_EQ(off.find(c.remark), std::string::npos) << off;
            SetPrint(c.code, true);
        }
    }
}

TEST_F(DataProblemsTest, EdgesOfTheDifferenceChecks) {
    struct Case {
        const char* event;
        const char* reference;
        DifferenceKind kind;
        const char* expected;
    };
    const Case cases[] = {
        // A year overlapping the birth reads from 0: no "before birth".
        {"1900", "5 MAR 1900", 'B', "p1|Event, age 0 to 9m"},
        // Exactly 106 years is no problem; a day more is.
        {"5 MAR 2006", "5 MAR 1900", 'B', "p1|Event, age 106"},
        {"6 MAR 2006", "5 MAR 1900", 'B', "p1|Event, age 106{18: **Occurs when old > 106.}"},
        // A burial six months after the death is usual; two years after is not.
        {"5 SEP 1950", "5 MAR 1950", 'D', "p1|Event, 6m after death"},
        {"5 MAR 1952", "5 MAR 1950", 'D',
         "p1|Event, 2y after death{18: **Occurs too long after death.}"},
        // An event after today is also checked for its kind.
        {"2030", "1800", 'B',
         "p1|Event, age 229 to 230{18: **Occurs in the future. **Occurs when old > 106.}"},
        // An engagement in the year of the marriage is worded as before it.
        {"1925", "5 MAR 1925", 'L', "p1|Event, 0 to 2m before marriage"},
        // Divorce and widowhood have no checks of their own.
        {"1920", "1925", 'V', "p1|Event, 4 to 5y"},
        {"1920", "1925", 'W', "p1|Event, 4 to 5y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + " - " + c.reference + " " + c.kind);
        EXPECT_EQ(Difference(c.event, c.reference, c.kind), Lines({c.expected}));
    }
    // Nothing is written for a missing or unreadable date.
    EXPECT_EQ(Written([&] {
                  EXPECT_FALSE(
                      CheckDifference(ReportPartsOf(session), ", ", "", Date("1900"), true, 'B'));
                  EXPECT_FALSE(CheckDifference(ReportPartsOf(session), ", ", "(Easter)",
                                               Date("1900"), true, 'B'));
              }),
              Lines());
}

TEST_F(DataProblemsTest, TheAgeLimitIsTheNumberAtTheEndOfItsText) {
    SetText("~POLD", "Occurs when old > 110");
    EXPECT_EQ(session.options.OldAgeLimit, 110);
    EXPECT_EQ(session.options.OldAgeDifference, 1100000);
    EXPECT_EQ(Difference("2009", "1900", 'B'), Lines({"p1|Event, age 108 to 109"}));
    EXPECT_EQ(Difference("2012", "1900", 'B'),
              Lines({"p1|Event, age 111 to 112{18: **Occurs when old > 110.}"}));
    // No number, or 0, keeps 106.
    for (const char* text : {"Very old", "Older than 0"}) {
        SetText("~POLD", text);
        EXPECT_EQ(session.options.OldAgeLimit, 106) << text;
    }
}

} // namespace
} // namespace kinlet
