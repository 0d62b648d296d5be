// The line lexer: one pass over the decoded text with a cursor. Pieces are views into the
// text; only a tag that changes case, a value that is decoded or loses doubled at signs, and
// messages build strings. GetNextLine cuts a line in steps, one for each rule of a line, in
// the order they apply.
#include "gedcom/Lexer.h"

#include <array>
#include <cstring>
#include <limits>

#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "gedcom/LoadLog.h"
#include "gedcom/Sniff.h"

namespace kinlet {

namespace {

constexpr std::size_t kMaxTagLength = 31;
constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsIdStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_';
}

// An id runs to the next "@"; spaces, control characters and DEL end it early.
bool InsideId(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b > 32 && b != 127 && c != '@';
}

// What a byte does inside a tag.
enum TagByte : unsigned char { kTagEnds, kTagGood, kTagLower, kTagBad };
constexpr std::array<TagByte, 256> kTagBytes = [] {
    std::array<TagByte, 256> table{};
    for (int c = 0; c < 256; ++c) {
        if (c <= 32 || c == 127) {
            table[c] = kTagEnds;
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
            table[c] = kTagGood;
        } else if (c >= 'a' && c <= 'z') {
            table[c] = kTagLower;
        } else {
            table[c] = kTagBad; // other punctuation and every byte of a non-ASCII character
        }
    }
    return table;
}();

// Position past the terminator at `at` (CR, LF, CR LF or LF CR).
std::size_t PastTerminator(const char* t, std::size_t at, std::size_t n) {
    if (at >= n) return n;
    const char first = t[at++];
    if (at < n && IsLineEnd(t[at]) && t[at] != first) ++at;
    return at;
}

// Characters (UTF-16 units, the unit of every length limit) of a piece of text; only counted
// when the bytes exceed the limit, since a character takes at least one byte.
bool LongerThan(std::string_view piece, std::size_t limit) {
    return piece.size() > limit && Utf16Length(piece) > limit;
}

// The longest start of a tag that fits in kMaxTagLength characters.
std::string_view CutTag(std::string_view tag) {
    std::size_t units = 0, at = 0;
    while (at < tag.size()) {
        const std::size_t before = at;
        const char32_t cp = NextCodePoint(tag, at);
        units += cp > 0xFFFF ? 2 : 1;
        if (units > kMaxTagLength) return tag.substr(0, before);
    }
    return tag;
}

} // namespace

void StartLexer(LexerState& lexer, std::string& text) {
    StartLexer(lexer, text.data(), text.size());
}

void StartLexer(LexerState& lexer, char* text, std::size_t size) {
    lexer.text = text;
    lexer.end = size;
    lexer.cursor = 0;
    lexer.lineNumber = 0;
    lexer.lineStart = lexer.lineEnd = 0;
    lexer.previousLevel = -1;
    lexer.previousTag.clear();
    lexer.afterEnd = false;
    lexer.blankLines = lexer.invalidLines = 0;
    lexer.possiblyValidAfterEnd = lexer.blankOrInvalidAfterEnd = 0;
    lexer.peekFrom = std::string::npos;
    lexer.decodedLineNumber = -1;
}

void SetLexerFile(LexerState& lexer, const SniffResult& sniff, DecodingMode decoding) {
    lexer.gedcom10 = sniff.IsGedcom10();
    lexer.gedcom20 = sniff.IsGedcom20();
    lexer.ftwText = sniff.IsFtwText();
    lexer.gedcom7 = sniff.IsGedcom7();
    SetLengthLimits(lexer);
    lexer.sourceProgram = sniff.Source;
    lexer.sourceVersion = sniff.SourceVers;
    lexer.decoding = decoding;
    lexer.brokenContinuations =
        sniff.Source == "MyHeritage Family Tree Builder" && sniff.SourceVers != "5.5.1";
}

void SetLengthLimits(LexerState& lexer) {
    lexer.maxLineLength = lexer.gedcom7 ? kNoLimit : 255;
    lexer.maxIdLength = lexer.gedcom7 ? kNoLimit : 22;
    lexer.maxTagLength = lexer.gedcom7 || lexer.ftwText ? kNoLimit : kMaxTagLength;
}

