// Registration and linking at the rate of large files: persons with their FAMS and FAMC
// lines, then families confirming them with HUSB, WIFE and CHIL, each event citing a source.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "core/Collation.h"
#include "core/NullHost.h"
#include "gedcom/Linking.h"

namespace kinlet {
namespace {

// Drops every message, so the benchmark times registration and linking without any reporting cost.
class NoMessages : public LineMessages {
public:
    void ReportMessage(std::string_view, std::string_view) override {}
};

// For example, Key('F', 3) gives "1@F3@". This is the same form as the key "1@S1@" used for the
// source below.
std::string Key(char kind, int n) {
    return "1@" + std::string(1, kind) + std::to_string(n) + "@";
}

// families: each has a husband, a wife and three children, all persons of the file.
void BM_RegisterAndLink(benchmark::State& state) {
    // Five persons per family: index f·5 is the husband, f·5+1 the wife, and f·5+2 to f·5+4 the
    // children. The argument 20000 therefore means 100000 persons.
    const int families = static_cast<int>(state.range(0));
    std::vector<std::string> personKeys, familyKeys, pages;
    for (int f = 0; f < families; ++f)
        familyKeys.push_back(Key('F', f));
    for (int p = 0; p < families * 5; ++p)
        personKeys.push_back(Key('I', p));
    // A thousand different PAGE texts, so the citation keys repeat every thousand persons (pages[p
    // % 1000]).
    for (int p = 0; p < 1000; ++p)
        pages.push_back("3 PAGE " + std::to_string(p));
    kinlet::NullHost host;
    NoMessages messages;
    for (auto _ : state) {
        // Building the session and, further down, tearing it down are paused, so only the
        // registration and linking are timed.
        state.PauseTiming();
        auto session = std::make_unique<Session>(host);
        Model& model = session->model;
        state.ResumeTiming();
        // One source record, registered before any person cites it.
        const int source = RegisterStructure(model, "1@S1@", "SOUR", messages);
        for (int p = 0; p < families * 5; ++p) {
            const int person = RegisterIndi(model, personKeys[p], true, messages);
            AddIndiName(model, person, "John /Smith/");
            const int family = p / 5;
            // The first two persons of each group of five take FAMS and the other three take FAMC.
            // All of these name family p / 5 before that family is registered. For example, p = 7
            // gives family 1 and, with 7 % 5 = 2, a FAMC link.
            if (p % 5 < 2)
                LinkIndiFAMS(session->model, session->texts, person, familyKeys[family], messages);
            else
                LinkIndiFAMC(session->model, session->texts, person, familyKeys[family], messages);
            // The citation key is built from level, tag, pointer and page, so the same key comes
            // back every thousand persons.
            const int citation = RegisterPointerStructure(
                model, MakePointerKey("1", "SOUR", "@S1@", pages[p % pages.size()]), "", messages);
            // The same place key for every person.
            const int place = RegisterPointerStructure(
                model, MakePointerKey("1", "PLAC", "@Boston, MA", ""), "PLAC", messages);
            // The same event group and sort text for every person, so each birth costs the same.
            // The citation is then cross-referenced to this person's BIRT.
            AddIndiGroup(model, person, "11900101", "1 BIRT\r2 DATE 11900101\r2 PLAC@ 2");
            AddXRef(model, citation, "SOUR", 'I', person, "BIRT", "11900101", place);
        }
        // Second pass: families are registered only after all persons, and confirm from the family
        // side the links the persons already made.
        for (int f = 0; f < families; ++f) {
            const int family = RegisterFam(model, familyKeys[f], true, messages);
            // The same layout as above: f·5 as HUSB, f·5+1 as WIFE, and the next three as CHIL.
            LinkFamSpouse(session->model, TIndiFamLink::HUSB, family, personKeys[f * 5], messages);
            LinkFamSpouse(session->model, TIndiFamLink::WIFE, family, personKeys[f * 5 + 1],
                          messages);
            for (int c = 2; c < 5; ++c)
                LinkFamCHIL(session->model, family, personKeys[f * 5 + c], messages);
        }
        // Keeps the source registration from being optimized away.
        benchmark::DoNotOptimize(source);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
    // Items are persons, five per family, per iteration.
    state.SetItemsProcessed(state.iterations() * families * 5);
}
BENCHMARK(BM_RegisterAndLink)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Surnames mixing accents, a particle, an apostrophe and three case forms of one name. Each is
// joined by the byte 0x1E to a numbered given part. i·7919 % count scatters the numbers, so the
// input is not already sorted: with count 100000, i = 1 gives "Müller", 0x1E, "Name 7919".
std::vector<std::string> SampleNames(int count) {
    static const char* kSurnames[] = {"Smith",   "Müller", "Ångström", "van der Berg",
                                      "O'Brien", "Émile",  "jones",    "SMITH"};
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(std::string(kSurnames[i % 8]) + "\x1E" + "Name " +
                        std::to_string(i * 7919 % count));
    return names;
}

// Sorts with the tag order's own comparison. The copy of the names into it is timed with the sort.
void BM_SortByComparison(benchmark::State& state) {
    const std::vector<std::string> names = SampleNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TTagOrder order;
        order.Strings = names;
        order.Sort();
        benchmark::DoNotOptimize(order.Strings.data());
    }
}
BENCHMARK(BM_SortByComparison)->Arg(100000)->Unit(benchmark::kMillisecond);

// Sorts by building one collation key per name and comparing the keys as plain strings. The stable
// sort keeps equal keys in input order, and the index links each key back to its name. Building
// the keys is part of the timed work.
void BM_SortByCollationKey(benchmark::State& state) {
    const std::vector<std::string> names = SampleNames(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::pair<std::string, int>> keyed;
        keyed.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i)
            keyed.emplace_back(CollationKey(names[i]), static_cast<int>(i));
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(keyed.data());
    }
}
BENCHMARK(BM_SortByCollationKey)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kinlet
