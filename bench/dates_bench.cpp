// Speed of the date parser over the mix of date values that real files hold: every DATE
// value of the sample GEDCOM files (KINLET_CORPUS_DIR, else the built-in corpus folder),
// or a small built-in mix when they are absent. Reports dates per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/support/Corpus.h"
#include "../tests/support/FileBytes.h"
#include "core/CustomTexts.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"

namespace kinlet {
namespace {

// Used only when no sample file yields a DATE line. It mixes exact dates, modifiers, ranges, a
// calendar escape, a dual year, phrases, lower case, full month names and forms outside the
// standard.
constexpr const char* kBuiltInDates[] = {
    "1 JAN 1900",        "12 MAR 1856",      "ABT 1900",      "BEF 5 JUN 1801",
    "AFT 1750",          "JAN 1900",         "1900",          "BET 1900 AND 1910",
    "FROM 1850 TO 1860", "CAL 1820",         "EST 1799",      "@#DJULIAN@ 11 FEB 1731",
    "1 MAR 1750/51",     "INT 1900 (about)", "(Spring 1900)", "abt. 1780",
    "5 JANUARY 1900",    "044B.C.",          "1890-05",       "23 Aug 2003",
};

// The values of lines "<level> DATE <value>" of one file, read as bytes.
void CollectDates(const std::filesystem::path& path, std::vector<std::string>& dates) {
    const std::string text = testing::ReadFileBytes(path);
    std::size_t start = 0;
    while (start < text.size()) {
        // Lines end at CR or LF. A CR LF pair leaves an empty line between the two, which the
        // level test below skips.
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // Leading blanks and tabs are skipped before the level.
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        std::size_t i = 0;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9')
            ++i;
        // The level digits must be followed by a single space. A line such as "2 DATE 1 JAN 1900"
        // then yields "1 JAN 1900", with any trailing blanks kept as they are.
        if (i == 0 || i >= line.size() || line[i] != ' ') continue;
        line.remove_prefix(i + 1);
        if (!line.starts_with("DATE ")) continue;
        dates.emplace_back(line.substr(5));
    }
}

// The values are gathered once, on first use, and shared by both benchmarks, so reading the files
// is never timed.
const std::vector<std::string>& Dates() {
    static const std::vector<std::string> dates = [] {
        std::vector<std::string> found;
        // Every GEDCOM file under the corpus folder adds its DATE values, in the order the files
        // are listed.
        for (const std::filesystem::path& file : testing::GedcomFilesUnder(testing::CorpusFolder()))
            CollectDates(file, found);
        // Falls back to the built-in mix when the corpus holds no DATE line at all.
        if (found.empty()) found.assign(std::begin(kBuiltInDates), std::end(kBuiltInDates));
        return found;
    }();
    return dates;
}

// The texts are set up once and used read-only by every call of both benchmarks.
const CustomTexts& Texts() {
    static const CustomTexts texts = [] {
        CustomTexts t;
        InitCustomTexts(t);
        return t;
    }();
    return texts;
}

void BM_ParseDate(benchmark::State& state) {
    const std::vector<std::string>& dates = Dates();
    const CustomTexts& texts = Texts();
    // One result object is reused for every value, as a loader would reuse it.
    ParsedDate out;
    for (auto _ : state) {
        for (const std::string& value : dates) {
            ParseDate(value, texts, out);
            // Reading the sort date keeps the parse from being optimized away.
            benchmark::DoNotOptimize(out.sortDate.data());
        }
    }
    // Items are date values parsed: the number of values times the iterations.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(dates.size()));
    state.counters["values"] = static_cast<double>(dates.size());
}
BENCHMARK(BM_ParseDate)->Unit(benchmark::kMillisecond);

// The report's display text of the same dates, once parsed.
void BM_DateText(benchmark::State& state) {
    const CustomTexts& texts = Texts();
    std::vector<std::string> sortDates;
    // The sort dates are worked out before the timed loop, so only the building of the display
    // text is measured.
    for (const std::string& value : Dates())
        sortDates.push_back(SortDateOf(value, texts));
    for (auto _ : state) {
        for (const std::string& sortDate : sortDates) {
            std::string text = DateText(sortDate, DateTextMode::Report, texts);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(sortDates.size()));
}
BENCHMARK(BM_DateText)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kinlet
