// The RTF writer of the report document. Paragraph styles are \s10 to \s53 (report paragraph
// style n is \s(10 + n)), text styles the character styles \cs60 to \cs101.
#include "export/RtfWriter.h"

#include <algorithm>

#include "export/ExportText.h"
#include "export/PageLayout.h"

namespace kinlet {

namespace {

// Style 0 is the Normal paragraph style that WriteStyleSheet writes, so report paragraph styles
// start above it.
constexpr int kParaStyleBase = 10;
constexpr int kTextStyleBase = 60;

void AppendNumber(std::string& out, long long n) {
    out += std::to_string(n);
}

} // namespace

// Font n in the font table is fonts_[n]; colour entry k is colors_[k − 1], because the colour
// table opens with an empty automatic entry.
RtfWriter::RtfWriter(std::ostream& out, const StyleSheet& styles, std::string_view title,
                     JumpTargets targets)
    : BufferedDocumentWriter(out), styles_(styles), title_(title), targets_(std::move(targets)) {
    // Fonts and colours in the order the styles first use them; colour 0 is the automatic one.
    for (const TextStyle& style : styles_.text) {
        if (std::find(fonts_.begin(), fonts_.end(), style.font) == fonts_.end())
            fonts_.push_back(style.font);
        if (std::find(colors_.begin(), colors_.end(), style.color) == colors_.end())
            colors_.push_back(style.color);
    }
    // An empty style sheet still needs font 0, which deff0 and every paragraph mark name.
    if (fonts_.empty()) fonts_.push_back("Arial");
}

RtfWriter::~RtfWriter() = default;

// The header goes out in order: font table, colour table, style sheet, info and then page size and
// margins; uc1 declares one fallback character after each Unicode escape.
void RtfWriter::Begin() {
    std::string& b = buffer_;
    b += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t f = 0; f < fonts_.size(); ++f) {
        b += "{\\f";
        AppendNumber(b, static_cast<long long>(f));
        b += "\\fswiss\\fcharset0 ";
        AppendExportText(b, fonts_[f], TextEscape::Rtf);
        b += ";}";
    }
    b += "}\n{\\colortbl;";
    for (const std::int32_t color : colors_) {
        // The value is read as 0xRRGGBB, as CssColor reads it: 0x336699 gives red 51, green 102
        // and blue 153.
        const auto rgb = static_cast<std::uint32_t>(color) & 0xFFFFFFu;
        b += "\\red" + std::to_string(rgb >> 16) + "\\green" + std::to_string((rgb >> 8) & 0xFF) +
             "\\blue" + std::to_string(rgb & 0xFF) + ";";
    }
    b += "}\n";
    WriteStyleSheet();
    b += "{\\info{\\title ";
    AppendExportText(b, title_, TextEscape::Rtf);
    b += "}}\n";
    b += "\\paperw" + std::to_string(kPageWidthTwips) + "\\paperh" +
         std::to_string(kPageHeightTwips) + "\\margl" + std::to_string(kMarginTwips) + "\\margr" +
         std::to_string(kMarginTwips) + "\\margt" + std::to_string(kMarginTwips) + "\\margb" +
         std::to_string(kMarginTwips) + "\\headery" + std::to_string(kHeaderTwips) + "\\footery" +
         std::to_string(kHeaderTwips) + "\n\\sectd\n";
    Flush();
}

// Normal is s0 with font 0 at the base size, where fs counts half-points, hence the doubling; each
// paragraph style is based on it, and each text style is an additive character style in a starred
// group.
void RtfWriter::WriteStyleSheet() {
    std::string& b = buffer_;
    b += "{\\stylesheet\n{\\s0\\ql\\f0\\fs";
    AppendNumber(b, 2 * BaseFontSize(styles_.textSize));
    b += " Normal;}\n";
    for (std::size_t n = 0; n < styles_.para.size(); ++n) {
        b += "{";
        ParagraphFormat(static_cast<int>(n));
        b += "\\sbasedon0 ";
        b += ExportParagraphStyleName(static_cast<int>(n));
        b += ";}\n";
    }
    for (std::size_t n = 0; n < styles_.text.size(); ++n) {
        b += "{\\*";
        RunFormat(static_cast<int>(n));
        b += "\\additive ";
        AppendExportText(b, ExportStyleName(styles_, static_cast<int>(n)), TextEscape::Rtf);
        b += ";}\n";
    }
    b += "}\n";
}

// The colour's 1-based place in colors_, or 0, the automatic colour, when it is not in the table.
int RtfWriter::ColorIndex(std::int32_t color) const {
    const auto it = std::find(colors_.begin(), colors_.end(), color);
    return it == colors_.end() ? 0 : static_cast<int>(it - colors_.begin()) + 1;
}

