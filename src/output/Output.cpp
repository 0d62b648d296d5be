// The output primitives over the report document, the find buffer and the problem probe,
// and the navigation entries every written item is tagged with.
#include "output/Output.h"

#include <string>

#include "core/CustomTexts.h"
#include "core/Host.h"
#include "names/Names.h"

namespace kinlet {

namespace {

constexpr std::string_view kPunctuation = "!,.:;?";
// The same character also opens a marked run (kMarkStart), but ReportAddMarked never writes
// markers, so in the find buffer it only ever separates paragraphs.
constexpr char kParagraphMark = '\x1C'; // separates paragraphs in the find buffer
constexpr char kMarkStart = '\x1C';
constexpr char kMarkEnd = '\x1D';

bool IsPunctuation(char c) {
    return kPunctuation.find(c) != std::string_view::npos;
}

// The modes whose target is the report document.
bool WritesDocument(int mode) {
    // The range test depends on the declared order of the modes: omHtml and omRtf lie between
    // omPrint and omDocx. The find and probe modes fall outside it.
    return mode == omView || (mode >= omPrint && mode <= omDocx);
}

// The new entry's index becomes both CurLocJump and its decimal text CurTag. For example, with two
// entries already listed the new one gets CurLocJump 2 and CurTag "2", which TagFromText turns
// back into the tag on each item.
void MakeCurrent(const ReportOutput& out, TLocJump entry) {
    auto& jumps = out.report.LocJumps;
    jumps.push_back(std::move(entry));
    out.output.CurLocJump = static_cast<int>(jumps.size()) - 1;
    out.output.CurTag = std::to_string(out.output.CurLocJump);
}

const TLocJump* CurrentEntry(const ReportOutput& out) {
    // Gives nullptr while CurLocJump is -1 (after ClearLocations) or points past the list.
    const int current = out.output.CurLocJump;
    const auto& jumps = out.report.LocJumps;
    if (current < 0 || current >= static_cast<int>(jumps.size())) return nullptr;
    return &jumps[static_cast<std::size_t>(current)];
}

// Mode 1: tabs become items of their own; a run continuing the paragraph joins the last
// item when that has the same style and link, which keeps the view's item count low.
void AddToView(Document& document, std::string_view text, int styleNo, int paraNo,
               std::int32_t tag) {
    // Only the first piece keeps paraNo. For "a\tb" with paraNo 1 this writes "a" (para 1), then a
    // tab (-1), then "b" (-1); for "\tb" the tab item starts the paragraph.
    for (std::size_t tab = text.find('\t'); tab != std::string_view::npos; tab = text.find('\t')) {
        if (tab > 0) {
            document.AddText(text.substr(0, tab), styleNo, paraNo, tag);
            paraNo = -1;
        }
        document.AddTab(styleNo, paraNo);
        text.remove_prefix(tab + 1);
        paraNo = -1;
    }
    // After a tab the last item is a tab, not text, so the run after it never merges.
    const DocItem* last = document.LastItem();
    if (paraNo == -1 && last && last->kind == ItemKind::Text && last->style == styleNo &&
        last->tag == tag) {
        document.AppendItemText(document.ItemCount() - 1, text);
        return;
    }
    document.AddText(text, styleNo, paraNo, tag);
}

// A stray end marker outside a marked run is not written either.
std::string WithoutEndMarks(std::string_view text) {
    std::string piece;
    piece.reserve(text.size());
    for (char c : text)
        if (c != kMarkEnd) piece += c;
    return piece;
}

} // namespace

// ---- Navigation entries ----

void SetLocation(const ReportOutput& out, std::string_view locId) {
    // A repeated call for the same section adds no entry, so items keep sharing one tag.
    const TLocJump* current = CurrentEntry(out);
    if (current && current->LocID == locId) return;
    MakeCurrent(out, TLocJump{std::string(locId), std::string()});
}

void SetJump(const ReportOutput& out, std::string_view jumpId) {
    const TLocJump* current = CurrentEntry(out);
    if (current && current->JumpID == jumpId) return;
    // The LocID is kept from the current entry. SetJump("") after a link makes a new plain entry
    // unless the current JumpID is already empty.
    MakeCurrent(out, TLocJump{current ? current->LocID : std::string(), std::string(jumpId)});
}

void ClearLocations(const ReportOutput& out) {
    out.report.LocJumps.clear();
    out.output.CurLocJump = -1;
    out.output.CurTag.clear();
}

const TLocJump* LocJumpOfTag(const ReportData& report, std::int32_t tag) {
    // A negative tag reads as entry 0, like an empty one.
    const std::size_t index = tag < 0 ? 0 : static_cast<std::size_t>(tag);
    return index < report.LocJumps.size() ? &report.LocJumps[index] : nullptr;
}

bool IsClickableStyle(int style) {
    if (style < 0) return false;
    // Hidden variants are the visible styles plus kHiddenStyleOffset, so the remainder folds them
    // onto the same cases.
    switch (style % kHiddenStyleOffset) {
    case tsJump:
    case tsBoldJump:
    case tsHeadingJump:
    case tsHeadingBoldJump:
    case tsSubHeadingJump:
    case tsSubHeadingBoldJump:
    case tsFileJump:
    case tsEMailJump:
        return true;
    default:
        return false;
    }
}

// ---- Primitives ----

void ReportAddText(const ReportOutput& out, std::string_view text, int styleNo, int paraNo,
                   std::string_view tag) {
    OutputState& state = out.output;
    const int mode = state.OutputMode;
    // The probe still sees hidden lines, so hidden messages can be detected while they are not
    // written.
    if (!state.ShowHiddenFacts && styleNo > tsLifeEventJump && mode != omProblemProbe) return;
    switch (mode) {
    case omView:
        AddToView(out.document, text, styleNo, paraNo, TagFromText(tag));
        break;
    case omFindText:
        // The first text goes in without a paragraph mark even when paraNo starts a paragraph, so
        // the buffer never begins with one.
        if (state.FindTextBuffer.empty()) {
            state.FindTextBuffer = text;
        } else {
            if (paraNo != -1) state.FindTextBuffer += kParagraphMark;
            state.FindTextBuffer += text;
        }
        break;
    case omProblemProbe:
        if (styleNo == tsMessage ||
            (styleNo == tsMessage + kHiddenStyleOffset && state.ShowHiddenFacts))
            state.ProblemFound = true;
        break;
    case omPrint:
    case omHtml:
    case omRtf:
    case omDocx:
        // Unlike the view, these modes keep tabs inside the text and add every run as its own
        // item.
        out.document.AddText(text, styleNo, paraNo, TagFromText(tag));
        break;
    default:
        break;
    }
}

void ReportAddMarked(const ReportOutput& out, std::string_view text, int plainStyle,
                     int markedStyle, int paraNo) {
    // Only the first piece written uses paraNo; every later piece continues the paragraph.
    bool first = true;
    auto write = [&](std::string_view piece, int style) {
        ReportAddText(out, piece, style, first ? paraNo : -1, out.output.CurTag);
        first = false;
    };
    auto writePlain = [&](std::string_view piece) {
        if (piece.find(kMarkEnd) == std::string_view::npos)
            write(piece, plainStyle);
        else
            write(WithoutEndMarks(piece), plainStyle);
    };
    std::size_t pos = 0;
    // pos is just past the last end marker. For "John \x1CSmith\x1D Jr" the pieces are "John "
    // (plain), "Smith" (marked), then " Jr" (plain).
    for (std::size_t start = text.find(kMarkStart); start != std::string_view::npos;
         start = text.find(kMarkStart, pos)) {
        if (start > pos) writePlain(text.substr(pos, start - pos));
        const std::size_t end = text.find(kMarkEnd, start + 1);
        // A run with no end marker takes the whole rest of the text in the marked style.
        if (end == std::string_view::npos) {
            write(text.substr(start + 1), markedStyle);
            return;
        }
        write(text.substr(start + 1, end - start - 1), markedStyle);
        pos = end + 1;
    }
    // An empty rest would only leave an empty item behind the name, which would hide the
    // name from the punctuation that follows it; it is written only to start a paragraph.
    const std::string_view rest = text.substr(pos);
    if (!rest.empty() || first) writePlain(rest);
}

void ReportAddPersonLink(const ReportOutput& out, const Model& model, const CustomTexts& texts,
                         int indiIndex, int plainStyle, int markedStyle) {
    const auto& indis = model.Indis;
    // An index outside the model writes nothing and adds no navigation entry.
    if (indiIndex < 0 || indiIndex >= static_cast<int>(indis.size())) return;
    const std::string name = MarkedName(model, texts, indiIndex);
    SetJump(out, "I" + std::to_string(indis[static_cast<std::size_t>(indiIndex)].FirstReportIndi));
    ReportAddMarked(out, name, plainStyle, markedStyle, -1);
    // Clearing the jump ends the link, so the text that follows is not clickable.
    SetJump(out, "");
}

void ReportAddSeparator(const ReportOutput& out, std::string_view tag) {
    const int mode = out.output.OutputMode;
    if (!WritesDocument(mode)) return;
    Document& document = out.document;
    const std::int32_t t = TagFromText(tag);
    // Every item of the separator carries the tag passed in, not CurTag.
    document.AddText("", tsNormal, 1, t);
    document.AddRule(RuleSpec{}, t);
    const int after = document.AddText("", tsNormal, 1, t);
    // The page break goes on the paragraph after the rule. The view and HTML get the same items
    // without it.
    if (mode == omPrint || mode == omRtf || mode == omDocx) document.SetPageBreak(after, true);
}

namespace {
// Punctuation of a hidden fact line belongs to that line: while hidden facts are not shown
// it must not change the visible text before it.
bool InHiddenLine(const OutputState& out) {
    // The test uses StyleBase, the style of the line being written, not the style of any one item.
    return !out.ShowHiddenFacts && out.StyleBase > tsLifeEventJump;
}
} // namespace

void ReportAddPunctuation(const ReportOutput& out, char ch) {
    OutputState& state = out.output;
    const int mode = state.OutputMode;
    if (InHiddenLine(state)) return;
    if (mode == omFindText) {
        // A mark is not added to an empty buffer or after another mark, so no doubled punctuation
        // appears.
        if (!state.FindTextBuffer.empty() && !IsPunctuation(state.FindTextBuffer.back()))
            state.FindTextBuffer += ch;
        return;
    }
    if (!WritesDocument(mode)) return;
    Document& document = out.document;
    const DocItem* last = document.LastItem();
    // An empty last item, such as the empty paragraphs of a separator or divider, takes no
    // punctuation.
    if (!last || last->text.empty() || IsPunctuation(last->text.back())) return;
    if (last->style == tsNormal || last->style == tsNormal + kHiddenStyleOffset)
        document.AppendItemText(document.ItemCount() - 1, std::string_view(&ch, 1));
    else
        document.AddText(std::string_view(&ch, 1), state.StyleBase, -1, TagFromText(state.CurTag));
}

void ReportDropPunctuation(const ReportOutput& out) {
    OutputState& state = out.output;
    const int mode = state.OutputMode;
    if (InHiddenLine(state)) return;
    if (mode == omFindText) {
        // Only one character is removed per call.
        if (!state.FindTextBuffer.empty() && IsPunctuation(state.FindTextBuffer.back()))
            state.FindTextBuffer.pop_back();
        return;
    }
    if (!WritesDocument(mode)) return;
    Document& document = out.document;
    const DocItem* last = document.LastItem();
    if (last && !last->text.empty() && IsPunctuation(last->text.back()))
        document.DropLastChar(document.ItemCount() - 1);
}

std::string ReportLastText(const ReportOutput& out) {
    const int mode = out.output.OutputMode;
    // In find mode this is the whole buffer, not only its last paragraph.
    if (mode == omFindText) return out.output.FindTextBuffer;
    if (!WritesDocument(mode)) return {};
    const DocItem* last = out.document.LastItem();
    return last ? last->text : std::string();
}

std::string DividerLabel(const CustomTexts& texts, int depth) {
    if (!CustomTextPrint(texts, "~XGEN"))
        return CustomText(texts, "~XGEN") + std::to_string(depth + 1);
    // From depth 15 on, labels step in tens: depth 15 gives (10/10)*10+5 = 15, so "+15"; depth 24
    // also gives "+15"; depth 25 gives "+25". Depths 0 to 14 get no label.
    if (depth >= 15) return "+" + std::to_string((depth - 5) / 10 * 10 + 5);
    return {};
}

void ReportAddDivider(const ReportOutput& out, const CustomTexts& texts, std::string_view refText,
                      int depth) {
    OutputState& state = out.output;
    const int mode = state.OutputMode;
    if (mode == omFindText) {
        // Unlike ReportAddText, the mark is added even when the buffer is empty.
        state.FindTextBuffer += kParagraphMark;
        state.FindTextBuffer += refText;
        return;
    }
    if (!WritesDocument(mode)) return;
    const std::int32_t tag = TagFromText(state.CurTag);
    const std::string label = DividerLabel(texts, depth);
    DocTable table;
    // The table has three cells with a label and two without one. The rule cell has no width set;
    // the label cell takes 10% and the reference cell 15%.
    if (!label.empty()) {
        TableCell& cell = table.cells.emplace_back();
        cell.widthPercent = 10;
        cell.items.AddText(label, tsNormal, 0, tag);
    }
    table.cells.emplace_back().items.AddRule(RuleSpec{}, tag);
    TableCell& ref = table.cells.emplace_back();
    ref.widthPercent = 15;
    ref.items.AddText(refText, tsNormal, 0, tag);
    // The empty paragraph before the table starts it on a line of its own.
    out.document.AddText("", tsNormal, 0, tag);
    out.document.AddTable(std::move(table), tag);
}

void ReportShowNotice(const ReportOutput& out, Host& host, std::string_view text) {
    // There is no mode check here: the notice goes into the document in every mode, then the host
    // shows it.
    Document& document = out.document;
    const std::int32_t tag = TagFromText(out.output.CurTag);
    document.AddText("", tsNormal, 0, tag);
    document.AddText("", tsNormal, 0, tag);
    document.AddText(text, tsSubheading, 0, tag);
    host.ShowReportNotice(text);
}

} // namespace kinlet
