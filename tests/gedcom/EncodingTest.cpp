// GEDCOM's own conversions: ANSEL marks move behind their letters, and DecodeValue converts
// values per decoding mode. The shared encodings are tested in tests/core/TextEncodingTest.cpp.
#include "gedcom/Encoding.h"

#include <gtest/gtest.h>

#include "core/TextEncoding.h"

namespace kinlet {
namespace {

std::string Windows1252(std::string_view bytes) {
    std::string out;
    AppendWindows1252(out, bytes);
    return out;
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
