// The person section writer: heading, record IDs, the merged dated list of the person's facts
// and relatives' events, and the lines of the living (would have been, as of today, current
// relatives).
#include "person/PersonSection.h"

#include <algorithm>
#include <charconv>

#include "core/Collation.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "names/Names.h"
#include "output/Output.h"
#include "output/SectionOrder.h"
#include "person/FactLines.h"
#include "person/LinePen.h"
#include "person/PersonPieces.h"
#include "person/Relationships.h"
#include "person/RelativesEvents.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

// How a line group is recognised for its category.
enum class CategoryTest : std::uint8_t {
    Tag,       // the level-1 tag equals the text
    TagPrefix, // the level-1 tag begins with the text
    Value,     // the value (for EVEN and FACT: TYPE and value) in upper case contains the text
    Source,    // the level-1 tag equals the text: the cited source's number sorts it
};

// One row of kCategories: test says how text is matched against a line group, and category is the
// sort letter given on a match.
struct CategoryRow {
    CategoryTest test;
    std::string_view text;
    std::string_view category;
};

// Tried in this order; a group that matches none is an event, "E".
constexpr CategoryRow kCategories[] = {
    {CategoryTest::Tag, "NAME", "A"},    {CategoryTest::Tag, "SEX", "A"},
    {CategoryTest::Tag, "BIRT", "B"},    {CategoryTest::TagPrefix, "ALT-BIRT-", "B"},
    {CategoryTest::Tag, "DEAT", "F"},    {CategoryTest::TagPrefix, "ALT-DEAT-", "F"},
    {CategoryTest::Tag, "CREM", "H"},    {CategoryTest::Tag, "BURI", "H"},
    {CategoryTest::Tag, "PROB", "H"},    {CategoryTest::Value, "DEATH", "G"},
    {CategoryTest::Value, "GRAVE", "I"}, {CategoryTest::Value, "OBIT", "I"},
    {CategoryTest::Tag, "NOTE", "N"},    {CategoryTest::Tag, "OBJE", "O"},
    {CategoryTest::Source, "SOUR", ""},  {CategoryTest::Tag, "BAPL", "L"},
    {CategoryTest::Tag, "CONL", "L"},    {CategoryTest::Tag, "ENDL", "L"},
    {CategoryTest::Tag, "SLGC", "L"},    {CategoryTest::Tag, "SLGS", "L"},
    {CategoryTest::Tag, "CHAN", "Z"},
};

bool ValidIndex(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// Births ("B") and deaths ("F") keep the order of the file.
bool KeepsFileOrder(std::string_view category) {
    // Within these categories, SortEventList skips the date comparison, so alternative births and
    // deaths stay after the main one in the order they were added.
    return category == "B" || category == "F";
}

int CompareCategories(std::string_view a, std::string_view b) {
    // Equal texts are treated as equal without a collation call. All other pairs are ordered by
    // CompareTexts.
    return a == b ? 0 : CompareTexts(a, b, true);
}

// Life window (start of life, end of life) of the person.
void SetLifeWindow(const ReportParts& parts, const TIndi& indi) {
    PersonSectionState& state = parts.section;
    // LifeEnd is the real death date. Failing that, it is the birth year plus the WouldHaveBeen
    // option: born 1850 with WouldHaveBeen 110 gives the sort date of "1960". With neither, it is
    // the unparsed death date as it stands.
    if (IsRealDate(indi.Deathdate)) {
        state.LifeEnd = indi.Deathdate;
    } else if (IsRealDate(indi.Birthdate)) {
        state.LifeEnd = SortDateOf(
            std::to_string(YearPlus(indi.Birthdate, parts.options.WouldHaveBeen)), parts.texts);
    } else {
        state.LifeEnd = indi.Deathdate;
    }
    // Without a real birth date, LifeStart is the sort date of "100", so relatives' events are
    // still bounded below.
    state.LifeStart = IsRealDate(indi.Birthdate) ? indi.Birthdate : SortDateOf("100", parts.texts);
}

void WriteText(const ReportParts& parts, std::string_view text, int style, int para) {
    ReportAddText(parts, text, style, para, parts.output.CurTag);
}

// The first spouse of the family other than person, or -1.
int OtherSpouseOf(const Model& model, int family, int person) {
    // Walks the spouse links from FirstSPOU; -1 when person is the family's only spouse.
    for (int fs = model.Fams[static_cast<std::size_t>(family)].FirstSPOU; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextSPOU)
        if (model.FSs[static_cast<std::size_t>(fs)].Spouse != person)
            return model.FSs[static_cast<std::size_t>(fs)].Spouse;
    return -1;
}

} // namespace

