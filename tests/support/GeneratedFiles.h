// Runs the test-file generators (bench/generate_tool, bench/shape_tool) from tests, and reads
// what they and kinlet-cli wrote: GEDCOM lines, the manifest of planted faults, and the load
// log. Tests that need the generators skip when they were not built.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileBytes.h"
#include "support/RunProcess.h"

namespace kinlet::testing {

// One row of the generator's manifest.
struct PlantedFault {
    std::string kind;
    std::string code;
    long long line = 0; // the log's line heading; 0 when the log names record ids instead
    std::vector<std::string> ids;
    std::string text;
};

inline std::string GeneratorPath() {
#ifdef KINLET_GENERATOR_PATH
    return KINLET_GENERATOR_PATH;
#else
    return {};
#endif
}

// bench/shape_tool, the writer of the scaling benchmark's files; built with generate_tool.
inline std::string ShapeToolPath() {
#ifdef KINLET_SHAPE_TOOL_PATH
    return KINLET_SHAPE_TOOL_PATH;
#else
    return {};
#endif
}

// A test of generated files: skipped when the generators were not built.
class GeneratedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (GeneratorPath().empty())
            GTEST_SKIP() << "bench/generate_tool is not built (configure with benchmarks on)";
    }
};

// Writes a generated file of `people` people (as the GEDCOM 7.0 standard writes it with
// gedcom7); answers the generator's exit status.
inline int RunGenerator(int people, std::uint64_t seed, double faults,
                        const std::filesystem::path& ged, const std::filesystem::path& manifest,
                        bool gedcom7 = false) {
    std::ostringstream command;
    command << ShellQuote(GeneratorPath()) << " --people " << people << " --seed " << seed
            << " --faults " << faults << (gedcom7 ? " --gedcom7" : "") << " -o "
            << ShellQuote(ged.string()) << " --manifest " << ShellQuote(manifest.string())
            << " 2>/dev/null";
    return RunCommand(command.str());
}

// The file's lines without terminators (CR LF, LF or CR) and without a UTF-8 byte-order mark.
inline std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::string text = ReadFileBytes(path);
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.emplace_back(text, start, end - start);
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

inline std::vector<PlantedFault> ReadManifest(const std::filesystem::path& path) {
    std::vector<PlantedFault> faults;
    const std::vector<std::string> lines = ReadLines(path);
    for (size_t i = 1; i < lines.size(); ++i) { // the first line names the columns
        std::vector<std::string> fields;
        std::istringstream row(lines[i]);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        if (fields.size() < 4) continue;
        fields.resize(5);
        PlantedFault fault;
        fault.kind = fields[0];
        fault.code = fields[1];
        fault.line = std::stoll(fields[2]);
        std::istringstream ids(fields[3]);
        for (std::string id; ids >> id;)
            fault.ids.push_back(id);
        fault.text = fields[4];
        faults.push_back(std::move(fault));
    }
    return faults;
}

} // namespace kinlet::testing
