// Sections rendered for tests: a section written alone, as the plain-text export shows it
// (one line per paragraph), or the items it gave with their styles and link targets.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "export/TextWriter.h"
#include "output/Output.h"
#include "report/SectionWriter.h"

namespace kinlet::testing {

// The section alone in the document, as ShowSection leaves it.
inline std::string SectionText(Session& session, std::string_view code) {
    ShowSection(ReportPartsOf(session), code);
    std::ostringstream out;
    TextWriter writer(out);
    writer.Begin();
    writer.Write(session.document);
    writer.End();
    return out.str();
}

// "text|style" of every text item of the document, with "->" + the JumpID for items of a
// jump style, one per line.
inline std::string ItemList(const Session& session) {
    std::string out;
    for (const DocItem& item : session.document.Items()) {
        if (item.kind == ItemKind::Rule) {
            out += "<rule>\n";
            continue;
        }
        if (item.kind != ItemKind::Text) continue;
        if (item.StartsParagraph()) out += "[p" + std::to_string(item.para) + "]";
        out += item.text + "|" + std::to_string(item.style);
        const TLocJump* jump = LocJumpOfTag(session.report, item.tag);
        if (IsClickableStyle(item.style) && jump) out += "->" + jump->JumpID;
        out += "\n";
    }
    return out;
}

} // namespace kinlet::testing
