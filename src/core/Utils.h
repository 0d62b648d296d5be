// Small shared routines: number and size formatting, word and punctuation helpers, fields
// of keys and stored lines, natural sort keys for texts and places, file facts, and the
// lenient reader of stored lines. Positions are 1-based (0 = not found), counted in bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlet {

// ---- Formatting (always "," thousands and "." decimals) ----

// 1268736 -> "1,268,736"
std::string FormatNumber(std::int64_t n);
// 1234.5678, 3 -> "1,234.568"
std::string FormatDecimal(double value, int decimals);
// "1,023 bytes", "10.0 KB (10,240 bytes)", "1.21 MB (1,268,736 bytes)"
std::string FormatSize(std::int64_t bytes);
// Whole kilobytes rounded up: "1,240 KB"
std::string FormatKB(std::int64_t bytes);
// "1 file", "0 files", "2 files"
std::string CountText(std::int64_t n, std::string_view word);

// ---- Words and punctuation ----

std::string Capitalize(std::string_view text);
std::string TitleCase(std::string_view text);
std::string TrimFinalPunctuation(std::string_view text);
std::string EnsureFinalPeriod(std::string_view text);
std::string AppendSpace(std::string_view text);
std::string AppendCommaSpace(std::string_view text);
std::string PrefixSpace(std::string_view text);

// Unicode-aware case mapping of UTF-8 text.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// ASCII-only case mapping, for tags and ids.
std::string ToUpperAscii(std::string_view text);

std::string_view TrimSpaces(std::string_view text);     // spaces only
std::string_view TrimWhitespace(std::string_view text); // spaces, tabs, CR, LF

// ---- Fields and positions ----

int NthPos(std::string_view sub, std::string_view text, int n);
int LastPos(std::string_view sub, std::string_view text);
int CharCount(std::string_view text, char c);
// The n-th field (1-based) between separators; empty when there are fewer.
std::string_view GetField(std::string_view text, char separator, int n);
// Everything after the (n-1)-th separator (n >= 2); empty when there are fewer.
std::string_view FieldsFrom(std::string_view text, char separator, int n);
// Everything up to and including the n-th separator; the whole text when there are fewer.
std::string_view FieldsUpTo(std::string_view text, char separator, int n);
// The value of the decimal digits at the very end of the text; 0 when there are none.
std::int64_t TrailingNumber(std::string_view text);

// ---- Sort keys ----

// Natural order for texts with numbers; a leading "THE " moves to the end.
std::string SortKey(std::string_view text);
// "Boston , Suffolk,MA" -> "MA, Suffolk, Boston"
std::string ReverseJurisdictions(std::string_view place);
std::string PlaceSortKey(std::string_view place);

// ---- Sort dates (year in characters 3 to 6) ----

int YearPlus(std::string_view date, int n);
bool YearBefore(std::string_view date, std::string_view yearText);

// ---- Files ----

std::int64_t FileSize(const std::string& path); // -1 when missing
std::int64_t FileDate(const std::string& path); // seconds since the epoch, 0 when unknown
std::string ShortenPath(std::string_view path, std::size_t max);
// Folder of a path, ending in "/" (empty when the path has no folder); the file name.
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);

// ---- Stored lines ----

// One line read by ParseStoredLine. Views point into the parsed text; value is owned so
// that CONC continuations can be joined (reuse one StoredLine to reuse its buffer).
struct StoredLine {
    int level = 0;
    std::string_view xref;
    std::string_view tag;
    std::string value;
    std::string_view pointer;
};

// Reads the line at cursor (a byte offset, advanced past its line end) without checks,
// joining following CONC lines. Answers false at the end of the text.
bool ParseStoredLine(std::string_view text, std::size_t& cursor, StoredLine& line);

} // namespace kinlet
