// Family section headings: the centred title of a chosen person's part of the report, with the
// person as a link and his or her number there, and the title of each family line under it
// with its counts, or a "see" line when its people are all listed elsewhere.
#include "report/FamilyHeadings.h"

#include "core/CustomTexts.h"
#include "names/Names.h"
#include "output/Output.h"
#include "output/SectionOrder.h"
#include "person/FactLines.h"
#include "person/LinePen.h"
#include "person/PersonPieces.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

void WriteText(const ReportParts& parts, std::string_view text, int style, int para) {
    ReportAddText(parts, text, style, para, parts.output.CurTag);
}

// "Family of " and the person: the name is a link to the person's place under the heading, or
// to the first appearance elsewhere.
void WriteRelativesOfHeading(const ReportParts& parts, const TReportSection& section) {
    const int person = section.IndiIndex;
    const std::size_t split =
        std::min(section.Title.size(), CustomText(parts.texts, "~TFAM").size() + 1);
    const std::string_view title = section.Title;
    ReportAddMarked(parts, title.substr(0, split), tsHeading, tsHeadingBold, 0);
    const std::string_view name = title.substr(split);
    // The family sections under this heading carry its family ID followed by "-".
    const std::string reference = SectionRefText(parts, person, section.FamID + "-");
    const std::string target = PersonSectionCode(parts, person);
    if (!reference.empty()) {
        SetJump(parts, target);
        ReportAddMarked(parts, name, tsHeadingJump, tsHeadingBoldJump, -1);
        SetJump(parts, "");
        WriteText(parts, "  " + reference, tsNormal, -1);
        WriteText(parts, "Ancestors: " + std::to_string(section.NumAncestors), tsNormal, 0);
        WriteText(parts,
                  "Relatives: " + std::to_string(section.NumRelDes + section.NumOther) +
                      ". Biological: " + std::to_string(section.NumRelDes),
                  tsNormal, 0);
        return;
    }
    ReportAddMarked(parts, name, tsHeading, tsHeadingBold, -1);
    if (target.empty()) return;
    WriteText(parts, ", ", tsHeading, -1);
    SetJump(parts, target);
    WriteText(parts, CustomText(parts.texts, "~SEE"), tsHeadingJump, -1);
    SetJump(parts, "");
    WriteText(parts, " " + PrimaryRefText(parts, person), tsNormal, -1);
    ReportAddSeparator(parts, parts.output.CurTag);
}

// "Descendants of ..." with its counts, or, when every descendant was placed under an earlier
// family, the title and a "see" line to the couple's first appearance.
void WriteDescendantsOfHeading(const ReportParts& parts, const TReportSection& section) {
    if (section.FirstDesNum != 0) {
        ReportAddMarked(parts, section.Title, tsHeading, tsHeadingBold, 0);
        WriteText(parts, " Descendants: " + std::to_string(section.NumRelDes), tsNormal, 0);
        WriteText(parts, ", Others: " + std::to_string(section.NumOther), tsNormal, -1);
        return;
    }
    ReportAddMarked(parts, section.Title, tsHeadingBold, tsHeadingBold, 0);
    SetJump(parts, PersonSectionCode(parts, section.IndiIndex));
    WriteTagAndValue(parts, 2, "~SEE", PrimaryRefText(parts, section.IndiIndex));
    SetJump(parts, "");
    ReportAddSeparator(parts, parts.output.CurTag);
}

} // namespace

void WriteFamilyHeading(const ReportParts& parts, std::string_view code) {
    SetLocation(parts, code);
    const int j = SectionCodeNumber(code, "R");
    const auto& sections = parts.report.ReportSections;
    if (j < 0 || static_cast<std::size_t>(j) >= sections.size()) return;
    const TReportSection& section = sections[static_cast<std::size_t>(j)];
    WriteText(parts, "", tsHeading, 0);
    if (section.Level == 1)
        WriteRelativesOfHeading(parts, section);
    else
        WriteDescendantsOfHeading(parts, section);
}

} // namespace kinlet
