// Speed of the report's structure on a whole synthetic forest of families built straight into
// the model: planning, reference counting, record numbering and the section list (a run of
// level 3), the HTML, RTF and DocX exports of every section streamed to a sink, and the GEDCOM
// export. Sizes: 10,000 and 100,000 people.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/Session.h"
#include "core/NullHost.h"
#include "CountingBuffer.h"
#include "dates/DateParser.h"
#include "export/DocxWriter.h"
#include "export/ExportReport.h"
#include "export/GedcomWriter.h"
#include "export/HtmlWriter.h"
#include "export/LinkTargets.h"
#include "export/RtfWriter.h"
#include "gedcom/Linking.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "report/Contents.h"
#include "report/SectionWriter.h"

namespace {

using namespace kinlet;

// Discards every line message from the register and link calls.
class QuietMessages : public LineMessages {
public:
    void ReportMessage(std::string_view, std::string_view) override {}
};

// Twelve names in each list, picked with Random() % 12, so each list must keep at least twelve
// entries.
constexpr const char* kSurnames[] = {"Smith",  "Jones",   "Brown",  "Taylor", "Wilson", "Evans",
                                     "Thomas", "Roberts", "Walker", "Wright", "Hughes", "Green"};
constexpr const char* kGiven[] = {"John",   "Mary", "William", "Anna",  "Thomas", "Sarah",
                                  "George", "Emma", "Robert",  "Clara", "Henry",  "Lucy"};

// A forest of families: founder couples, children who marry spouses from outside, some
// married twice; every person born, cited and placed, every tenth with a note.
class Forest {
public:
    // Builds the whole forest in the constructor: the file row, the sources and the places first,
    // then people and families, so every Person call can cite a source and look up a place.
    Forest(Session& session, int people) : session_(session), model_(session.model) {
        // The forest is registered as one GEDCOM file in the organize tree, and its first row is
        // given page number 1.
        AddGedcom(session.organize.GedcomElTree, "/tmp/kinlet-bench/forest.ged");
        UpdateGedcomNumbers(session.organize, session.texts);
        session.organize.GedcomElTree.Row(0).SetCell(kGedPageNum, "1");
        // 300 sources, S0 to S299, the range Person picks from with Random() % 300.
        for (int i = 0; i < 300; ++i)
            Record("S" + std::to_string(i), "SOUR", "Parish register " + std::to_string(i));
        // 2000 places, the range Person looks up with Random() % 2000.
        for (int i = 0; i < 2000; ++i)
            RegisterPointerStructure(
                model_,
                MakePointerKey("1", "PLAC", "Town " + std::to_string(i) + ", County, Land", ""),
                "PLAC", messages_);
        std::vector<int> families;
        // Each outer pass starts a founder couple born in 1650 and 1652 and grows their
        // descendants; a new founder couple is made only when that line has no family left to
        // expand.
        while (count_ < people) {
            const int husband = Person(1650, 'M', -1);
            const int wife = Person(1652, 'F', -1);
            families.push_back(Family(husband, wife));
            // Breadth first: next starts at the founder family, and the bound is read again on
            // every step, so families pushed inside the loop are expanded in turn; the walk stops
            // once count_ reaches people.
            for (std::size_t next = families.size() - 1; next < families.size() && count_ < people;
                 ++next) {
                const int family = families[next];
                const int year = Year(family) + 25;
                // Zero to four children, born two years apart, starting 25 years after the
                // husband's birth year.
                const int children = static_cast<int>(Random() % 5);
                for (int c = 0; c < children && count_ < people; ++c) {
                    const int child = Person(year + 2 * c, Random() % 2 ? 'M' : 'F', family);
                    // Six in ten children marry a spouse from outside; one in ten of those also
                    // marries a second spouse born at year + 5.
                    if (Random() % 10 < 6 && count_ < people) {
                        const int spouse = Person(year + 2 * c, 'F', -1);
                        families.push_back(Family(child, spouse));
                        if (Random() % 10 == 0 && count_ < people)
                            families.push_back(Family(child, Person(year + 5, 'F', -1)));
                    }
                }
            }
        }
        session.run.HasContent = true;
    }

private:
    // A linear congruential step from a fixed seed of 42, wrapping mod 2^32 through unsigned
    // arithmetic, so the forest is the same on every run; the low 8 bits are dropped.
    std::uint32_t Random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }
    // Key('I', 3) gives 1@I3@.
    std::string Key(char kind, int n) {
        return "1@" + std::string(1, kind) + std::to_string(n) + "@";
    }

