// The line writer of the person detail writers.
#include "person/LinePen.h"

#include "output/Output.h"
#include "person/ReportParts.h"

namespace kinlet {

// Writes the pieces of one report line through ReportAddText: the first piece carries the
// paragraph style the pen holds, and every later one gets -1 and continues it. Start flushes a
// pending paragraph with an empty piece. Jump sets a link target only around its one piece.
// PersonLink and PersonJump pick jump or plain styles by whether the person's FirstReportIndi is
// set.
void LinePen::Text(std::string_view text, int style) {
    if (text.empty() && para_ < 0) return;
    ReportAddText(parts_, text, style, para_, parts_.output.CurTag);
    para_ = -1;
}

void LinePen::Start() {
    if (para_ >= 0) Text("", parts_.output.StyleBase);
}

void LinePen::Jump(std::string_view target, std::string_view text, int style) {
    Start();
    SetJump(parts_, target);
    Text(text, style);
    // The target is reset to empty right after the piece, so only this piece is written with it.
    SetJump(parts_, "");
}

void LinePen::PersonLink(int person) {
    Start();
    const auto& indis = parts_.model.Indis;
    // Start has already run, so an out-of-range person still opens the pending paragraph but
    // writes no name.
    if (person < 0 || person >= static_cast<int>(indis.size())) return;
    const int base = parts_.output.StyleBase;
    if (indis[static_cast<std::size_t>(person)].FirstReportIndi >= 0)
        ReportAddPersonLink(parts_, parts_.model, parts_.texts, person, base + tsJump,
                            base + tsBoldJump);
    else
        ReportAddPersonLink(parts_, parts_.model, parts_.texts, person, base + tsNormal,
                            base + tsBold);
}

void LinePen::PersonJump(int person, std::string_view text) {
    const std::string target = PersonSectionCode(parts_, person);
    const int base = parts_.output.StyleBase;
    if (target.empty())
        Text(text, base + tsNormal);
    else
        Jump(target, text, base + tsJump);
}

std::string PersonSectionCode(const ReportParts& parts, int person) {
    const auto& indis = parts.model.Indis;
    if (person < 0 || person >= static_cast<int>(indis.size())) return {};
    const int first = indis[static_cast<std::size_t>(person)].FirstReportIndi;
    return first < 0 ? std::string() : "I" + std::to_string(first);
}

} // namespace kinlet
