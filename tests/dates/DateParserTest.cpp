// Date values read into sort dates: the GEDCOM forms, every correction with its message,
// every problem that leaves a value unreadable, and the keyword matcher.
#include <gtest/gtest.h>

#include <span>

#include "core/CustomTexts.h"
#include "dates/DateParser.h"

namespace kinlet {
namespace {

// Fixture for tests that need the texts the parser takes its problem words from.
class DateParserTest : public ::testing::Test {
protected:
    // Each test gets a fresh CustomTexts filled with the defaults, so a text changed with
    // SetCustomText in one test cannot reach another.
    void SetUp() override { InitCustomTexts(texts); }
    CustomTexts texts;
};

// One table row: the value given to ParseDate, the sort date expected for it and the messages
// expected with it.
struct ParseCase {
    const char* value;
    // A readable point has 12 characters. It starts with a calendar mark: '/' Gregorian, 'A'
    // Julian, 'H' Hebrew, 'F' French. Next come '2' and a four-digit A.D. year, or '1' and 9999
    // minus a B.C. year ("044B.C." gives 19955). Then a month code and a two-digit day, the prefix
    // code that PrefixWord reads ('1' BEF, 'A' BET), and the second year of a double year or "//".
    // A range or period is two such points, 24 characters.
    const char* sortDate;
    // Corrections joined by ". " when several, empty when the value needed none; the problem of an
    // unreadable value goes into the sort date instead.
    const char* messages;
};

// Declared ahead so the tables come first in the file.
void ExpectParses(const CustomTexts& texts, std::span<const ParseCase> cases);

// Values that are read, with the corrections they need (empty: none).
TEST_F(DateParserTest, ReadsDatesAndCorrections) {
    // A missing day or month is '/', below any digit in ASCII. After AFT, FROM and BET it is 'z',
    // above any digit, so these sort after a dated point of the same year. A two-digit final year
    // takes the first year's century unless that is not later: "1890-95" gives 1895, "1990-05"
    // gives 2005. A hyphen between dates reads as FROM..TO with a message, while "FROM 1900-1910"
    // needs none.
    const ParseCase cases[] = {
        // Plain dates and prefixes.
        {"1 JAN 1900", "/219001013//", ""},
        {"JAN 1900", "/219001//3//", ""},
        {"1900", "/21900///3//", ""},
        {"999", "/20999///3//", ""},
        {"abt 1900", "/21900///4//", ""},
        {"BEF 1900", "/21900///1//", ""},
        {"TO 1900", "/21900///2//", ""},
        {"CAL 1900", "/21900///5//", ""},
        {"EST 1900", "/21900///6//", ""},
        {"AFT JAN 1900", "/219001zzB//", ""},
        {"AFT 1 JAN 1900", "/21900101B//", ""},
        {"FROM 1900", "/21900zzz9//", ""},
        {"BET 1900", "/21900zzzA//", ""},
        {"29 FEB 2000", "/220002293//", ""},
        {"31 DEC 1900", "/21900C313//", ""},
        // Calendars.
        {"@#DGREGORIAN@ 1 JAN 1900", "/219001013//", ""},
        {"@#DJULIAN@ 29 FEB 1700", "A217002293//", ""},
        {"@#DHEBREW@ 5 ADS 5782", "H25782W053//", ""},
        {"@#DHEBREW@ 30 NSN 5782", "H25782X303//", ""},
        {"@#DHEBREW@ ELL 5782", "H25782c//3//", ""},
        {"@#DFRENCH R@ 1 VEND 012", "F20012D013//", ""},
        {"@#DFRENCH R@ 30 COMP 012", "F20012P303//", ""},
        {"ABT @#DJULIAN@ 1700", "A21700///4//", ""},
        {"@#DUNKNOWN@ 1900", "/21900///3//",
         "\"@#DUNKNOWN@\" indicates the calendar is not known. Kinlet assumes Gregorian."},
        {"@#DFRENCHR@ 1 VEND 012", "F20012D013//", "\"@#DFRENCHR@\" should be \"@#DFRENCH R@\""},
        {"@#DFRENCH@ 1 VEND 012", "F20012D013//", "\"@#DFRENCH@\" should be \"@#DFRENCH R@\""},
        {"@#DJULIAN@  1700", "A21700///3//", "Extra space(s) after the calendar"},
        // Double years and B.C.
        {"1 MAR 1750/51", "/21750301351", ""},
        {"1 MAR 1759/60", "/21759301360", ""},
        {"1 MAR 1799/00", "/21799301300", ""},
        {"MAR 1750/51", "/217503//351", ""},
        {"1 MAR 1750/", "/217503013//", ""},
        {"044B.C.", "/19955///3//", ""},
        {"1000B.C.", "/18999///3//", ""},
        {"ABT 044B.C.", "/19955///4//", ""},
        {"044BC", "/19955///3//", "\"BC\" should be \"B.C.\""},
        {"044 B.C.", "/19955///3//", "There should not be a space between the year and \"B.C.\""},
        {"044 BC", "/19955///3//", "\" BC\" should be \"B.C\" with no space before it"},
        // Prefix corrections.
        {"ABOUT 1900", "/21900///4//", "The date prefix is invalid. Kinlet will use \"ABT\""},
        {"AFTER 1900", "/21900zzzB//", "The date prefix is invalid. Kinlet will use \"AFT\""},
        {"BEFORE 1900", "/21900///1//", "The date prefix is invalid. Kinlet will use \"BEF\""},
        {"BETWEEN 1900 AND 1910", "/21900zzzA///21910///8//",
         "The date prefix is invalid. Kinlet will use \"BET\""},
        {"CALC 1900", "/21900///5//", "The date prefix is invalid. Kinlet will use \"CAL\""},
        {"CA 1900", "/21900///4//", "The date prefix is invalid. Kinlet will use \"ABT\""},
        {"um 1900", "/21900///3//",
         "The German word \"UM\" meaning \"at\" is not allowed or needed. Kinlet will remove it"},
        {"VOR 1900", "/21900///1//",
         "The German word \"VOR\" is not allowed. Kinlet will replaced it with \"BEF\""},
        {"-1900", "/21900///2//", "Date range with hyphen should be FROM .. TO"},
        {"ABT. 1900", "/21900///4//", "The date keyword should not be followed by a period"},
        {"ABT  1900", "/21900///4//", "Extra space(s) after the \"ABT\""},
        {"UM  1900", "/21900///3//",
         "The German word \"UM\" meaning \"at\" is not allowed or needed. Kinlet will remove it. "
         "Extra space(s) after the \"\""},
        // Day and month corrections.
        {"5 JANUARY 1900", "/219001053//", "Month should be \"JAN\""},
        {"5 Sept 1900", "/219009053//", "Month should be \"SEP\""},
        {"M\xC3\x84RZ 1900", "/219003//3//", "Month should be \"MAR\""},
        {"m\xC3\xA4rz 1900", "/219003//3//", "Month should be \"MAR\""},
        {"1 DEZ 1900", "/21900C013//", "Month should be \"DEC\""},
        {"JAN 5, 1900", "/219001053//", "Day follows month. Comma in date"},
        {"JAN 5 1900", "/219001053//", "Day follows month"},
        {"5JAN 1900", "/219001053//", "A space is missing after the day"},
        {"5  JAN 1900", "/219001053//", "Extra space(s) after the day"},
        {"5 JAN. 1900", "/219001053//", "Period after the month"},
        {"5 JAN  1900", "/219001053//", "Extra space(s) after the month"},
        // Spaces around the value.
        {"  1900", "/21900///3//", "Extra space(s) before the date"},
        {"1900 ", "/21900///3//", ""},
        {"1900  ", "/21900///3//", "Extra space(s) after the date"},
        // Ranges and periods.
        {"BET 1900 AND 1910", "/21900zzzA///21910///8//", ""},
        {"BET JAN 1900 AND FEB 1900", "/219001zzA///219002//8//", ""},
        {"BET 1900 AND 29 FEB 04", "/21900zzzA///219042298//",
         "Two digit final year converted to 4 digits"},
        {"BET 1900 AND 05", "/21900zzzA///21905///8//",
         "Two digit final year converted to 4 digits"},
        {"BET 1900 AND  1910", "/21900zzzA///21910///8//", "Extra space(s) after the \"AND\""},
        {"FROM 1900 TO 1910", "/21900zzz9///21910///2//", ""},
        {"FROM 1 JAN 1900 TO 5 FEB 1900", "/219001019///219002052//", ""},
        {"FROM 1900 TO  1910", "/21900zzz9///21910///2//", "Extra space(s) after the \"TO\""},
        {"FROM 1890 TO 05", "/21890zzz9///21905///2//", ""},
        {"1890-05", "/21890zzz9///21905///2//", "Date range with hyphen should be FROM .. TO"},
        {"1890-95", "/21890zzz9///21895///2//", "Date range with hyphen should be FROM .. TO"},
        {"1990-05", "/21990zzz9///22005///2//", "Date range with hyphen should be FROM .. TO"},
        {"1900 - 1910", "/21900zzz9///21910///2//", "Date range with hyphen should be FROM .. TO"},
        {"1900\xE2\x80\x93"
         "1910",
         "/21900zzz9///21910///2//", "Date range with hyphen should be FROM .. TO"},
        {"1 JAN 1900 - 5 FEB 1900", "/219001019///219002052//",
         "Date range with hyphen should be FROM .. TO"},
        {"044B.C.-033B.C.", "/19955zzz9///19966///2//",
         "Date range with hyphen should be FROM .. TO"},
        {"1900-", "/21900zzz9//", "Date range with hyphen should be FROM .. TO"},
        {"FROM 1900-1910", "/21900zzz9///21910///2//", ""},
        // A hyphen after another prefix still makes a period; that prefix is kept.
        {"ABT 1900-1910", "/21900///4///21910///2//", ""},
        // A final hyphen ends any date, even an interpreted one that then has no phrase.
        {"INT 190-", "/20190///7//", ""},
        {"BEF 1900 -", "/21900///1//", ""},
        // What follows a range is dropped with a message.
        {"BET 1900 AND 1910 x", "/21900zzzA///21910///8//",
         "Extra space(s) after the date. Additional text after the date"},
        {"FROM 1900 TO 1910x", "/21900zzz9///21910///2//", "Additional text after the date"},
        // Interpreted dates and phrases.
        {"INT 1900 (about then)", "/21900///7//(about then)", ""},
        {"INT 044B.C. (long ago)", "/19955///7//(long ago)", ""},
        {"(1 JAN 1900)", "/219001013//", ""},
        {"( ABT 1900 )", "/21900///4//", ""},
        {"(Spring 1900)", "(Spring 1900)", ""},
        {"(Spring", "(Spring)", "The closing parenthesis of this date phrase is missing"},
        {"  (Spring 1900)", "(Spring 1900)", "Extra space(s) before the date"},
        // The inside is read once only.
        {"((1 JAN 1900))", "((1 JAN 1900))", ""},
        {"()", "()", ""},
        // Blank values.
        {"", "(No date given)", "A blank date is not allowed."},
        {"   ", "(No date given)", "A blank date is not allowed."},
    };
    // Each mismatch is reported with its value and the rest of the table is still checked.
    ExpectParses(texts, cases);
}

// Values that cannot be read are kept as written with the problem (default texts).
TEST_F(DateParserTest, KeepsUnreadableValuesWithTheirProblem) {
    // An unreadable value becomes "(" value ")" followed by the problem between asterisks. A
    // calendar escape is rewritten as its name with only the first letter capital ("@#DFRENCH R@"
    // gives "French r"). An escape that cannot be split off is kept as written. Corrections found
    // before the problem still come back in messages, as "1750/51 B.C." shows.
    const ParseCase cases[] = {
        {"Spring 1900", "(Spring 1900)*Month invalid*", ""},
        {"@#DROMAN@ 12 AUG 1900", "(Roman 12 AUG 1900)*Calendar Roman is invalid*", ""},
        {"@#DFOO BAR@ 1900", "(Foo bar 1900)*Calendar unknown*", ""},
        {"@#DJULIAN@1900", "(Julian1900)*Calendar unknown*", ""},
        {"@#DNOCLOSE 1900", "(@#DNOCLOSE 1900)*Calendar unknown*", ""},
        {"29 FEB 1700", "(29 FEB 1700)*Day > days in month*", ""},
        {"29 FEB 1900", "(29 FEB 1900)*Day > days in month*", ""},
        {"30 FEB 2000", "(30 FEB 2000)*Day > days in month*", ""},
        {"31 APR 1900", "(31 APR 1900)*Day > days in month*", ""},
        {"32 JAN 1900", "(32 JAN 1900)*Day > days in month*", ""},
        {"0 JAN 1900", "(0 JAN 1900)*Day > days in month*", ""},
        {"@#DHEBREW@ 31 NSN 5782", "(Hebrew 31 NSN 5782)*Day > days in month*", ""},
        {"@#DHEBREW@ 30 IYR 5782", "(Hebrew 30 IYR 5782)*Day > days in month*", ""},
        {"@#DFRENCH R@ 31 VEND 012", "(French r 31 VEND 012)*Day > days in month*", ""},
        {"@#DHEBREW@ 5 ADS 5781", "(Hebrew 5 ADS 5781)*Month must be in leap year*", ""},
        {"@#DHEBREW@ ADS 5781", "(Hebrew ADS 5781)*Month must be in leap year*", ""},
        {"5 ADS 1900", "(5 ADS 1900)*Month requires Hebrew calendar*", ""},
        {"@#DHEBREW@ 1 JAN 5782", "(Hebrew 1 JAN 5782)*Month invalid for Hebrew calendar*", ""},
        {"@#DHEBREW@ 1 VEND 5782", "(Hebrew 1 VEND 5782)*Month invalid for Hebrew calendar*", ""},
        {"@#DFRENCH R@ 1 JAN 012", "(French r 1 JAN 012)*Month invalid for French calendar*", ""},
        {"@#DFRENCH R@ 1 TSH 012", "(French r 1 TSH 012)*Month requires Hebrew calendar*", ""},
        {"@#DFRENCH R@ 1 XYZ 012", "(French r 1 XYZ 012)*Month invalid for French calendar*", ""},
        {"1 VEND 1900", "(1 VEND 1900)*Month requires French calendar*", ""},
        {"JAN1900", "(JAN1900)*Month invalid*", ""},
        // A day with no month names no day ("31 484" occurs in real files).
        {"31 484", "(31 484)*Month invalid*", ""},
        {"1 MAR 1750/52",
         "(1 MAR 1750/52)*Double year is not consecutive. Might this be a FROM..TO?*", ""},
        {"MAR 1750/52", "(MAR 1750/52)*Double year is not consecutive. Might this be a FROM..TO?*",
         ""},
        {"1 MAR 1950/51", "(1 MAR 1950/51)*Double year is not 1582 to 1918*", ""},
        {"1 MAR 1500/01", "(1 MAR 1500/01)*Double year is not 1582 to 1918*", ""},
        {"@#DJULIAN@ 1 MAR 1750/51",
         "(Julian 1 MAR 1750/51)*Double year only valid with Gregorian calendar*", ""},
        {"1 MAR 1750/5", "(1 MAR 1750/5)*Double year must have 2 digits after slash*", ""},
        {"1 MAR 1750/512", "(1 MAR 1750/512)*Double year must have 2 digits after slash*", ""},
        {"1750/51 B.C.", "(1750/51 B.C.)*Double year not allowed with B.C. dates*",
         "There should not be a space between the year and \"B.C.\""},
        {"MAR 044B.C.", "(MAR 044B.C.)*Month not allowed with B.C. dates*", ""},
        {"INT 1900", "(INT 1900)*Interpreted date must be followed by original in parenthesis*",
         ""},
        {"INT 1900 about",
         "(INT 1900 about)*Interpreted date must be followed by original in "
         "parenthesis*",
         ""},
        {"BET 1900 OR 1910", "(BET 1900 OR 1910)*Word after first date can only be \"AND\"*", ""},
        {"BET 1900-1910", "(BET 1900-1910)*Word after first date can only be \"AND\"*", ""},
        {"FROM 1900 UNTIL 1910", "(FROM 1900 UNTIL 1910)*Word after first date can only be \"TO\"*",
         ""},
        {"BET 1910 AND 1900", "(BET 1910 AND 1900)*Date >= second date*", ""},
        // The day of a point with a two-digit final year is checked too.
        {"BET 1900 AND JAN 60 05", "(BET 1900 AND JAN 60 05)*Day > days in month*",
         "Two digit final year converted to 4 digits"},
        {"BET 1900 AND 29 FEB 01", "(BET 1900 AND 29 FEB 01)*Day > days in month*",
         "Two digit final year converted to 4 digits"},
        {"BET 1900 AND 1900", "(BET 1900 AND 1900)*Date >= second date*", ""},
        {"FROM 1900 TO 1900", "(FROM 1900 TO 1900)*Date >= second date*", ""},
        {"9990-05", "(9990-05)*Date >= second date*",
         "Date range with hyphen should be FROM .. TO"},
        {"ABT 1900 foo", "(ABT 1900 foo)*Date invalid*", ""},
        {"1900 TO 1910", "(1900 TO 1910)*Date invalid*", ""},
        {"ABT", "(ABT)*Year is missing. Years must have 4 or 3 digits*", ""},
        {"1 JAN 19", "(1 JAN 19)*Year is missing. Years must have 4 or 3 digits*", ""},
        {"1 JAN 7", "(1 JAN 7)*Year is missing. Years must have 4 or 3 digits*", ""},
        {"1 JAN 12345", "(1 JAN 12345)*Year is missing. Years must have 4 or 3 digits*", ""},
        {"JAN 05", "(JAN 05)*Year is missing. Years must have 4 or 3 digits*", "Day follows month"},
        {"1900 - 1", "(1900 - 1)*Year is missing. Years must have 4 or 3 digits*",
         "Date range with hyphen should be FROM .. TO"},
    };
    // Double years must be consecutive, between 1582 and 1918, Gregorian and not B.C. A range
    // whose first point is not below its second, equal points included, stays unread.
    ExpectParses(texts, cases);
}

// One ParsedDate serves every row, so each row also checks that ParseDate clears what the row
// before left in sortDate and messages.
void ExpectParses(const CustomTexts& texts, std::span<const ParseCase> cases) {
    ParsedDate out;
    for (const ParseCase& c : cases) {
        ParseDate(c.value, texts, out);
        // The value is streamed with each failure so that a mismatch names its row.
        EXPECT_EQ(out.sortDate, c.sortDate) << "value: \"" << c.value << "\"";
        EXPECT_EQ(out.messages, c.messages) << "value: \"" << c.value << "\"";
    }
}

TEST_F(DateParserTest, ProblemListHoldsTheCustomText) {
    // The key "~PMONTH" replaces the text of the month problem. It then shows between asterisks in
    // the sort date and alone in problems, and the readable value read next into the same result
    // leaves problems empty.
    SetCustomText(texts, "~PMONTH", "Monat ungültig", true);
    ParsedDate out;
    ParseDate("Spring 1900", texts, out);
    EXPECT_EQ(out.sortDate, "(Spring 1900)*Monat ungültig*");
    EXPECT_EQ(out.problems, "Monat ungültig");
    ParseDate("1 JAN 1900", texts, out);
    EXPECT_EQ(out.problems, "");
}

TEST_F(DateParserTest, BlankValueUsesTheNoDateText) {
    // A blank value's sort date is the "~NODATE" text in parentheses; with the defaults this is
    // "(No date given)".
    SetCustomText(texts, "~NODATE", "undated", true);
    EXPECT_EQ(SortDateOf("", texts), "(undated)");
}

TEST_F(DateParserTest, InPlaceFormReplacesTheValue) {
    std::string value = "ABOUT 1900";
    std::string messages;
    // This overload writes the sort date over the value and puts the corrections into the second
    // argument; the texts come last here, unlike in the ParsedDate form.
    ParseDate(value, messages, texts);
    EXPECT_EQ(value, "/21900///4//");
    EXPECT_EQ(messages, "The date prefix is invalid. Kinlet will use \"ABT\"");
}

// One ParsedDate reused: the previous value's lists never leak into the next.
TEST_F(DateParserTest, ReusedResultStartsAfresh) {
    ParsedDate out;
    // This value both needs a prefix correction and stays unreadable, so messages and problems are
    // filled at once.
    ParseDate("ABOUT Spring", texts, out);
    EXPECT_FALSE(out.messages.empty());
    EXPECT_FALSE(out.problems.empty());
    ParseDate("1900", texts, out);
    EXPECT_EQ(out.sortDate, "/21900///3//");
    EXPECT_EQ(out.messages, "");
    EXPECT_EQ(out.problems, "");
}

// Values cut anywhere: each prefix of a long value must still give one of the forms.
TEST_F(DateParserTest, EveryCutOfAValueGivesAForm) {
    // The value mixes leading spaces, a prefix, a calendar, a comma after the day, a double year
    // with B.C., a second point and a phrase, so its cuts fall inside many of the parser's steps.
    const std::string full = "  BET @#DJULIAN@ 5 JAN, 1700/01 B.C. AND 1 FEB 1710 (x)";
    ParsedDate out;
    // n runs up to the full size, so both the empty value and the whole value are read.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const std::string value = full.substr(0, n);
        ParseDate(value, texts, out);
        // ASSERT stops at the first empty result, because front() and back() below are undefined
        // on an empty string.
        ASSERT_FALSE(out.sortDate.empty()) << value;
        // A result is either a readable 12- or 24-character form or a parenthesised phrase ending
        // in ')', or in '*' when a problem is attached.
        if (out.sortDate.front() != '(') {
            EXPECT_TRUE(out.sortDate.size() == 12 || out.sortDate.size() == 24) << value;
        } else {
            EXPECT_TRUE(out.sortDate.back() == ')' || out.sortDate.back() == '*') << value;
        }
    }
}

// MatchKeyword compares without regard to case, UTF-8 letters such as Ä and ä included, and
// matches only when no letter or digit follows. On a match the cursor moves past the keyword;
// otherwise it is left unchanged, even when it already lies beyond the text.
TEST(MatchKeyword, MatchesWholeWordsInAnyCase) {
    struct Case {
        const char* text;
        std::size_t cursor;
        const char* keyword;
        bool matches;
        // Expected cursor after a match; when there is no match the cursor must keep its start
        // value.
        std::size_t after;
    };
    const Case cases[] = {
        {"JAN 1900", 0, "JAN", true, 3},
        {"jan", 0, "JAN", true, 3},
        {"JAN,", 0, "JAN", true, 3},
        {"JAN\xE2\x80\x93", 0, "JAN", true, 3}, // an en dash is no letter
        {"JANUARY", 0, "JAN", false, 0},
        {"JAN1", 0, "JAN", false, 0},
        {"JAN\xC3\xA9", 0, "JAN", false, 0}, // "JANé": a letter follows
        {"JA", 0, "JAN", false, 0},
        {"1 jan 2", 2, "JAN", true, 5},
        {"M\xC3\xA4rz", 0, "M\xC3\x84RZ", true, 5},
        {"x", 5, "JAN", false, 5},
    };
    for (const Case& c : cases) {
        std::size_t cursor = c.cursor;
        EXPECT_EQ(MatchKeyword(c.text, cursor, c.keyword), c.matches) << c.text;
        EXPECT_EQ(cursor, c.matches ? c.after : c.cursor) << c.text;
    }
}

// PrefixWord turns a sort date's prefix code back into its word and gives an empty string for '3',
// the code of a date with no prefix, and for an unknown code. MonthWord does the same for month
// codes: '1' to 'C' run from JAN to DEC, 'D' starts the French months at VEND, 'Q' starts the
// Hebrew ones at TSH, and '/' (no month) and 'd' give empty strings.
TEST(DateCodes, PrefixAndMonthWords) {
    EXPECT_EQ(PrefixWord('1'), "BEF");
    EXPECT_EQ(PrefixWord('8'), "AND");
    EXPECT_EQ(PrefixWord('A'), "BET");
    EXPECT_EQ(PrefixWord('B'), "AFT");
    EXPECT_EQ(PrefixWord('3'), "");
    EXPECT_EQ(PrefixWord('z'), "");
    EXPECT_EQ(MonthWord('1'), "JAN");
    EXPECT_EQ(MonthWord('C'), "DEC");
    EXPECT_EQ(MonthWord('D'), "VEND");
    EXPECT_EQ(MonthWord('P'), "COMP");
    EXPECT_EQ(MonthWord('Q'), "TSH");
    EXPECT_EQ(MonthWord('c'), "ELL");
    EXPECT_EQ(MonthWord('d'), "");
    EXPECT_EQ(MonthWord('/'), "");
}

} // namespace
} // namespace kinlet
