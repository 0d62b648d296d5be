// Fixture models for the report writers' tests.
#include "support/FixtureModel.h"

#include "app/Today.h"
#include "gedcom/Loader.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

// Renders one document item the way Paragraphs shows it: tabs, rules and tables become fixed
// markers, checkpoints vanish, and text falls through to the style and link handling below. A
// table renders each cell's items in turn, so cells "a" and "b" give "TABLE[a|b]".
std::string Run(const Session& session, const DocItem& item) {
    switch (item.kind) {
    case ItemKind::Tab:
        return "\t";
    case ItemKind::Rule:
        return "RULE";
    case ItemKind::Checkpoint:
        return "";
    case ItemKind::Table: {
        std::string out = "TABLE[";
        for (const TableCell& cell : item.Table()->cells) {
            // The bar goes in only when the text so far does not end in '[', so an empty first
            // cell adds no bar before the second.
            if (out.back() != '[') out += '|';
            for (const DocItem& inner : cell.items.Items())
                out += Run(session, inner);
        }
        return out + "]";
    }
    case ItemKind::Text:
        break;
    }
    // A link shows only when the item's tag has a jump entry with a non-empty JumpID.
    const TLocJump* jump = LocJumpOfTag(session.report, item.tag);
    const std::string target = jump && !jump->JumpID.empty() ? ">" + jump->JumpID : "";
    // Plain text in the normal style with no link is passed through bare, even when it is empty.
    if (item.style == tsNormal && target.empty()) return item.text;
    if (item.text.empty()) return "";
    // Style 2 with target X and text "Hi" gives "{2>X:Hi}".
    return "{" + std::to_string(item.style) + target + ":" + item.text + "}";
}

} // namespace

void LoadFixture(Session& session, std::string_view gedcom, int fileNumber,
                 std::string_view fileName) {
    // The file goes into a folder of its own, removed once the loader has read it whole.
    const TempFolder folder;
    // Leading newlines are dropped, so a fixture written as a raw string that opens on a new line
    // still begins with its first line.
    while (gedcom.starts_with('\n'))
        gedcom.remove_prefix(1);
    const std::string path = folder.Write(fileName, gedcom);
    // The loader reads the settings of the file's row of the GEDCOM table.
    while (session.organize.GedcomElTree.Count() < fileNumber) {
        // Placeholder rows named row1.ged, row2.ged, ... are added and renumbered one at a time
        // until row fileNumber exists for the loader to read.
        AddGedcom(session.organize.GedcomElTree,
                  folder.Folder() + "row" +
                      std::to_string(session.organize.GedcomElTree.Count() + 1) + ".ged");
        UpdateGedcomNumbers(session.organize, session.texts);
    }
    LoadGedcomFile(FileLoadOf(session), path, fileNumber);
}

int PlanSection(Session& session, std::string_view sectionType, std::string_view sectionId,
                const std::vector<Appearance>& appearances) {
    ReportData& report = session.report;
    Model& model = session.model;
    // The new section's index is the count before the append.
    const int section = static_cast<int>(report.ReportSections.size());
    TReportSection& added = report.ReportSections.emplace_back();
    added.SectionType = sectionType;
    added.SectionID = sectionId;
    const int first = static_cast<int>(report.ReportIndis.size());
    int number = 0;
    for (const Appearance& appearance : appearances) {
        const int person = FindIndi(model, appearance.personKey);
        const int index = static_cast<int>(report.ReportIndis.size());
        TReportIndi& indi = report.ReportIndis.emplace_back();
        indi.IndiIndex = person;
        indi.Depth = appearance.depth;
        indi.SpouseNum = appearance.spouseNum;
        indi.ChildNum = appearance.childNum;
        // DesNum restarts at 1 on each call, so it counts only within this section.
        indi.DesNum = ++number;
        indi.ReportSection = section;
        indi.ReportIndiFamIndex =
            appearance.familyKey.empty() ? -1 : FindFam(model, appearance.familyKey);
        TIndi& person_ = model.Indis[static_cast<std::size_t>(person)];
        // A person with no earlier appearance gets this one as primary. Otherwise the chain
        // through NextIndiReportIndi is walked to its end and this one is added there.
        if (person_.FirstReportIndi < 0) {
            person_.FirstReportIndi = index;
            indi.PrimaryRef = true;
        } else {
            int last = person_.FirstReportIndi;
            while (report.ReportIndis[static_cast<std::size_t>(last)].NextIndiReportIndi >= 0)
                last = report.ReportIndis[static_cast<std::size_t>(last)].NextIndiReportIndi;
            report.ReportIndis[static_cast<std::size_t>(last)].NextIndiReportIndi = index;
        }
    }
    // The caller can reach the k-th appearance given as first + k.
    return first;
}

void SetSectionList(Session& session, const std::vector<std::string>& codes) {
    session.report.Sections = codes;
    session.report.SectionPos.clear();
    // With duplicate codes, emplace keeps the position of the first.
    for (std::size_t i = 0; i < codes.size(); ++i)
        session.report.SectionPos.emplace(codes[i], static_cast<int>(i));
}

int StructureOf(const Session& session, std::string_view key) {
    return FindStructure(session.model, key);
}

std::vector<std::string> Paragraphs(const Session& session, int from) {
    std::vector<std::string> out;
    const Document& document = session.document;
    for (int i = from; i < document.ItemCount(); ++i) {
        const DocItem& item = document.Item(i);
        // A new paragraph opens on a paragraph start, a rule or a table, or on the first item when
        // the document's run began mid-paragraph.
        const bool starts =
            item.StartsParagraph() || item.kind == ItemKind::Rule || item.kind == ItemKind::Table;
        if (starts || out.empty())
            out.push_back(item.para >= 0 ? "p" + std::to_string(item.para) + "|" : "");
        out.back() += Run(session, item);
    }
    return out;
}

WriterTest::WriterTest() {
    // Today is fixed before the cache is filled, and the location is set after it.
    SetToday(session.options, session.texts, host.today);
    RefreshCustomTextCache(session.options, session.texts);
    SetLocation(ReportOutputOf(session), "T");
}

std::vector<std::string> WriterTest::Written(const std::function<void()>& write) {
    // Clearing first means the result holds only what this write produced.
    session.document.Clear();
    write();
    return Paragraphs(session);
}

int WriterTest::Person(std::string_view id) const {
    return FindIndi(session.model, "1@" + std::string(id) + "@");
}

int WriterTest::Family(std::string_view id) const {
    return FindFam(session.model, "1@" + std::string(id) + "@");
}

void WriterTest::SetText(std::string_view code, std::string_view text) {
    // The code's print flag is kept, and the cache is refreshed so the writers see the new text.
    SetCustomText(session.texts, code, text, CustomTextPrint(session.texts, code));
    RefreshCustomTextCache(session.options, session.texts);
}

void WriterTest::SetPrint(std::string_view code, bool print) {
    // The code's text is kept and only the flag changes.
    SetCustomText(session.texts, code, CustomText(session.texts, code), print);
    RefreshCustomTextCache(session.options, session.texts);
}

} // namespace kinlet::testing
