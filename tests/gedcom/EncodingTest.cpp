// Encodings: Windows-1252 keeps every byte, broken UTF-8 and UTF-16 are repaired, ANSEL marks
// move behind their letters, and DecodeValue converts values per decoding mode.
#include "gedcom/Encoding.h"

#include <gtest/gtest.h>

namespace kinlet {
namespace {

std::string Windows1252(std::string_view bytes) {
    std::string out;
    AppendWindows1252(out, bytes);
    return out;
}

TEST(Encoding, Windows1252KeepsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = Windows1252(all);
    EXPECT_TRUE(IsValidUtf8(text));
    std::string back;
    AppendAsWindows1252(back, text);
    EXPECT_EQ(back, all);
    // The euro sign, an undefined byte kept as its control character, a Latin-1 letter.
    EXPECT_EQ(Windows1252("\x80\x81\xE9"), "\u20AC\u0081\u00E9");
    // Characters the code page lacks become "?".
    back.clear();
    AppendAsWindows1252(back, "a\u0416b");
    EXPECT_EQ(back, "a?b");
}

TEST(Encoding, Utf8Validation) {
    struct Case {
        std::string_view bytes;
        bool valid;
    } cases[] = {
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC3", false},             // cut short
        {"\xC0\xAF", false},         // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xFF", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Encoding, BrokenUtf8IsRepaired) {
    struct Case {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {
        {"ok \xC3\xA9", "ok \u00E9"},
        {"a\xFF"
         "b",
         "a\uFFFD"
         "b"},
        {"a\xE2\x82"
         "b",
         "a\uFFFD"
         "b"}, // one replacement for a cut-short sequence
        {"\xC3", "\uFFFD"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendUtf8Repaired(out, c.bytes);
        EXPECT_EQ(out, c.text);
    }
}

TEST(Encoding, Utf16) {
    std::string out;
    AppendUtf16(out, std::string_view("A\0\xE9\0=\xD8\x05\xDF", 8), false);
    EXPECT_EQ(out, "A\u00E9\U0001F705");
    out.clear();
    AppendUtf16(out,
                std::string_view("\0A\xD8\x3D"
                                 "\0B",
                                 6),
                true); // a lone high surrogate
    EXPECT_EQ(out, "A\uFFFD"
                   "B");
    out.clear();
    AppendUtf16(out, std::string_view("A\0B", 3), false); // an odd byte at the end
    EXPECT_EQ(out, "A\uFFFD");
}

TEST(Encoding, AnselToUnicode) {
    struct Case {
        std::string_view ansel; // bytes of an ANSEL value
        std::string_view text;
    } cases[] = {
        {"Jos\xE2"
         "e",
         "Jos\u00E9"},                          // acute before e: one character é
        {"M\xE8uller", "M\u00FCller"},          // diaeresis before u
        {"\xA1\xB1\xB2", "\u0141\u0142\u00F8"}, // Ł ł ø
        {"\xCD\xCE\xCF", "eo\u00DF"},           // midline e and o, sharp s
        {"\xE1\xE2"
         "a",
         "\u00E1"},                   // a second mark replaces the first
        {"e\xE2", "e"},               // a mark at the end is dropped
        {"\xE2\xA1", "\u0141\u0301"}, // a mark before a table character
        {"\xF0"
         "c",
         "\u00E7"}, // cedilla
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        std::string value = Windows1252(c.ansel);
        AnselToUnicode(value);
        EXPECT_EQ(value, c.text) << c.ansel;
    }
    // Characters above 255 (as from a UTF-16 file) are kept and drop a pending mark.
    std::string value = Windows1252("\xE2") + "\u0416e";
    AnselToUnicode(value);
    EXPECT_EQ(value, "\u0416e");
}

TEST(Encoding, DecodeValue) {
    struct Case {
        DecodingMode mode;
        std::string value; // as the whole-file decoding delivered it
        std::string result;
        DecodeProblem problem;
    } cases[] = {
        {DecodingMode::None, Windows1252("Jos\xC3\xA9"), Windows1252("Jos\xC3\xA9"),
         DecodeProblem::None},
        {DecodingMode::Utf8WithoutMark, Windows1252("Jos\xC3\xA9"), "Jos\u00E9",
         DecodeProblem::None},
        {DecodingMode::Utf8WithoutMark, Windows1252("Jos\xC3("), "", DecodeProblem::Utf8Failed},
        {DecodingMode::Utf8WithoutMark, "", "", DecodeProblem::None},
        {DecodingMode::Ansel,
         Windows1252("Jos\xE2"
                     "e"),
         "Jos\u00E9", DecodeProblem::None},
        {DecodingMode::UnicodeWithoutMark, std::string("ab\0cd", 5), "ab", DecodeProblem::None},
        {DecodingMode::UnicodeWithoutMark, std::string("\0cd", 3), "",
         DecodeProblem::UnicodeFailed},
        {DecodingMode::UnicodeWithoutMark, "", "", DecodeProblem::None},
    };
    for (const Case& c : cases) {
        std::string value = c.value;
        EXPECT_EQ(DecodeValue(c.mode, value), c.problem) << c.value;
        EXPECT_EQ(value, c.result) << c.value;
    }
}

} // namespace
} // namespace kinlet
