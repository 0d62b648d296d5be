// Sort dates in use: their order, bounds, differences and the wording of those differences,
// their display in report and GEDCOM words, short years, life spans and today's date.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "app/Today.h"
#include "core/CustomTexts.h"
#include "core/Model.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// Short name for the value that DateBounds and DateDiff give for an unknown end, so the tables
// below stay narrow.
constexpr std::int32_t U = kUnknownDay;

// Fixture for the tests that need custom texts. Sort turns a value written in GEDCOM words into
// its sort date with SortDateOf, using the same texts that the wording and display checks use.
class DateValuesTest : public ::testing::Test {
protected:
    // Each test gets freshly initialised texts, so the overrides set in
    // DifferenceWordingFollowsTheCustomTexts reach no other test.
    void SetUp() override { InitCustomTexts(texts); }
    std::string Sort(const char* value) const { return SortDateOf(value, texts); }
    CustomTexts texts;
};

// Sort dates are compared as plain text by code unit, so their order is fixed by the characters
// the parser writes. The phrase that starts with "(" comes before the date that starts with "/".
TEST(DateBefore, OrdersByCodeUnit) {
    EXPECT_TRUE(DateBefore("(Spring 1900)", "/21900///3//"));
    // The empty sort date is a proper prefix of every other text, so it sorts first.
    EXPECT_TRUE(DateBefore("", "(Spring 1900)"));
    // Every Gregorian date before every Julian one, whatever the years.
    EXPECT_TRUE(DateBefore("/29999C313//", "A20001013//"));
    // The reverse must fail, so the order holds in one direction only.
    EXPECT_FALSE(DateBefore("A20001013//", "/29999C313//"));
    // B.C. before A.D.; a year before its months; prefixes of one day in code order.
    EXPECT_TRUE(DateBefore("/19955///3//", "/20001///3//"));
    EXPECT_TRUE(DateBefore("/21900///3//", "/219001//3//"));
    EXPECT_TRUE(DateBefore("/219001011//", "/219001013//"));
    // The "z" fill puts FROM 1900 after every day of 1900.
    EXPECT_TRUE(DateBefore("/21900C313//", "/21900zzz9//"));
    // A proper prefix first; equal texts are not before each other.
    EXPECT_TRUE(DateBefore("/21900///3//", "/21900///3//(x)"));
    EXPECT_FALSE(DateBefore("/21900///3//", "/21900///3//"));
    // UTF-16 puts U+FF01 after U+1F600, although UTF-8 bytes order them the other way.
    EXPECT_TRUE(DateBefore("(\xF0\x9F\x98\x80)", "(\xEF\xBC\x81)"));
    EXPECT_FALSE(DateBefore("(\xEF\xBC\x81)", "(\xF0\x9F\x98\x80)"));
    EXPECT_TRUE(DateBefore("(\xC3\xA4)", "(\xC3\xB6)"));
}

// DaysInMonth reads the month and year from a yyyymmdd number and ignores the day. 1900 is no leap
// year, since it divides by 100 but not by 400, while 2000 and 1996 are.
TEST(DaysInMonth, GregorianMonths) {
    EXPECT_EQ(DaysInMonth(19000115), 31);
    EXPECT_EQ(DaysInMonth(19000415), 30);
    EXPECT_EQ(DaysInMonth(19000201), 28);
    EXPECT_EQ(DaysInMonth(20000201), 29);
    EXPECT_EQ(DaysInMonth(19960201), 29);
    EXPECT_EQ(DaysInMonth(19001201), 31);
    // A month outside 1 to 12 has no length and gives 0.
    EXPECT_EQ(DaysInMonth(19001301), 0);
    EXPECT_EQ(DaysInMonth(19000001), 0);
}

