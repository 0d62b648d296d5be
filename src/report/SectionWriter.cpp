// The section writer's dispatch by code, showing one section, and the texts and people of a
// code.
#include "report/SectionWriter.h"

#include "core/Utils.h"
#include "names/Names.h"
#include "output/Output.h"
#include "output/SectionOrder.h"
#include "person/PersonPieces.h"
#include "person/PersonSection.h"
#include "person/ReportParts.h"
#include "report/Contents.h"
#include "report/FamilyHeadings.h"
#include "report/Indexes.h"
#include "report/Loops.h"
#include "report/RecordSections.h"

namespace kinlet {

namespace {

// The number after a code's prefix ("I12" -> 12); -1 when the rest is not a plain decimal
// number or lies outside [0, count).
int IndexAfter(std::string_view code, std::string_view prefix, std::size_t count) {
    // With 10 appearances, "I9" gives 9 and "I12" gives -1, so callers can index the list after
    // checking only for a negative value.
    const int value = SectionCodeNumber(code, prefix);
    return value >= 0 && static_cast<std::size_t>(value) < count ? value : -1;
}

int AppearanceOfCode(const ReportParts& parts, std::string_view code) {
    return IndexAfter(code, "I", parts.report.ReportIndis.size());
}

int ReportSectionOfCode(const ReportParts& parts, std::string_view code) {
    return IndexAfter(code, "R", parts.report.ReportSections.size());
}

// The role of an appearance before its name ("3. ", "m. ", "sm. ", "m3. "); none at the top
// of a section or among the unconnected.
std::string AppearancePrefix(const ReportParts& parts, const TReportIndi& appearance) {
    // appearance.ReportSection is used as an index without a check.
    const TReportSection& section =
        parts.report.ReportSections[static_cast<std::size_t>(appearance.ReportSection)];
    // Depth 0 is the section's own person, which gets no role prefix.
    if (appearance.Depth == 0 || section.SectionType == "Unconnected Individuals") return {};
    return RolePrefix(parts.texts, appearance.SpouseNum, appearance.ChildNum);
}

std::string PersonLine(const ReportParts& parts, int n) {
    const auto& appearances = parts.report.ReportIndis;
    const TReportIndi& appearance = appearances[static_cast<std::size_t>(n)];
    std::string line = AppearancePrefix(parts, appearance);
    line += ShortName(parts.model, parts.texts, appearance.IndiIndex, 1);
    const std::size_t next = static_cast<std::size_t>(n) + 1;
    // If the next appearance has the same family index, it is taken to be the spouse listed
    // alongside this person: appearances 4 and 5 sharing a family give the prefix of 4, then "A
    // and B".
    if (appearance.ReportIndiFamIndex >= 0 && next < appearances.size() &&
        appearances[next].ReportIndiFamIndex == appearance.ReportIndiFamIndex)
        line += " and " + ShortName(parts.model, parts.texts, appearances[next].IndiIndex, 1);
    return line;
}

std::string RecordLine(const ReportParts& parts, int n) {
    const TStructure0& record = parts.model.Structures[static_cast<std::size_t>(n)];
    // Places are listed by their reversed title only; other records show their number and then
    // their title, or the ~NODESC text.
    if (record.SType == "PLAC") return ReverseJurisdictions(record.STitle);
    return record.SNum + " " +
           (record.STitle.empty() ? CustomText(parts.texts, "~NODESC") : record.STitle);
}

// The title of a record type without a heading text of its own: its tag's text for a
// user-defined tag the catalogue knows, else the type itself.
std::string TypeTitle(const ReportParts& parts, std::string_view type) {
    // A user-defined type ('_' prefix) uses the catalogue's tag text only when the catalogue knows
    // the tag; otherwise the type code itself is used.
    if (type.starts_with('_') && FindTag(parts.tags, type))
        return TrimFinalPunctuation(TagText(parts.tags, type));
    return TrimFinalPunctuation(type);
}

// "F" + the file number and name from the file's first header line ("0 HEAD 2 Smith.ged").
std::string FileHeaderTitle(const ReportParts& parts, std::string_view fileNumber) {
    const Model& model = parts.model;
    const auto found = model.HeadLineFiles.find(fileNumber);
    // A missing file number, or an index outside the header lines, gives just "F".
    if (found == model.HeadLineFiles.end() || found->second < 0 ||
        found->second >= static_cast<int>(model.HeadLines.size()))
        return "F";
    // For the example line, the fields from the third onward are "2 Smith.ged", so the title
    // becomes "F2 Smith.ged".
    return "F" + std::string(
                     FieldsFrom(model.HeadLines[static_cast<std::size_t>(found->second)], ' ', 3));
}

// Follows at most two spouse links: the first spouse if it is not the person, otherwise the second
// spouse. Any further spouses are ignored, and the family index is not range-checked.
int FirstSpouseOtherThan(const Model& model, int family, int person) {
    const int first = model.Fams[family].FirstSPOU;
    if (first < 0) return -1;
    if (model.FSs[first].Spouse != person) return model.FSs[first].Spouse;
    const int second = model.FSs[first].NextSPOU;
    return second >= 0 ? model.FSs[second].Spouse : -1;
}

std::string KeysOf(const ReportParts& parts, std::pair<int, int> persons) {
    // With no first person, nothing is given; the second person is added only when found.
    if (persons.first < 0) return {};
    std::string keys = parts.model.Indis[static_cast<std::size_t>(persons.first)].IndiKey;
    if (persons.second >= 0)
        keys += " " + parts.model.Indis[static_cast<std::size_t>(persons.second)].IndiKey;
    return keys;
}

std::string NamesOf(const ReportParts& parts, std::pair<int, int> persons) {
    if (persons.first < 0) return {};
    std::string names = ShortName(parts.model, parts.texts, persons.first, 1);
    if (persons.second >= 0)
        names += " and " + ShortName(parts.model, parts.texts, persons.second, 1);
    return names;
}

} // namespace

// Exact codes are tested before prefixes that share their first letter: "L" writes all loops from
// "0", while "L+3" passes "3". Every other code beginning with '~' goes to WriteHeading before any
// letter prefix is tried.
void WriteSection(const ReportParts& parts, std::string_view code) {
    if (code == "H") {
        WriteHeader(parts);
    } else if (code == "T") {
        WriteContents(parts);
    } else if (code.starts_with('~')) {
        WriteHeading(parts, code);
    } else if (code.starts_with("N+")) {
        WriteNameGroup(parts, code);
    } else if (code == "B") {
        WriteTrailer(parts);
    } else if (code.starts_with("HEAD")) {
        WriteFileHeader(parts, code);
    } else if (code.starts_with('R')) {
        WriteFamilyHeading(parts, code);
    } else if (code.starts_with('I')) {
        WritePersonSection(parts, code);
    } else if (code == "L") {
        WriteLoops(parts, "0");
    } else if (code.starts_with("L+")) {
        WriteLoops(parts, code.substr(2));
    } else if (code.starts_with('S')) {
        WriteRecord(parts, code);
    } else {
        WriteHeading(parts, code); // titled code + " Unknown Section"
    }
}

// An empty code returns before anything is cleared, so the current document stays shown.
void ShowSection(const ReportParts& parts, std::string_view code) {
    if (code.empty()) return;
    parts.document.Clear();
    ClearLocations(parts);
    WriteSection(parts, code);
    parts.report.ShownSection = code;
}

// Reads the position map as it stands, with no check or rebuild against the list; an unknown code
// gives 0.
int SectionPosition(const ReportParts& parts, std::string_view code) {
    const auto& positions = parts.report.SectionPos;
    const auto found = positions.find(code);
    return found == positions.end() ? 0 : found->second;
}

std::string SectionTitleText(const ReportParts& parts, std::string_view code) {
    const CustomTexts& texts = parts.texts;
    if (code == "H") return CustomText(texts, "~TTOR");
    if (code == "T") return CustomText(texts, "~HTOFC");
    if (code == "B") return CustomText(texts, "~TBOR");
    if (code == "L") return CustomText(texts, "~HLOOPS");
    if (code.starts_with("L+"))
        return CustomText(texts, "~TLOOP") + " " + std::string(code.substr(2));
    if (code.starts_with("N+")) return std::string(code.substr(2));
    if (code.starts_with("HEAD!")) return FileHeaderTitle(parts, code.substr(5));
    // A "~H" + type code with no custom text of its own is titled from the type plus the ~HDETA
    // text; a "~H" code that has its own text falls through to the next line.
    if (code.starts_with("~H") && !FindCustomText(texts, code))
        return TypeTitle(parts, code.substr(2)) + " " + CustomText(texts, "~HDETA");
    if (code.starts_with('~')) return CustomText(texts, code);
    if (code.starts_with('R')) {
        const int j = ReportSectionOfCode(parts, code);
        return j < 0 ? "???" : parts.report.ReportSections[static_cast<std::size_t>(j)].Title;
    }
    if (code.starts_with('I')) {
        const int n = AppearanceOfCode(parts, code);
        return n < 0 ? std::string() : PersonLine(parts, n);
    }
    if (code.starts_with('S')) {
        const int n = IndexAfter(code, "S", parts.model.Structures.size());
        if (n >= 0) return RecordLine(parts, n);
    }
    return std::string(code) + " Unknown Section";
}

std::string SectionJumpText(const ReportParts& parts, std::string_view code) {
    if (code.starts_with("N+")) return "Surname: " + std::string(code.substr(2));
    const std::size_t bang = code.find('!');
    // A code with '!', such as "HEAD!2", is prefixed with the tag text of the part before '!'.
    if (bang != std::string_view::npos)
        return TagText(parts.tags, code.substr(0, bang)) + " " + SectionTitleText(parts, code);
    if (code.starts_with('I')) return SectionPersonNames(parts, code);
    return SectionTitleText(parts, code);
}

std::pair<int, int> SectionPersons(const ReportParts& parts, std::string_view code) {
    int person = -1;
    int family = -1;
    // Appearance codes are tried first; "R3" does not start with 'I', so it gives -1 there and is
    // then tried as a section.
    if (const int n = AppearanceOfCode(parts, code); n >= 0) {
        const TReportIndi& appearance = parts.report.ReportIndis[static_cast<std::size_t>(n)];
        person = appearance.IndiIndex;
        family = appearance.ReportIndiFamIndex;
    } else if (const int j = ReportSectionOfCode(parts, code); j >= 0) {
        const TReportSection& section = parts.report.ReportSections[static_cast<std::size_t>(j)];
        person = section.IndiIndex;
        family = section.FamIndex;
    }
    // When no person is found, both values are -1 even if a family was found.
    if (person < 0) return {-1, -1};
    const int spouse = family >= 0 ? FirstSpouseOtherThan(parts.model, family, person) : -1;
    return {person, spouse};
}

std::string SectionPersonKeys(const ReportParts& parts, std::string_view code) {
    return KeysOf(parts, SectionPersons(parts, code));
}

std::string SectionPersonNames(const ReportParts& parts, std::string_view code) {
    return NamesOf(parts, SectionPersons(parts, code));
}

// "a b c" gives ("a", "b"), "a" gives ("a", ""), and "a " gives ("a", "").
std::pair<std::string_view, std::string_view> SplitPersonKeys(std::string_view keys) {
    const std::size_t space = keys.find(' ');
    if (space == std::string_view::npos) return {keys, {}};
    const std::string_view rest = keys.substr(space + 1);
    return {keys.substr(0, space), rest.substr(0, rest.find(' '))};
}

std::pair<int, int> PersonKeysIndices(const ReportParts& parts, std::string_view keys) {
    const auto [first, second] = SplitPersonKeys(keys);
    // An empty part is not looked up and gives -1.
    const int a = first.empty() ? -1 : FindIndi(parts.model, first);
    const int b = second.empty() ? -1 : FindIndi(parts.model, second);
    return {a, b};
}

std::string PersonKeysNames(const ReportParts& parts, std::string_view keys) {
    const auto [a, b] = PersonKeysIndices(parts, keys);
    // Names are given only when the first key is found; if the second key is not found, the " and
    // " part is left out.
    if (a < 0) return {};
    return NamesOf(parts, {a, b});
}

} // namespace kinlet