void WriteCurrentRelatives(const ReportParts& parts) {
    const Model& model = parts.model;
    RelativeRegisters& relatives = parts.section.Relatives;
    const std::string& today = parts.options.TodayDate;
    const int para = parts.output.IndentLevel + 3;
    std::vector<int> shownWithParent;
    // Two passes, one per letter set. Every relative whose code starts with C, T or J is written
    // before any starting with O, Y, R or P, whatever the order of RelativeOrder.
    static constexpr std::string_view kPasses[] = {"CTJ", "OYRP"};
    for (std::string_view letters : kPasses) {
        // Starts at 1, so the first entry of RelativeOrder is never written here.
        for (std::size_t i = 1; i < relatives.RelativeOrder.size(); ++i) {
            const int relative = relatives.RelativeOrder[i];
            const std::string& code = relatives.RelativeCodes[relative];
            if (code.empty() || letters.find(code.front()) == std::string_view::npos) continue;
            if (model.Indis[static_cast<std::size_t>(relative)].Died) continue;
            // A partner already written with an earlier relative's family line is not written
            // again on its own line.
            if (std::find(shownWithParent.begin(), shownWithParent.end(), relative) !=
                shownWithParent.end())
                continue;
            const int base = parts.output.StyleBase;
            LinePen pen(parts, para);
            if (code.front() == 'P') {
                // Only the relative's last family (LastFAMS) is considered. The couple is written
                // together only when the other spouse is alive, not divorced by a real divorce
                // date, and registered among the named relatives.
                const int lastLink = model.Indis[static_cast<std::size_t>(relative)].LastFAMS;
                const int lastFamily =
                    lastLink < 0 ? -1 : model.FSs[static_cast<std::size_t>(lastLink)].Family;
                const int other = lastFamily < 0 ? -1 : OtherSpouseOf(model, lastFamily, relative);
                const bool together =
                    other >= 0 &&
                    !IsRealDate(model.Fams[static_cast<std::size_t>(lastFamily)].DivorceDate) &&
                    !model.Indis[static_cast<std::size_t>(other)].Died &&
                    relatives.RelativeNames.contains(other);
                if (together) {
                    pen.Text(Capitalize(NumberedRelation(parts, relative)) + ", " +
                                 Capitalize(NumberedRelation(parts, other)) + ": ",
                             base);
                    // The couple line continues the paragraph the relation text started, as of
                    // today.
                    FamilyAsOf(parts, relative, lastFamily, "", "", today, pen.Para());
                    shownWithParent.push_back(other);
                    continue;
                }
            }
            pen.Text(Capitalize(NumberedRelation(parts, relative)) + ": ", base);
            PersonAsOf(parts, relative, "", today,
                       kAsOfName | kAsOfAge | kAsOfStatus | kAsOfSpouseGiven, pen.Para());
        }
    }
}

