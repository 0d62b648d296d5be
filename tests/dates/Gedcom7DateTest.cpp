// Dates of the GEDCOM 7.0 standard: each valid form gives the sort date ParseDate gives for the
// same date written as GEDCOM 5.5.1 writes it; what 7.0 writes that 5.5.1 could not (short
// years, B.C. with months) orders as dates do; invalid values name their problem; a date's
// phrase follows it in the sort date and in the text shown.
#include <gtest/gtest.h>

#include <ostream>

#include "app/Session.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "dates/Gedcom7Date.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

class Gedcom7DateTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};

    std::string SortDate(std::string_view value, Gedcom7DateKind kind,
                         Gedcom7DateReading* reading = nullptr) {
        std::string sortDate;
        const Gedcom7DateReading r = ReadGedcom7Date(value, kind, session.texts, sortDate);
        if (reading) *reading = r;
        return sortDate;
    }
};

struct SameDate {
    const char* gedcom7;
    const char* gedcom551;
};

// The same date in both versions.
const SameDate kSameDates[] = {
    {"1900", "1900"},
    {"JAN 1900", "JAN 1900"},
    {"8 MAR 1699", "8 MAR 1699"},
    {"ABT 1900", "ABT 1900"},
    {"CAL 8 MAR 1699", "CAL 8 MAR 1699"},
    {"EST 1900", "EST 1900"},
    {"BEF 1900", "BEF 1900"},
    {"AFT JAN 1900", "AFT JAN 1900"},
    {"BET 1900 AND 1910", "BET 1900 AND 1910"},
    {"FROM 1 JAN 1900 TO 1910", "FROM 1 JAN 1900 TO 1910"},
    {"FROM 1900", "FROM 1900"},
    {"TO 1900", "TO 1900"},
    {"GREGORIAN 1 JAN 1900", "@#DGREGORIAN@ 1 JAN 1900"},
    {"JULIAN 29 FEB 1700", "@#DJULIAN@ 29 FEB 1700"},
    {"FRENCH_R 13 VEND 1806", "@#DFRENCH R@ 13 VEND 1806"},
    {"HEBREW 1 TSH 5600", "@#DHEBREW@ 1 TSH 5600"},
    {"FROM JULIAN 1670 TO JULIAN 1700", "FROM @#DJULIAN@ 1670 TO @#DJULIAN@ 1700"},
    {"753 BCE", "753B.C."},
    {"ABT 753 BCE", "ABT 753B.C."},
    {"0900", "900"},
    {"FRENCH_R 1 VEND 12", "@#DFRENCH R@ 1 VEND 0012"}, // GEDCOM 5.5.1 years have 3 or 4 digits
};

TEST_F(Gedcom7DateTest, SortsAsTheSameGedcom551Date) {
    for (const SameDate& d : kSameDates) {
        SCOPED_TRACE(d.gedcom7);
        Gedcom7DateReading reading;
        EXPECT_EQ(SortDate(d.gedcom7, Gedcom7DateKind::Value, &reading),
                  SortDateOf(d.gedcom551, session.texts));
        EXPECT_TRUE(reading.problem.empty()) << reading.problem;
    }
}

TEST_F(Gedcom7DateTest, FormsOnlyGedcom7Has) {
    // A year of any length.
    EXPECT_TRUE(DateBefore(SortDate("HEBREW 8", Gedcom7DateKind::Value),
                           SortDate("HEBREW 80", Gedcom7DateKind::Value)));
    // B.C. dates with months and days, earlier years first.
    const std::string march = SortDate("8 MAR 1401 BCE", Gedcom7DateKind::Value);
    EXPECT_TRUE(IsRealDate(march));
    EXPECT_TRUE(DateBefore(SortDate("1402 BCE", Gedcom7DateKind::Value), march));
    EXPECT_TRUE(DateBefore(march, SortDate("1400 BCE", Gedcom7DateKind::Value)));
    // 1 B.C. was a leap year (the year before 1 A.D.), 2 B.C. was not.
    Gedcom7DateReading reading;
    SortDate("JULIAN 29 FEB 1 BCE", Gedcom7DateKind::Value, &reading);
    EXPECT_TRUE(reading.problem.empty());
    SortDate("JULIAN 29 FEB 2 BCE", Gedcom7DateKind::Value, &reading);
    EXPECT_EQ(reading.problem, "~PDAYM");
    // Adar I (ADR) has 30 days in GEDCOM 7.0, the Adar of every year (ADS) 29 and no leap rule.
    SortDate("HEBREW 30 ADR 5784", Gedcom7DateKind::Value, &reading);
    EXPECT_TRUE(reading.problem.empty());
    SortDate("HEBREW 14 ADS 5783", Gedcom7DateKind::Value, &reading);
    EXPECT_TRUE(reading.problem.empty());
    SortDate("HEBREW 30 ADS 5783", Gedcom7DateKind::Value, &reading);
    EXPECT_EQ(reading.problem, "~PDAYM");
    // A range in either order is a range (the standard does not order its ends).
    SortDate("BET 1950 AND 302", Gedcom7DateKind::Value, &reading);
    EXPECT_TRUE(reading.problem.empty());
}

TEST_F(Gedcom7DateTest, EmptyAndExtensionCalendars) {
    Gedcom7DateReading reading;
    EXPECT_EQ(SortDate("", Gedcom7DateKind::Value, &reading), "");
    EXPECT_TRUE(reading.problem.empty());
    EXPECT_EQ(SortDate("", Gedcom7DateKind::Period, &reading), "");
    // Kinlet cannot order another calendar's dates: they are kept as phrases.
    EXPECT_EQ(SortDate("_ROMAN 24 _MONTH 15", Gedcom7DateKind::Value, &reading),
              "(_ROMAN 24 _MONTH 15)");
    EXPECT_TRUE(reading.problem.empty());
    EXPECT_EQ(SortDate("12345", Gedcom7DateKind::Value, &reading), "(12345)");
    EXPECT_TRUE(reading.problem.empty());
}