    int Record(const std::string& id, std::string_view type, std::string title) {
        const int record = RegisterStructure(model_, "1@" + id + "@", type, messages_);
        SetStructureTitle(model_, record, std::move(title));
        return record;
    }

    // Adds the n-th person with a random name, a birth year, a death flag, a birth citation and
    // place, and a note for every tenth person; parents of -1 means a founder or a spouse from
    // outside.
    int Person(int born, char sex, int parents) {
        const int n = count_++;
        const int person = RegisterIndi(model_, Key('I', n), true, messages_);
        AddIndiName(model_, person,
                    std::string(kGiven[Random() % 12]) + " /" + kSurnames[Random() % 12] + "/");
        SetSex(model_, person, std::string(1, sex));
        // Birth years after 2020 are written as 2020: a birth in 2031 gives 2020.
        SetBirthdate(model_, person,
                     SortDateOf(std::to_string(std::min(born, 2020)), session_.texts));
        // Everyone born before 1940 is marked as died.
        if (born < 1940) SetDied(model_, person);
        // years_ is indexed by the person index RegisterIndi returns, so it relies on people being
        // registered in order from zero.
        years_.push_back(born);
        // Both sides of the child link are made: the family's CHIL and the person's FAMC.
        if (parents >= 0) {
            LinkFamCHIL(session_.model, parents, model_.Indis[person].IndiKey, messages_);
            LinkIndiFAMC(session_.model, session_.texts, person, model_.Fams[parents].FamKey,
                         messages_);
        }
        // Each person gets a citation of their own, with a PAGE line of p. n % 97, pointing at a
        // random source.
        std::string lines;
        AppendSubordinateLine(lines, 3, "PAGE", "p. " + std::to_string(n % 97));
        const int citation = RegisterPointerStructure(
            model_, MakePointerKey("1", "SOUR", "@S" + std::to_string(Random() % 300) + "@", lines),
            "", messages_);
        AddXRef(model_, citation, "SOUR", 'I', person, "BIRT", "", -1);
        const int place =
            FindStructure(model_, "0@Town " + std::to_string(Random() % 2000) + ", County, Land@");
        // Linked only when the lookup finds the place; a negative index is skipped.
        if (place >= 0) AddXRef(model_, place, "PLAC", 'I', person, "BIRT", "", -1);
        // Every tenth person gets a note record, but only every twentieth person is linked to it.
        if (n % 10 == 0) {
            const int note =
                Record("N" + std::to_string(n), "NOTE", "Note on person " + std::to_string(n));
            if (n % 20 == 0) AddXRef(model_, note, "NOTE", 'I', person, "NOTE", "", -1);
        }
        return person;
    }

    int Family(int husband, int wife) {
        // Keys follow the number of families already registered, so the first family is F0.
        const int family =
            RegisterFam(model_, Key('F', static_cast<int>(model_.Fams.size())), true, messages_);
        SetUseMarriedName(model_, family, true);
        LinkFamSpouse(session_.model, TIndiFamLink::HUSB, family, model_.Indis[husband].IndiKey,
                      messages_);
        LinkIndiFAMS(session_.model, session_.texts, husband, model_.Fams[family].FamKey,
                     messages_);
        LinkFamSpouse(session_.model, TIndiFamLink::WIFE, family, model_.Indis[wife].IndiKey,
                      messages_);
        LinkIndiFAMS(session_.model, session_.texts, wife, model_.Fams[family].FamKey, messages_);
        // The year is the husband's birth year. The vector is indexed by family index, so
        // Year(family) relies on families being registered in order from zero.
        familyYears_.push_back(years_[static_cast<std::size_t>(husband)]);
        return family;
    }
    int Year(int family) const { return familyYears_[static_cast<std::size_t>(family)]; }