// DateBounds gives the first and last possible day of a sort date as yyyymmdd. ABT and EST widen a
// day by one day, a month by one month and a year by one year on each side. For example, ABT 28
// FEB 1900 runs from 27 Feb to 1 Mar, because February 1900 has 28 days. CAL is not widened.
TEST_F(DateValuesTest, Bounds) {
    struct Case {
        const char* value;
        std::int32_t earliest;
        std::int32_t latest;
    };
    const Case cases[] = {
        {"1 JAN 1900", 19000101, 19000101},
        {"ABT 1 JAN 1900", 18991231, 19000102},
        {"EST 31 DEC 1900", 19001230, 19010101},
        {"ABT 28 FEB 1900", 19000227, 19000301},
        {"ABT 1 MAR 1900", 19000228, 19000302},
        {"CAL 5 MAY 1900", 19000505, 19000505},
        {"FEB 1900", 19000201, 19000228},
        {"FEB 2000", 20000201, 20000229},
        {"ABT DEC 1900", 19001101, 19010131},
        {"ABT JAN 1900", 18991201, 19000228},
        {"1900", 19000101, 19001231},
        {"ABT 1900", 18990101, 19011231},
        {"BEF 1900", U, 19001231},
        {"TO 1900", U, 19001231},
        {"AFT 1900", 19000101, U},
        {"AFT JAN 1900", 19000101, U},
        {"FROM 1900", 19000101, U},
        {"BET 1900 AND 1910", 19000101, 19101231},
        {"FROM 1900 TO 1910", 19000101, 19101231},
        {"INT 1900 (then)", 19000101, 19001231},
        // Other calendars, B.C., phrases and unreadable values have no bounds.
        {"@#DJULIAN@ 1 JAN 1700", U, U},
        {"@#DHEBREW@ 5782", U, U},
        {"044B.C.", U, U},
        {"(Spring 1900)", U, U},
        {"Spring 1900", U, U},
        {"", U, U},
    };
    // A failing case prints the written value and the sort date it gave.
    for (const Case& c : cases) {
        const std::string sortDate = Sort(c.value);
        const DateBoundsResult b = DateBounds(sortDate);
        EXPECT_EQ(b.earliest, c.earliest) << c.value << " -> " << sortDate;
        EXPECT_EQ(b.latest, c.latest) << c.value << " -> " << sortDate;
    }
    // A second point in another calendar has no latest day.
    EXPECT_EQ(DateBounds(Sort("FROM 1900 TO @#DJULIAN@ 1910")).latest, U);
    // DateBounds also takes an empty sort date directly, without the parser.
    EXPECT_EQ(DateBounds("").earliest, U);
}

// DateDiff(later, earlier) packs a difference as years*10000 + months*100 + days. For "1900" minus
// "1 JAN 1866", the minimum is 19000101 minus 18660101, or 340000. The maximum is 19001231 minus
// 18660101, or 34 years 11 months 30 days, which is 341130. An open bound on either side makes
// that end U.
TEST_F(DateValuesTest, Differences) {
    struct Case {
        const char* later;
        const char* earlier;
        std::int32_t minimum;
        std::int32_t maximum;
    };
    // For BEF 1900 minus 1850, the maximum is 31 Dec 1900 minus 1 Jan 1850, which gives 501130.
    // For AFT 1900, the minimum is 1 Jan 1900 minus 31 Dec 1850, which gives 490001.
    const Case cases[] = {
        // 8870 borrows a month (8801), then a year: 1 day.
        {"1 JAN 1900", "31 DEC 1899", 1, 1},
        // 9995 -> 9926 -> 1126: 11 months 26 days.
        {"15 MAR 1900", "20 MAR 1899", 1126, 1126},
        {"1 MAR 1900", "28 FEB 1900", 1, 1},
        {"11 APR 1934", "1 FEB 1900", 340210, 340210},
        {"1900", "1 JAN 1866", 340000, 341130},
        {"31 DEC 1899", "1 JAN 1900", -1, -1},
        {"BEF 1900", "1850", U, 501130},
        {"AFT 1900", "1850", 490001, U},
        {"@#DJULIAN@ 1 JAN 1700", "1650", U, U},
        {"1900", "(Spring 1850)", U, U},
        {"", "1850", U, U},
    };
    // Both values go through the parser first, so the table is written in GEDCOM words.
    for (const Case& c : cases) {
        const DateDifference d = DateDiff(Sort(c.later), Sort(c.earlier));
        EXPECT_EQ(d.minimum, c.minimum) << c.later << " - " << c.earlier;
        EXPECT_EQ(d.maximum, c.maximum) << c.later << " - " << c.earlier;
    }
}

