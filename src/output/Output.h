// The output primitives: the only way report writers emit text. By the output mode they
// write into the report document (view, and work area for print and export), into the find
// buffer, or only probe for data-problem lines; they tag every item for navigation, merge
// runs of one style and link, split tabs, and place punctuation, dividers and separators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "output/OutputState.h"
#include "output/ReportData.h"
#include "platform/Document.h"

namespace kinlet {

class Host;
struct CustomTexts;
struct Model;

// Where the output primitives write: the output state (mode, current navigation entry, find
// buffer, style base), the report document, and the navigation list of the report data.
struct ReportOutput {
    OutputState& output;
    Document& document;
    ReportData& report;
};

// ---- Navigation entries ----
//
// Every item written carries the tag CurTag: the index of a LocJumps entry (LocID: the
// section being written; JumpID: the section a link leads to, empty for plain text).
// A section writer calls SetLocation first; a hyperlink is written between
// SetJump(target) and SetJump("").

// Makes LocID current: nothing when the current entry already has it, otherwise a new
// entry (LocID, "") is appended and becomes current.
void SetLocation(const ReportOutput& out, std::string_view locId);
// Makes (current LocID, JumpID) current: nothing when the current entry already has this
// JumpID, otherwise a new entry is appended. Without a current entry (a writer that forgot
// SetLocation) the entry gets an empty LocID.
void SetJump(const ReportOutput& out, std::string_view jumpId);
// Empties LocJumps and resets CurLocJump and CurTag: the view is rebuilt from scratch.
void ClearLocations(const ReportOutput& out);

// The LocJumps entry an item's tag leads to; an empty tag reads as entry 0. nullptr when
// the list has no such entry.
const TLocJump* LocJumpOfTag(const ReportData& report, std::int32_t tag);
// Whether a click on an item of this style acts in the view: styles 1, 3, 5, 7, 9, 11
// (follow the tag's JumpID), 14 (open a file or web address) and 16 (e-mail), and their
// hidden variants.
bool IsClickableStyle(int style);

// ---- Primitives ----

// The basic primitive. paraNo -1 continues the paragraph; tag is CurTag. Styles above 20
// are written only while ShowHiddenFacts is on (the probe still looks at them).
//   omView: tabs become tab items; text continuing a paragraph merges into the last item
//           when that is a text item of the same style and tag.
//   omFindText: appended to FindTextBuffer, a new paragraph preceded by U+001C.
//   omProblemProbe: sets ProblemFound for style 18 (and 39 while hidden facts show).
//   omPrint..omDocx: one item, tabs kept in the text, no merging.
void ReportAddText(const ReportOutput& out, std::string_view text, int styleNo, int paraNo,
                   std::string_view tag);
// Writes text whose marked runs (U+001C ... U+001D, a surname) go in markedStyle and the rest
// in plainStyle; the first piece uses paraNo, the others continue. Markers are not written.
void ReportAddMarked(const ReportOutput& out, std::string_view text, int plainStyle,
                     int markedStyle, int paraNo);
// A person's marked name as a link to the person's first appearance ("I" + FirstReportIndi).
// Callers pass a jump pair (1/3, 9/11) when the person appears in the report, else a plain
// pair (0/2, 8/10). The name comes from the model and the custom texts.
void ReportAddPersonLink(const ReportOutput& out, const Model& model, const CustomTexts& texts,
                         int indiIndex, int plainStyle, int markedStyle);
// Ends a section: empty line, rule, empty line. In print, RTF and DocX the empty line after
// the rule starts a new page. Nothing in find and probe modes.
void ReportAddSeparator(const ReportOutput& out, std::string_view tag);
// Adds ch (one of ! , . : ; ?) unless the target is empty, its last text is empty or already
// ends in one of them. After an item in style 0 or 21 ch joins its text; after any other
// item it becomes an item of its own in style StyleBase (a full stop is not part of a link).
void ReportAddPunctuation(const ReportOutput& out, char ch);
// Removes one final punctuation mark from the last item or the find buffer.
void ReportDropPunctuation(const ReportOutput& out);
// The text of the last item (view and work area) or the find buffer; empty when probing.
std::string ReportLastText(const ReportOutput& out);
// The divider written before a person: a one-row table of an optional generation label, a
// rule and RefText. In the find buffer: U+001C and RefText.
void ReportAddDivider(const ReportOutput& out, const CustomTexts& texts, std::string_view refText,
                      int depth);
// The generation label of a divider: "~XGEN" text + (depth + 1) when "~XGEN" does not
// print; "+15", "+25", ... for depths from 15 on; otherwise empty.
std::string DividerLabel(const CustomTexts& texts, int depth);
// A notice in the view (two empty lines, then text centred in style 8), shown at once by the
// host.
void ReportShowNotice(const ReportOutput& out, Host& host, std::string_view text);

} // namespace kinlet
