// Small shared routines: formatting, words, fields, sort keys, files and stored lines.
#include "core/Utils.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/TextEncoding.h"

namespace kinlet {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Inserts "," every three digits from the right into a run of digits.
std::string GroupThousands(std::string_view digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before digit i when the count of digits from i to the end is a multiple of
        // three: "1234567" gives "1,234,567".
        if (i != 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

// ---- Formatting ----

std::string FormatNumber(std::int64_t n) {
    const bool negative = n < 0;
    // Negating in unsigned arithmetic also handles INT64_MIN, whose magnitude does not fit in
    // int64_t.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(n) : n;
    std::string out = GroupThousands(std::to_string(magnitude));
    return negative ? "-" + out : out;
}

std::string FormatDecimal(double value, int decimals) {
    // to_chars ignores the C locale, which a front end may have set to use "," decimals.
    char buffer[64];
    // Only the magnitude is formatted, so that just the integer part gets commas; the sign is put
    // back at the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::fixed, decimals);
    // When to_chars fails, the plain to_string text comes back without grouping.
    if (result.ec != std::errc()) return std::to_string(value);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t dot = text.find('.');
    std::string number = GroupThousands(text.substr(0, dot));
    if (dot != std::string_view::npos) number += text.substr(dot);
    // A value that rounds to zero loses its minus: -0.001 with two decimals gives "0.00", not
    // "-0.00".
    const bool negative =
        std::signbit(value) && number.find_first_not_of("0.,") != std::string::npos;
    return negative ? "-" + number : number;
}

std::string FormatSize(std::int64_t bytes) {
    if (bytes < 1024) return FormatNumber(bytes) + " bytes";
    static constexpr const char* kUnits[] = {" KB", " MB", " GB"};
    double value = static_cast<double>(bytes) / 1024.0;
    int unit = 0;
    // The value is divided by 1024 until it is below 1024 or GB is reached. 1,536 bytes gives 1.5
    // KB with two decimals, "1.50 KB (1,536 bytes)"; 150,000 bytes gives about 146.5 KB with none,
    // "146 KB (150,000 bytes)".
    while (unit < 2 && value >= 1024.0) {
        value /= 1024.0;
        ++unit;
    }
    const int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
    return FormatDecimal(value, decimals) + kUnits[unit] + " (" + FormatNumber(bytes) + " bytes)";
}

std::string FormatKB(std::int64_t bytes) {
    // Rounds up to whole KB: 1 byte gives "1 KB", 1,025 bytes "2 KB", 0 bytes "0 KB".
    return FormatNumber((bytes + 1023) / 1024) + " KB";
}

std::string CountText(std::int64_t n, std::string_view word) {
    std::string out = std::to_string(n);
    out += ' ';
    out += word;
    // Every count except exactly 1 takes the plural, so 0 and -1 also get the "s".
    if (n != 1) out += 's';
    return out;
}

// ---- Words and punctuation ----

std::string ToUpper(std::string_view text) {
    // The root locale applies no language-specific rules, and ICU's full case mapping may change
    // the length, as "ß" becomes "SS".
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toUpper(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

std::string ToLower(std::string_view text) {
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

std::string ToUpperAscii(std::string_view text) {
    // Only a to z change; every other byte, UTF-8 included, is copied unchanged.
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string Capitalize(std::string_view text) {
    if (text.empty()) return {};
    const std::size_t first = FirstCharacterLength(text);
    // Only the first character goes through ICU; the rest keeps its case.
    return ToUpper(text.substr(0, first)) + std::string(text.substr(first));
}

std::string TitleCase(std::string_view text) {
    // The text is trimmed of spaces and lowered first, so "  JOHN SMITH " gives "John Smith".
    const std::string lower = ToLower(TrimSpaces(text));
    std::string out;
    std::string_view rest = lower;
    // At most 99 words are kept, and "a  b" yields just "A".
    for (int words = 0; words < 99; ++words) {
        const std::size_t space = rest.find(' ');
        const std::string_view word = rest.substr(0, space);
        if (word.empty()) break; // two spaces in a row end the result
        if (!out.empty()) out += ' ';
        out += Capitalize(word);
        if (space == std::string_view::npos) break;
        rest = rest.substr(space + 1);
    }
    return out;
}

static bool IsFinalPunctuation(char c) {
    return c == '.' || c == ',' || c == ';' || c == ':';
}

std::string TrimFinalPunctuation(std::string_view text) {
    // Removes a single final '.', ',', ';' or ':', so "end.." keeps one period.
    if (!text.empty() && IsFinalPunctuation(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string EnsureFinalPeriod(std::string_view text) {
    if (text.empty()) return {};
    std::string out(text);
    // A final ',', ';' or ':' is replaced, not followed: "Boston," gives "Boston.".
    if (IsFinalPunctuation(out.back()))
        out.back() = '.';
    else
        out += '.';
    return out;
}

std::string AppendSpace(std::string_view text) {
    // These add their separator only to a non-empty text, so empty parts leave no stray spaces or
    // commas.
    return text.empty() ? std::string() : std::string(text) + " ";
}
std::string AppendCommaSpace(std::string_view text) {
    return text.empty() ? std::string() : std::string(text) + ", ";
}
std::string PrefixSpace(std::string_view text) {
    return text.empty() ? std::string() : " " + std::string(text);
}

std::string_view TrimSpaces(std::string_view text) {
    // Only the space character is trimmed; TrimWhitespace also removes tabs, CR and LF.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::string_view TrimWhitespace(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// ---- Fields and positions ----

int NthPos(std::string_view sub, std::string_view text, int n) {
    // Positions are 1-based and 0 means not found. The search restarts after each whole match, so
    // matches never overlap: NthPos("a", "banana", 2) gives 4 and NthPos("aa", "aaaa", 2) gives 3.
    if (sub.empty() || n < 1) return 0;
    std::size_t from = 0;
    for (int found = 0;;) {
        const std::size_t at = text.find(sub, from);
        if (at == std::string_view::npos) return 0;
        if (++found == n) return static_cast<int>(at) + 1;
        from = at + sub.size();
    }
}

int LastPos(std::string_view sub, std::string_view text) {
    if (sub.empty()) return 0;
    const std::size_t at = text.rfind(sub);
    // The 1-based position of the last match, 0 when there is none or sub is empty.
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int CharCount(std::string_view text, char c) {
    int count = 0;
    for (char x : text)
        count += x == c;
    return count;
}

std::string_view GetField(std::string_view text, char separator, int n) {
    // Fields are 1-based. A field past the last separator, or n < 1, gives empty, the same as an
    // empty field: GetField("a,b", ',', 3) and GetField("a,,b", ',', 2) both give "".
    if (n < 1) return {};
    std::size_t start = 0;
    for (int field = 1; field < n; ++field) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    const std::size_t end = text.find(separator, start);
    return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

std::string_view FieldsFrom(std::string_view text, char separator, int n) {
    // Everything from field n on: FieldsFrom("a,b,c", ',', 2) gives "b,c". Any n below 2 gives the
    // whole text, and too few separators give empty.
    if (n < 2) return text;
    std::size_t start = 0;
    for (int found = 0; found < n - 1; ++found) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) return {};
        start = at + 1;
    }
    return text.substr(start);
}

std::string_view FieldsUpTo(std::string_view text, char separator, int n) {
    // The first n fields with the separator after the last one: FieldsUpTo("a,b,c", ',', 2) gives
    // "a,b,". With fewer than n separators the whole text comes back, and n <= 0 gives empty.
    std::size_t start = 0;
    for (int found = 0; found < n; ++found) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) return text;
        start = at + 1;
    }
    return text.substr(0, start);
}

std::int64_t TrailingNumber(std::string_view text) {
    std::size_t start = text.size();
    // Steps back over the trailing digits: "A12" gives 12, and a text ending in no digit gives 0.
    while (start > 0 && IsDigit(text[start - 1]))
        --start;
    std::int64_t value = 0;
    for (std::size_t i = start; i < text.size(); ++i) {
        if (value > (INT64_MAX - 9) / 10) return value; // absurdly long: keep what fits
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// ---- Sort keys ----

std::string SortKey(std::string_view text) {
    std::string source;
    // A leading "THE " moves to the end, so "THE ABBEY" sorts as "ABBEY, THE"; the test is
    // case-sensitive.
    if (text.substr(0, 4) == "THE ") {
        source = std::string(text.substr(4)) + ", " + std::string(text.substr(0, 3));
    } else {
        source = std::string(text);
    }
    std::string out;
    out.reserve(source.size() + 8);
    std::size_t i = 0;
    while (i < source.size()) {
        const char c = source[i];
        if (c == '.') {
            // Decimal fractions keep text order: copy the dot and what follows it unchanged.
            out += c;
            ++i;
            while (i < source.size() && (IsDigit(source[i]) || source[i] == '.'))
                out += source[i++];
        } else if (IsDigit(c)) {
            std::size_t end = i;
            while (end < source.size() && IsDigit(source[end]))
                ++end;
            // Each run of digits gets its length in front, written as one '9' per nine digits and
            // then length % 9, so shorter numbers sort first: "9" becomes "19", "12" "212", "100"
            // "3100". Leading zeros count in the length, so "007" becomes "3007".
            const std::size_t length = end - i;
            out.append(length / 9, '9');
            out += static_cast<char>('0' + length % 9);
            out.append(source, i, length);
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// Every separator splits, so there is one part more than there are separators and empty parts
// stay: "a,,b" gives "a", "", "b".
static std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string ReverseJurisdictions(std::string_view place) {
    // Leading spaces go first, so the angle-bracket test sees the real first character.
    while (!place.empty() && place.front() == ' ')
        place.remove_prefix(1);
    if (place.empty()) return {};
    // A place wrapped in angle brackets is reversed inside and wrapped again.
    if (place.size() >= 2 && place.front() == '<' && place.back() == '>')
        return "<" + ReverseJurisdictions(place.substr(1, place.size() - 2)) + ">";
    const std::vector<std::string_view> parts = SplitOn(place, ',');
    std::string out;
    // Parts are written last first, each trimmed of spaces and, after the first, preceded by ", ":
    // "Boston, MA, USA" gives "USA, MA, Boston".
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!out.empty() || it != parts.rbegin()) out += ", ";
        out += TrimSpaces(*it);
    }
    return out;
}

std::string PlaceSortKey(std::string_view place) {
    // Reversing first makes the place's last written part lead the key.
    const std::string reversed = ReverseJurisdictions(place);
    std::string out;
    bool first = true;
    for (std::string_view part : SplitOn(reversed, ',')) {
        part = TrimSpaces(part);
        std::string moved(part);
        if (!part.empty() && IsDigit(part.front())) {
            // A house number goes after the street: "12 Main St" sorts as "Main St 12".
            const std::size_t space = part.find(' ');
            if (space != std::string_view::npos)
                moved =
                    std::string(part.substr(space + 1)) + " " + std::string(part.substr(0, space));
        }
        // Parts are joined by a bare ',' and each becomes a SortKey: "12 Main St, Boston" gives
        // "Boston,Main St 212".
        if (!first) out += ',';
        first = false;
        out += SortKey(moved);
    }
    return out;
}

// ---- Sort dates ----

static int YearOf(std::string_view date) {
    // Reads up to four digits from the third character on and stops at the first non-digit; a date
    // shorter than three characters gives 0.
    if (date.size() < 3) return 0;
    const std::string_view year = date.substr(2, 4);
    int value = 0;
    for (char c : year) {
        if (!IsDigit(c)) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

int YearPlus(std::string_view date, int n) {
    return YearOf(date) + n;
}

bool YearBefore(std::string_view date, std::string_view yearText) {
    // The up to four characters from the third on are compared with yearText as text, character by
    // character; a date shorter than three characters compares as empty, before any non-empty
    // yearText.
    const std::string_view year = date.size() >= 3 ? date.substr(2, 4) : std::string_view();
    return year < yearText;
}

// ---- Files ----

std::int64_t FileSize(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // -1 marks a missing or unreadable file, which keeps it apart from a file of 0 bytes.
    return error ? -1 : static_cast<std::int64_t>(size);
}

std::int64_t FileDate(const std::string& path) {
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    if (error) return 0;
    // The file_clock time goes through system_clock to give seconds since the Unix epoch; a time
    // that cannot be read gives 0.
    const auto system = std::chrono::file_clock::to_sys(time);
    return std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
}

std::string ShortenPath(std::string_view path, std::size_t max) {
    // The tail from the last separator is kept, and the start of the path fills the rest before
    // "...". A 40-byte path with max 20 and tail "/file.txt" (9 bytes) keeps 20 - 3 - 9 = 8
    // leading bytes, so the result is 20 bytes.
    if (path.size() <= max) return std::string(path);
    // With max 3 or less there is no room for "..."; the path is cut at max, moved back to a
    // character start so no UTF-8 sequence is split.
    if (max <= 3) return std::string(path.substr(0, CodePointStart(path, max)));
    const std::size_t lastSeparator = path.find_last_of("/\\");
    std::string_view end =
        lastSeparator == std::string_view::npos ? std::string_view() : path.substr(lastSeparator);
    // When the tail would leave six bytes or fewer for the start of the path, the last max / 2
    // bytes are kept instead, moved back to a character start.
    if (end.size() + 3 + 6 >= max) {
        const std::size_t from = CodePointStart(path, path.size() - max / 2);
        end = path.substr(from);
    }
    const std::size_t begin = CodePointStart(path, max - 3 - end.size());
    return std::string(path.substr(0, begin)) + "..." + std::string(end);
}

std::string FolderOf(std::string_view path) {
    // Both '/' and '\' separate; the folder keeps its trailing separator, and a bare name has no
    // folder.
    const std::size_t at = path.find_last_of("/\\");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string FileNameOf(std::string_view path) {
    const std::size_t at = path.find_last_of("/\\");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

// ---- Stored lines ----

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Reads one line without CONC joining; value is assigned, not appended.
void ReadOneStoredLine(std::string_view text, std::size_t& at, int& level, std::string_view& xref,
                       std::string_view& tag, std::string_view& value, std::string_view& pointer) {
    const std::size_t n = text.size();
    level = 0;
    if (at < n && IsDigit(text[at])) {
        // At most two digits of level are read; a line that starts with no digit gets level 0.
        level = text[at++] - '0';
        if (at < n && IsDigit(text[at])) level = level * 10 + (text[at++] - '0');
    }
    // Skips exactly one character, whatever it is, unless the line ends there.
    if (at < n && !IsLineEnd(text[at])) ++at; // the space after the level
    xref = {};
    if (at < n && text[at] == '@') {
        // An xref runs from '@' to the next '@'; without a closing '@' it takes the rest of the
        // text, line ends included.
        const std::size_t close = text.find('@', at + 1);
        const std::size_t end = close == std::string_view::npos ? n : close + 1;
        xref = text.substr(at, end - at);
        at = end;
        if (at < n && !IsLineEnd(text[at])) ++at;
    }
    const std::size_t tagStart = at;
    // The tag stops at a space, a line end or a NUL byte.
    while (at < n && text[at] != ' ' && !IsLineEnd(text[at]) && text[at] != '\0')
        ++at;
    tag = text.substr(tagStart, at - tagStart);
    if (at < n && text[at] == ' ') ++at;
    const std::size_t restStart = at;
    while (at < n && !IsLineEnd(text[at]))
        ++at;
    const std::string_view rest = text.substr(restStart, at - restStart);
    // A tag ending in '@' marks the rest of the line as a pointer: the '@' is dropped from the tag
    // and value stays empty.
    if (!tag.empty() && tag.back() == '@') {
        tag.remove_suffix(1);
        pointer = rest;
        value = {};
    } else {
        pointer = {};
        value = rest;
    }
    // Past CR LF, LF CR, CR or LF.
    if (at < n) {
        const char first = text[at++];
        // CR LF and LF CR count as one line end, while CR CR or LF LF count as two, so an empty
        // line is not swallowed.
        if (at < n && IsLineEnd(text[at]) && text[at] != first) ++at;
    }
}

// Whether the line at `at` reads: one or two digits, one character, "CONC".
bool NextIsConc(std::string_view text, std::size_t at) {
    // Only the shape is checked: the character after the level is skipped whatever it is, and a
    // line with an xref before its tag does not match.
    if (at >= text.size() || !IsDigit(text[at])) return false;
    ++at;
    if (at < text.size() && IsDigit(text[at])) ++at;
    ++at; // one character
    return text.substr(std::min(at, text.size()), 4) == "CONC";
}

} // namespace

bool ParseStoredLine(std::string_view text, std::size_t& cursor, StoredLine& line) {
    // Returns false once the cursor is at the end; otherwise it reads one line and moves cursor
    // past it and past each CONC line that follows.
    if (cursor >= text.size()) return false;
    std::string_view value;
    ReadOneStoredLine(text, cursor, line.level, line.xref, line.tag, value, line.pointer);
    line.value.assign(value);
    while (NextIsConc(text, cursor)) {
        int level;
        std::string_view xref, tag, more, pointer;
        ReadOneStoredLine(text, cursor, level, xref, tag, more, pointer);
        // CONC values are joined with nothing between them, and the level, xref, tag and pointer
        // of those lines are discarded.
        line.value += more;
    }
    return true;
}

} // namespace kinlet
