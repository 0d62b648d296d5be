// Cuts the decoded text of one GEDCOM file into lines of level, id, tag and value or pointer;
// repairs what it can (tag case, extra spaces, NUL characters, XML debris, one exporter's
// broken continuation lines), logs every deviation as a coded message and skips only lines
// it cannot use. The loader drives it line by line and owns its state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gedcom/Encoding.h"
#include "gedcom/LineMessages.h"

namespace kinlet {

struct CustomTexts;
struct LoadLog;
struct SniffResult;

// One line as GetNextLine delivers it. The views point into the file's text or into the
// lexer's buffers and stay valid until the next call of GetNextLine.
struct GedcomLine {
    int level = -1;           // -1 when the line has none (GEDCOM 1.0 only)
    std::string_view xref;    // the id with both "@", or empty
    std::string_view tag;     // upper case
    std::string_view value;   // empty when there is a pointer
    std::string_view pointer; // the pointer with both "@", or empty
};

// The lexer's state for one file. The loader creates it per file, sets the file's kind from
// the sniff result and the character-set step, and reads and sets the flags and counters.
struct LexerState {
    // The decoded text; NUL characters in lines that are read are replaced by "." in place.
    char* text = nullptr;
    std::size_t end = 0;    // the text's length
    std::size_t cursor = 0; // the next unread character

    // Counts every physical line begun, blank, invalid and XML lines included.
    std::int64_t lineNumber = 0;
    // The current line: its first character and the position of its terminator (or the end).
    std::size_t lineStart = 0;
    std::size_t lineEnd = 0;

    // Of the last line delivered; the loader may set them when it changes a line.
    int previousLevel = -1;
    std::string previousTag;

    // The kind of file.
    bool gedcom10 = false;
    bool gedcom20 = false;
    bool ftwText = false;
    // GEDCOM 7.0: no limits on the lengths of lines, tags and ids; only a leading "@@" of a
    // value stands for "@", and every other "@" is itself.
    bool gedcom7 = false;
    // The longest line (terminator included), id (both "@" included) and tag, in characters,
    // that the file's kind allows without a message; SetLexerFile sets them.
    std::size_t maxLineLength = 255;
    std::size_t maxIdLength = 22;
    std::size_t maxTagLength = 31;
    std::string sourceProgram;
    std::string sourceVersion;
    DecodingMode decoding = DecodingMode::None;
    // Set by the loader once TRLR was read: later lines are only counted.
    bool afterEnd = false;

    // Line counts for the log.
    std::int64_t blankLines = 0; // empty lines before TRLR
    std::int64_t invalidLines = 0;
    std::int64_t possiblyValidAfterEnd = 0;
    std::int64_t blankOrInvalidAfterEnd = 0;

    // Whether the exporter quirk applies (MyHeritage text broken into lines of their own).
    bool brokenContinuations = false;
    // Buffers for pieces that had to be rebuilt; they keep their capacity from line to line.
    std::string tagBuffer;
    std::string decodeBuffer;
    std::string valueBuffer;
    // The last look-ahead: searched from peekFrom, the line with a level starts at peekAt.
    // Lines without a level (indented by tabs, say) are then not searched again for each line.
    mutable std::size_t peekFrom = std::string::npos, peekAt = 0;
    mutable int peekLevel = -1;
    // The current line decoded for messages, once however many messages it gets; kept by
    // line number, since the first line starts where the text does, at the same position as
    // the empty "line" before it that the file's first messages are reported for.
    mutable std::string decodedLine;
    mutable std::int64_t decodedLineNumber = -1;
};

// Starts lexing text from its beginning; the text must outlive the state.
void StartLexer(LexerState& lexer, std::string& text);
// The same over `size` bytes at `text`, which the lexer may change in place.
void StartLexer(LexerState& lexer, char* text, std::size_t size);
// Takes the kind of file from the sniff result and the decoding mode of the character-set step.
void SetLexerFile(LexerState& lexer, const SniffResult& sniff, DecodingMode decoding);
// Sets the length limits the kind of file asks for (FTW TEXT has no tag limit, GEDCOM 7.0 none
// at all); SetLexerFile does it, callers that set the kind themselves call it after.
void SetLengthLimits(LexerState& lexer);

// Reads the next line; false at the end of the text. Every deviation goes to messages, which
// report for the current line (a LexerMessages).
bool GetNextLine(LexerState& lexer, GedcomLine& line, LineMessages& messages);
// The level of the next line that has one, without moving; -1 at the end of the text.
int PeekNextLevel(const LexerState& lexer);
// Moves the cursor past the rest of the current line and its terminator.
void SkipRestOfLine(LexerState& lexer);

// Logs coded messages about the lexer's current line: its number and text, decoded as the
// file's values are; after the end of the file without either.
class LexerMessages : public LineMessages {
public:
    LexerMessages(LoadLog& log, CustomTexts& texts, const LexerState& lexer)
        : log_(log), texts_(texts), lexer_(lexer) {}
    void ReportMessage(std::string_view extra, std::string_view code) override;

private:
    LoadLog& log_;
    CustomTexts& texts_;
    const LexerState& lexer_;
};

} // namespace kinlet
