// GEDCOM's own character conversions: ANSEL to Unicode, and the per-value re-decoding of files
// whose header and byte-order mark disagree (DecodeValue). The encodings every text shares
// (UTF-8, UTF-16, Windows-1252) are in core/TextEncoding.h.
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
