// CheckLine over the lines of a generated file of persons and families, already split as the
// lexer delivers them: the cost of the grammar walk, value checks and tag counts per line.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../tests/support/TestHost.h"
#include "app/Session.h"
#include "gedcom/LineCheck.h"

namespace kinlet {
namespace {

// One line of the generated file in the form the lexer hands it over: level, record id, tag, value
// and pointer kept apart. Only lines that point at a record set pointer, and only record lines set
// xref.
struct Line {
    int level;
    std::string xref, tag, value, pointer;
};

// Builds a nine-line header and submitter, then one 18-line INDI record per person, a 6-line FAM
// record after every even-numbered person, and a closing source and trailer. For persons = 4 that
// is 9 + 4·18 + 2·6 + 3 = 96 lines.
std::vector<Line> GeneratedFile(int persons) {
    std::vector<Line> lines = {{0, "", "HEAD", "", ""},      {1, "", "SOUR", "Kinlet", ""},
                               {1, "", "SUBM", "", "@U1@"},  {1, "", "GEDC", "", ""},
                               {2, "", "VERS", "5.5.1", ""}, {2, "", "FORM", "LINEAGE-LINKED", ""},
                               {1, "", "CHAR", "UTF-8", ""}, {0, "@U1@", "SUBM", "", ""},
                               {1, "", "NAME", "Bench", ""}};
    for (int i = 1; i <= persons; ++i) {
        const std::string id = "@I" + std::to_string(i) + "@";
        // Persons 1 and 2 both get @F1@, 3 and 4 get @F2@ ((i + 1) / 2), so each FAMS names the
        // family that is written after the second of the pair.
        const std::string fam = "@F" + std::to_string((i + 1) / 2) + "@";
        lines.push_back({0, id, "INDI", "", ""});
        lines.push_back({1, "", "NAME", "John /Smith/", ""});
        lines.push_back({2, "", "GIVN", "John", ""});
        lines.push_back({2, "", "SURN", "Smith", ""});
        lines.push_back({1, "", "SEX", i % 2 ? "M" : "F", ""});
        lines.push_back({1, "", "BIRT", "", ""});
        lines.push_back({2, "", "DATE", "ABT 12 MAR 1901", ""});
        lines.push_back({2, "", "PLAC", "Toronto, Ontario, Canada", ""});
        lines.push_back({2, "", "SOUR", "", "@S1@"});
        lines.push_back({3, "", "PAGE", "p. 12", ""});
        lines.push_back({1, "", "OCCU", "Farmer", ""});
        lines.push_back({1, "", "FAMS", "", fam});
        lines.push_back({1, "", "NOTE", "A note about this person", ""});
        lines.push_back({2, "", "CONC", "that goes on", ""});
        lines.push_back({1, "", "CHAN", "", ""});
        lines.push_back({2, "", "DATE", "5 JAN 2001", ""});
        lines.push_back({1, "", "_MILT", "Army", ""});
        lines.push_back({2, "", "PLAC", "France", ""});
        // Only after an even person. The husband is the odd person before, whose SEX is M, and the
        // wife is this one, whose SEX is F, so HUSB and WIFE agree with both persons' FAMS lines.
        if (i % 2 == 0) {
            lines.push_back({0, fam, "FAM", "", ""});
            lines.push_back({1, "", "HUSB", "", "@I" + std::to_string(i - 1) + "@"});
            lines.push_back({1, "", "WIFE", "", id});
            lines.push_back({1, "", "MARR", "", ""});
            lines.push_back({2, "", "DATE", "BET 1925 AND 1926", ""});
            lines.push_back({2, "", "PLAC", "Paris, France", ""});
        }
    }
    lines.push_back({0, "@S1@", "SOUR", "", ""});
    lines.push_back({1, "", "TITL", "Register", ""});
    lines.push_back({0, "", "TRLR", "", ""});
    return lines;
}

// Counts the messages instead of formatting them, so reporting costs little. The count still shows
// how many lines of the file drew a message.
class CountingMessages : public LineMessages {
public:
    long count = 0;
    void ReportMessage(std::string_view, std::string_view) override { ++count; }
};

// Times the line checks alone. The file is built once, outside the timed loop, and each iteration
// checks every line of it as one file.
void BM_CheckLine(benchmark::State& state) {
    const std::vector<Line> file = GeneratedFile(static_cast<int>(state.range(0)));
    testing::TestHost host;
    Session session(host);
    CountingMessages messages;
    LineCheckState check;
    // Matches the GEDC VERS value that the generated header carries.
    check.version = "5.5.1";
    // The loader's reused buffers.
    std::string tag, value, pointer;
    for (auto _ : state) {
        // Called at the start of every pass, so each pass checks the lines as the start of a new
        // file rather than going on from the last pass.
        BeginFileChecks(session.grammar, check);
        for (std::size_t i = 0; i < file.size(); ++i) {
            const Line& line = file[i];
            // The three buffers are refilled for every line, as the loader reuses its own, and
            // this copying is timed along with the check.
            tag = line.tag;
            value = line.value;
            pointer = line.pointer;
            // The level of the following line, or -1 after the last one. For the HEAD line it is
            // 1, and for the TRLR line it is -1.
            const int next = i + 1 < file.size() ? file[i + 1].level : -1;
            CheckLine(LineCheckParts{session.grammar, session.tags, session.texts}, check, messages,
                      line.level, line.xref, tag, value, pointer, next);
        }
    }
    // One item per line checked. With the argument 10000 that is 9 + 180000 + 30000 + 3 = 210012
    // lines per iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    // The count adds up over all passes, so it is the messages of one pass times the number of
    // iterations.
    state.counters["messages"] = static_cast<double>(messages.count);
}
BENCHMARK(BM_CheckLine)->Arg(10000);

} // namespace
} // namespace kinlet
