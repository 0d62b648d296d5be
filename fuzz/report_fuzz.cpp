// Builds a small model of any shape from the input (people, families with one- and two-sided
// links, loops, self-marriages, records, citations and references, odd name bytes), plans the
// report under any settings and writes every section in view mode and as an HTML page.
// Nothing may crash or hang; the links stay inside the model, each person has at most one
// primary appearance, every section code is unique and every internal link leads to a section
// of the report.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "dates/DateParser.h"
#include "FuzzChecks.h"
#include "gedcom/Linking.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "report/Contents.h"
#include "report/Planning.h"
#include "report/SectionWriter.h"
#include "ReusedSession.h"

namespace {

using namespace kinlet;

// Every line message raised while registering and linking the made-up records is dropped, so the
// odd links this fuzzer builds print nothing.
class QuietMessages : public LineMessages {
public:
    void ReportMessage(std::string_view, std::string_view) override {}
};

// Turns the fuzz bytes into a stream of choices, one byte per choice. Once the input is used up,
// every Byte is 0, so Below answers 0 and Text answers an empty string, and a short input builds
// the smallest model.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // One byte modulo n, so the answer is in [0, n); for example, Below(40) on byte 85 gives 5.
    // For n of zero or less, no byte is taken and the answer is 0.
    int Below(int n) { return n <= 0 ? 0 : Byte() % n; }
    // A length in [0, maxLength] from one byte, then that many raw bytes, so names and titles may
    // hold zero bytes and text that is not UTF-8.
    std::string Text(int maxLength) {
        std::string text;
        const int length = Below(maxLength + 1);
        for (int i = 0; i < length; ++i)
            text.push_back(static_cast<char>(Byte()));
        return text;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Keys carry the file number "1" before the pointer: Id('I', 3) gives "1@I3@". The one GEDCOM row
// is given page number "1" to match.
std::string Id(char kind, int n) {
    return "1@" + std::string(1, kind) + std::to_string(n) + "@";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    static fuzz::ReusedSession reused(LocalDateTime{2026, 12, 13, 12, 0, 0});
    fuzz::InputSession scope(reused);
    Session& session = scope.session();
    Model& model = session.model;
    QuietMessages messages;

    // A level-3 run does not call LoadFiles, so this path is never read; the row only gives the
    // keys a file to belong to.
    AddGedcom(session.organize.GedcomElTree, "/tmp/kinlet-fuzz/fuzz.ged");
    UpdateGedcomNumbers(session.organize, session.texts);
    session.organize.GedcomElTree.Row(0).SetCell(kGedPageNum, "1");

    // At least one person, so every Below(people) below names an existing key.
    const int people = 1 + in.Below(40);
    for (int i = 0; i < people; ++i) {
        const int person = RegisterIndi(model, Id('I', i), true, messages);
        // Form 0 gives a name of raw bytes, 1 gives no name, 2 gives a given name and surname, and
        // 3 adds a second name whose surname S0 to S2 is shared across people.
        const int form = in.Below(4);
        if (form == 0)
            AddIndiName(model, person, in.Text(12));
        else if (form > 1)
            AddIndiName(model, person,
                        "G" + std::to_string(i) + " /S" + std::to_string(form) + "/");
        if (form == 3) AddIndiName(model, person, "Alt /S" + std::to_string(i % 3) + "/");
        SetSex(model, person, in.Below(2) ? "M" : "F");
        if (in.Below(2))
            SetBirthdate(model, person,
                         SortDateOf(std::to_string(1800 + in.Below(230)), session.texts));
        if (in.Below(3) == 0) SetDied(model, person);
    }
    const int families = in.Below(25);
    for (int f = 0; f < families; ++f) {
        const int family = RegisterFam(model, Id('F', f), true, messages);
        SetUseMarriedName(model, family, in.Below(2));
        // Spouses and children are drawn with repetition, so a person can be picked twice as
        // spouse of one family (a self-marriage) or be both spouse and child of it.
        const int spouses = in.Below(4);
        for (int s = 0; s < spouses; ++s) {
            const std::string key = Id('I', in.Below(people));
            // Side 0 links both ways, side 1 only from the family and side 2 only from the person,
            // which gives one-sided links.
            const int side = in.Below(3);
            if (side != 2)
                LinkFamSpouse(session.model, in.Below(2) ? TIndiFamLink::HUSB : TIndiFamLink::WIFE,
                              family, key, messages);
            if (side != 1)
                LinkIndiFAMS(session.model, session.texts, FindIndi(model, key),
                             model.Fams[family].FamKey, messages);
        }
        const int children = in.Below(5);
        for (int c = 0; c < children; ++c) {
            const std::string key = Id('I', in.Below(people));
            const int side = in.Below(3);
            if (side != 2) LinkFamCHIL(session.model, family, key, messages);
            if (side != 1)
                LinkIndiFAMC(session.model, session.texts, FindIndi(model, key),
                             model.Fams[family].FamKey, messages);
        }
    }
    const int records = in.Below(8);
    static constexpr std::string_view kTypes[] = {"SOUR", "NOTE",   "REPO", "OBJE",
                                                  "SUBM", "_AWARD", "",     "HEAD"};
    for (int r = 0; r < records; ++r) {
        const int record = RegisterStructure(model, Id('S', r), kTypes[in.Below(8)], messages);
        SetStructureTitle(model, record, in.Text(8));
    }
    const int pointers = in.Below(16);
    // Skipped when there are no records. Kind 0 cites an existing record, kind 1 a new SOUR
    // pointer structure with a PAGE line, and kind 2 a new place with raw text.
    for (int p = 0; p < pointers && records > 0; ++p) {
        int target = -1;
        const int kind = in.Below(3);
        if (kind == 0) {
            target = FindStructure(model, Id('S', in.Below(records)));
        } else if (kind == 1) {
            std::string lines;
            AppendSubordinateLine(lines, 3, "PAGE", in.Text(6));
            target = RegisterPointerStructure(
                model,
                MakePointerKey("1", "SOUR", "@S" + std::to_string(in.Below(records)) + "@", lines),
                "", messages);
        } else {
            target = RegisterPointerStructure(model, MakePointerKey("1", "PLAC", in.Text(6), ""),
                                              "PLAC", messages);
        }
        // The citation hangs on a person's BIRT, on a family's MARR only when a family exists, or
        // else as a NOTE on any structure, including one just made.
        const int from = in.Below(3);
        if (from == 0)
            AddXRef(model, target, "SOUR", 'I', in.Below(people), "BIRT", "", -1);
        else if (from == 1 && families > 0)
            AddXRef(model, target, "SOUR", 'F', in.Below(families), "MARR", "", -1);
        else
            AddXRef(model, target, "NOTE", 'S', in.Below(static_cast<int>(model.Structures.size())),
                    "NOTE", "", -1);
    }

    session.organize.AncGen = in.Below(13);
    session.organize.DesGen = in.Below(13);
    session.organize.IncludeLiving = in.Below(2);
    // A fixed today keeps MarkPresumedDead, which runs on the next line, the same on every run.
    session.options.TodayDate = SortDateOf("13 DEC 2026", session.texts);
    MarkPresumedDead(session.model, session.options.TodayDate);
    const int chosen = in.Below(4);
    for (int c = 0; c < chosen; ++c)
        AddToOrganizeFamiliesList(OrganizePartsOf(session), Id('I', in.Below(people)));
    // These are the two rows that UpdateToolbarToggles reads as the related-through-marriage and
    // everyone-else rows.
    TreeList& table = session.organize.FamiliesList;
    table.Row(table.Count() - 2).checked = in.Below(2);
    table.Row(table.Count() - 1).checked = in.Below(2);
    session.output.ShowHiddenFacts = in.Below(2);

    // Set here because LoadFiles, which would set it, is skipped; without it RunProcessing does
    // not call GenerateReport.
    session.run.HasContent = true;
    RequestProcessing(session, 3);
    RunProcessing(session);

    const ReportData& report = session.report;
    fuzz::Check(report.SectionPos.size() == report.Sections.size());
    fuzz::CheckModelLinks(model);
    fuzz::CheckAppearances(model, report);
    for (const std::string& code : report.Sections) {
        ShowSection(ReportPartsOf(session), code);
        SectionTitleText(ReportPartsOf(session), code);
        SectionJumpText(ReportPartsOf(session), code);
        SectionPersonNames(ReportPartsOf(session), code);
    }
    fuzz::CheckHtmlReport(session);
    return 0;
}
