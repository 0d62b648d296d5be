// Kinlet's one text module: every text in the core is UTF-8, and this is where it is written,
// read (repaired or strictly), counted in UTF-16 units, and decoded whole from the bytes of a
// file: Windows-1252 with all 256 bytes kept, UTF-8, and UTF-16 in either byte order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace kinlet {

// The encodings a whole text can be decoded from.
enum class TextEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

// ---- UTF-8 code points ----

// Appends one code point as UTF-8 (surrogates and values past U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

// Reads the code point at `at` and moves past it, repairing as the reader does: an ill-formed
// sequence reads as one U+FFFD and moves past its longest valid-looking start (at least one
// byte), so "a\xE2\x82" "b" reads "a", U+FFFD, "b". The lexer, the ANSEL conversion and
// AppendUtf8Repaired read text this way; a log line counts one U+FFFD per broken sequence.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// The strict reading: the length (1 to 4) of the well-formed sequence at text[at] with its
// code point; 0 when the bytes there are not well-formed UTF-8 (at < text.size()). The export
// writers use it and put one U+FFFD for each byte that starts no well-formed sequence
// ("a\xE2\x82" "b" gives two), as their reports always have.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF, nothing cut short).
bool IsValidUtf8(std::string_view bytes);

// Index of the first byte at or after `at` that is 0x80 or above; size() when none. Eight
// bytes at a time: most GEDCOM text is ASCII.
inline std::size_t NextHighByte(std::string_view bytes, std::size_t at) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    while (at + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, p + at, 8);
        if (word & 0x8080808080808080ULL) break;
        at += 8;
    }
    while (at < n && static_cast<unsigned char>(p[at]) < 0x80)
        ++at;
    return at;
}

// Whether every byte is below 0x80.
inline bool IsAscii(std::string_view bytes) {
    return NextHighByte(bytes, 0) == bytes.size();
}

// ---- Lengths and positions ----
// These count any bytes without checking them; on well-formed UTF-8 they are exact.

// Length in UTF-16 code units of UTF-8 text: the unit of every length limit. Each byte that
// is not a continuation byte counts one, a lead byte of F0 or above one more ("é€" gives 2,
// one emoji 2).
std::size_t Utf16Length(std::string_view utf8);

// Bytes of the first character as its first byte announces them (C0 and up 2, E0 and up 3,
// F0 and up 4, any other byte 1), at most the text's size; 0 for "". For capitalizing a
// text and the letter groups of the name index.
std::size_t FirstCharacterLength(std::string_view text);

// Characters counted as bytes that are not continuation bytes, and the first n characters:
// each runs from such a byte to the next. For the numbering of organize ids.
std::size_t CharacterCount(std::string_view text);
std::string_view FirstCharacters(std::string_view text, std::size_t n);

// Moves a cut position back to the start of the character it falls in (0 and size() stay).
std::size_t CodePointStart(std::string_view text, std::size_t at);

// ---- Whole texts ----
// Decoders appending UTF-8 to out. None of them fails: Windows-1252 maps every byte (81, 8D,
// 8F, 90 and 9D to the control characters of the same number), and broken UTF-8 or UTF-16
// gives U+FFFD.

void AppendWindows1252(std::string& out, std::string_view bytes);
// Ill-formed sequences become one U+FFFD each, as NextCodePoint reads them.
void AppendUtf8Repaired(std::string& out, std::string_view bytes);
// A lone surrogate becomes U+FFFD, and so does an odd last byte.
void AppendUtf16(std::string& out, std::string_view bytes, bool bigEndian);
void AppendDecoded(std::string& out, std::string_view bytes, TextEncoding encoding);

// Text back to Windows-1252 bytes, the inverse of AppendWindows1252; characters the code page
// lacks become "?".
void AppendAsWindows1252(std::string& out, std::string_view text);

} // namespace kinlet
