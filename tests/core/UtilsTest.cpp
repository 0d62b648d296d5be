// Formatting, words, fields, sort keys and stored lines.
#include <gtest/gtest.h>

#include "core/Utils.h"

namespace kinlet {
namespace {

// FormatNumber groups digits in threes with commas and keeps a minus sign before the first group.
// FormatSize gives plain bytes below 1024, else a unit with three significant figures plus the
// exact grouped byte count: 1268736 / 1048576 = 1.2099 gives "1.21 MB", and 10240 bytes gives
// "10.0 KB".
TEST(Utils, Formatting) {
    EXPECT_EQ(FormatNumber(1268736), "1,268,736");
    EXPECT_EQ(FormatNumber(0), "0");
    EXPECT_EQ(FormatNumber(-1234), "-1,234");
    EXPECT_EQ(FormatNumber(999), "999");
    EXPECT_EQ(FormatSize(1023), "1,023 bytes");
    EXPECT_EQ(FormatSize(10240), "10.0 KB (10,240 bytes)");
    EXPECT_EQ(FormatSize(1268736), "1.21 MB (1,268,736 bytes)");
    EXPECT_EQ(FormatSize(1024), "1.00 KB (1,024 bytes)");
    EXPECT_EQ(FormatSize(500LL * 1024 * 1024), "500 MB (524,288,000 bytes)");
    // At 5000 GB the unit is still GB and the figure is grouped like any number.
    EXPECT_EQ(FormatSize(5000LL * 1024 * 1024 * 1024), "5,000 GB (5,368,709,120,000 bytes)");
    // FormatKB takes bytes and rounds up to whole kilobytes, so 1 byte is 1 KB and 1025 bytes is 2
    // KB.
    EXPECT_EQ(FormatKB(1), "1 KB");
    EXPECT_EQ(FormatKB(1025), "2 KB");
    EXPECT_EQ(FormatKB(1024LL * 1234), "1,234 KB");
    // CountText adds "s" to the last word for any count but 1, zero included.
    EXPECT_EQ(CountText(1, "file"), "1 file");
    EXPECT_EQ(CountText(0, "file"), "0 files");
    EXPECT_EQ(CountText(2, "data file"), "2 data files");
}

TEST(Utils, WordsAndPunctuation) {
    // TitleCase drops leading and trailing spaces, lowers the rest of each word, leaves a word
    // starting with an underscore as written and capitalizes UTF-8 letters such as É.
    EXPECT_EQ(TitleCase("NEW YORK"), "New York");
    EXPECT_EQ(TitleCase("NEW  YORK"), "New"); // two spaces end the result
    EXPECT_EQ(TitleCase("  _foo bar "), "_foo Bar");
    EXPECT_EQ(TitleCase("ÉCOLE"), "École");
    EXPECT_EQ(Capitalize("élan"), "Élan");
    EXPECT_EQ(Capitalize(""), "");
    // A final semicolon is replaced by the period; an empty string stays empty here and in
    // AppendCommaSpace.
    EXPECT_EQ(EnsureFinalPeriod("abc;"), "abc.");
    EXPECT_EQ(EnsureFinalPeriod("abc"), "abc.");
    EXPECT_EQ(EnsureFinalPeriod(""), "");
    EXPECT_EQ(TrimFinalPunctuation("Birth."), "Birth");
    EXPECT_EQ(TrimFinalPunctuation("Birth"), "Birth");
    EXPECT_EQ(AppendCommaSpace("a"), "a, ");
    EXPECT_EQ(AppendCommaSpace(""), "");
    EXPECT_EQ(PrefixSpace("a"), " a");
}

// Field numbers start at 1; a number past the last field, or the empty piece after a trailing
// separator, yields an empty string.
TEST(Utils, FieldsAndPositions) {
    EXPECT_EQ(GetField("3@I27@", '@', 1), "3");
    EXPECT_EQ(GetField("3@I27@", '@', 2), "I27");
    EXPECT_EQ(GetField("3@I27@", '@', 3), "");
    EXPECT_EQ(GetField("3@I27@", '@', 4), "");
    EXPECT_EQ(FieldsFrom("a@b@c@d", '@', 3), "c@d");
    EXPECT_EQ(FieldsFrom("a@b", '@', 3), "");
    // The separator after field n is kept when more text follows it, and there is none when field
    // n is the last.
    EXPECT_EQ(FieldsUpTo("a@b@c", '@', 2), "a@b@");
    EXPECT_EQ(FieldsUpTo("a@b", '@', 2), "a@b");
    // Positions are 1-based and 0 means not found: the second "ab" starts at index 3, reported as
    // 4.
    EXPECT_EQ(NthPos("ab", "abxabxab", 2), 4);
    EXPECT_EQ(NthPos("aa", "aaaa", 2), 3); // occurrences do not overlap
    EXPECT_EQ(NthPos("ab", "abxabxab", 4), 0);
    EXPECT_EQ(LastPos("@", "1@I2@"), 5);
    EXPECT_EQ(CharCount("1@I2@", '@'), 2);
    // TrailingNumber reads the digits that end the text and gives 0 when the text ends in a
    // letter.
    EXPECT_EQ(TrailingNumber("Occurs when old > 106"), 106);
    EXPECT_EQ(TrailingNumber("Would have been"), 0);
}

TEST(Utils, SortKeys) {
    // Each run of digits gets its digit count in front, so "9" becomes "19" and "10" becomes
    // "210", and the keys compare as the numbers do.
    EXPECT_LT(SortKey("ITEM 9"), SortKey("ITEM 10"));
    EXPECT_EQ(SortKey("ITEM 10"), "ITEM 210");
    EXPECT_EQ(SortKey("V 1.10"), "V 11.10"); // digits after the dot stay as written
    EXPECT_EQ(SortKey("THE MAYFLOWER"), "MAYFLOWER, THE");
    // Ten digits give "9" for the first nine and "1" for the one left, then the digits as written.
    EXPECT_EQ(SortKey("1234567890"), "911234567890"); // one 9 per full nine digits
    // Parts split on commas are trimmed and joined in reverse with ", "; enclosing angle brackets
    // stay outside the reversed list.
    EXPECT_EQ(ReverseJurisdictions("Boston , Suffolk,MA"), "MA, Suffolk, Boston");
    EXPECT_EQ(ReverseJurisdictions("  <a, b>"), "<b, a>");
    EXPECT_EQ(ReverseJurisdictions(""), "");
    // Parts are reversed and joined by a bare comma, and a leading house number moves behind the
    // street as a sort key, "12" giving " 212".
    EXPECT_EQ(PlaceSortKey("12 Main St, Boston"), "Boston,Main St 212");
}

TEST(Utils, ShortenPath) {
    EXPECT_EQ(ShortenPath("/a/b.ged", 20), "/a/b.ged");
    const std::string path = "/home/someone/genealogy/projects/smith/family.ged";
    const std::string shortened = ShortenPath(path, 30);
    EXPECT_EQ(shortened.size(), 30u);
    // 16 characters of the beginning, 3 dots and the 11-character "/family.ged" make exactly 30.
    EXPECT_EQ(shortened, "/home/someone/ge.../family.ged");
    // When the file name leaves 6 or fewer characters of the beginning, keep the last half.
    const std::string longName = "/x/" + std::string(40, 'n') + ".ged";
    EXPECT_EQ(ShortenPath(longName, 20).size(), 20u);
    EXPECT_EQ(ShortenPath(longName, 20).substr(0, 7), "/x/nnnn");
}

TEST(Utils, ParseStoredLineJoinsConc) {
    // Lines end in \r or \n. Each CONC line is appended to the value before it with no space. In
    // "SOUR@ 9" the tag ends at "@" and the text after it becomes the pointer.
    const std::string text = "1 NOTE abc\r2 CONC def\r2 CONC ghi\r1 SOUR@ 9\n0 @I1@ INDI";
    std::size_t cursor = 0;
    StoredLine line;
    ASSERT_TRUE(ParseStoredLine(text, cursor, line));
    EXPECT_EQ(line.level, 1);
    EXPECT_EQ(line.tag, "NOTE");
    EXPECT_EQ(line.value, "abcdefghi");
    ASSERT_TRUE(ParseStoredLine(text, cursor, line));
    EXPECT_EQ(line.tag, "SOUR");
    EXPECT_EQ(line.pointer, "9");
    EXPECT_EQ(line.value, "");
    ASSERT_TRUE(ParseStoredLine(text, cursor, line));
    EXPECT_EQ(line.level, 0);
    EXPECT_EQ(line.xref, "@I1@");
    EXPECT_EQ(line.tag, "INDI");
    // Once the cursor has reached the end, a call returns false.
    EXPECT_FALSE(ParseStoredLine(text, cursor, line));
}

TEST(Utils, ParseStoredLineStaysInsideOddText) {
    // Malformed header bytes only give odd pieces, never a read past the end.
    for (std::string text : {"1", "12", "1 @", "1 @ab", "99 TAG@", "\r\n\r", "1 X\r2 CONC"}) {
        std::size_t cursor = 0;
        StoredLine line;
        int guard = 0;
        // The guard keeps a parser that never returns false from hanging the test; reaching 100
        // counts as a failure.
        while (ParseStoredLine(text, cursor, line) && ++guard < 100) {
        }
        EXPECT_LT(guard, 100) << text;
        EXPECT_LE(cursor, text.size());
    }
}

} // namespace
} // namespace kinlet