// \sN with the alignment and indents of paragraph style para.
void RtfWriter::ParagraphFormat(int para) {
    // A para outside the sheet takes ParaStyle's defaults, and a negative one is numbered as style
    // 0.
    ParaStyle style;
    if (para >= 0 && para < static_cast<int>(styles_.para.size()))
        style = styles_.para[static_cast<std::size_t>(para)];
    std::string& b = buffer_;
    b += "\\s";
    AppendNumber(b, kParaStyleBase + std::max(para, 0));
    b += style.align == Alignment::Center  ? "\\qc"
         : style.align == Alignment::Right ? "\\qr"
                                           : "\\ql";
    b += "\\li";
    // Pixels become twips at 15 each, so a 20 px indent is written as li300.
    AppendNumber(b, TwipsOfPixels(style.leftIndent));
    b += "\\fi";
    AppendNumber(b, TwipsOfPixels(style.firstIndent));
}

// \csN with the font, size, colour and weight of text style n.
void RtfWriter::RunFormat(int style) {
    // The sheet is indexed unchecked, so callers pass indexes in range; the font index is always
    // found because the constructor collected every style's font.
    const TextStyle& s = styles_.text[static_cast<std::size_t>(style)];
    std::string& b = buffer_;
    b += "\\cs";
    AppendNumber(b, kTextStyleBase + style);
    b += "\\f";
    AppendNumber(b, std::find(fonts_.begin(), fonts_.end(), s.font) - fonts_.begin());
    b += "\\fs";
    AppendNumber(b, 2 * s.size);
    b += "\\cf";
    AppendNumber(b, ColorIndex(s.color));
    if (s.bold) b += "\\b";
    if (s.italic) b += "\\i";
    if (s.underline) b += "\\ul";
}

// Pending bookmarks are written only when a paragraph or table starts, so bookmarks after the last
// item would otherwise be lost; the closing brace ends the group Begin opened.
void RtfWriter::End() {
    if (!pendingBookmarks_.empty()) {
        // Bookmarks after the last item: they mark the end, in an empty paragraph of their own.
        BeginParagraph(flow_.lastPara, false, flow_);
    }
    EndParagraph(flow_);
    buffer_ += "}\n";
    Flush();
    out_.flush();
}

// pard and plain reset paragraph and character formatting, so nothing carries over from the
// previous paragraph; intbl marks paragraphs inside a cell.
void RtfWriter::BeginParagraph(int para, bool pageBreak, Flow& flow) {
    EndParagraph(flow);
    buffer_ += "\\pard\\plain";
    if (flow.inCell) buffer_ += "\\intbl";
    ParagraphFormat(para);
    if (pageBreak) buffer_ += "\\pagebb";
    // The paragraph mark takes the size of plain text.
    buffer_ += "\\f0\\fs";
    AppendNumber(buffer_, 2 * BaseFontSize(styles_.textSize));
    buffer_ += ' ';
    flow.open = true;
    // The rule's paragraph ends here, so text that follows no longer needs a fresh paragraph.
    flow.afterRule = false;
    flow.lastPara = para;
    WritePendingBookmarks();
}

void RtfWriter::EndParagraph(Flow& flow) {
    if (!flow.open) return;
    buffer_ += "\\par\n";
    flow.open = false;
}

// Text after a rule opens a new paragraph, since the rule's paragraph carries a border and a tiny
// mark size; WriteRule's own BeginParagraph ends any open paragraph.
void RtfWriter::WriteItem(const DocItem& item, Flow& flow) {
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Tab:
        if (item.StartsParagraph())
            BeginParagraph(item.para, item.pageBreak, flow);
        else if (!flow.open || flow.afterRule)
            BeginParagraph(flow.lastPara, item.pageBreak, flow);
        // Covers checkpoints that arrive while a paragraph is already open, where BeginParagraph
        // is not called.
        WritePendingBookmarks();
        if (item.kind == ItemKind::Tab)
            buffer_ += "\\tab ";
        else if (!item.text.empty())
            WriteTextRun(item);
        break;
    case ItemKind::Rule:
        if (const RuleSpec* rule = item.Rule()) WriteRule(*rule, item.pageBreak, flow);
        break;
    case ItemKind::Table:
        EndParagraph(flow);
        if (const DocTable* table = item.Table()) WriteTable(*table, item.pageBreak);
        break;
    case ItemKind::Checkpoint:
        // The bookmark waits for what follows it, the first paragraph of its section.
        pendingBookmarks_ += "{\\*\\bkmkstart ";
        AppendExportText(pendingBookmarks_, item.text, TextEscape::Rtf);
        pendingBookmarks_ += "}{\\*\\bkmkend ";
        AppendExportText(pendingBookmarks_, item.text, TextEscape::Rtf);
        pendingBookmarks_ += '}';
        break;
    }
}