namespace {

// For someone without a death date: the year the person would have reached the "~XWOULD"
// age, or, while that lies ahead, the person and the living relatives as of today.
void WriteLivingBlock(const ReportParts& parts, int person) {
    const TIndi& indi = parts.model.Indis[static_cast<std::size_t>(person)];
    // Only for someone with a real birth date and no real death date; the dead and those without a
    // birth date get no living lines.
    if (IsRealDate(indi.Deathdate) || !IsRealDate(indi.Birthdate)) return;
    OutputState& out = parts.output;
    out.StyleBase = 0;
    const std::string& end = parts.section.LifeEnd;
    const int para = out.IndentLevel + 2;
    // LifeEnd here is the birth year plus WouldHaveBeen. Once that is past, only the "would have
    // been" line is written, with no age or relatives.
    if (DateBefore(end, parts.options.TodayDate)) {
        if (CustomTextPrint(parts.texts, "~XWOULD"))
            WriteText(parts,
                      CustomText(parts.texts, "~XWOULD") + " " + CustomText(parts.texts, "~WIN") +
                          " " + DateText(end, DateTextMode::Report, parts.texts),
                      tsNormal, para);
        return;
    }
    if (!CustomTextPrint(parts.texts, "~XCURAGE")) return;
    std::string asOf = CustomText(parts.texts, "~XCURAGE");
    if (!asOf.empty()) asOf += ' ';
    WriteText(parts, asOf + parts.options.TodayText, out.StyleBase, para);
    // No kAsOfName: the age, status and spouse follow the "as of today" text in the same paragraph
    // instead of repeating the name.
    PersonAsOf(parts, person, "", parts.options.TodayDate,
               kAsOfAge | kAsOfStatus | kAsOfSpouseFull | kAsOfSpouseAge);
    if (CustomTextPrint(parts.texts, "~XCURREL")) WriteCurrentRelatives(parts);
}

// Everything known about the person, at the first appearance.
void WriteFactBlock(const ReportParts& parts, int person) {
    const TIndi& indi = parts.model.Indis[static_cast<std::size_t>(person)];
    PersonSectionState& state = parts.section;
    state.Clear(); // a section left unfinished must not leave its relatives to this one
    SetLifeWindow(parts, indi);
    // The person is registered first with code "I" before any relatives' events, so their events
    // and names are measured against this person.
    RegisterRelative(parts, person, "I");
    for (const LineGroups::Group& group : indi.EventLines)
        AddEventLine(parts, EventCategory(parts, group.text), group.date, group.text);
    // Only relatives' events inside the life window set by SetLifeWindow are added, which is why
    // the window is set first.
    AddRelativesEvents(parts, person, state.LifeStart, state.LifeEnd);
    SortEventList(parts);
    NameRelatives(parts);
    if (!indi.RelativePaths.empty()) WriteRelationships(parts, person);

    // Survivors and predeceased lists are only due for someone with a real death date, and only
    // when one of their texts prints.
    bool survivorsDue = IsRealDate(indi.Deathdate) && (CustomTextPrint(parts.texts, "~XSURVIV") ||
                                                       CustomTextPrint(parts.texts, "~XPREDEC"));
    bool firstName = true;
    for (std::size_t i = 0; i < state.EventList.Size(); ++i) {
        const TSortEventLines& entry = state.EventList[i];
        // The survivors follow the deaths and precede the death-related facts after them.
        if (survivorsDue && CompareCategories(entry.Sort1, "F") > 0) {
            WriteSurvivorLists(parts, person);
            survivorsDue = false;
        }
        WriteEventLine(parts, entry.Lines, person, firstName, true);
    }
    // Reached when no entry sorted after "F"; the lists then close the section.
    if (survivorsDue) WriteSurvivorLists(parts, person);
    WriteLivingBlock(parts, person);
}

} // namespace

int IndentLevelOfDepth(int depth) {
    // Paragraph styles exist for levels up to 14: deeper generations reuse 10 to 14.
    return depth <= 14 ? depth : (depth - 5) % 5 + 10;
}

std::string EventCategory(const ReportParts& parts, std::string_view group) {
    StoredLine line;
    std::size_t cursor = 0;
    // An unreadable group has no tag to test and counts as an event.
    if (!ParseStoredLine(group, cursor, line)) return "E";
    const std::string tag(line.tag);
    std::string value = line.value;
    const std::string pointer(line.pointer);
    if (tag == "EVEN" || tag == "FACT") {
        while (ParseStoredLine(group, cursor, line)) {
            if (line.level == 2 && line.tag == "TYPE") {
                // For EVEN and FACT the TYPE is put first. TYPE "Obituary" with value "Times"
                // gives "Obituary: Times", whose upper case contains "OBIT" and so gives "I".
                value = value.empty() ? line.value : line.value + ": " + value;
                break;
            }
        }
    }
    std::string upper;
    // Rows are tried in table order, so the first match wins. A NOTE whose value contains "GRAVE"
    // is matched by the value row before the NOTE row and gets "I", not "N".
    for (const CategoryRow& row : kCategories) {
        switch (row.test) {
        case CategoryTest::Tag:
            if (tag == row.text) return std::string(row.category);
            break;
        case CategoryTest::TagPrefix:
            if (tag.starts_with(row.text)) return std::string(row.category);
            break;
        case CategoryTest::Value:
            // The upper-case value is made once, on the first value row. An empty value leaves it
            // empty, and then no value row matches.
            if (upper.empty() && !value.empty()) upper = ToUpper(value);
            if (upper.find(row.text) != std::string::npos) return std::string(row.category);
            break;
        case CategoryTest::Source:
            if (tag == row.text) {
                int index = -1;
                // The pointer is read as a structure number. If it does not parse, index stays -1
                // and the category falls back to "S". A valid number sorts the citation by its
                // source's SNum.
                std::from_chars(pointer.data(), pointer.data() + pointer.size(), index);
                const auto& structures = parts.model.Structures;
                return ValidIndex(index, structures.size())
                           ? SortKey(structures[static_cast<std::size_t>(index)].SNum)
                           : std::string(row.text.substr(0, 1));
            }
            break;
        }
    }
    return "E";
}

