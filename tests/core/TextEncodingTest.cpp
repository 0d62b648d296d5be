// The text module: UTF-8 written and read (repaired as the reader does, or strictly as the
// export writers do), checked against a simple reference; UTF-16 lengths; Windows-1252 keeping
// every byte; and the whole-text decoders.
#include "core/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlet {
namespace {

std::string Utf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::string Windows1252(std::string_view bytes) {
    std::string out;
    AppendWindows1252(out, bytes);
    return out;
}

std::string AsWindows1252(std::string_view text) {
    std::string out;
    AppendAsWindows1252(out, text);
    return out;
}

// The well-formedness rule said the plain way: read the bits a lead byte announces, and the
// sequence is well-formed when writing that code point gives the very same bytes back (which
// rules out overlong forms, surrogates and values past U+10FFFF, since AppendUtf8 writes
// U+FFFD for those). Answers the length, or 0.
std::size_t ReferenceLength(std::string_view s) {
    const auto b0 = static_cast<unsigned char>(s[0]);
    const std::size_t n = b0 < 0x80             ? 1
                          : (b0 & 0xE0) == 0xC0 ? 2
                          : (b0 & 0xF0) == 0xE0 ? 3
                          : (b0 & 0xF8) == 0xF0 ? 4
                                                : 0;
    if (n == 0 || s.size() < n) return 0;
    char32_t cp = n == 1 ? b0 : b0 & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return Utf8(cp) == s.substr(0, n) ? n : 0;
}

TEST(TextEncoding, AppendUtf8) {
    struct Case {
        char32_t codePoint;
        std::string_view bytes;
    } cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x1F600, "\xF0\x9F\x98\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"}, // a surrogate is no character: U+FFFD
        {0xDFFF, "\xEF\xBF\xBD"},
        {0x110000, "\xEF\xBF\xBD"}, // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(c.codePoint), c.bytes)
            << std::hex << static_cast<std::uint32_t>(c.codePoint);
}

// One sequence at the start of the bytes, read by the three readers: NextCodePoint repairs
// (one U+FFFD for the longest valid-looking start), DecodeUtf8 answers 0 for anything not
// well-formed, IsValidUtf8 accepts the bytes only when they are that one sequence.
TEST(TextEncoding, ReadingOneSequence) {
    struct Case {
        std::string_view bytes;
        char32_t codePoint; // as NextCodePoint reads it
        std::size_t step;   // how far NextCodePoint moves
        std::size_t strict; // DecodeUtf8's length
    } cases[] = {
        {"A", 'A', 1, 1},
        {"\xC3\xA9", 0xE9, 2, 2},
        {"\xE2\x82\xAC", 0x20AC, 3, 3},
        {"\xED\x9F\xBF", 0xD7FF, 3, 3}, // the last character before the surrogates
        {"\xEF\xBF\xBD", 0xFFFD, 3, 3}, // a real U+FFFD
        {"\xF0\x9F\x98\x80", 0x1F600, 4, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, 4},
        {"\xC3", 0xFFFD, 1, 0}, // cut short
        {"\xE2\x82"
         "b",
         0xFFFD, 2, 0}, // one replacement for a cut-short sequence
        {"\xF0\x9F\x98", 0xFFFD, 3, 0},
        {"\xC0\xAF", 0xFFFD, 1, 0},         // overlong
        {"\xE0\x80\xAF", 0xFFFD, 1, 0},     // overlong
        {"\xF0\x8F\xBF\xBF", 0xFFFD, 1, 0}, // overlong
        {"\xED\xA0\x80", 0xFFFD, 1, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0xFFFD, 1, 0}, // past U+10FFFF
        {"\xF5\x80\x80\x80", 0xFFFD, 1, 0},
        {"\x80", 0xFFFD, 1, 0}, // a continuation byte on its own
        {"\xFF", 0xFFFD, 1, 0},
    };
    for (const Case& c : cases) {
        std::size_t at = 0;
        EXPECT_EQ(NextCodePoint(c.bytes, at), c.codePoint) << c.bytes;
        EXPECT_EQ(at, c.step) << c.bytes;
        char32_t strictCodePoint = 0;
        EXPECT_EQ(DecodeUtf8(c.bytes, 0, strictCodePoint), c.strict) << c.bytes;
        if (c.strict != 0) {
            EXPECT_EQ(strictCodePoint, c.codePoint) << c.bytes;
        }
        EXPECT_EQ(IsValidUtf8(c.bytes), c.strict == c.bytes.size()) << c.bytes;
    }
}

