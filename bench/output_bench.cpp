// Speed of the output primitives and the export writers: synthetic person sections written
// through the primitives (view mode, and HTML mode streamed into the HTML writer).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/Session.h"
#include "core/NullHost.h"
#include "CountingBuffer.h"
#include "export/HtmlWriter.h"
#include "export/LinkTargets.h"
#include "output/Output.h"

namespace {

// About what a person's section holds: heading, ids, a few facts with links and a divider.
void WritePerson(kinlet::Session& s, int n) {
    using namespace kinlet;
    // Held by reference, so each call below passes whatever CurTag holds at that moment, including
    // any change an earlier call in this section makes to it.
    const std::string& tag = s.output.CurTag;
    SetLocation(ReportOutputOf(s), "I" + std::to_string(n));
    // The last argument cycles from 0 to 19 with the person number, so neighbouring sections do
    // not all pass the same value.
    ReportAddDivider(ReportOutputOf(s), s.texts, "[" + std::to_string(n) + "]", n % 20);
    ReportAddText(ReportOutputOf(s), "1. ", 8, 2, tag);
    ReportAddMarked(ReportOutputOf(s), "John Henry \x1CSmith\x1D", 8, 10, -1);
    ReportAddText(ReportOutputOf(s), "Person ID: 1-I" + std::to_string(n) + ".", 21, 3, tag);
    for (int fact = 0; fact < 6; ++fact) {
        ReportAddText(ReportOutputOf(s), "Birth: ", 0, 3, tag);
        ReportAddText(ReportOutputOf(s), "12 March 1890", 0, -1, tag);
        ReportAddText(ReportOutputOf(s), " in ", 0, -1, tag);
        // Each linked text is bracketed: a SetJump with a code before it and a SetJump with an
        // empty code after it, two such pairs for every fact.
        SetJump(ReportOutputOf(s), "S" + std::to_string(fact));
        ReportAddText(ReportOutputOf(s), "Boston, Suffolk, Massachusetts", 12, -1, tag);
        SetJump(ReportOutputOf(s), "");
        ReportAddPunctuation(ReportOutputOf(s), '.');
        ReportAddText(ReportOutputOf(s), " Source: ", 0, -1, tag);
        SetJump(ReportOutputOf(s), "S9");
        ReportAddText(ReportOutputOf(s), "[S12]", 1, -1, tag);
        SetJump(ReportOutputOf(s), "");
    }
}

void BM_PrimitivesView(benchmark::State& state) {
    kinlet::NullHost host;
    kinlet::Session session(host);
    int n = 0;
    for (auto _ : state) {
        // The document and the locations are emptied on every pass, so each timed pass writes its
        // 100 sections into an empty document rather than one that keeps growing.
        session.document.Clear();
        kinlet::ClearLocations(ReportOutputOf(session));
        for (int i = 0; i < 100; ++i)
            WritePerson(session, n++);
        benchmark::DoNotOptimize(session.document.ItemCount());
    }
    state.SetItemsProcessed(state.iterations() * 100);
    // Read after the loop, so this is the item count of the last pass divided by its 100 persons.
    state.counters["items/person"] = session.document.ItemCount() / 100.0;
}
BENCHMARK(BM_PrimitivesView);

void BM_HtmlExportStreamed(benchmark::State& state) {
    kinlet::NullHost host;
    kinlet::Session session(host);
    CountingBuffer sink;
    std::ostream out(&sink);
    for (auto _ : state) {
        session.document.Clear();
        kinlet::ClearLocations(ReportOutputOf(session));
        // Set at the top of every pass, before the writer is built and before any section is
        // written.
        session.output.OutputMode = kinlet::omHtml;
        // The jump lookup returns 7 for every code without any search, so resolving a link does no
        // report work.
        kinlet::HtmlWriter writer(
            out, session.document.Styles(), "The Family of",
            kinlet::JumpTargets{&session.report.LocJumps, [](std::string_view) { return 7; }});
        writer.Begin();
        for (int i = 0; i < 1000; ++i) {
            // The navigation list stays flat: the entries of written sections go.
            const std::size_t entries = session.report.LocJumps.size();
            // An anchor named from the loop index goes in before each section's items.
            session.document.AddCheckpoint(kinlet::AnchorName(i));
            WritePerson(session, i);
            kinlet::ReportAddSeparator(ReportOutputOf(session), session.output.CurTag);
            // Hands every item but the last to the writer after each section.
            kinlet::WriteAllButLast(writer, session.document);
            // The item held back may still be a link: its entry stays.
            const kinlet::DocItem* kept = session.document.LastItem();
            // With 40 entries before the section and a kept item whose tag is 43, keep is 44 and
            // the list is cut to 44; with no kept item or a tag of -1, keep is 0 and it is cut
            // back to 40.
            const std::size_t keep = kept && kept->tag >= 0 ? kept->tag + 1u : 0u;
            session.report.LocJumps.resize(std::max(entries, keep));
            // The current jump and tag are reset so the next section does not start inside this
            // one's link or tag.
            session.output.CurLocJump = -1;
            session.output.CurTag.clear();
        }
        // Writes the item the last WriteAllButLast held back, before End closes the writer.
        writer.Write(session.document);
        writer.End();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // The sink is made once, outside the loop, and not reset here, so its count covers every pass.
    state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(BM_HtmlExportStreamed);

} // namespace