void RtfWriter::WritePendingBookmarks() {
    buffer_ += pendingBookmarks_;
    pendingBookmarks_.clear();
}

// A link becomes a HYPERLINK field with the formatted run as its result; an internal jump uses the
// l switch with the bookmark name "A" + n, its backslash doubled as RTF requires.
void RtfWriter::WriteTextRun(const DocItem& item) {
    std::string target;
    bool internal = false;
    switch (LinkKindOfStyle(styles_, item.style)) {
    case LinkKind::Internal:
        target = InternalLinkTarget(targets_, item.tag).substr(1); // without the "#"
        internal = true;
        break;
    case LinkKind::File:
        target = FileLinkTarget(item.text);
        break;
    case LinkKind::EMail:
        target = EMailLinkTarget(item.text);
        break;
    case LinkKind::None:
        break;
    }
    std::string& b = buffer_;
    if (!target.empty()) {
        b += internal ? "{\\field{\\*\\fldinst{HYPERLINK \\\\l \""
                      : "{\\field{\\*\\fldinst{HYPERLINK \"";
        // A target is an address: quotes and backslashes are percent-encoded already.
        AppendExportText(b, target, TextEscape::Rtf);
        b += "\"}}{\\fldrslt";
    }
    b += '{';
    // An out-of-range style is written as tsNormal, because RunFormat indexes the sheet unchecked.
    const int style = item.style >= 0 && item.style < static_cast<int>(styles_.text.size())
                          ? static_cast<int>(item.style)
                          : static_cast<int>(tsNormal);
    RunFormat(style);
    b += ' ';
    AppendExportText(b, item.text, TextEscape::Rtf);
    b += '}';
    if (!target.empty()) b += "}}";
}

// The rule is drawn as the bottom border of a paragraph of its own, 20 twips below a 2-point mark;
// the width is held to 1..75 twips, so a 10 px rule gives 75, not 150.
void RtfWriter::WriteRule(const RuleSpec& rule, bool pageBreak, Flow& flow) {
    BeginParagraph(flow.lastPara, pageBreak, flow);
    // The rule is the paragraph's bottom border; the paragraph is kept low.
    buffer_ += "\\brdrb\\brdrs\\brdrw";
    AppendNumber(buffer_, std::clamp(TwipsOfPixels(rule.width), 1, 75));
    // A colour is named only when it has an entry in the table; otherwise the border is automatic.
    if (rule.color != kNoColor && ColorIndex(rule.color) > 0) {
        buffer_ += "\\brdrcf";
        AppendNumber(buffer_, ColorIndex(rule.color));
    }
    buffer_ += "\\brsp20\\fs4 ";
    // The rule's paragraph stays open until the next item ends it.
    flow.afterRule = true;
}

// A page break goes into a tiny empty paragraph before the row. Cell right edges are running sums,
// so widths 1928 and 1928 give cellx1928 and cellx3856.
void RtfWriter::WriteTable(const DocTable& table, bool pageBreak) {
    if (pageBreak) buffer_ += "\\pard\\plain\\pagebb\\fs4\\par\n";
    std::string& b = buffer_;
    const std::vector<int> widths = CellWidths(table, kTextWidthTwips);
    b += "\\trowd\\trgaph";
    AppendNumber(b, TwipsOfPixels(table.cellPadding));
    b += "\\trleft0";
    int right = 0;
    for (std::size_t c = 0; c < table.cells.size(); ++c) {
        b += "\\clvertalc";
        if (table.cellBorderWidth > 0) {
            const std::string border =
                "\\brdrs\\brdrw" +
                std::to_string(std::clamp(TwipsOfPixels(table.cellBorderWidth), 1, 75));
            b += "\\clbrdrt" + border + "\\clbrdrl" + border + "\\clbrdrb" + border + "\\clbrdrr" +
                 border;
        }
        right += widths[c];
        b += "\\cellx";
        AppendNumber(b, right);
    }
    b += '\n';
    // Bookmarks waiting before the table go in ahead of the first cell's text.
    WritePendingBookmarks();
    for (const TableCell& cell : table.cells) {
        // inCell makes every paragraph in the cell carry intbl; a cell with no text still gets an
        // empty paragraph before its cell mark.
        Flow cellFlow;
        cellFlow.inCell = true;
        for (const DocItem& item : cell.items.Items())
            WriteItem(item, cellFlow);
        if (!cellFlow.open) BeginParagraph(0, false, cellFlow);
        // The cell's last paragraph ends with the cell.
        b += "\\cell\n";
    }
    b += "\\row\n";
}

} // namespace kinlet