TEST(TextEncoding, ValidityOfTexts) {
    struct Case {
        std::string_view bytes;
        bool valid;
        bool ascii;
    } cases[] = {
        {"", true, true},
        {"plain", true, true},
        {"eight by", true, true},
        {"0123456789abcdef", true, true},
        {"0123456789abcdef\xC3\xA9", true, false}, // past the eight-byte steps
        {"01234567\xC3", false, false},            // cut short at the end
        {"0123456789abcdef\xFF", false, false},
        {"\xC3\xA9"
         "0123456789abcdef",
         true, false},
        {"a\xE2\x82\xAC"
         "b\xF0\x9F\x98\x80",
         true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
        EXPECT_EQ(IsAscii(c.bytes), c.ascii) << c.bytes;
    }
}

// Every two-byte start, followed by continuation bytes or a letter: both readers agree with
// the plain rule, and the repairing reader moves as far as the strict one accepts.
TEST(TextEncoding, ReadersAgreeWithTheReference) {
    for (int b0 = 0; b0 < 256; ++b0) {
        for (int b1 = 0; b1 < 256; ++b1) {
            for (const char tail : {'\x80', '\xBF', 'A'}) {
                const std::string bytes = {static_cast<char>(b0), static_cast<char>(b1), tail,
                                           tail};
                const std::size_t expected = ReferenceLength(bytes);
                char32_t cp = 0;
                const std::size_t strict = DecodeUtf8(bytes, 0, cp);
                ASSERT_EQ(strict, expected) << b0 << " " << b1 << " " << int(tail);
                std::size_t at = 0;
                const char32_t read = NextCodePoint(bytes, at);
                if (strict != 0) {
                    ASSERT_EQ(read, cp);
                    ASSERT_EQ(at, strict);
                    ASSERT_TRUE(IsValidUtf8(std::string_view(bytes).substr(0, strict)));
                } else {
                    ASSERT_EQ(read, 0xFFFDu);
                    ASSERT_GE(at, 1u);
                    ASSERT_FALSE(IsValidUtf8(bytes));
                }
            }
        }
    }
}

// Every code point written as UTF-8 and as UTF-16 reads back as itself, and counts one
// UTF-16 unit, or two past U+FFFF.
TEST(TextEncoding, EveryCodePointRoundTrips) {
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const std::string bytes = Utf8(cp);
        char32_t read = 0;
        ASSERT_EQ(DecodeUtf8(bytes, 0, read), bytes.size())
            << std::hex << static_cast<std::uint32_t>(cp);
        ASSERT_EQ(read, cp);
        std::size_t at = 0;
        ASSERT_EQ(NextCodePoint(bytes, at), cp);
        ASSERT_EQ(Utf16Length(bytes), cp > 0xFFFF ? 2u : 1u);
        std::string units;
        if (cp > 0xFFFF) {
            const char32_t high = 0xD800 + ((cp - 0x10000) >> 10);
            const char32_t low = 0xDC00 + ((cp - 0x10000) & 0x3FF);
            units = {static_cast<char>(high & 0xFF), static_cast<char>(high >> 8),
                     static_cast<char>(low & 0xFF), static_cast<char>(low >> 8)};
        } else {
            units = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8)};
        }
        std::string decoded;
        AppendUtf16(decoded, units, false);
        ASSERT_EQ(decoded, bytes) << std::hex << static_cast<std::uint32_t>(cp);
    }
}