// DifferenceText words a packed minimum and maximum for an event letter. Per the table, B words
// ages, D and E words times around a death, L and R around a marriage, and V and W give divorced
// and widowed spans. The unit comes from the larger end. For example, 211 to 1105 (2m 11d to 11m
// 5d) reads "2 to 11m". Ends with the same whole years collapse to one number.
TEST_F(DateValuesTest, DifferenceWording) {
    struct Case {
        std::int32_t minimum;
        std::int32_t maximum;
        char kind;
        const char* text;
    };
    // With a minimum of 0 and an unknown maximum, only the lower end shows, in days. Two unknown
    // ends give an empty text.
    const Case cases[] = {
        {340211, 340211, 'B', "age 34"},
        {340000, 351130, 'B', "age 34 to 35"},
        {340000, 340500, 'B', "age 34"},
        {U, 341130, 'B', "age at most 34"},
        {0, U, 'B', "age at least 0d"},
        {0, 0, 'B', "age 0"},
        {211, 1105, 'B', "age 2 to 11m"},
        {-20000, -20000, 'B', "2y before birth"},
        {-30000, -10000, 'B', "1 to 3y before birth"},
        {10000, 30000, 'D', "1 to 3y after death"},
        {-20000, -20000, 'E', "2y before death"},
        {50000, 50000, 'L', "married 5y"},
        {-10000, -10000, 'R', "1y before marriage"},
        {300, 300, 'D', "3m after death"},
        {5, 5, 'D', "5d after death"},
        {20000, 20000, 'V', "divorced 2y"},
        {20000, 20000, 'W', "widowed 2y"},
        {-20000, -20000, 'W', "2y"},
        {U, -10000, 'D', "at most 1y before death"},
        // A range across the event: each end is worded by its own sign.
        {-20000, 10000, 'D', "2y before death to 1y after death"},
        {-20000, 30000, 'B', "2y before birth to age 3"},
        {-20000, 10000, 'L', "2y before marriage to married 1y"},
        {-5, 5, 'D', "5d before death to 5d after death"},
        {U, U, 'B', ""},
    };
    // The loop reports both numbers and the letter of any failing case.
    for (const Case& c : cases)
        EXPECT_EQ(DifferenceText(c.minimum, c.maximum, c.kind, texts), c.text)
            << c.minimum << " " << c.maximum << " " << c.kind;
}

// Wording pieces are looked up in the custom texts. Emptying ~WAGE drops the age word, ~DDIFFY
// supplies the year unit, and ~DTO joins the ends of a range. So 340000 to 351130 reads "34 - 35
// years".
TEST_F(DateValuesTest, DifferenceWordingFollowsTheCustomTexts) {
    SetCustomText(texts, "~WAGE", "", true);
    SetCustomText(texts, "~DDIFFY", " years", true);
    SetCustomText(texts, "~DTO", "-", true);
    EXPECT_EQ(DifferenceText(340000, 351130, 'B', texts), "34 - 35 years");
    EXPECT_EQ(DifferenceText(340000, 340000, 'B', texts), "34 years");
}

// DateText reads a sort date back. Report mode gives words with a weekday, and Gedcom mode gives
// GEDCOM 5.5.1 words. Text after a phrase's closing "*" marks is dropped from both.
TEST_F(DateValuesTest, DisplayText) {
    struct Case {
        const char* sortDate;
        const char* report;
        const char* gedcom;
    };
    const Case cases[] = {
        {"/219001054//", "about Fri 5 Jan 1900", "ABT 5 JAN 1900"},
        {"/219001013//", "Mon 1 Jan 1900", "1 JAN 1900"},
        {"/219001//3//", "Jan 1900", "JAN 1900"},
        {"/21900zzzA///21910///8//", "between 1900 and 1910", "BET 1900 AND 1910"},
        {"/21900zzz9///21910///2//", "from 1900 to 1910", "FROM 1900 TO 1910"},
        {"/219001zzB//", "after Jan 1900", "AFT JAN 1900"},
        {"/21900///7//(about then)", "interpreted as 1900 (about then)", "INT 1900 (about then)"},
        {"/19955///3//", "044 BC", "044B.C."},
        {"/20999///1//", "before 999", "BEF 999"},
        {"/21750301351", "Sun 1 Mar 1750/51", "1 MAR 1750/51"},
        {"A217002293//", "Julian calendar Thu 29 Feb 1700", "@#DJULIAN@ 29 FEB 1700"},
        {"A21700///4//", "about Julian calendar 1700", "ABT @#DJULIAN@ 1700"},
        // No weekday in the Hebrew and French Republican calendars.
        {"H25782W053//", "Hebrew calendar 5 Adar Sheni 5782", "@#DHEBREW@ 5 ADS 5782"},
        {"F20012D013//", "French-R calendar 1 Vendemiaire 012", "@#DFRENCH R@ 1 VEND 012"},
        {"(Spring 1900)*Month invalid*", "Spring 1900", "Spring 1900"},
        {"(Spring 1900)**", "Spring 1900", "Spring 1900"},
        {"(a)*b)*Month invalid*", "a)*b", "a)*b"},
        {"(Spring 1900)", "(Spring 1900)", "(Spring 1900)"},
        {"", "No date given", "No date given"},
    };
    // Each sort date is checked in both modes.
    for (const Case& c : cases) {
        EXPECT_EQ(DateText(c.sortDate, DateTextMode::Report, texts), c.report) << c.sortDate;
        EXPECT_EQ(DateText(c.sortDate, DateTextMode::Gedcom, texts), c.gedcom) << c.sortDate;
    }
}

