// The HTML writer of the report document. The page is well-formed as XML too (every element
// closed, only numeric character references), so both HTML and XML tools can read it.
#include "export/HtmlWriter.h"

#include <cstdio>

#include "core/Utils.h"
#include "export/ExportText.h"

namespace kinlet {

namespace {

// The colour's low 24 bits become six upper-case hex digits, so 0x00FF8000 gives "#FF8000" and any
// higher byte is masked off; "#", six digits and the terminator fill the 8-byte buffer exactly.
std::string CssColor(std::int32_t color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
    return text;
}

// A font name as a CSS string: only letters, digits, spaces and hyphens are kept.
std::string CssFont(std::string_view font) {
    // Dropping every other character keeps quotes, semicolons and braces out of the style sheet; a
    // name with no kept character falls back to Arial.
    std::string name;
    for (char c : font)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == ' ' || c == '-')
            name += c;
    return "'" + (name.empty() ? std::string("Arial") : name) + "'";
}

// Both the current and the older page-break property, used by the .pb class and inline on rules
// and tables.
constexpr const char* kPageBreakCss = "break-before:page;page-break-before:always";

} // namespace

std::string HtmlExportTitle(const CustomTexts& texts, std::string_view mainPeopleText) {
    std::string title = CustomText(texts, "~XHTMLT1");
    if (!CustomTextPrint(texts, "~XHTMLT2")) return title;
    std::string people;
    for (char c : mainPeopleText) {
        // Each group separator becomes ", ", so "Ann\x1DBob" reads "Ann, Bob".
        if (c == '\x1D')
            people += ", ";
        else
            people += c;
    }
    return title + PrefixSpace(people);
}

// The title is copied into title_, so the caller's view need not outlive the writer; the style
// sheet is held by reference.
HtmlWriter::HtmlWriter(std::ostream& out, const StyleSheet& styles, std::string_view title,
                       JumpTargets targets)
    : BufferedDocumentWriter(out), styles_(styles), title_(title), targets_(std::move(targets)) {}

HtmlWriter::~HtmlWriter() = default;

// Writes the page up to the opening body tag and flushes it before any item arrives; the title is
// escaped because it is report text.
void HtmlWriter::Begin() {
    buffer_ += "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>";
    AppendExportText(buffer_, title_, TextEscape::Html);
    buffer_ += "</title>\n";
    WriteStyleSheet();
    buffer_ += "</head>\n<body>\n";
    Flush();
}

void HtmlWriter::WriteStyleSheet() {
    // Text style 0 gives the body its font, size and colour; an empty sheet falls back to
    // TextStyle's defaults.
    const TextStyle plain = styles_.text.empty() ? TextStyle{} : styles_.text.front();
    std::string& b = buffer_;
    b += "<style>\n";
    b += "body { font-family: " + CssFont(plain.font) +
         "; font-size: " + std::to_string(plain.size) + "pt; color: " + CssColor(plain.color) +
         "; }\n";
    // pre-wrap keeps the tab characters and runs of spaces that WriteItem writes as they are.
    b += "p { margin: 0; white-space: pre-wrap; }\n";
    b += "td { vertical-align: middle; }\n";
    b += "hr { border: 0; border-top: 1px solid; margin: 0.5em 0; }\n";
    b += ".pb { " + std::string(kPageBreakCss) + "; }\n";
    // Text style n becomes class sN, matching the class="s" + item.style that WriteTextRun writes.
    for (std::size_t n = 0; n < styles_.text.size(); ++n) {
        const TextStyle& s = styles_.text[n];
        const std::string cls = "s" + std::to_string(n);
        b += "." + cls + " { font-family: " + CssFont(s.font) +
             "; font-size: " + std::to_string(s.size) + "pt; color: " + CssColor(s.color) +
             "; font-weight: " + (s.bold ? "bold" : "normal") +
             "; font-style: " + (s.italic ? "italic" : "normal") +
             "; text-decoration: " + (s.underline ? "underline" : "none") + "; }\n";
        // Only jump styles get a hover rule, and it is scoped to a.sN, so it applies only where a
        // run actually became a link.
        if (s.jump && (s.hoverUnderline || s.hoverColor != kNoColor)) {
            b += "a." + cls + ":hover {";
            if (s.hoverColor != kNoColor) b += " color: " + CssColor(s.hoverColor) + ";";
            if (s.hoverUnderline) b += " text-decoration: underline;";
            b += " }\n";
        }
    }
    // Paragraph style n becomes class pN, which OpenParagraph names; indents are written in pixels
    // as the report stores them.
    for (std::size_t n = 0; n < styles_.para.size(); ++n) {
        const ParaStyle& p = styles_.para[n];
        b += ".p" + std::to_string(n) + " { text-align: " + AlignmentName(p.align) +
             "; margin-left: " + std::to_string(p.leftIndent) +
             "px; text-indent: " + std::to_string(p.firstIndent) + "px; }\n";
    }
    b += "</style>\n";
}

// Checkpoints after the last item have nothing to wait for, so their anchors go in just before the
// body closes and every jump target exists in the page.
void HtmlWriter::End() {
    CloseParagraph(flow_);
    WritePendingAnchors();
    buffer_ += "</body>\n</html>\n";
    Flush();
    out_.flush();
}

// Closing first keeps paragraphs from nesting; clearing content makes an empty paragraph end in a
// br, and lastPara lets later text reuse this style.
void HtmlWriter::OpenParagraph(int para, bool pageBreak, Flow& flow) {
    CloseParagraph(flow);
    buffer_ += "<p class=\"p" + std::to_string(para) + (pageBreak ? " pb" : "") + "\">";
    flow.open = true;
    flow.content = false;
    flow.lastPara = para;
}

