// Speed of the person and record section writers on generated families: every person's
// section and every source's section written in find mode, for reports of growing size. The
// time per section should not grow with the report.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/Today.h"
#include "core/NullHost.h"
#include "gedcom/LineMessages.h"
#include "gedcom/Linking.h"
#include "output/Output.h"
#include "person/PersonSection.h"
#include "report/RecordSections.h"

namespace {

// Swallows every line message, so the register and link calls in BuildReport report nothing.
class NoMessages : public kinlet::LineMessages {
public:
    void ReportMessage(std::string_view, std::string_view) override {}
};

// Builds the text by plain concatenation: the month picks one character of months, so it must stay
// from 0 to 12, and days below 10 get a leading zero. Date(1850, 3, 5) gives /218503053// and
// Date(1850, 12, 20) gives /21850C203//.
std::string Date(int year, int month, int day) {
    const char months[] = "0123456789ABC";
    std::string date = "/2" + std::to_string(year) + months[month];
    if (day < 10) date += '0';
    return date + std::to_string(day) + "3//";
}

// Couples with two children each, the children marrying into the next couple; every person
// with a name, sex, birth with place and source, residence, occupation and death. Ten sources
// share all citations, so their sections list many references.
void BuildReport(kinlet::Session& session, int people) {
    using namespace kinlet;
    Model& model = session.model;
    NoMessages messages;
    std::vector<int> sources;
    // Ten sources, registered as @S0@ to @S9@ but numbered S1 to S10 through SNum.
    for (int s = 0; s < 10; ++s) {
        const int source =
            RegisterStructure(model, "1@S" + std::to_string(s) + "@", "SOUR", messages);
        SetStructureTitle(model, source, "Register " + std::to_string(s));
        model.Structures[static_cast<std::size_t>(source)].SNum = "S" + std::to_string(s + 1);
        sources.push_back(source);
    }
    // One place, shared by every birth and residence.
    const int place = RegisterStructure(model, "0@Boston, Suffolk, MA@", "PLAC", messages);
    // A single report section; every appearance below points at it with ReportSection 0.
    TReportSection& section = session.report.ReportSections.emplace_back();
    section.SectionType = "DescendantsOf";
    section.SectionID = "A-";
    for (int i = 0; i < people; ++i) {
        const std::string key = "1@I" + std::to_string(i) + "@";
        const int person = RegisterIndi(model, key, true, messages);
        AddIndiName(model, person,
                    "Given" + std::to_string(i) + " /Surname" + std::to_string(i % 97) + "/");
        SetSex(model, person, i % 2 ? "F" : "M");
        // The year rises by one every four people and wraps after 150 steps: i = 10 gives 1802,
        // and i = 600 gives 1800 again.
        const int year = 1800 + (i / 4) % 150;
        // For i = 13 this is Date(1803, 2, 14); the death uses the same month and day 60 years
        // later.
        const std::string birth = Date(year, 1 + i % 12, 1 + i % 28);
        const std::string death = Date(year + 60, 1 + i % 12, 1 + i % 28);
        SetBirthdate(model, person, birth);
        SetBirthplace(model, person, place);
        SetDeathdate(model, person, death);
        SetDied(model, person);
        // Sources rotate with i % 10, so each source is cited by a tenth of the people, the count
        // BM_SourceSection uses for its items.
        const int source = sources[static_cast<std::size_t>(i % 10)];
        AddIndiGroup(model, person, "", "1 NAME Given /Surname/");
        AddIndiGroup(model, person, "", i % 2 ? "1 SEX F" : "1 SEX M");
        AddIndiGroup(model, person, birth,
                     "1 BIRT\r2 DATE " + birth + "\r2 PLAC@ " + std::to_string(place) +
                         "\r2 SOUR@ " + std::to_string(source));
        // The birth group names the source only in its text; this call adds the matching cross
        // reference from the source to the person's birth.
        AddXRef(model, source, "SOUR", 'I', person, "BIRT", birth, place);
        const std::string lived = Date(year + 25, 6, 1);
        AddIndiGroup(model, person, lived,
                     "1 RESI\r2 DATE " + lived + "\r2 PLAC@ " + std::to_string(place));
        AddIndiGroup(model, person, lived, "1 OCCU Farmer\r2 DATE " + lived);
        AddIndiGroup(model, person, death, "1 DEAT\r2 DATE " + death);
        AddIndiGroup(model, person, "", "1 NOTE A note about person " + std::to_string(i));
        // One appearance per person, appended in order, so person i's appearance is at index i,
        // which FirstReportIndi below stores.
        TReportIndi& appearance = session.report.ReportIndis.emplace_back();
        appearance.IndiIndex = person;
        appearance.Depth = (i / 4) % 20;
        appearance.DesNum = i + 1;
        appearance.PrimaryRef = true;
        appearance.ReportSection = 0;
        model.Indis[static_cast<std::size_t>(person)].FirstReportIndi = i;
        // Each run of four people forms a block: i % 4 == 0 and 1 marry as husband and wife in
        // family F(i / 4), and 2 and 3 become children of the previous block's family. For i = 5,
        // I4 and I5 marry in F1, and I6 and I7 become children of F0. person - 1 relies on people
        // getting consecutive indices.
        if (i % 4 == 1) {
            const std::string family = "1@F" + std::to_string(i / 4) + "@";
            const int fam = RegisterFam(model, family, true, messages);
            SetMarried(model, fam, true);
            SetMarriageDate(model, fam, Date(year + 20, 5, 1));
            LinkFamSpouse(session.model, TIndiFamLink::HUSB, fam,
                          "1@I" + std::to_string(i - 1) + "@", messages);
            LinkFamSpouse(session.model, TIndiFamLink::WIFE, fam, key, messages);
            LinkIndiFAMS(session.model, session.texts, person - 1, family, messages);
            LinkIndiFAMS(session.model, session.texts, person, family, messages);
        } else if (i % 4 >= 2 && i >= 4) {
            const std::string family = "1@F" + std::to_string(i / 4 - 1) + "@";
            LinkFamCHIL(session.model, FindFam(model, family), key, messages);
            LinkIndiFAMC(session.model, session.texts, person, family, messages);
        }
    }
    // Marks every cross reference as referenced, both those from AddXRef and any the linking calls
    // made; no report processing runs in this benchmark, so the flag is set directly.
    for (TXRef& xref : model.XRefs)
        xref.Referenced = true;
    // Today is fixed to the same date as the host clock, so date-dependent text comes out the same
    // on every run; the custom text cache is refreshed after it.
    SetToday(session.options, session.texts, {2026, 12, 13, 12, 0, 0});
    RefreshCustomTextCache(session.options, session.texts);
}

void BM_PersonSections(benchmark::State& state) {
    kinlet::NullHost host(kinlet::LocalDateTime{2026, 12, 13, 12, 0, 0});
    kinlet::Session session(host);
    const int people = static_cast<int>(state.range(0));
    BuildReport(session, people);
    // Each pass clears FindTextBuffer, writes one section and adds the buffer's size to bytes.
    session.output.OutputMode = kinlet::omFindText;
    std::size_t bytes = 0;
    int next = 0;
    for (auto _ : state) {
        session.output.FindTextBuffer.clear();
        kinlet::WritePersonSection(ReportPartsOf(session), "I" + std::to_string(next));
        bytes += session.output.FindTextBuffer.size();
        // 7919 shares no factor with 1000, 10000 or 100000, so the walk visits every person before
        // it repeats: with 1000 people it goes 0, 919, 838, 757.
        next = (next + 7919) % people; // all over the report, not only its start
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
// The same section writer at three report sizes, so the time per section can be compared across
// them.
BENCHMARK(BM_PersonSections)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One source's section lists a tenth of the report's people.
void BM_SourceSection(benchmark::State& state) {
    kinlet::NullHost host(kinlet::LocalDateTime{2026, 12, 13, 12, 0, 0});
    kinlet::Session session(host);
    BuildReport(session, static_cast<int>(state.range(0)));
    session.output.OutputMode = kinlet::omFindText;
    for (auto _ : state) {
        session.output.FindTextBuffer.clear();
        // The same record, S0, is written on every pass.
        kinlet::WriteRecord(ReportPartsOf(session), "S0");
        benchmark::DoNotOptimize(session.output.FindTextBuffer.data());
    }
    // Items count the people that one source's citations cover: a tenth of the report, so 1000 per
    // pass at 10000 people.
    state.SetItemsProcessed(state.iterations() * state.range(0) / 10);
}
BENCHMARK(BM_SourceSection)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
