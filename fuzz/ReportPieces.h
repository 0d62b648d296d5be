// What the export fuzz targets share: arbitrary input written into a session's document
// through the output primitives, in an export's output mode, as a report writer would; the
// text export of it; and the check that stops a run on a finding.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "core/NullHost.h"
#include "export/TextWriter.h"
#include "output/Output.h"

namespace kinlet::fuzzing {

// Pieces of the input separated by 0xFE; each piece's first byte chooses the style and the
// paragraph and whether the piece is a link, a name with a marked run, punctuation, a divider,
// a separator or a checkpoint.
inline void WritePieces(Session& session, std::string_view input, int outputMode) {
    session.document.Clear();
    ClearLocations(ReportOutputOf(session));
    session.output = OutputState{};
    session.output.OutputMode = outputMode;
    SetLocation(ReportOutputOf(session), "H");
    std::size_t pos = 0;
    while (pos < input.size()) {
        std::size_t end = input.find('\xFE', pos);
        if (end == std::string_view::npos) end = input.size();
        std::string_view piece = input.substr(pos, end - pos);
        pos = end + 1;
        if (piece.empty()) continue;
        const auto choice = static_cast<unsigned char>(piece.front());
        piece.remove_prefix(1);
        const int style = choice % kTextStyleCount;
        const int para = choice & 0x80 ? -1 : choice % kParaStyleCount;
        if (choice % 7 == 0) SetJump(ReportOutputOf(session), piece);
        if (choice % 11 == 0)
            ReportAddMarked(ReportOutputOf(session), piece, style, (style + 2) % kTextStyleCount,
                            para);
        else
            ReportAddText(ReportOutputOf(session), piece, style, para, session.output.CurTag);
        if (choice % 13 == 0) ReportAddPunctuation(ReportOutputOf(session), '.');
        if (choice % 17 == 0)
            ReportAddDivider(ReportOutputOf(session), session.texts, piece, choice % 40);
        if (choice % 19 == 0) ReportAddSeparator(ReportOutputOf(session), session.output.CurTag);
        if (choice % 23 == 0) session.document.AddCheckpoint(piece);
    }
    session.output.OutputMode = omView;
}

// The one session of a fuzz run, its document made of the input's pieces.
inline Session& SessionOfPieces(std::string_view input, int outputMode) {
    static NullHost host;
    static Session session(host);
    WritePieces(session, input, outputMode);
    return session;
}

// A finding: stops the run where the fuzzer sees it.
inline void Check(bool condition) {
    if (!condition) std::abort();
}

// The document as the text export writes it.
inline std::string PlainText(const Document& document) {
    std::ostringstream text;
    TextWriter writer(text);
    WriteWholeDocument(writer, document);
    return text.str();
}

} // namespace kinlet::fuzzing