void HtmlWriter::CloseParagraph(Flow& flow) {
    if (!flow.open) return;
    // An empty paragraph is an empty line of the report; without content it would collapse.
    if (!flow.content) buffer_ += "<br/>";
    buffer_ += "</p>\n";
    flow.open = false;
}

// Text and tabs join the open paragraph unless they start one; after a rule or table has closed
// it, the text opens a new paragraph in the last paragraph style.
void HtmlWriter::WriteItem(const DocItem& item, Flow& flow) {
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Tab:
        if (item.StartsParagraph())
            OpenParagraph(item.para, item.pageBreak, flow);
        else if (!flow.open)
            OpenParagraph(flow.lastPara, item.pageBreak, flow);
        // Anchors are placed after the paragraph has opened, so each stands inside the first
        // paragraph of its section.
        WritePendingAnchors();
        // An empty text item does not count as content, so a paragraph of empty runs still gets
        // its br.
        if (item.kind == ItemKind::Tab) {
            buffer_ += '\t';
            flow.content = true;
        } else if (!item.text.empty()) {
            WriteTextRun(item);
            flow.content = true;
        }
        break;
    case ItemKind::Rule:
        // A rule or table cannot stand inside a p element, so the paragraph is closed and waiting
        // anchors go in before it.
        CloseParagraph(flow);
        WritePendingAnchors();
        if (const RuleSpec* rule = item.Rule()) WriteRule(*rule, item.pageBreak);
        break;
    case ItemKind::Table:
        CloseParagraph(flow);
        WritePendingAnchors();
        if (const DocTable* table = item.Table()) WriteTable(*table, item.pageBreak);
        break;
    case ItemKind::Checkpoint:
        // The anchor waits for what follows it: placed here it would stand at the end of the
        // paragraph before its section, and a jump to it would land a line early.
        pendingAnchors_ += "<a id=\"";
        AppendExportText(pendingAnchors_, item.text, TextEscape::HtmlAttribute);
        pendingAnchors_ += "\"></a>";
        break;
    }
}

// The href follows the style's link kind; when it is empty (no jump style, or an address
// FileLinkTarget refused), the run is written unlinked.
void HtmlWriter::WriteTextRun(const DocItem& item) {
    std::string href;
    switch (LinkKindOfStyle(styles_, item.style)) {
    case LinkKind::Internal:
        href = InternalLinkTarget(targets_, item.tag);
        break;
    case LinkKind::File:
        // FileLinkTarget returns a URL, not attribute text, so it is escaped here;
        // HtmlEMailTarget's result is attribute-ready already.
        href = ExportText(FileLinkTarget(item.text), TextEscape::HtmlAttribute);
        break;
    case LinkKind::EMail:
        href = HtmlEMailTarget(item.text);
        break;
    case LinkKind::None:
        break;
    }
    // Appended piece by piece: this runs for every text item of the report.
    const auto openTag = [&](std::string_view element) {
        buffer_ += '<';
        buffer_ += element;
        buffer_ += " class=\"s";
        buffer_ += std::to_string(item.style);
        buffer_ += '"';
    };
    if (!href.empty()) {
        openTag("a");
        buffer_ += " href=\"";
        buffer_ += href;
        buffer_ += "\">";
        AppendExportText(buffer_, item.text, TextEscape::Html);
        buffer_ += "</a>";
    } else if (item.style == tsNormal) {
        AppendExportText(buffer_, item.text, TextEscape::Html);
    } else {
        openTag("span");
        buffer_ += '>';
        AppendExportText(buffer_, item.text, TextEscape::Html);
        buffer_ += "</span>";
    }
}

// Without a colour of its own the border takes the text colour, which CSS uses for a border with
// no colour given.
void HtmlWriter::WriteRule(const RuleSpec& rule, bool pageBreak) {
    buffer_ += "<hr style=\"border-top: " + std::to_string(rule.width) + "px solid";
    if (rule.color != kNoColor) buffer_ += " " + CssColor(rule.color);
    if (pageBreak) buffer_ += "; " + std::string(kPageBreakCss);
    buffer_ += "\"/>\n";
}

// A one-row table, one td per cell; a cell without a positive percent has no width, and the
// browser shares out the rest.
void HtmlWriter::WriteTable(const DocTable& table, bool pageBreak) {
    const std::string border = std::to_string(table.cellBorderWidth) + "px";
    buffer_ += "<table style=\"width: " + std::to_string(table.widthPercent) +
               "%; border-collapse: collapse; border: " + std::to_string(table.borderWidth) +
               "px solid";
    if (pageBreak) buffer_ += "; " + std::string(kPageBreakCss);
    buffer_ += "\"><tbody><tr>";
    for (const TableCell& cell : table.cells) {
        buffer_ += "<td style=\"padding: " + std::to_string(table.cellPadding) +
                   "px; border: " + border + " solid";
        if (cell.widthPercent > 0) buffer_ += "; width: " + std::to_string(cell.widthPercent) + "%";
        buffer_ += "\">";
        // Each cell has its own Flow, so its paragraphs never close or reuse the page's open
        // paragraph, and its style starts at 0.
        Flow cellFlow;
        for (const DocItem& item : cell.items.Items())
            WriteItem(item, cellFlow);
        // Closes the cell's last paragraph the way CloseParagraph does, but without the newline,
        // so it ends directly before the closing td.
        if (cellFlow.open) {
            if (!cellFlow.content) buffer_ += "<br/>";
            buffer_ += "</p>";
        }
        buffer_ += "</td>";
    }
    buffer_ += "</tr></tbody></table>\n";
}

// Cleared after writing, so each anchor is placed once.
void HtmlWriter::WritePendingAnchors() {
    buffer_ += pendingAnchors_;
    pendingAnchors_.clear();
}

} // namespace kinlet