void LexerMessages::ReportMessage(std::string_view extra, std::string_view code) {
    const LexerState& lexer = lexer_;
    if (lexer.afterEnd) {
        LogMessage(log_, texts_, 0, {}, extra, code);
        return;
    }
    const std::string_view line(lexer.text + lexer.lineStart, lexer.lineEnd - lexer.lineStart);
    if (lexer.decoding == DecodingMode::None) {
        LogMessage(log_, texts_, lexer.lineNumber, line, extra, code);
        return;
    }
    if (lexer.decodedLineNumber != lexer.lineNumber) {
        std::string buffer;
        std::string_view decoded;
        DecodeValue(lexer.decoding, line, buffer, decoded);
        lexer.decodedLine.assign(decoded);
        lexer.decodedLineNumber = lexer.lineNumber;
    }
    LogMessage(log_, texts_, lexer.lineNumber, lexer.decodedLine, extra, code);
}

void SkipRestOfLine(LexerState& lexer) {
    const char* t = lexer.text;
    std::size_t at = lexer.cursor;
    while (at < lexer.end && !IsLineEnd(t[at]))
        ++at;
    lexer.cursor = PastTerminator(t, at, lexer.end);
}

int PeekNextLevel(const LexerState& lexer) {
    // The cursor stands at a line start, so a search from an earlier line start passed the
    // same lines: its answer holds until the cursor moves beyond the line it found.
    if (lexer.peekFrom != std::string::npos && lexer.peekFrom <= lexer.cursor &&
        lexer.cursor <= lexer.peekAt)
        return lexer.peekLevel;
    const char* t = lexer.text;
    const std::size_t n = lexer.end;
    std::size_t at = lexer.cursor;
    int level = -1;
    for (;;) {
        while (at < n && (IsLineEnd(t[at]) || t[at] == ' '))
            ++at;
        if (at >= n) break;
        if (IsDigit(t[at])) {
            std::size_t p = at;
            level = t[p++] - '0';
            if (p < n && IsDigit(t[p])) level = level * 10 + (t[p++] - '0');
            if (lexer.gedcom20) {
                // A GEDCOM 2.0 continuation never ends a structure.
                while (p < n && t[p] == ' ')
                    ++p;
                if (std::string_view(t + p, n - p).starts_with("CONT")) ++level;
            }
            break;
        }
        while (at < n && !IsLineEnd(t[at]))
            ++at;
    }
    lexer.peekFrom = lexer.cursor;
    lexer.peekAt = at;
    lexer.peekLevel = level;
    return level;
}

