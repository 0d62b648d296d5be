// Reading speed: whole-file decoding and the line lexer over a generated GEDCOM file of
// typical records (about 22 bytes a line), reported in bytes per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/Session.h"
#include "core/NullHost.h"
#include "core/Utils.h"
#include "gedcom/Lexer.h"
#include "gedcom/Sniff.h"

namespace {

using namespace kinlet;

// A file of `people` persons and half as many families, CR LF line ends. With accents, the
// names carry ANSEL combining marks (bytes E2, E8) as an ANSEL file would.
std::string GenerateFile(int people, bool accents) {
    std::string out = "0 HEAD\r\n1 SOUR Kinlet\r\n2 VERS 1.0\r\n1 GEDC\r\n2 VERS 5.5.1\r\n"
                      "2 FORM LINEAGE-LINKED\r\n1 CHAR ";
    out += accents ? "ANSEL\r\n" : "ANSI\r\n";
    out.reserve(static_cast<std::size_t>(people) * 330);
    const std::string given = accents ? "Jos\xE2"
                                        "e"
                                      : "Joseph";
    const std::string surname = accents ? "M\xE8uller" : "Miller";
    for (int i = 1; i <= people; ++i) {
        const std::string id = std::to_string(i);
        out += "0 @I" + id + "@ INDI\r\n1 NAME " + given + " " + id + " /" + surname + "/\r\n";
        out += "2 GIVN " + given + " " + id + "\r\n2 SURN " + surname + "\r\n";
        out += "1 SEX " + std::string(i % 2 ? "M" : "F") + "\r\n";
        out += "1 BIRT\r\n2 DATE " + std::to_string(1 + i % 28) + " MAR " +
               std::to_string(1700 + i % 300) +
               "\r\n2 PLAC Springfield, Sangamon, Illinois, USA\r\n";
        out += "2 SOUR @S" + std::to_string(1 + i % 50) + "@\r\n3 PAGE p. " + id + "\r\n";
        out += "1 DEAT\r\n2 DATE ABT " + std::to_string(1760 + i % 300) + "\r\n";
        out += "1 OCCU Farmer\r\n1 FAMS @F" + std::to_string(i / 2 + 1) + "@\r\n";
        out += "1 FAMC @F" + std::to_string(i / 4 + 1) + "@\r\n";
        out += "1 NOTE A note about this person that runs on for a while and then\r\n"
               "2 CONC is continued on the next line.\r\n";
        out += "1 CHAN\r\n2 DATE 12 DEC 2025\r\n3 TIME 12:00:00\r\n";
        if (i % 2 == 0) {
            const std::string fam = std::to_string(i / 2);
            out += "0 @F" + fam + "@ FAM\r\n1 HUSB @I" + std::to_string(i - 1) + "@\r\n1 WIFE @I" +
                   id + "@\r\n1 MARR\r\n2 DATE 1 JUN " + std::to_string(1720 + i % 300) +
                   "\r\n1 CHIL @I" + std::to_string(i + 1) + "@\r\n";
        }
    }
    out += "0 TRLR\r\n";
    return out;
}

const std::string& PlainFile() {
    static const std::string file = GenerateFile(100000, false);
    return file;
}

const std::string& AnselFile() {
    static const std::string file = GenerateFile(100000, true);
    return file;
}

// Every line through GetNextLine and PeekNextLevel, as the loader drives them.
std::int64_t LexAll(Session& session, std::string& text, DecodingMode mode) {
    LexerState lexer;
    StartLexer(lexer, text);
    lexer.decoding = mode;
    GedcomLine line;
    LexerMessages messages(session.log, session.texts, lexer);
    std::int64_t sum = 0;
    while (GetNextLine(lexer, line, messages)) {
        sum += line.level + static_cast<std::int64_t>(line.value.size()) + PeekNextLevel(lexer);
        if (line.level == 0 && line.tag == "TRLR") lexer.afterEnd = true;
    }
    return sum + lexer.lineNumber;
}

void DecodeWholeFile(benchmark::State& state, const std::string& file) {
    const SniffResult sniff = SniffGedcomBytes(file, "bench.ged");
    for (auto _ : state) {
        state.PauseTiming(); // the loader hands its buffer over; the copy is the bench's own
        std::string bytes = file;
        state.ResumeTiming();
        benchmark::DoNotOptimize(DecodeGedcomText(std::move(bytes), sniff));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

void BM_DecodeWholeFile(benchmark::State& state) {
    DecodeWholeFile(state, PlainFile());
}
BENCHMARK(BM_DecodeWholeFile)->Unit(benchmark::kMillisecond);

void BM_DecodeWholeFileWindows1252(benchmark::State& state) {
    DecodeWholeFile(state, AnselFile()); // bytes above 7F: a real conversion
}
BENCHMARK(BM_DecodeWholeFileWindows1252)->Unit(benchmark::kMillisecond);

void BM_Lex(benchmark::State& state) {
    NullHost host;
    Session session(host);
    std::string text = DecodeGedcomText(PlainFile(), SniffGedcomBytes(PlainFile(), "bench.ged"));
    for (auto _ : state)
        benchmark::DoNotOptimize(LexAll(session, text, DecodingMode::None));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n'));
}
BENCHMARK(BM_Lex)->Unit(benchmark::kMillisecond);

void BM_LexAnsel(benchmark::State& state) {
    NullHost host;
    Session session(host);
    const std::string& file = AnselFile();
    std::string text = DecodeGedcomText(file, SniffGedcomBytes(file, "bench.ged"));
    for (auto _ : state)
        benchmark::DoNotOptimize(LexAll(session, text, DecodingMode::Ansel));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_LexAnsel)->Unit(benchmark::kMillisecond);

// From the file's bytes to the last line: sniff, decode, lex.
void BM_SniffDecodeLex(benchmark::State& state) {
    NullHost host;
    Session session(host);
    const std::string& file = PlainFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = file;
        state.ResumeTiming();
        const SniffResult sniff = SniffGedcomBytes(bytes, "bench.ged");
        std::string text = DecodeGedcomText(std::move(bytes), sniff);
        benchmark::DoNotOptimize(LexAll(session, text, ChooseCharacterSet(sniff).mode));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_SniffDecodeLex)->Unit(benchmark::kMillisecond);

// The whole reading path up to the lines on the generated file the reading target is set for
// (bench/README.md: 100,000 people, 57 MB, 2.56 million lines): read, sniff, decode, lex.
// KINLET_BENCH_FILE names another file.
void BM_ReadGeneratedFile(benchmark::State& state) {
    const char* env = std::getenv("KINLET_BENCH_FILE");
    const std::string path = env ? env : "build/bench-data/people-100000.ged";
    std::string bytes;
    if (!ReadWholeFile(path, bytes) || bytes.empty()) {
        state.SkipWithError(("no " + path + ": make it with bench/generate_tool").c_str());
        return;
    }
    NullHost host;
    Session session(host);
    std::int64_t lines = 0;
    for (auto _ : state) {
        ReadWholeFile(path, bytes);
        const SniffResult sniff = SniffGedcomFile(path);
        std::string text = DecodeGedcomText(std::move(bytes), sniff);
        lines = LexAll(session, text, ChooseCharacterSet(sniff).mode);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FileSize(path)));
    benchmark::DoNotOptimize(lines);
}
BENCHMARK(BM_ReadGeneratedFile)->Unit(benchmark::kMillisecond);

} // namespace
