// The line writer of the person detail writers.
#include "person/LinePen.h"

#include "core/Session.h"
#include "report/Output.h"

namespace kinlet {

void LinePen::Text(std::string_view text, int style) {
    if (text.empty() && para_ < 0) return;
    ReportAddText(session_, text, style, para_, session_.output.CurTag);
    para_ = -1;
}

void LinePen::Start() {
    if (para_ >= 0) Text("", session_.output.StyleBase);
}

void LinePen::Jump(std::string_view target, std::string_view text, int style) {
    Start();
    SetJump(session_, target);
    Text(text, style);
    SetJump(session_, "");
}

void LinePen::PersonLink(int person) {
    Start();
    const auto& indis = session_.model.Indis;
    if (person < 0 || person >= static_cast<int>(indis.size())) return;
    const int base = session_.output.StyleBase;
    if (indis[static_cast<std::size_t>(person)].FirstReportIndi >= 0)
        ReportAddPersonLink(session_, person, base + tsJump, base + tsBoldJump);
    else
        ReportAddPersonLink(session_, person, base + tsNormal, base + tsBold);
}

void LinePen::PersonJump(int person, std::string_view text) {
    const std::string target = PersonSectionCode(session_, person);
    const int base = session_.output.StyleBase;
    if (target.empty())
        Text(text, base + tsNormal);
    else
        Jump(target, text, base + tsJump);
}

std::string PersonSectionCode(const Session& session, int person) {
    const auto& indis = session.model.Indis;
    if (person < 0 || person >= static_cast<int>(indis.size())) return {};
    const int first = indis[static_cast<std::size_t>(person)].FirstReportIndi;
    return first < 0 ? std::string() : "I" + std::to_string(first);
}

} // namespace kinlet