namespace {

// What a step decides about the line being cut.
enum class Cut {
    Next,    // the line goes on to the next step
    Skip,    // the line is passed over; the lexer goes on with the one after it
    Deliver, // the line is complete
};

// Whether the line goes on to the next step, as nearly every line does. The hint keeps the
// later steps from looking rare to the compiler, which would then leave them out of line.
bool GoesOn(Cut cut) {
    return __builtin_expect(cut == Cut::Next, 1);
}

// The line being cut. The steps read it from p on and note what later steps need.
struct LineCut {
    std::size_t p;                          // the next character to read
    std::size_t eol;                        // the terminator, or the end of the text
    bool nul = false;                       // a NUL comes before eol
    std::size_t lastAt = std::string::npos; // the last "@" before eol; npos when none
    bool blanksSkipped = false;             // spaces or tabs stood before the level
    bool indented = false;                  // ... where the file's kind does not allow them
    std::size_t contentStart = 0;           // the first character after blanks and XML
    int level = -1;                         // the level delivered; -1 when the line has none
};

// What the line scan stops at: the terminators, and NUL and "@", which call for more work.
enum LineByte : unsigned char { kPlain, kEnd, kNul, kAt };
constexpr std::array<LineByte, 256> kLineBytes = [] {
    std::array<LineByte, 256> table{};
    table['\r'] = table['\n'] = kEnd;
    table['\0'] = kNul;
    table['@'] = kAt;
    return table;
}();

// A line begins at the cursor and is counted, blank and skipped ones too. One pass finds its
// terminator, its NULs and its last "@": lines are short, so a byte loop beats searching for
// each of the four bytes separately.
LineCut BeginLine(LexerState& lx) {
    const char* t = lx.text;
    const std::size_t n = lx.end;
    ++lx.lineNumber;
    LineCut c{.p = lx.cursor, .eol = n};
    lx.lineStart = c.p;
    for (std::size_t at = c.p; at < n; ++at) {
        const LineByte kind = kLineBytes[static_cast<unsigned char>(t[at])];
        if (kind == kPlain) continue;
        if (kind == kEnd) {
            c.eol = at;
            break;
        }
        if (kind == kNul) {
            c.nul = true;
        } else {
            c.lastAt = at;
        }
    }
    lx.lineEnd = c.eol;
    return c;
}

// XML tags before the level are passed over and reported; a line of nothing else is skipped.
Cut SkipXmlDebris(LexerState& lx, LineCut& c, LineMessages& messages) {
    const char* t = lx.text;
    if (t[c.p] != '<') return Cut::Next;
    while (c.p < c.eol && t[c.p] == '<') {
        const void* close = std::memchr(t + c.p, '>', c.eol - c.p);
        c.p = close ? static_cast<std::size_t>(static_cast<const char*>(close) - t) + 1 : c.eol;
    }
    lx.cursor = c.p;
    if (c.p == c.eol) {
        messages.ReportMessage("", "~MXMLLINE");
        return Cut::Skip;
    }
    messages.ReportMessage("", "~MXMLBEG");
    return Cut::Next;
}

// Spaces and tabs before the level are passed over; a line of nothing else is blank. After the
// trailer every line is only counted: blank ones apart from those that might be valid.
Cut SkipBlankOrAfterTrailer(LexerState& lx, LineCut& c, LineMessages& messages) {
    const char* t = lx.text;
    const std::size_t blanksFrom = c.p;
    while (c.p < c.eol && (t[c.p] == ' ' || t[c.p] == '\t'))
        ++c.p;
    c.blanksSkipped = c.p > blanksFrom;
    c.indented = c.blanksSkipped && !lx.ftwText && c.p < c.eol;
    lx.cursor = c.p;
    if (c.p == c.eol) {
        if (lx.afterEnd) {
            messages.ReportMessage("", "~MINVEXTRA");
            ++lx.blankOrInvalidAfterEnd;
        } else {
            messages.ReportMessage("", "~MBLANK");
            ++lx.blankLines;
        }
        return Cut::Skip;
    }
    if (lx.afterEnd) {
        messages.ReportMessage("", "~MEXTRA");
        ++lx.possiblyValidAfterEnd;
        return Cut::Skip;
    }
    return Cut::Next;
}

// Replaces the NULs from `from` to the line end by "." and reports their columns in one
// message. Out of line: NULs are rare, and inlined this would crowd the line path out of the
// compiler's inlining budget.
[[gnu::noinline]] void ReportAndReplaceNuls(LexerState& lx, LineMessages& messages,
                                            std::size_t from) {
    char* t = lx.text;
    const std::size_t n = lx.lineEnd;
    void* hit = std::memchr(t + from, '\0', n - from);
    if (!hit) return;
    // Columns count characters from the line start.
    std::string columns;
    std::size_t at = static_cast<std::size_t>(static_cast<char*>(hit) - t);
    std::size_t column = Utf16Length(std::string_view(t + lx.lineStart, at - lx.lineStart));
    std::size_t counted = at; // column holds the characters before this position
    for (; at < n; ++at) {
        if (t[at] != '\0') continue;
        column += Utf16Length(std::string_view(t + counted, at - counted));
        counted = at;
        t[at] = '.';
        if (!columns.empty()) columns += ", ";
        columns += std::to_string(column + 1);
    }
    messages.ReportMessage("In column " + columns, "~MHEX00");
}

// NUL characters in a line that is read become "." and are reported.
Cut ReplaceNuls(LexerState& lx, const LineCut& c, LineMessages& messages) {
    if (c.nul) ReportAndReplaceNuls(lx, messages, c.p);
    return Cut::Next;
}

// The level: one digit, or two unless the first is 0, the file is GEDCOM 1.0 or blanks stood
// before it. A line without a level goes on with none (GEDCOM 1.0 has such lines).
Cut ReadLevel(const LexerState& lx, LineCut& c) {
    const char* t = lx.text;
    c.contentStart = c.p;
    if (IsDigit(t[c.p])) {
        c.level = t[c.p++] - '0';
        if (c.p < c.eol && IsDigit(t[c.p]) && c.level != 0 && !lx.gedcom10 && !c.blanksSkipped)
            c.level = c.level * 10 + (t[c.p++] - '0');
    }
    return Cut::Next;
}

// The value decoded as the file's values are; a failure is logged and leaves it empty.
std::string_view DecodeLineValue(LexerState& lx, LineMessages& messages, std::string_view value) {
    if (lx.decoding == DecodingMode::None || value.empty()) return value;
    std::string_view decoded;
    const DecodeProblem problem = DecodeValue(lx.decoding, value, lx.decodeBuffer, decoded);
    if (problem == DecodeProblem::Utf8Failed) messages.ReportMessage("", "~MUTFBAD");
    if (problem == DecodeProblem::UnicodeFailed) messages.ReportMessage("", "~MUNIBAD");
    return decoded;
}

// The exporter's broken continuation lines (MyHeritage): after a CONC, TEXT or NOTE, a line
// without a level, with a digit after its level, indented, or deeper than a continuation of
// that text would be, is more of that text and is delivered as a CONC. After any other tag, a
// line without a level or with a digit after its level is skipped.
Cut MendBrokenContinuation(LexerState& lx, LineCut& c, GedcomLine& line, LineMessages& messages) {
    if (!lx.brokenContinuations) return Cut::Next;
    const char* t = lx.text;
    const bool afterConc = lx.previousTag == "CONC";
    const bool afterText = lx.previousTag == "TEXT" || lx.previousTag == "NOTE";
    const bool broken = c.level == -1 || (c.p < c.eol && IsDigit(t[c.p])) ||
                        (afterConc && (c.indented || c.level > lx.previousLevel)) ||
                        (afterText && (c.indented || c.level > lx.previousLevel + 1));
    if (!broken) return Cut::Next;
    if (!afterConc && !afterText) {
        messages.ReportMessage("", "~MLEVEL");
        ++lx.invalidLines;
        return Cut::Skip;
    }
    c.level = afterConc ? lx.previousLevel : lx.previousLevel + 1;
    line.level = c.level;
    line.xref = line.pointer = {};
    line.tag = "CONC";
    messages.ReportMessage("", "~MYHERCONC");
    line.value =
        DecodeLineValue(lx, messages, std::string_view(t + c.contentStart, c.eol - c.contentStart));
    lx.previousTag = "CONC";
    return Cut::Deliver;
}

// A line read as it stands reports blanks before its level, and a level deeper than the last
// by more than one.
Cut ReportIndentAndLevelJump(const LexerState& lx, const LineCut& c, LineMessages& messages) {
    if (c.indented) messages.ReportMessage("", "~MINDENT");
    if (c.level > lx.previousLevel + 1) messages.ReportMessage("", "~MLEVINC");
    return Cut::Next;
}

// Passes the space at p; further spaces are passed over too and reported with `code`.
void PassSpaces(const LexerState& lx, LineCut& c, LineMessages& messages, std::string_view code) {
    const char* t = lx.text;
    ++c.p;
    if (c.p < c.eol && t[c.p] == ' ') {
        messages.ReportMessage("", code);
        while (c.p < c.eol && t[c.p] == ' ')
            ++c.p;
    }
}

// A space follows the level, except in GEDCOM 1.0, where it may be left out; a line without it
// is skipped.
Cut ReadLevelSpace(LexerState& lx, LineCut& c, LineMessages& messages) {
    const bool spaceAfterLevel = c.p < c.eol && lx.text[c.p] == ' ';
    if (!spaceAfterLevel && !lx.gedcom10) {
        messages.ReportMessage("", "~MLEVSPAC");
        ++lx.invalidLines;
        return Cut::Skip;
    }
    if (spaceAfterLevel) PassSpaces(lx, c, messages, "~MLEVEXSP");
    return Cut::Next;
}

// The optional xref id: "@", a letter, digit or "_", and the rest up to the closing "@",
// then a space (GEDCOM 1.0 and 2.0 may leave it out). An id that is not closed skips the line.
Cut ReadXref(LexerState& lx, LineCut& c, GedcomLine& line, LineMessages& messages) {
    const char* t = lx.text;
    line.xref = {};
    if (!(c.p < c.eol && t[c.p] == '@')) return Cut::Next;
    if (!(c.p + 1 < c.eol && IsIdStart(t[c.p + 1]))) messages.ReportMessage("", "~MOPTXFIR");
    std::size_t close = c.p + 1;
    while (close < c.eol && InsideId(t[close]))
        ++close;
    if (close >= c.eol || t[close] != '@') {
        messages.ReportMessage("", "~MOPTXBAD");
        return Cut::Skip;
    }
    line.xref = std::string_view(t + c.p, close + 1 - c.p);
    if (LongerThan(line.xref, lx.maxIdLength)) messages.ReportMessage("", "~MOPTXLONG");
    c.p = close + 1;
    if (c.p < c.eol && t[c.p] == ' ') {
        PassSpaces(lx, c, messages, "~MOPTXXSP");
    } else if (!lx.gedcom10 && !lx.gedcom20) {
        messages.ReportMessage("", "~MOPTXSPAC");
    }
    return Cut::Next;
}

// The tag runs to a space or control character. Each character that is not a letter, digit
// or "_" is reported and kept; lower case is raised; a tag over 31 characters is cut, except
// in FTW text files. A line without a tag is skipped.
Cut ReadTag(LexerState& lx, LineCut& c, GedcomLine& line, LineMessages& messages) {
    const char* t = lx.text;
    const std::size_t tagStart = c.p;
    bool lower = false;
    while (c.p < c.eol) {
        const TagByte kind = kTagBytes[static_cast<unsigned char>(t[c.p])];
        if (kind == kTagEnds) break;
        if (kind == kTagBad) {
            const std::size_t from = c.p;
            NextCodePoint(std::string_view(t, c.eol), c.p);
            std::string quoted = "\"";
            quoted.append(t + from, c.p - from).append("\"");
            messages.ReportMessage(quoted, "~MTAGBAD");
            continue;
        }
        lower |= kind == kTagLower;
        ++c.p;
    }
    std::string_view tag(t + tagStart, c.p - tagStart);
    if (tag.empty()) {
        messages.ReportMessage("", "~MNOTAG");
        ++lx.invalidLines;
        return Cut::Skip;
    }
    if (lower) {
        messages.ReportMessage("", "~MTAGCASE");
        lx.tagBuffer = ToUpperAscii(tag);
        tag = lx.tagBuffer;
    }
    if (LongerThan(tag, lx.maxTagLength)) {
        messages.ReportMessage("", "~MTAGLONG");
        tag = CutTag(tag);
    }
    lx.previousTag.assign(tag);
    line.tag = tag;
    return Cut::Next;
}

// A rest of the line that is an id in at signs, trailing spaces allowed (and reported), is a
// pointer; anything else leaves the pointer empty. In GEDCOM 7.0 a leading "@@" begins a value.
void ReadPointer(const LexerState& lx, std::string_view rest, GedcomLine& line,
                 LineMessages& messages) {
    line.pointer = {};
    if (rest.size() <= 1 || rest[0] != '@') return;
    if (lx.gedcom7 && rest[1] == '@') return;
    const std::size_t last = rest.find_last_not_of(' ');
    if (last == 0 || rest[last] != '@') return;
    const std::string_view candidate = rest.substr(0, last + 1);
    if (!IsIdStart(candidate[1])) {
        messages.ReportMessage("", "~MOPTLFIR");
        return;
    }
    if (candidate.substr(1, candidate.size() - 2).find('@') != std::string_view::npos) return;
    line.pointer = candidate;
    if (last + 1 < rest.size()) messages.ReportMessage("", "~MOPTLFOL");
}

// At signs in a value: "@#" opens an escape that runs to the next "@", "@@" stands for one
// "@", and a single "@" is kept (and reported once). In GEDCOM 7.0 only a leading "@@" stands
// for "@".
std::string_view ResolveAtSigns(LexerState& lx, LineMessages& messages, std::string_view value) {
    if (lx.gedcom7) return value.starts_with("@@") ? value.substr(1) : value;
    std::size_t at = value.find('@');
    if (at == std::string_view::npos) return value;
    std::string& out = lx.valueBuffer;
    out.assign(value.substr(0, at));
    bool single = false;
    while (at < value.size()) {
        const char c = value[at];
        if (c != '@') {
            out += c;
            ++at;
        } else if (at + 1 < value.size() && value[at + 1] == '#') {
            const std::size_t close = value.find('@', at + 2);
            const std::size_t stop = close == std::string_view::npos ? value.size() : close + 1;
            out.append(value.substr(at, stop - at));
            at = stop;
        } else if (at + 1 < value.size() && value[at + 1] == '@') {
            out += '@';
            at += 2;
        } else {
            out += '@';
            ++at;
            single = true;
        }
    }
    if (single) messages.ReportMessage("", "~MSINGAT");
    return out;
}

// After one space, the rest of the line is a pointer or else the value, decoded as the file's
// values are, its at signs resolved.
Cut ReadPointerOrValue(LexerState& lx, LineCut& c, GedcomLine& line, LineMessages& messages) {
    const char* t = lx.text;
    if (c.p < c.eol && t[c.p] == ' ') ++c.p;
    const std::string_view rest(t + c.p, c.eol - c.p);
    ReadPointer(lx, rest, line, messages);
    if (line.pointer.empty()) {
        line.value = DecodeLineValue(lx, messages, rest);
        if (c.lastAt != std::string::npos && c.lastAt >= c.p)
            line.value = ResolveAtSigns(lx, messages, line.value);
    } else {
        line.value = {};
    }
    return Cut::Deliver;
}

// As a message about the current line, for a line over 255 characters; in a file whose values
// are decoded, only when the decoded line is still that long, with its decoded length as the
// extra text.
void ReportLongLine(const LexerState& lexer, LineMessages& messages, std::string_view extra,
                    std::string_view code) {
    if (lexer.decoding == DecodingMode::None) {
        messages.ReportMessage(extra, code);
        return;
    }
    // The line with its terminator, as the user's program would show it after decoding.
    const std::string_view line(lexer.text + lexer.lineStart, lexer.cursor - lexer.lineStart);
    std::string buffer;
    std::string_view decoded;
    DecodeValue(lexer.decoding, line, buffer, decoded);
    for (int i = 0; i < 2 && !decoded.empty() && IsLineEnd(decoded.back()); ++i)
        decoded.remove_suffix(1);
    const std::size_t length = Utf16Length(decoded);
    if (length <= lexer.maxLineLength) return;
    messages.ReportMessage("This line including terminator is " + std::to_string(length), code);
}

// A delivered line ends: its level becomes the previous level, the cursor moves past its
// terminator and an overlong line is reported.
void FinishLine(LexerState& lx, const LineCut& c, GedcomLine& line, LineMessages& messages) {
    line.level = c.level;
    lx.previousLevel = c.level;
    lx.cursor = PastTerminator(lx.text, lx.lineEnd, lx.end);
    const std::string_view whole(lx.text + lx.lineStart, lx.cursor - lx.lineStart);
    if (LongerThan(whole, lx.maxLineLength))
        ReportLongLine(lx, messages, "Length is " + std::to_string(Utf16Length(whole)),
                       "~MLONGLINE");
}

// A skipped line ends: the cursor moves past its terminator.
void SkipLine(LexerState& lx) {
    lx.cursor = PastTerminator(lx.text, lx.lineEnd, lx.end);
}

} // namespace

bool GetNextLine(LexerState& lx, GedcomLine& line, LineMessages& messages) {
    while (lx.cursor < lx.end) {
        LineCut c = BeginLine(lx);
        Cut cut = SkipXmlDebris(lx, c, messages);
        if (GoesOn(cut)) cut = SkipBlankOrAfterTrailer(lx, c, messages);
        if (GoesOn(cut)) cut = ReplaceNuls(lx, c, messages);
        if (GoesOn(cut)) cut = ReadLevel(lx, c);
        if (GoesOn(cut)) cut = MendBrokenContinuation(lx, c, line, messages);
        if (GoesOn(cut)) cut = ReportIndentAndLevelJump(lx, c, messages);
        if (GoesOn(cut)) cut = ReadLevelSpace(lx, c, messages);
        if (GoesOn(cut)) cut = ReadXref(lx, c, line, messages);
        if (GoesOn(cut)) cut = ReadTag(lx, c, line, messages);
        if (GoesOn(cut)) cut = ReadPointerOrValue(lx, c, line, messages);
        if (cut == Cut::Deliver) {
            FinishLine(lx, c, line, messages);
            return true;
        }
        SkipLine(lx);
    }
    return false;
}

} // namespace kinlet
