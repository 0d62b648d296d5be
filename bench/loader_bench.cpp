// Whole-file reading speed: the generated 10,000-person file opened as kinlet-cli check opens
// it (sniffing, decoding, lexing, line checks, linking, link checks, the log), in bytes per
// second. Peak memory of the whole process comes from bench/check_bench.sh.
//
// The file is build/bench-data/people-10000.ged (bench/check_bench.sh 10000 makes it), looked
// for in the folder KINLET_BENCH_DATA names, else from the working folder (the source root or
// build/bench).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Session.h"
#include "core/NullHost.h"
#include "gedcom/LoadLog.h"
#include "mainwindow/OpenFiles.h"

namespace {

using namespace kinlet;

std::string FindGeneratedFile(const std::string& name) {
    std::vector<std::filesystem::path> folders;
    if (const char* data = std::getenv("KINLET_BENCH_DATA")) folders.emplace_back(data);
    folders.emplace_back("build/bench-data");
    folders.emplace_back("../bench-data");
    for (const auto& folder : folders) {
        std::error_code error;
        const auto path = folder / name;
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

void BM_LoadGeneratedFile(benchmark::State& state) {
    const std::string path = FindGeneratedFile("people-10000.ged");
    if (path.empty()) {
        state.SkipWithError("people-10000.ged not found: run bench/check_bench.sh 10000 first, "
                            "or set KINLET_BENCH_DATA to its folder");
        return;
    }
    const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    NullHost host(LocalDateTime{2024, 1, 1, 12, 0, 0});
    std::int64_t people = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(host);
        OpenLogToMemory(session->log);
        state.ResumeTiming();
        OpenFiles(*session, {path}, "");
        state.PauseTiming();
        people = static_cast<std::int64_t>(session->model.Indis.size());
        session.reset(); // freeing the model is not part of reading
        state.ResumeTiming();
    }
    if (people == 0) state.SkipWithError("the file gave no people");
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["people"] = static_cast<double>(people);
}
BENCHMARK(BM_LoadGeneratedFile)->Unit(benchmark::kMillisecond);

} // namespace
