// Record sections: the number, title and ID of a record, its stored lines (without repeating
// the lines its title came from), who refers to it, and one file's header lines and summary.
#include "report/RecordSections.h"

#include <string>

#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "output/Output.h"
#include "output/SectionOrder.h"
#include "person/FactLines.h"
#include "person/PersonPieces.h"
#include "person/ReferencesList.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

// Checks the sign before the unsigned comparison, so an index of -1 (no record) is rejected
// instead of being cast to a huge size_t that would then be compared against the size.
bool ValidIndex(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Every piece of text goes to the output's current tag, so the caller passes only the text, its
// style and its paragraph value.
void WriteText(const ReportParts& parts, std::string_view text, int style, int para) {
    ReportAddText(parts, text, style, para, parts.output.CurTag);
}

// An id the file gave, not an inline source's text nor a generated one.
bool IsFileId(std::string_view key) {
    // Takes the key's field 2 when split at '@'; an empty field, or one beginning "Inline:" or
    // "noxr", is not counted as an id from the file.
    const std::string_view id = GetField(key, '@', 2);
    return !id.empty() && !id.starts_with("Inline:") && !id.starts_with("noxr");
}

// An empty value never counts as a prefix, so empty lines are written instead of being consumed as
// part of the title without shortening it.
bool IsPrefixOf(std::string_view value, std::string_view title) {
    return !value.empty() && title.starts_with(value);
}

// The stored lines of a top-level record; the lines its title was taken from are not repeated.
void WriteRecordBody(const ReportParts& parts, const TStructure0& record) {
    OutputState& out = parts.output;
    // The section's style base is saved so that switching to the hidden style for one subtree can
    // be undone at the next level-0 or level-1 line and at the end.
    const int sectionBase = out.StyleBase;
    // The title view shrinks as lines that begin it are consumed: with the title "Smith Bible" and
    // a first line "Smith Bible", that line is skipped and the title becomes empty, so no later
    // line can match.
    std::string_view title = record.STitle;
    StoredLine line;
    // -1 means nothing has been written yet, so no mark goes before the first visible line.
    int previousLevel = -1;
    for (const std::string& group : record.EventLines) {
        std::size_t cursor = 0;
        while (ParseStoredLine(group, cursor, line)) {
            // Skipped title lines leave previousLevel unchanged, so the next mark depends on the
            // last line actually written.
            if (IsPrefixOf(line.value, title)) {
                title.remove_prefix(line.value.size());
                continue;
            }
            // Only lines at level 0 or 1 reset the style; a level-1 line without a pointer whose
            // tag is not printed switches to the hidden style, and its deeper lines keep that
            // style until the next line at level 0 or 1.
            if (line.level <= 1) {
                out.StyleBase = sectionBase;
                if (line.level == 1 && line.pointer.empty() && !TagPrint(parts.tags, line.tag))
                    out.StyleBase = tsNormal + kHiddenStyleOffset;
            }
            // The mark goes with the line it introduces: not written when that line is hidden.
            if (previousLevel >= 0 && line.level < previousLevel)
                ReportAddPunctuation(parts, '.');
            else if (line.level == previousLevel)
                ReportAddPunctuation(parts, ',');
            // For written levels 1, 2, 2, 1 the marks before them are none, none, ',' and '.'; a
            // deeper line never gets a mark.
            WriteTagAndValue(parts, line.level, line.tag, line.value, line.pointer);
            previousLevel = line.level;
        }
    }
    // The final full stop belongs to the body, so it ends the last visible line.
    out.StyleBase = sectionBase;
    // A record with no written lines gets no final full stop.
    if (previousLevel >= 0) ReportAddPunctuation(parts, '.');
}

// The subordinate lines of a citation (levels from 3), written from level 0; a DATA line
// without value is written only before the lines under it.
void WriteCitationBody(const ReportParts& parts, const TStructure0& record,
                       std::string_view lines) {
    OutputState& out = parts.output;
    const int sectionBase = out.StyleBase;
    std::string_view title = record.STitle;
    StoredLine line;
    std::size_t cursor = 0;
    // The level of an empty DATA line still waiting for its first subordinate line; -1 when none
    // is pending.
    int dataLevel = -1;
    while (ParseStoredLine(lines, cursor, line)) {
        const std::size_t length = Utf16Length(line.value);
        // A title prefix is skipped only if it is at least as long as the whole title or 40 UTF-16
        // units, whichever is less; with a 100-unit title, a 40-unit prefix line is skipped but a
        // 10-unit one is written.
        if (IsPrefixOf(line.value, title) &&
            length >= std::min<std::size_t>(Utf16Length(title), 40)) {
            title.remove_prefix(line.value.size());
            continue;
        }
        if (line.tag == "CONT" && line.value.empty()) continue;
        // An empty DATA line is held back, not written, because on its own it would produce an
        // empty entry.
        if (line.tag == "DATA" && line.value.empty()) {
            dataLevel = line.level;
            continue;
        }
        // The pending DATA line is written only if the line after it is deeper and has a tag: for
        // DATA at level 3 followed by DATE at level 4, DATA is written at level 1 and DATE at
        // level 2. Otherwise the DATA line is dropped and the current line is written in the usual
        // way.
        if (dataLevel >= 0) {
            const int level = dataLevel;
            dataLevel = -1;
            if (line.level > level && !line.tag.empty()) {
                WriteTagAndValue(parts, level - 2, "DATA", "");
                WriteTagAndValue(parts, level - 1, line.tag, line.value, line.pointer);
                continue;
            }
        }
        // Levels are shifted down by 3, so a level-3 citation line is written at level 0;
        // continuation lines are shifted by 2.
        WriteTagAndValue(parts, line.level - (line.tag == "CONT" ? 2 : 3), line.tag, line.value,
                         line.pointer);
    }
    out.StyleBase = sectionBase;
}

} // namespace

