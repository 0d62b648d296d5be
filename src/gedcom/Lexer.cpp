// The line lexer: one pass over the decoded text with a cursor. Pieces are views into the
// text; only a tag that changes case, a value that is decoded or loses doubled at signs, and
// messages build strings.
#include "gedcom/Lexer.h"

#include <array>
#include <cstring>

#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "gedcom/LoadLog.h"
#include "gedcom/Sniff.h"

namespace kinlet {

namespace {

constexpr std::size_t kMaxLineLength = 255; // characters, terminator included
constexpr std::size_t kMaxTagLength = 31;
constexpr std::size_t kMaxIdLength = 22; // both "@" included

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
    lexer.decodedLineStart = std::string::npos;
}

void SetLexerFile(LexerState& lexer, const SniffResult& sniff, DecodingMode decoding) {
    lexer.gedcom10 = sniff.IsGedcom10();
    lexer.gedcom20 = sniff.IsGedcom20();
    lexer.ftwText = sniff.IsFtwText();
    lexer.sourceProgram = sniff.Source;
    lexer.sourceVersion = sniff.SourceVers;
    lexer.decoding = decoding;
    lexer.brokenContinuations =
        sniff.Source == "MyHeritage Family Tree Builder" && sniff.SourceVers != "5.5.1";
}

void ReportMessage(Session& session, const LexerState& lexer, std::string_view extra,
                   std::string_view code) {
    if (lexer.afterEnd) {
        LogMessage(session, 0, {}, extra, code);
        return;
    }
    const std::string_view line(lexer.text + lexer.lineStart, lexer.lineEnd - lexer.lineStart);
    if (lexer.decoding == DecodingMode::None) {
        LogMessage(session, lexer.lineNumber, line, extra, code);
        return;
    }
    if (lexer.decodedLineStart != lexer.lineStart) {
        std::string buffer;
        std::string_view decoded;
        DecodeValue(lexer.decoding, line, buffer, decoded);
        lexer.decodedLine.assign(decoded);
        lexer.decodedLineStart = lexer.lineStart;
    }
    LogMessage(session, lexer.lineNumber, lexer.decodedLine, extra, code);
}

void ReportLongLine(Session& session, const LexerState& lexer, std::string_view extra,
                    std::string_view code) {
    if (lexer.decoding == DecodingMode::None) {
        ReportMessage(session, lexer, extra, code);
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
    if (length <= kMaxLineLength) return;
    ReportMessage(session, lexer, "This line including terminator is " + std::to_string(length),
                  code);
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

// What the line scan stops at: the terminators, and NUL and "@", which call for more work.
enum LineByte : unsigned char { kPlain, kEnd, kNul, kAt };
constexpr std::array<LineByte, 256> kLineBytes = [] {
    std::array<LineByte, 256> table{};
    table['\r'] = table['\n'] = kEnd;
    table['\0'] = kNul;
    table['@'] = kAt;
    return table;
}();

struct LineScan {
    std::size_t end;    // the terminator, or the end of the text
    bool nul = false;   // a NUL comes before it
    std::size_t lastAt; // the last "@" before it; npos when none
};

// One pass over the line: lines are short, so a byte loop beats searching for each of the
// four bytes separately.
LineScan ScanLine(const char* t, std::size_t at, std::size_t n) {
    LineScan scan{n, false, std::string::npos};
    for (; at < n; ++at) {
        const LineByte kind = kLineBytes[static_cast<unsigned char>(t[at])];
        if (kind == kPlain) continue;
        if (kind == kEnd) {
            scan.end = at;
            break;
        }
        if (kind == kNul) {
            scan.nul = true;
        } else {
            scan.lastAt = at;
        }
    }
    return scan;
}

// Ends the current line: the cursor moves past its terminator and an overlong line is
// reported.
void FinishLine(Session& session, LexerState& lx) {
    lx.cursor = PastTerminator(lx.text, lx.lineEnd, lx.end);
    const std::string_view whole(lx.text + lx.lineStart, lx.cursor - lx.lineStart);
    if (LongerThan(whole, kMaxLineLength))
        ReportLongLine(session, lx, "Length is " + std::to_string(Utf16Length(whole)),
                       "~MLONGLINE");
}

// Skips the current line from the cursor on.
void SkipLine(LexerState& lx) {
    lx.cursor = PastTerminator(lx.text, lx.lineEnd, lx.end);
}

// The value decoded as the file's values are; a failure is logged and leaves it empty.
std::string_view DecodeLineValue(Session& session, LexerState& lx, std::string_view value) {
    if (lx.decoding == DecodingMode::None || value.empty()) return value;
    std::string_view decoded;
    const DecodeProblem problem = DecodeValue(lx.decoding, value, lx.decodeBuffer, decoded);
    if (problem == DecodeProblem::Utf8Failed) ReportMessage(session, lx, "", "~MUTFBAD");
    if (problem == DecodeProblem::UnicodeFailed) ReportMessage(session, lx, "", "~MUNIBAD");
    return decoded;
}

// At signs in a value: "@#" opens an escape that runs to the next "@", "@@" stands for one
// "@", and a single "@" is kept (and reported once).
std::string_view ResolveAtSigns(Session& session, LexerState& lx, std::string_view value) {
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
    if (single) ReportMessage(session, lx, "", "~MSINGAT");
    return out;
}

void ReplaceNuls(Session& session, LexerState& lx, std::size_t from) {
    char* t = lx.text;
    const std::size_t n = lx.lineEnd;
    void* hit = std::memchr(t + from, '\0', n - from);
    if (!hit) return;
    // Columns count characters from the line start; counted once, however many NULs.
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
    ReportMessage(session, lx, "In column " + columns, "~MHEX00");
}

} // namespace

bool GetNextLine(Session& session, LexerState& lx, GedcomLine& line) {
    char* const t = lx.text;
    for (;;) {
        if (lx.cursor >= lx.end) return false;
        ++lx.lineNumber;
        std::size_t p = lx.cursor;
        lx.lineStart = p;
        const LineScan scan = ScanLine(t, p, lx.end);
        const std::size_t eol = scan.end;
        lx.lineEnd = eol;

        // XML debris before the line, or a line of nothing else.
        if (t[p] == '<') {
            while (p < eol && t[p] == '<') {
                const void* close = std::memchr(t + p, '>', eol - p);
                p = close ? static_cast<std::size_t>(static_cast<const char*>(close) - t) + 1 : eol;
            }
            lx.cursor = p;
            if (p == eol) {
                ReportMessage(session, lx, "", "~MXMLLINE");
                SkipLine(lx);
                continue;
            }
            ReportMessage(session, lx, "", "~MXMLBEG");
        }

        const std::size_t blanksFrom = p;
        while (p < eol && (t[p] == ' ' || t[p] == '\t'))
            ++p;
        const bool blanksSkipped = p > blanksFrom;
        const bool indented = blanksSkipped && !lx.ftwText && p < eol;
        lx.cursor = p;

        if (p == eol) {
            if (lx.afterEnd) {
                ReportMessage(session, lx, "", "~MINVEXTRA");
                ++lx.blankOrInvalidAfterEnd;
            } else {
                ReportMessage(session, lx, "", "~MBLANK");
                ++lx.blankLines;
            }
            SkipLine(lx);
            continue;
        }
        if (lx.afterEnd) {
            ReportMessage(session, lx, "", "~MEXTRA");
            ++lx.possiblyValidAfterEnd;
            SkipLine(lx);
            continue;
        }

        if (scan.nul) ReplaceNuls(session, lx, p);
        const std::size_t contentStart = p;

        int level = -1;
        if (IsDigit(t[p])) {
            level = t[p++] - '0';
            if (p < eol && IsDigit(t[p]) && level != 0 && !lx.gedcom10 && !blanksSkipped)
                level = level * 10 + (t[p++] - '0');
        }

        if (lx.brokenContinuations) {
            const bool afterConc = lx.previousTag == "CONC";
            const bool afterText = lx.previousTag == "TEXT" || lx.previousTag == "NOTE";
            const bool broken = level == -1 || (p < eol && IsDigit(t[p])) ||
                                (afterConc && (indented || level > lx.previousLevel)) ||
                                (afterText && (indented || level > lx.previousLevel + 1));
            if (broken) {
                if (!afterConc && !afterText) {
                    ReportMessage(session, lx, "", "~MLEVEL");
                    ++lx.invalidLines;
                    SkipLine(lx);
                    continue;
                }
                // Text that the exporter broke onto a line of its own: deliver it as CONC.
                line.level = afterConc ? lx.previousLevel : lx.previousLevel + 1;
                line.xref = line.pointer = {};
                line.tag = "CONC";
                ReportMessage(session, lx, "", "~MYHERCONC");
                line.value = DecodeLineValue(
                    session, lx, std::string_view(t + contentStart, eol - contentStart));
                lx.previousTag = "CONC";
                lx.previousLevel = line.level;
                FinishLine(session, lx);
                return true;
            }
        }

        if (indented) ReportMessage(session, lx, "", "~MINDENT");
        if (level > lx.previousLevel + 1) ReportMessage(session, lx, "", "~MLEVINC");
        const bool spaceAfterLevel = p < eol && t[p] == ' ';
        if (!spaceAfterLevel && !lx.gedcom10) {
            ReportMessage(session, lx, "", "~MLEVSPAC");
            ++lx.invalidLines;
            SkipLine(lx);
            continue;
        }
        if (spaceAfterLevel) {
            ++p;
            if (p < eol && t[p] == ' ') {
                ReportMessage(session, lx, "", "~MLEVEXSP");
                while (p < eol && t[p] == ' ')
                    ++p;
            }
        }

        line.xref = {};
        if (p < eol && t[p] == '@') {
            if (!(p + 1 < eol && IsIdStart(t[p + 1]))) ReportMessage(session, lx, "", "~MOPTXFIR");
            std::size_t close = p + 1;
            while (close < eol && InsideId(t[close]))
                ++close;
            if (close >= eol || t[close] != '@') {
                ReportMessage(session, lx, "", "~MOPTXBAD");
                SkipLine(lx);
                continue;
            }
            line.xref = std::string_view(t + p, close + 1 - p);
            if (LongerThan(line.xref, kMaxIdLength)) ReportMessage(session, lx, "", "~MOPTXLONG");
            p = close + 1;
            if (p < eol && t[p] == ' ') {
                ++p;
                if (p < eol && t[p] == ' ') {
                    ReportMessage(session, lx, "", "~MOPTXXSP");
                    while (p < eol && t[p] == ' ')
                        ++p;
                }
            } else if (!lx.gedcom10 && !lx.gedcom20) {
                ReportMessage(session, lx, "", "~MOPTXSPAC");
            }
        }

        const std::size_t tagStart = p;
        bool lower = false;
        while (p < eol) {
            const TagByte kind = kTagBytes[static_cast<unsigned char>(t[p])];
            if (kind == kTagEnds) break;
            if (kind == kTagBad) {
                const std::size_t from = p;
                NextCodePoint(std::string_view(t, eol), p);
                std::string quoted = "\"";
                quoted.append(t + from, p - from).append("\"");
                ReportMessage(session, lx, quoted, "~MTAGBAD");
                continue;
            }
            lower |= kind == kTagLower;
            ++p;
        }
        std::string_view tag(t + tagStart, p - tagStart);
        if (tag.empty()) {
            ReportMessage(session, lx, "", "~MNOTAG");
            ++lx.invalidLines;
            SkipLine(lx);
            continue;
        }
        if (lower) {
            ReportMessage(session, lx, "", "~MTAGCASE");
            lx.tagBuffer = ToUpperAscii(tag);
            tag = lx.tagBuffer;
        }
        if (!lx.ftwText && LongerThan(tag, kMaxTagLength)) {
            ReportMessage(session, lx, "", "~MTAGLONG");
            tag = CutTag(tag);
        }
        lx.previousTag.assign(tag);
        line.tag = tag;

        if (p < eol && t[p] == ' ') ++p;
        const std::string_view rest(t + p, eol - p);
        line.pointer = {};
        if (rest.size() > 1 && rest[0] == '@') {
            const std::size_t last = rest.find_last_not_of(' ');
            if (last > 0 && rest[last] == '@') {
                const std::string_view candidate = rest.substr(0, last + 1);
                if (IsIdStart(candidate[1])) {
                    if (candidate.substr(1, candidate.size() - 2).find('@') ==
                        std::string_view::npos) {
                        line.pointer = candidate;
                        if (last + 1 < rest.size()) ReportMessage(session, lx, "", "~MOPTLFOL");
                    }
                } else {
                    ReportMessage(session, lx, "", "~MOPTLFIR");
                }
            }
        }
        if (line.pointer.empty()) {
            line.value = DecodeLineValue(session, lx, rest);
            if (scan.lastAt != std::string::npos && scan.lastAt >= p)
                line.value = ResolveAtSigns(session, lx, line.value);
        } else {
            line.value = {};
        }

        line.level = level;
        lx.previousLevel = level;
        FinishLine(session, lx);
        return true;
    }
}

} // namespace kinlet