// Each text here is cut short, has bad digits, or has trailing characters.
TEST_F(DateValuesTest, DisplayTextOfMalformedSortDates) {
    // Texts that no parse gives are shown without reading past their end.
    for (const char* text : {"/", "/2190", "/2abcd///3//", "/21900///3//x", "(", "(*", "()*"})
        EXPECT_NO_THROW(DateText(text, DateTextMode::Report, texts)) << text;
    // A sort date that cannot be read is shown exactly as stored.
    EXPECT_EQ(DateText("/2190", DateTextMode::Gedcom, texts), "/2190");
}

// DateProblemList returns the text between the two "*" marks that follow a phrase. It is empty
// when those marks hold nothing, when they are missing, or for a real date.
TEST_F(DateValuesTest, ProblemListOfAnUnreadableValue) {
    EXPECT_EQ(DateProblemList("(Spring 1900)*Month invalid*"), "Month invalid");
    // A "*" inside the parentheses is part of the phrase and does not start the problem list.
    EXPECT_EQ(DateProblemList("(a*b)*Month invalid*"), "Month invalid");
    EXPECT_EQ(DateProblemList("(Spring 1900)**"), "");
    EXPECT_EQ(DateProblemList("(Spring 1900)"), "");
    EXPECT_EQ(DateProblemList("/21900///3//"), "");
}

// ShortYear gives only the year: B.C. years end in "BC" with their written digits, and dual years
// keep their "/51". Julian dates, phrases, empty sort dates and cut-short sort dates give "".
TEST_F(DateValuesTest, ShortYears) {
    struct Case {
        const char* sortDate;
        const char* year;
    };
    const Case cases[] = {
        {"/21900///3//", "1900"},
        {"/219001013//", "1900"},
        {"/19955///3//", "044BC"},
        {"/18999///3//", "1000BC"},
        {"/21750301351", "1750/51"},
        {"/20999///3//", "999"},
        {"A21700///3//", ""},
        {"(Spring 1900)", ""},
        {"", ""},
        {"/2190", ""},
    };
    // A failing case prints the sort date it started from.
    for (const Case& c : cases)
        EXPECT_EQ(ShortYear(c.sortDate, texts), c.year) << c.sortDate;
}

TEST_F(DateValuesTest, LifeYears) {
    struct Case {
        const char* birth;
        const char* death;
        bool died;
        const char* years;
    };
    const Case cases[] = {
        {"/21850///3//", "/21921///3//", true, "1850-1921"},
        {"/21850///3//", "", true, "1850-\?\?"},
        {"", "/21921///3//", true, "\?\?-1921"},
        {"", "/21921///3//", false, "\?\?-1921"},
        {"", "", true, "\?\?-\?\?"},
        {"/21850///3//", "", false, "1850"},
        {"", "", false, ""},
        {"(Spring 1850)", "", false, ""},
        {"A21850///3//", "/21921///3//", false, "\?\?-1921"},
    };
    for (const Case& c : cases) {
        // A fresh person for each case, so no field carries over between cases.
        TIndi person;
        person.Birthdate = c.birth;
        person.Deathdate = c.death;
        person.Died = c.died;
        EXPECT_EQ(LifeYears(person, texts), c.years) << c.birth << " " << c.death;
    }
}

// SetToday stores today both as a sort date and as report text. The time of day plays no part,
// since noon and midnight give the same kind of result. A second call replaces both fields.
TEST(Today, IsTheParsedLocalDateAndItsReportText) {
    testing::TestHost host;
    Session session(host);
    SetToday(session.options, session.texts, LocalDateTime{2026, 12, 13, 12, 0, 0});
    EXPECT_EQ(session.options.TodayDate, "/22026C133//");
    EXPECT_EQ(session.options.TodayText, "Sun 13 Dec 2026");
    SetToday(session.options, session.texts, LocalDateTime{2026, 1, 5, 0, 0, 0});
    EXPECT_EQ(session.options.TodayDate, "/220261053//");
    EXPECT_EQ(session.options.TodayText, "Mon 5 Jan 2026");
}

} // namespace
} // namespace kinlet