void AddEventLine(const ReportParts& parts, std::string_view category, std::string_view date,
                  std::string_view text) {
    auto& list = parts.section.EventList;
    TSortEventLines& entry = list.Add();
    // An event with no date, or whose date text starts with '(', is moved from "E" to "D" so it
    // does not sort among the dated events.
    if (category == "E" && (date.empty() || date.front() == '('))
        entry.Sort1 = "D";
    else
        entry.Sort1 = category;
    entry.SDate = date;
    // SNum is the entry's position in the list when added, the final tie-break that keeps the
    // order of addition.
    entry.SNum = static_cast<int>(list.Size()) - 1;
    entry.Lines = text;
}

void SortEventList(const ReportParts& parts) {
    auto entries = parts.section.EventList.Entries();
    std::sort(entries.begin(), entries.end(),
              [](const TSortEventLines& a, const TSortEventLines& b) {
                  const int byCategory = CompareCategories(a.Sort1, b.Sort1);
                  if (byCategory != 0) return byCategory < 0;
                  if (!KeepsFileOrder(a.Sort1)) {
                      // Dates that are neither before nor after each other (equal or not
                      // comparable) fall through to SNum.
                      if (DateBefore(a.SDate, b.SDate)) return true;
                      if (DateBefore(b.SDate, a.SDate)) return false;
                  }
                  return a.SNum < b.SNum;
              });
}

void WritePersonSection(const ReportParts& parts, std::string_view code) {
    ReportData& report = parts.report;
    const Model& model = parts.model;
    OutputState& out = parts.output;
    // The section code is "I" followed by the appearance number; an unknown appearance or person
    // writes nothing.
    const int number = SectionCodeNumber(code, "I");
    if (!ValidIndex(number, report.ReportIndis.size())) return;
    // A copy of the appearance, so later writes to report do not change the values used here.
    const TReportIndi appearance = report.ReportIndis[static_cast<std::size_t>(number)];
    const int person = appearance.IndiIndex;
    if (!ValidIndex(person, model.Indis.size())) return;
    const TReportSection* section =
        ValidIndex(appearance.ReportSection, report.ReportSections.size())
            ? &report.ReportSections[static_cast<std::size_t>(appearance.ReportSection)]
            : nullptr;
    const std::string reference =
        (section ? section->SectionID : std::string()) + std::to_string(appearance.DesNum);

    int depth = appearance.Depth;
    out.IndentLevel = IndentLevelOfDepth(depth);
    SetLocation(parts, code);
    const int role = appearance.SpouseNum;
    // Children and the "~T1R" and "~T1S" roles start with a divider. The other spouse roles only
    // start an empty paragraph at level 1, which keeps them close to the person they married.
    if (role == 0 || role == -2 || role == -3)
        ReportAddDivider(parts, parts.texts, reference, depth);
    else
        WriteText(parts, "", tsNormal, 1);
    // The divider is written at the original depth first, then unconnected individuals are set to
    // depth 0, which also drops their role prefix below.
    if (section && section->SectionType == "Unconnected Individuals") {
        depth = 0;
        out.IndentLevel = 0;
    }
    out.StyleBase = 0;

    WriteText(parts,
              depth > 0 ? RolePrefix(parts.texts, appearance.SpouseNum, appearance.ChildNum)
                        : std::string(),
              tsSubheading, out.IndentLevel + 1);
    ReportAddPersonLink(parts, parts.model, parts.texts, person, tsSubheading, tsSubheadingBold);
    LifeSpanPiece(parts, person);
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    // A repeated appearance gets only a ", see" jump to the person's first appearance and no
    // facts. The facts are written once, at the primary appearance.
    if (!appearance.PrimaryRef) {
        WriteText(parts, ", ", tsNormal, -1);
        LinePen(parts, -1).Jump("I" + std::to_string(indi.FirstReportIndi),
                                CustomText(parts.texts, "~SEE"), tsJump);
    }
    // The person's ID starts its own paragraph two levels in; the family's ID continues it after a
    // space.
    RecordIDLine(parts, "INDI", indi.IndiKey, 2);
    if (ValidIndex(appearance.ReportIndiFamIndex, model.Fams.size()))
        RecordIDLine(parts, "FAM",
                     model.Fams[static_cast<std::size_t>(appearance.ReportIndiFamIndex)].FamKey,
                     -1);
    if (appearance.PrimaryRef) WriteFactBlock(parts, person);

    // The section state, style base and indent are reset so the next section starts from nothing.
    parts.section.Clear();
    out.StyleBase = 0;
    out.IndentLevel = 0;
    const std::string_view next = NextSectionCode(report, code);
    // A separator is written only before a following section that is not another person section.
    if (!next.empty() && next.front() != 'I') ReportAddSeparator(parts, out.CurTag);
}

} // namespace kinlet