struct BadDate {
    const char* value;
    const char* problem;

    friend void PrintTo(const BadDate& d, std::ostream* os) { *os << d.value; }
};

const BadDate kBadDates[] = {
    {"abt 1900", "~PDINV"},          // keywords in capitals
    {"ABT  1900", "~PDINV"},         // one space between words
    {" 1900", "~PDINV"},             //
    {"1900 ", "~PDINV"},             //
    {"INT 1900 (phrase)", "~PDINV"}, // phrases stand in PHRASE lines
    {"(phrase)", "~PDINV"},          //
    {"1 JAN 1699/00", "~PDINV"},     // no dual years
    {"@#DJULIAN@ 1700", "~PDINV"},   // no escapes
    {"1700 B.C.", "~PDINV"},         //
    {"JAN", "~PDINV"},               // a year is required
    {"1 1900", "~PDINV"},            // a day needs its month
    {"Jan 1900", "~PDINV"},          // months in capitals
    {"FRENCH_R 1 JAN 12", "~PMONFR"},
    {"HEBREW JAN 5600", "~PMONHE"},
    {"JULIAN VEND 1700", "~PMONFR2"},
    {"1 TSH 1900", "~PMONHE2"},
    {"1 XYZ 1900", "~PMONTH"},
    {"HEBREW 5600 BCE", "~PDINV"}, // no epoch in this calendar
    {"1900 AD", "~PDINV"},
    {"31 APR 1900", "~PDAYM"},
    {"29 FEB 1900", "~PDAYM"},
    {"0 JAN 1900", "~PDAYM"},
    {"BET 1900", "~PDAND"},
    {"BET 1900 TO 1910", "~PDINV"},
    {"FROM 1900 AND 1910", "~PDINV"},
    {"1900 TO 1910", "~PDINV"},
};

TEST_F(Gedcom7DateTest, InvalidValuesNameTheirProblem) {
    for (const BadDate& d : kBadDates) {
        SCOPED_TRACE(d.value);
        Gedcom7DateReading reading;
        const std::string sortDate = SortDate(d.value, Gedcom7DateKind::Value, &reading);
        EXPECT_EQ(reading.problem, d.problem);
        // Kept as written with its problem, as ParseDate keeps what it cannot read.
        EXPECT_EQ(DateText(sortDate, DateTextMode::Report, session.texts), d.value);
        EXPECT_EQ(DateProblemList(sortDate), CustomText(session.texts, d.problem));
    }
}

TEST_F(Gedcom7DateTest, PeriodsAndExactDates) {
    Gedcom7DateReading reading;
    SortDate("FROM 1900 TO 1910", Gedcom7DateKind::Period, &reading);
    EXPECT_FALSE(reading.otherKind);
    SortDate("TO 1910", Gedcom7DateKind::Period, &reading);
    EXPECT_FALSE(reading.otherKind);
    // A date, but no period: read, and named as the other kind.
    EXPECT_EQ(SortDate("BET 1900 AND 1910", Gedcom7DateKind::Period, &reading),
              SortDateOf("BET 1900 AND 1910", session.texts));
    EXPECT_TRUE(reading.otherKind);
    EXPECT_TRUE(reading.problem.empty());

    EXPECT_EQ(SortDate("5 JAN 2001", Gedcom7DateKind::Exact, &reading),
              SortDateOf("5 JAN 2001", session.texts));
    EXPECT_TRUE(reading.problem.empty());
    EXPECT_EQ(SortDate("05 JAN 2001", Gedcom7DateKind::Exact, &reading),
              SortDateOf("5 JAN 2001", session.texts)); // leading zeros mean nothing
    for (const char* bad : {"JAN 2001", "", "5 Jan 2001", "ABT 5 JAN 2001", "JULIAN 5 JAN 2001",
                            "31 JUN 2001", "5  JAN 2001"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(SortDate(bad, Gedcom7DateKind::Exact, &reading), bad); // as written
        EXPECT_FALSE(reading.problem.empty());
    }
}

TEST_F(Gedcom7DateTest, PhraseFollowsItsDate) {
    std::string date = SortDate("8 MAR 1699", Gedcom7DateKind::Value);
    ASSERT_TRUE(AddDatePhrase(date, "8 March 1698/99"));
    EXPECT_EQ(DateText(date, DateTextMode::Report, session.texts),
              "Sun 8 Mar 1699 (8 March 1698/99)");
    date = SortDate("BET 1701 AND 1799", Gedcom7DateKind::Value);
    ASSERT_TRUE(AddDatePhrase(date, "1701/99"));
    EXPECT_EQ(DateText(date, DateTextMode::Report, session.texts),
              "between 1701 and 1799 (1701/99)");
    // An empty date: the phrase is the date, as a GEDCOM 5.5.1 date phrase.
    date.clear();
    ASSERT_TRUE(AddDatePhrase(date, "5 January, year unknown"));
    EXPECT_EQ(date, "(5 January, year unknown)");
    // A value that is no date keeps its problem; the phrase stays a line of its own.
    date = SortDate("abt 1900", Gedcom7DateKind::Value);
    const std::string before = date;
    EXPECT_FALSE(AddDatePhrase(date, "about then"));
    EXPECT_EQ(date, before);
}

} // namespace
} // namespace kinlet
