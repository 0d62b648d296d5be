// Property: a date that reads as one point or as two gives back, in GEDCOM words, a text that
// reads again as the same sort date without any correction. This is what lets the GEDCOM
// export write dates that Kinlet (and other readers) take back unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CustomTexts.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"

namespace kinlet {
namespace {

class DateRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { InitCustomTexts(texts); }

    // Reads value; when it gives one or two points, checks that its GEDCOM text reads back.
    void Check(const std::string& value) {
        ParseDate(value, texts, first);
        const std::string& sortDate = first.sortDate;
        if (!IsRealDate(sortDate) || (sortDate.size() != 12 && sortDate.size() != 24)) return;
        ++checked;
        const std::string text = DateText(sortDate, DateTextMode::Gedcom, texts);
        ParseDate(text, texts, again);
        if (again.sortDate != sortDate || !again.messages.empty()) {
            ++failures;
            if (failures <= 20)
                ADD_FAILURE() << "\"" << value << "\" -> " << sortDate << " -> \"" << text
                              << "\" -> " << again.sortDate << " [" << again.messages << "]";
        }
    }

    CustomTexts texts;
    ParsedDate first;
    ParsedDate again;
    int checked = 0;
    int failures = 0;
};

std::vector<std::string> AllMonthWords() {
    std::vector<std::string> words = {""};
    for (char code : std::string_view("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabc"))
        words.push_back(std::string(MonthWord(code)) + " ");
    return words;
}

TEST_F(DateRoundTrip, SinglePoints) {
    const char* prefixes[] = {"", "ABT ", "CAL ", "EST ", "BEF ", "AFT ", "TO ", "FROM ", "BET "};
    const char* calendars[] = {
        "", "@#DGREGORIAN@ ", "@#DJULIAN@ ", "@#DHEBREW@ ", "@#DFRENCH R@ ", "@#DUNKNOWN@ "};
    const char* days[] = {"", "1 ", "9 ", "10 ", "28 ", "29 ", "30 ", "31 "};
    const char* years[] = {"044", "0999", "1582", "1750", "1900", "2000", "5782", "0000"};
    const char* doubles[] = {"", "/51", "/01"};
    const char* eras[] = {"", "B.C."};
    const std::vector<std::string> months = AllMonthWords();
    for (const char* prefix : prefixes)
        for (const char* calendar : calendars)
            for (const char* day : days)
                for (const std::string& month : months)
                    for (const char* year : years)
                        for (const char* doubleYear : doubles)
                            for (const char* era : eras)
                                Check(std::string(prefix) + calendar + day + month + year +
                                      doubleYear + era);
    EXPECT_EQ(failures, 0) << "of " << checked;
    EXPECT_GT(checked, 10000); // the inputs above must mostly be readable
}

TEST_F(DateRoundTrip, RangesAndPeriods) {
    std::vector<std::string> points;
    for (const char* calendar : {"", "@#DJULIAN@ "})
        for (const char* day : {"", "1 ", "31 "})
            for (const char* month : {"", "JAN ", "DEC "})
                for (const char* year : {"044", "1750", "1751", "1900", "1910"})
                    for (const char* doubleYear : {"", "/51"})
                        for (const char* era : {"", "B.C."})
                            points.push_back(std::string(calendar) + day + month + year +
                                             doubleYear + era);
    for (const std::string& a : points) {
        for (const std::string& b : points) {
            Check("BET " + a + " AND " + b);
            Check("FROM " + a + " TO " + b);
            Check(a + "-" + b);
            Check(a + " - " + b);
        }
    }
    // Short final years, on both sides of a century.
    for (const char* value : {"BET 1900 AND 05", "BET 1900 AND 99", "1890-05", "1890-95", "1999-00",
                              "FROM 1890 TO 05", "1900-", "BET 1900"})
        Check(value);
    EXPECT_EQ(failures, 0) << "of " << checked;
    EXPECT_GT(checked, 10000);
}

// Interpreted dates keep their phrase as written.
TEST_F(DateRoundTrip, InterpretedDates) {
    for (const char* value : {"INT 1900 (about then)", "INT 5 JAN 1900 (Twelfth Night)",
                              "INT @#DJULIAN@ 1700 (old style)", "INT 044B.C. ((nested))"}) {
        ParseDate(value, texts, first);
        ASSERT_TRUE(IsRealDate(first.sortDate)) << value;
        EXPECT_EQ(DateText(first.sortDate, DateTextMode::Gedcom, texts), value);
    }
}

} // namespace
} // namespace kinlet
