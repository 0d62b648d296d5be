// Fuzzes the reading path up to the lines: sniff the bytes, decode the whole file, choose the
// character set and lex every line with look-ahead; then lex the same text once more as
// another kind of file (GEDCOM 1.0 or 2.0, FTW TEXT, the exporter quirk, each decoding mode).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Session.h"
#include "core/NullHost.h"
#include "core/TextEncoding.h"
#include "gedcom/Lexer.h"
#include "gedcom/LoadLog.h"
#include "gedcom/Sniff.h"

namespace {

using namespace kinlet;

Session& FuzzSession() {
    static NullHost host;
    static Session session(host);
    return session;
}

bool Inside(std::string_view piece, const std::string& text, const LexerState& lexer) {
    if (piece.empty()) return true;
    auto within = [&](const std::string& s) {
        return piece.data() >= s.data() && piece.data() + piece.size() <= s.data() + s.size();
    };
    return within(text) || within(lexer.tagBuffer) || within(lexer.decodeBuffer) ||
           within(lexer.valueBuffer) || piece == "CONC";
}

void LexAll(Session& session, std::string& text, LexerState& lexer) {
    GedcomLine line;
    LexerMessages messages(session.log, session.texts, lexer);
    std::int64_t lines = 0;
    while (GetNextLine(lexer, line, messages)) {
        if (!line.value.empty() && !line.pointer.empty()) std::abort();
        if (!Inside(line.tag, text, lexer) || !Inside(line.value, text, lexer) ||
            !Inside(line.xref, text, lexer) || !Inside(line.pointer, text, lexer))
            std::abort();
        if (lexer.cursor > lexer.end || ++lines > lexer.lineNumber) std::abort();
        const int next = PeekNextLevel(lexer);
        if (next < -1 || next > 100) std::abort();
        if (line.level == 0 && line.tag == "TRLR") lexer.afterEnd = true;
    }
    if (lexer.cursor != lexer.end) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& session = FuzzSession();
    OpenLogToMemory(session.log);
    OpenLog(session.log, session.organize, session.host.Now()); // empties the log kept in memory
    ResetMessageCounts(session.texts);
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const SniffResult sniff = SniffGedcomBytes(bytes, size % 2 ? "input.ged" : "input.txt");
    std::string text = DecodeGedcomText(bytes, sniff);
    if (!IsValidUtf8(text)) std::abort();
    const CharacterSetChoice choice = ChooseCharacterSet(sniff);
    FileTypeMessage(sniff);

    LexerState lexer;
    StartLexer(lexer, text);
    SetLexerFile(lexer, sniff, choice.mode);
    LexAll(session, text, lexer);

    // The same text as another kind of file, picked from the input's size.
    std::string again = DecodeGedcomText(bytes, sniff);
    LexerState other;
    StartLexer(other, again);
    other.decoding = static_cast<DecodingMode>(size % 4);
    other.gedcom10 = size & 4;
    other.gedcom20 = size & 8;
    other.ftwText = size & 16;
    other.brokenContinuations = size & 32;
    LexAll(session, again, other);

    // Values as the per-value decoding gets them, also when they are not well-formed UTF-8.
    for (int mode = 0; mode < 4; ++mode) {
        std::string value = bytes.substr(0, 512);
        DecodeValue(static_cast<DecodingMode>(mode), value);
    }
    return 0;
}