// Uses the record's own type first, then the type of its containing record, and "zzzz" only when
// neither is known.
std::string RecordType(const Model& model, const TStructure0& record) {
    if (!record.SType.empty()) return record.SType;
    // A ContainingSIndex of -1 or out of range skips the parent and falls through to "zzzz".
    if (ValidIndex(record.ContainingSIndex, model.Structures.size())) {
        const std::string& parent =
            model.Structures[static_cast<std::size_t>(record.ContainingSIndex)].SType;
        if (!parent.empty()) return parent;
    }
    return "zzzz";
}

void WriteRecord(const ReportParts& parts, std::string_view code) {
    Model& model = parts.model;
    OutputState& out = parts.output;
    // The location is set even when the code proves invalid and nothing further is written.
    SetLocation(parts, code);
    // "S12" gives record 12; a code without a valid number writes nothing more.
    const int index = SectionCodeNumber(code, "S");
    if (!ValidIndex(index, model.Structures.size())) return;
    const TStructure0& record = model.Structures[static_cast<std::size_t>(index)];
    // Records whose number begins with 'h' are hidden; they are written only when hidden facts are
    // shown, and then in the hidden style.
    const bool hidden = record.SNum.starts_with('h');
    if (hidden && !out.ShowHiddenFacts) return;
    const int base = hidden ? tsNormal + kHiddenStyleOffset : tsNormal;
    out.StyleBase = base;
    // The citation lines are fetched for every record, but only a citation uses them.
    const std::string_view citation = CitationLines(model, index);
    // A citation whose containing record index is invalid is written as an ordinary record,
    // without indent.
    const bool isCitation =
        record.IsCitation && ValidIndex(record.ContainingSIndex, model.Structures.size());
    out.IndentLevel = isCitation ? 1 : 0;
    // Two empty paragraphs open the section; the second one is at the record's indent level + 1.
    WriteText(parts, "", base, 1);
    WriteText(parts, "", base, out.IndentLevel + 1);

    const std::string type = RecordType(model, record);
    // A place gets no number and no ID line, and its title is shown with its jurisdictions
    // reversed unless it is written as a citation.
    const bool place = type == "PLAC";
    if (!place) WriteText(parts, record.SNum + "  ", base + tsBold, -1);
    if (record.STitle.empty())
        WriteText(parts, CustomText(parts.texts, "~NODESC"), base + tsBold, -1);
    else
        WriteText(parts, place && !isCitation ? ReverseJurisdictions(record.STitle) : record.STitle,
                  base + tsBold, -1);
    // The ID line appears only for records that are neither citations nor places and whose id came
    // from the file.
    if (!isCitation && !place && IsFileId(record.SKey)) RecordIDLine(parts, type, record.SKey, 2);

    if (isCitation)
        WriteCitationBody(parts, record, citation);
    else
        WriteRecordBody(parts, record);

    // With no cross-reference chain, the "~UNREF" line is written only when NumRefs is also 0 and
    // the type is one that facts can refer to.
    if (record.FirstToXRef < 0) {
        // Submitters, submissions and event definitions are not referred to by facts.
        const bool expected =
            type != "SUBM" && type != "SUBN" && type != "_EVDEF" && type != "_EVENT_DEFN";
        if (record.NumRefs == 0 && expected)
            WriteTagAndValue(parts, out.IndentLevel + 1, "~UNREF", "");
    } else {
        ReferencesList(parts, index);
    }
    // The style and indent are reset so the next section starts from 0.
    out.StyleBase = 0;
    out.IndentLevel = 0;
    // A separator is added only when the next section in the list is a heading or the trailer.
    if (NextIsHeadingOrTrailer(parts.report, code)) ReportAddSeparator(parts, out.CurTag);
}

void WriteFileHeader(const ReportParts& parts, std::string_view code) {
    const Model& model = parts.model;
    OutputState& out = parts.output;
    SetLocation(parts, code);
    out.IndentLevel = 0;
    constexpr std::string_view kPrefix = "HEAD!";
    // Drops the first five characters ("HEAD!") without checking them: "HEAD!2" looks up file "2",
    // and a shorter code looks up "".
    const auto found = model.HeadLineFiles.find(code.substr(std::min(code.size(), kPrefix.size())));
    if (found != model.HeadLineFiles.end() && ValidIndex(found->second, model.HeadLines.size())) {
        const int base = out.StyleBase;
        StoredLine line;
        std::size_t cursor = 0;
        // Only the first line of the file's first header group is parsed, to get the title; the
        // rest of that group is not written, because writing starts at the next group.
        ParseStoredLine(model.HeadLines[static_cast<std::size_t>(found->second)], cursor, line);
        WriteText(parts, "", base + tsSubheading, 1);
        WriteText(parts, "", base + tsSubheading, 1);
        WriteText(parts, "F" + line.value, base + tsSubheadingBold, 1);
        // Writing stops at the next HEAD line, where the following file's header begins, or at the
        // end of the header lines.
        bool nextFile = false;
        for (std::size_t i = static_cast<std::size_t>(found->second) + 1;
             i < model.HeadLines.size() && !nextFile; ++i) {
            const std::string& group = model.HeadLines[i];
            cursor = 0;
            while (ParseStoredLine(group, cursor, line)) {
                if (line.tag == "HEAD") {
                    nextFile = true;
                    break;
                }
                WriteTagAndValue(parts, line.level, line.tag, line.value, line.pointer);
            }
        }
    }
    if (NextIsHeadingOrTrailer(parts.report, code)) ReportAddSeparator(parts, out.CurTag);
}

} // namespace kinlet