TEST(TextEncoding, LengthsAndPositions) {
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("é€"), 2u);
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u); // one emoji is a surrogate pair

    struct FirstCase {
        std::string_view text;
        std::size_t length;
    } firsts[] = {
        {"", 0},      {"ab", 1}, {"éa", 2},
        {"€", 3},     {"😀a", 4}, {"\xF0", 1}, // no more than the text holds
        {"\x80x", 1},
    };
    for (const FirstCase& c : firsts)
        EXPECT_EQ(FirstCharacterLength(c.text), c.length) << c.text;

    EXPECT_EQ(CharacterCount("Müller"), 6u);
    EXPECT_EQ(CharacterCount(""), 0u);
    EXPECT_EQ(FirstCharacters("Müller", 3), "Mül");
    EXPECT_EQ(FirstCharacters("Øy", 5), "Øy");
    EXPECT_EQ(FirstCharacters("abc", 0), "");

    const std::string_view text = "aé€";
    EXPECT_EQ(CodePointStart(text, 0), 0u);
    EXPECT_EQ(CodePointStart(text, 2), 1u); // inside é
    EXPECT_EQ(CodePointStart(text, 3), 3u);
    EXPECT_EQ(CodePointStart(text, 5), 3u); // inside €
    EXPECT_EQ(CodePointStart(text, text.size()), text.size());
}

TEST(TextEncoding, Windows1252KeepsEveryByte) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string text = Windows1252(all);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_EQ(AsWindows1252(text), all);

    struct Case {
        std::string_view bytes;
        std::string_view text;
    } cases[] = {
        {"\x80\x81\xE9", "\u20AC\u0081\u00E9"},           // the euro sign, an undefined byte, é
        {"\x8D\x8F\x90\x9D", "\u008D\u008F\u0090\u009D"}, // the other undefined bytes
        {"\x8A\x9F\xA0\xFF", "\u0160\u0178\u00A0\u00FF"},
        {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1252(c.bytes), c.text) << c.bytes;
        EXPECT_EQ(AsWindows1252(c.text), c.bytes) << c.bytes;
    }
    // Characters the code page lacks become "?", and so does broken UTF-8.
    EXPECT_EQ(AsWindows1252("a\u0416b"), "a?b");
    EXPECT_EQ(AsWindows1252("\U0001F600\xFF"), "??");
}

TEST(TextEncoding, BrokenUtf8IsRepaired) {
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
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // a surrogate: no byte of it starts a character
        {"0123456789\xC0\xAF", "0123456789\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendUtf8Repaired(out, c.bytes);
        EXPECT_EQ(out, c.text) << c.bytes;
    }
}

TEST(TextEncoding, Utf16) {
    struct Case {
        std::string_view bytes;
        bool bigEndian;
        std::string_view text;
    } cases[] = {
        {std::string_view("A\0\xE9\0=\xD8\x05\xDF", 8), false, "A\u00E9\U0001F705"},
        {std::string_view("\0A\0\xE9\xD8=\xDF\x05", 8), true, "A\u00E9\U0001F705"},
        {"\xAC\x20", false, "\u20AC"},
        {std::string_view("\0A\xD8\x3D"
                          "\0B",
                          6),
         true,
         "A\uFFFD"
         "B"}, // a lone high surrogate
        {std::string_view("\x00\xDC"
                          "A\0",
                          4),
         false, "\uFFFDA"},                              // a lone low surrogate
        {"\x05\xDF=\xD8", false, "\uFFFD\uFFFD"},        // a pair the wrong way round
        {"=\xD8", false, "\uFFFD"},                      // a high surrogate at the end
        {std::string_view("A\0B", 3), false, "A\uFFFD"}, // an odd byte at the end
        {"", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        AppendUtf16(out, c.bytes, c.bigEndian);
        EXPECT_EQ(out, c.text) << c.bytes.size() << " bytes";
    }
}

TEST(TextEncoding, AppendDecodedAppendsInTheGivenEncoding) {
    struct Case {
        TextEncoding encoding;
        std::string_view bytes;
    } cases[] = {
        {TextEncoding::Windows1252, "\xE9\x80"},
        {TextEncoding::Utf8, "\xC3\xA9\xE2\x82\xAC"},
        {TextEncoding::Utf16LE, std::string_view("\xE9\0\xAC\x20", 4)},
        {TextEncoding::Utf16BE, std::string_view("\0\xE9\x20\xAC", 4)},
    };
    for (const Case& c : cases) {
        std::string out = "x";
        AppendDecoded(out, c.bytes, c.encoding);
        EXPECT_EQ(out, "x\u00E9\u20AC") << static_cast<int>(c.encoding);
    }
}

} // namespace
} // namespace kinlet