    Session& session_;
    Model& model_;
    QuietMessages messages_;
    int count_ = 0;
    std::uint32_t seed_ = 42;
    std::vector<int> years_;
    std::vector<int> familyYears_;
};

// One families row (the first founder) and the RM and EE rows: everyone is placed.
void ChooseFirstFamily(Session& session) {
    // Adds the first founder's family only while the list holds at most two rows, so a repeated
    // call does not add it twice.
    if (session.organize.FamiliesList.Count() <= 2)
        AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@I0@");
}

void BM_ReportStructure(benchmark::State& state) {
    NullHost host(LocalDateTime{2026, 12, 13, 12, 0, 0});
    Session session(host);
    Forest forest(session, static_cast<int>(state.range(0)));
    ChooseFirstFamily(session);
    for (auto _ : state) {
        // Every pass plans the report again at level 3; the counters after the loop read the last
        // pass.
        RequestProcessing(session, 3);
        RunProcessing(session);
        benchmark::DoNotOptimize(session.report.Sections.size());
    }
    state.counters["sections"] = static_cast<double>(session.report.Sections.size());
    state.counters["appearances"] = static_cast<double>(session.report.ReportIndis.size());
    state.counters["records"] = static_cast<double>(session.report.RecordOrder.size());
}
BENCHMARK(BM_ReportStructure)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A forest with its report planned, for the export benchmarks.
struct PlannedForest {
    // Members are built in declaration order, host then session then forest, so the forest's
    // constructor sees a constructed session; reordering the fields would break that.
    explicit PlannedForest(int people) : forest(session, people) {
        ChooseFirstFamily(session);
        RequestProcessing(session, 3);
        RunProcessing(session);
    }
    NullHost host{LocalDateTime{2026, 12, 13, 12, 0, 0}};
    Session session{host};
    Forest forest;
};

// The whole report streamed to a sink in each format (the DocX document part, without the
// packing).
void BM_ReportExport(benchmark::State& state, ReportFormat format) {
    // Planning runs here, outside the loop, so only the export is timed.
    PlannedForest planned(static_cast<int>(state.range(0)));
    Session& session = planned.session;
    CountingBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        // Parts, styles, title and jump targets are rebuilt inside the timed loop on every pass.
        const ReportParts parts = ReportPartsOf(session);
        const StyleSheet styles = session.document.Styles();
        const std::string title = HtmlExportTitle(session.texts, MainPeopleText(parts));
        // Jump codes are resolved through SectionPosition on the planned report.
        const JumpTargets targets{&session.report.LocJumps, [&session](std::string_view code) {
                                      return SectionPosition(ReportPartsOf(session), code);
                                  }};
        // Rtf and Docx get their own writers; Html and any other format take the HTML branch.
        if (format == ReportFormat::Rtf) {
            RtfWriter writer(out, styles, title, targets);
            WriteReport(parts, writer, omRtf);
        } else if (format == ReportFormat::Docx) {
            DocxWriter writer(out, styles, targets);
            WriteReport(parts, writer, omDocx);
        } else {
            HtmlWriter writer(out, styles, title, targets);
            WriteReport(parts, writer, omHtml);
        }
    }
    // The sink lives outside the loop and is not reset here, so its count covers every pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK_CAPTURE(BM_ReportExport, Html, ReportFormat::Html)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportExport, Rtf, ReportFormat::Rtf)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReportExport, Docx, ReportFormat::Docx)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// The GEDCOM export of the report's people, families and records.
void BM_GedcomExport(benchmark::State& state) {
    PlannedForest planned(static_cast<int>(state.range(0)));
    CountingBuffer sink;
    std::ostream out(&sink);
    // Writes the planned report's people, families and records as read, on every pass to the same
    // sink.
    for (auto _ : state)
        WriteGedcom(GedcomExportPartsOf(ReportPartsOf(planned.session)), out,
                    GedcomExportKind::AsRead);
    state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(BM_GedcomExport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
