// The person section writer: heading, record IDs, the merged dated list of the person's facts
// and relatives' events, and the lines of the living (would have been, as of today, current
// relatives).
#include "person/PersonSection.h"

#include <algorithm>
#include <charconv>

#include "core/Collation.h"
#include "core/Session.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "person/FactLines.h"
#include "person/LinePen.h"
#include "person/Names.h"
#include "person/PersonPieces.h"
#include "person/Relationships.h"
#include "person/RelativesEvents.h"
#include "report/Output.h"
#include "report/SectionOrder.h"

namespace kinlet {
namespace {

// How a line group is recognised for its category.
enum class CategoryTest : std::uint8_t {
    Tag,       // the level-1 tag equals the text
    TagPrefix, // the level-1 tag begins with the text
    Value,     // the value (for EVEN and FACT: TYPE and value) in upper case contains the text
    Source,    // the level-1 tag equals the text: the cited source's number sorts it
};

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

// The heading prefix custom text of each spouse role; role 0 shows the child number and any
// role not listed the numbered marriage ("m3.").
struct RolePrefix {
    int spouseNum;
    std::string RunState::*text;
};
constexpr RolePrefix kRolePrefixes[] = {
    {-1, &RunState::T1M}, {1, &RunState::T1M},   {-2, &RunState::T1R},
    {-3, &RunState::T1S}, {-4, &RunState::T1SM},
};

bool ValidIndex(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

std::string HeadingPrefix(const Session& session, const TReportIndi& appearance) {
    if (appearance.SpouseNum == 0) return std::to_string(appearance.ChildNum) + ". ";
    for (const RolePrefix& role : kRolePrefixes)
        if (role.spouseNum == appearance.SpouseNum) return session.run.*role.text + " ";
    std::string text = session.run.T1S1;
    const std::string number = std::to_string(appearance.SpouseNum);
    for (std::size_t at = text.find('#'); at != std::string::npos;
         at = text.find('#', at + number.size()))
        text.replace(at, 1, number);
    return text + " ";
}

// Births ("B") and deaths ("F") keep the order of the file.
bool KeepsFileOrder(std::string_view category) {
    return category == "B" || category == "F";
}

int CompareCategories(std::string_view a, std::string_view b) {
    return a == b ? 0 : CompareTexts(a, b, true);
}

// Life window (start of life, end of life) of the person.
void SetLifeWindow(Session& session, const TIndi& indi) {
    PersonSectionState& state = session.personSection;
    if (IsRealDate(indi.Deathdate)) {
        state.LifeEnd = indi.Deathdate;
    } else if (IsRealDate(indi.Birthdate)) {
        state.LifeEnd = SortDateOf(
            std::to_string(YearPlus(indi.Birthdate, session.run.WouldHaveBeen)), session.texts);
    } else {
        state.LifeEnd = indi.Deathdate;
    }
    state.LifeStart =
        IsRealDate(indi.Birthdate) ? indi.Birthdate : SortDateOf("100", session.texts);
}

void WriteText(Session& session, std::string_view text, int style, int para) {
    ReportAddText(session, text, style, para, session.output.CurTag);
}

// The first spouse of the family other than person, or -1.
int OtherSpouseOf(const Model& model, int family, int person) {
    for (int fs = model.Fams[static_cast<std::size_t>(family)].FirstSPOU; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextSPOU)
        if (model.FSs[static_cast<std::size_t>(fs)].Spouse != person)
            return model.FSs[static_cast<std::size_t>(fs)].Spouse;
    return -1;
}

} // namespace

void WriteCurrentRelatives(Session& session) {
    const Model& model = session.model;
    RelativeRegisters& relatives = session.personSection.Relatives;
    const std::string& today = session.run.TodayDate;
    const int para = session.output.IndentLevel + 3;
    std::vector<int> shownWithParent;
    static constexpr std::string_view kPasses[] = {"CTJ", "OYRP"};
    for (std::string_view letters : kPasses) {
        for (std::size_t i = 1; i < relatives.RelativeOrder.size(); ++i) {
            const int relative = relatives.RelativeOrder[i];
            const std::string& code = relatives.RelativeCodes[relative];
            if (code.empty() || letters.find(code.front()) == std::string_view::npos) continue;
            if (model.Indis[static_cast<std::size_t>(relative)].Died) continue;
            if (std::find(shownWithParent.begin(), shownWithParent.end(), relative) !=
                shownWithParent.end())
                continue;
            const int base = session.output.StyleBase;
            LinePen pen(session, para);
            if (code.front() == 'P') {
                int lastFamily = -1;
                for (int fs = model.Indis[static_cast<std::size_t>(relative)].FirstFAMS; fs >= 0;
                     fs = model.FSs[static_cast<std::size_t>(fs)].NextFAMS)
                    lastFamily = model.FSs[static_cast<std::size_t>(fs)].Family;
                const int other = lastFamily < 0 ? -1 : OtherSpouseOf(model, lastFamily, relative);
                const bool together =
                    other >= 0 &&
                    !IsRealDate(model.Fams[static_cast<std::size_t>(lastFamily)].DivorceDate) &&
                    !model.Indis[static_cast<std::size_t>(other)].Died &&
                    relatives.RelativeNames.contains(other);
                if (together) {
                    pen.Text(Capitalize(NumberedRelation(session, relative)) + ", " +
                                 Capitalize(NumberedRelation(session, other)) + ": ",
                             base);
                    FamilyAsOf(session, relative, lastFamily, "", "", today, pen.Para());
                    shownWithParent.push_back(other);
                    continue;
                }
            }
            pen.Text(Capitalize(NumberedRelation(session, relative)) + ": ", base);
            PersonAsOf(session, relative, "", today,
                       kAsOfName | kAsOfAge | kAsOfStatus | kAsOfSpouseGiven, pen.Para());
        }
    }
}

namespace {

// For someone without a death date: the year the person would have reached the "~XWOULD"
// age, or, while that lies ahead, the person and the living relatives as of today.
void WriteLivingBlock(Session& session, int person) {
    const TIndi& indi = session.model.Indis[static_cast<std::size_t>(person)];
    if (IsRealDate(indi.Deathdate) || !IsRealDate(indi.Birthdate)) return;
    OutputState& out = session.output;
    out.StyleBase = 0;
    const std::string& end = session.personSection.LifeEnd;
    const int para = out.IndentLevel + 2;
    if (DateBefore(end, session.run.TodayDate)) {
        if (CustomTextPrint(session.texts, "~XWOULD"))
            WriteText(session,
                      CustomText(session.texts, "~XWOULD") + " " +
                          CustomText(session.texts, "~WIN") + " " +
                          DateText(end, DateTextMode::Report, session.texts),
                      tsNormal, para);
        return;
    }
    if (!CustomTextPrint(session.texts, "~XCURAGE")) return;
    std::string asOf = CustomText(session.texts, "~XCURAGE");
    if (!asOf.empty()) asOf += ' ';
    WriteText(session, asOf + session.run.TodayText, out.StyleBase, para);
    PersonAsOf(session, person, "", session.run.TodayDate,
               kAsOfAge | kAsOfStatus | kAsOfSpouseFull | kAsOfSpouseAge);
    if (CustomTextPrint(session.texts, "~XCURREL")) WriteCurrentRelatives(session);
}

// Everything known about the person, at the first appearance.
void WriteFactBlock(Session& session, int person) {
    const TIndi& indi = session.model.Indis[static_cast<std::size_t>(person)];
    PersonSectionState& state = session.personSection;
    state.Clear(); // a section left unfinished must not leave its relatives to this one
    SetLifeWindow(session, indi);
    RegisterRelative(session, person, "I");
    for (const LineGroups::Group& group : indi.EventLines)
        AddEventLine(session, EventCategory(session, group.text), group.date, group.text);
    AddRelativesEvents(session, person, state.LifeStart, state.LifeEnd);
    SortEventList(session);
    NameRelatives(session);
    if (!indi.RelativePaths.empty()) WriteRelationships(session, person);

    bool survivorsDue = IsRealDate(indi.Deathdate) && (CustomTextPrint(session.texts, "~XSURVIV") ||
                                                       CustomTextPrint(session.texts, "~XPREDEC"));
    bool firstName = true;
    for (std::size_t i = 0; i < state.EventList.Size(); ++i) {
        const TSortEventLines& entry = state.EventList[i];
        // The survivors follow the deaths and precede the death-related facts after them.
        if (survivorsDue && CompareCategories(entry.Sort1, "F") > 0) {
            WriteSurvivorLists(session, person);
            survivorsDue = false;
        }
        WriteEventLine(session, entry.Lines, person, firstName, true);
    }
    if (survivorsDue) WriteSurvivorLists(session, person);
    WriteLivingBlock(session, person);
}

} // namespace

int IndentLevelOfDepth(int depth) {
    // Paragraph styles exist for levels up to 14: deeper generations reuse 10 to 14.
    return depth <= 14 ? depth : (depth - 5) % 5 + 10;
}

std::string EventCategory(const Session& session, std::string_view group) {
    StoredLine line;
    std::size_t cursor = 0;
    if (!ParseStoredLine(group, cursor, line)) return "E";
    const std::string tag(line.tag);
    std::string value = line.value;
    const std::string pointer(line.pointer);
    if (tag == "EVEN" || tag == "FACT") {
        while (ParseStoredLine(group, cursor, line)) {
            if (line.level == 2 && line.tag == "TYPE") {
                value = value.empty() ? line.value : line.value + ": " + value;
                break;
            }
        }
    }
    std::string upper;
    for (const CategoryRow& row : kCategories) {
        switch (row.test) {
        case CategoryTest::Tag:
            if (tag == row.text) return std::string(row.category);
            break;
        case CategoryTest::TagPrefix:
            if (tag.starts_with(row.text)) return std::string(row.category);
            break;
        case CategoryTest::Value:
            if (upper.empty() && !value.empty()) upper = ToUpper(value);
            if (upper.find(row.text) != std::string::npos) return std::string(row.category);
            break;
        case CategoryTest::Source:
            if (tag == row.text) {
                int index = -1;
                std::from_chars(pointer.data(), pointer.data() + pointer.size(), index);
                const auto& structures = session.model.Structures;
                return ValidIndex(index, structures.size())
                           ? SortKey(structures[static_cast<std::size_t>(index)].SNum)
                           : std::string(row.text.substr(0, 1));
            }
            break;
        }
    }
    return "E";
}

void AddEventLine(Session& session, std::string_view category, std::string_view date,
                  std::string_view text) {
    auto& list = session.personSection.EventList;
    TSortEventLines& entry = list.Add();
    if (category == "E" && (date.empty() || date.front() == '('))
        entry.Sort1 = "D";
    else
        entry.Sort1 = category;
    entry.SDate = date;
    entry.SNum = static_cast<int>(list.Size()) - 1;
    entry.Lines = text;
}

void SortEventList(Session& session) {
    auto entries = session.personSection.EventList.Entries();
    std::sort(entries.begin(), entries.end(),
              [](const TSortEventLines& a, const TSortEventLines& b) {
                  const int byCategory = CompareCategories(a.Sort1, b.Sort1);
                  if (byCategory != 0) return byCategory < 0;
                  if (!KeepsFileOrder(a.Sort1)) {
                      if (DateBefore(a.SDate, b.SDate)) return true;
                      if (DateBefore(b.SDate, a.SDate)) return false;
                  }
                  return a.SNum < b.SNum;
              });
}

void WritePersonSection(Session& session, std::string_view code) {
    ReportData& report = session.report;
    const Model& model = session.model;
    OutputState& out = session.output;
    const int number = SectionCodeNumber(code, "I");
    if (!ValidIndex(number, report.ReportIndis.size())) return;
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
    SetLocation(session, code);
    const int role = appearance.SpouseNum;
    if (role == 0 || role == -2 || role == -3)
        ReportAddDivider(session, reference, depth);
    else
        WriteText(session, "", tsNormal, 1);
    if (section && section->SectionType == "Unconnected Individuals") {
        depth = 0;
        out.IndentLevel = 0;
    }
    out.StyleBase = 0;

    WriteText(session, depth > 0 ? HeadingPrefix(session, appearance) : std::string(), tsSubheading,
              out.IndentLevel + 1);
    ReportAddPersonLink(session, person, tsSubheading, tsSubheadingBold);
    LifeSpanPiece(session, person);
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    if (!appearance.PrimaryRef) {
        WriteText(session, ", ", tsNormal, -1);
        LinePen(session, -1)
            .Jump("I" + std::to_string(indi.FirstReportIndi), CustomText(session.texts, "~SEE"),
                  tsJump);
    }
    RecordIDLine(session, "INDI", indi.IndiKey, 2);
    if (ValidIndex(appearance.ReportIndiFamIndex, model.Fams.size()))
        RecordIDLine(session, "FAM",
                     model.Fams[static_cast<std::size_t>(appearance.ReportIndiFamIndex)].FamKey,
                     -1);
    if (appearance.PrimaryRef) WriteFactBlock(session, person);

    session.personSection.Clear();
    out.StyleBase = 0;
    out.IndentLevel = 0;
    const std::string_view next = NextSectionCode(report, code);
    if (!next.empty() && next.front() != 'I') ReportAddSeparator(session, out.CurTag);
}

} // namespace kinlet
