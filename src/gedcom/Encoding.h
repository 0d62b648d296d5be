// Character encodings of GEDCOM files: Windows-1252 (all 256 bytes kept), UTF-8, UTF-16 and
// ANSEL; the whole-text decoders that turn a file's bytes into UTF-8, and the per-value
// re-decoding of files whose header and byte-order mark disagree (DecodeValue).
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

// How the values of a loaded file are converted after the whole file was decoded.
enum class DecodingMode {
    None,
    Ansel,
    Utf8WithoutMark,    // decoded as Windows-1252, values are really UTF-8
    UnicodeWithoutMark, // header says UNICODE, the file has no byte-order mark
};

// What DecodeValue could not do: "F" (UTF-8 decoding failed) and "U" (Unicode decoding failed).
enum class DecodeProblem { None, Utf8Failed, UnicodeFailed };

// The encodings a whole text can be decoded from.
enum class TextEncoding { Windows1252, Utf8, Utf16LE, Utf16BE };

// Appends one code point as UTF-8 (surrogates and values past U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t codePoint);

// Reads the code point at `at` of UTF-8 text and moves past it; an invalid sequence reads as
// U+FFFD and moves past its longest valid-looking start (at least one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& at);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
// Whether every byte is below 0x80.
bool IsAscii(std::string_view bytes);

// Whole-text decoders, appending UTF-8 to out. None of them fails: Windows-1252 maps every byte
// (81, 8D, 8F, 90 and 9D to the control characters of the same number), and broken UTF-8 or
// UTF-16 gives U+FFFD.
void AppendWindows1252(std::string& out, std::string_view bytes);
void AppendUtf8Repaired(std::string& out, std::string_view bytes);
void AppendUtf16(std::string& out, std::string_view bytes, bool bigEndian);
void AppendDecoded(std::string& out, std::string_view bytes, TextEncoding encoding);

// Text back to Windows-1252 bytes, the inverse of AppendWindows1252; characters the code page
// lacks become "?".
void AppendAsWindows1252(std::string& out, std::string_view text);

// Converts one value as the file's decoding mode asks (in place).
DecodeProblem DecodeValue(DecodingMode mode, std::string& value);
// The same without touching the value: result views either value itself (nothing to change)
// or buffer, which holds the converted text.
DecodeProblem DecodeValue(DecodingMode mode, std::string_view value, std::string& buffer,
                          std::string_view& result);

// ANSEL (arrived as Windows-1252 characters) to Unicode in Normalization Form C. Combining
// marks precede their base character in ANSEL and follow it in Unicode.
void AnselToUnicode(std::string& value);
// The same, writing the result to out (which must not alias text).
void AnselToUnicode(std::string_view text, std::string& out);

} // namespace kinlet
