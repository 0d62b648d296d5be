// A generated file of 10,000 people with planted faults, read by `kinlet-cli check`: the load log
// names every planted fault, by its line number heading or, for link faults, by the record ids
// in the message; a clean generated file gets no message at all.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "core/CustomTexts.h"
#include "support/GeneratedFiles.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

constexpr int kPeople = 10000;
constexpr std::uint64_t kSeed = 2024;

// The coded messages of a load log: those under a line number heading, and those logged without
// a line (link checks), each with the text of the line above its "** " lines.
struct LogMessages {
    std::map<long long, std::vector<std::string>> byLine;
    std::vector<std::pair<std::string, std::vector<std::string>>> unlined;
    std::map<std::string, std::vector<size_t>> unlinedById; // "@F12@" -> indexes in unlined
};

LogMessages ReadLogMessages(const std::vector<std::string>& log) {
    static const std::regex heading(R"(^(\d+):  )");
    static const std::regex id(R"(@[A-Za-z0-9_]+@)");
    LogMessages messages;
    std::vector<std::string>* current = nullptr;
    for (const std::string& line : log) {
        if (line.empty()) continue;
        if (line.starts_with("** ")) {
            if (current) current->push_back(line);
            continue;
        }
        std::smatch m;
        if (std::regex_search(line, m, heading)) {
            current = &messages.byLine[std::stoll(m[1])];
            continue;
        }
        messages.unlined.push_back({line, {}});
        current = &messages.unlined.back().second;
        const size_t index = messages.unlined.size() - 1;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), id);
             it != std::sregex_iterator(); ++it)
            messages.unlinedById[it->str()].push_back(index);
    }
    return messages;
}

bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& prefix) {
    for (const std::string& line : lines)
        if (line.starts_with(prefix)) return true;
    return false;
}

class PlantedFaultsTest : public GeneratedFilesTest {
protected:
    void SetUp() override {
        GeneratedFilesTest::SetUp();
        if (IsSkipped()) return;
        // Without a check command, "check --help" still succeeds: it shows the general help.
        if (RunCommand(ShellQuote(KINLET_CLI_PATH) + " check --help 2>&1 | grep -q -e --log") != 0)
            GTEST_SKIP() << "kinlet-cli has no check command yet";
        InitCustomTexts(texts_);
    }

    // The message line of a code, as the log starts it.
    std::string MessageStart(const std::string& code) const {
        return "** " + CustomText(texts_, code);
    }

    CustomTexts texts_;
};

TEST_F(PlantedFaultsTest, LogNamesEveryPlantedFault) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(kPeople, kSeed, 1, dir / "planted.ged", dir / "planted.tsv"), 0);
    const std::vector<PlantedFault> faults = ReadManifest(dir / "planted.tsv");
    ASSERT_GT(faults.size(), 1000u);

    // Most codes occur more than 100 times: an organize file turns off the log's
    // "first 100 of each message" limit.
    dir.Write("planted.klt", "[GEDCOM Files]\r\nFile1=planted.ged\r\nPath1=" + dir.Folder() +
                                 "\r\n\r\n[ReportOptions]\r\nName1=~XLOGMAX\r\nPrint1=False\r\n");
    const std::filesystem::path logPath = dir / "planted.log";
    const int status = RunCommand(ShellQuote(KINLET_CLI_PATH) + " check --quiet --log " +
                                  ShellQuote(logPath.string()) + " " +
                                  ShellQuote((dir / "planted.klt").string()) + " >/dev/null");
    EXPECT_EQ(status, 1) << "check should report errors found";
    const std::vector<std::string> log = ReadLines(logPath);
    ASSERT_FALSE(log.empty()) << "no log at " << logPath;
    ASSERT_TRUE(AnyStartsWith(log, "All messages have been listed."))
        << "the organize file's setting that lists every message was not applied";
    const LogMessages messages = ReadLogMessages(log);

    std::vector<std::string> missed;
    for (const PlantedFault& f : faults) {
        const std::string start = MessageStart(f.code);
        bool named = false;
        if (f.line > 0) {
            const auto it = messages.byLine.find(f.line);
            named = it != messages.byLine.end() && AnyStartsWith(it->second, start);
        } else {
            const auto candidates = messages.unlinedById.find("@" + f.ids.front() + "@");
            if (candidates != messages.unlinedById.end()) {
                for (size_t index : candidates->second) {
                    const auto& [text, lines] = messages.unlined[index];
                    bool allIds = true;
                    for (const std::string& id : f.ids)
                        allIds = allIds && text.find("@" + id + "@") != std::string::npos;
                    if (allIds && AnyStartsWith(lines, start)) named = true;
                }
            }
        }
        if (!named) {
            std::string ids;
            for (const std::string& id : f.ids)
                ids += " @" + id + "@";
            missed.push_back(f.kind + " " + f.code + " line " + std::to_string(f.line) + ids +
                             ": " + f.text);
        }
    }
    std::string report;
    for (size_t i = 0; i < missed.size() && i < 20; ++i)
        report += "\n  " + missed[i];
    if (!missed.empty()) dir.Keep();
    EXPECT_TRUE(missed.empty()) << missed.size() << " of " << faults.size()
                                << " planted faults are not named in " << logPath << ":" << report;
}

// Checks the file in dir with kinlet-cli: it succeeds, and its log has no message at all.
void ExpectNoMessage(TempFolder& dir, const std::string& name) {
    const std::filesystem::path logPath = dir / (name + ".log");
    const int status = RunCommand(ShellQuote(KINLET_CLI_PATH) + " check --quiet --log " +
                                  ShellQuote(logPath.string()) + " " +
                                  ShellQuote((dir / (name + ".ged")).string()) + " >/dev/null");
    EXPECT_EQ(status, 0);
    const std::vector<std::string> log = ReadLines(logPath);
    ASSERT_FALSE(log.empty()) << "no log at " << logPath;
    EXPECT_TRUE(AnyStartsWith(log, "No problems to report.")) << "see " << logPath;
    const LogMessages messages = ReadLogMessages(log);
    std::string report;
    int shown = 0;
    for (const auto& [line, lines] : messages.byLine)
        for (const std::string& message : lines)
            if (shown++ < 10) report += "\n  line " + std::to_string(line) + ": " + message;
    for (const auto& [text, lines] : messages.unlined)
        for (const std::string& message : lines)
            if (shown++ < 10) report += "\n  " + text + ": " + message;
    if (shown > 0) dir.Keep();
    EXPECT_EQ(shown, 0) << "messages on a clean file, see " << logPath << ":" << report;
}

TEST_F(PlantedFaultsTest, CleanFileGetsNoMessage) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(kPeople, kSeed, 0, dir / "clean.ged", dir / "clean.tsv"), 0);
    ExpectNoMessage(dir, "clean");
}

// The same people written as the GEDCOM 7.0 standard writes them: a valid 7.0 file.
TEST_F(PlantedFaultsTest, Gedcom7FileGetsNoMessage) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(kPeople, kSeed, 0, dir / "seven.ged", dir / "seven.tsv", true), 0);
    EXPECT_TRUE(ReadManifest(dir / "seven.tsv").empty());
    const std::vector<std::string> lines = ReadLines(dir / "seven.ged");
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[1], "1 GEDC");
    EXPECT_EQ(lines[2], "2 VERS 7.0");
    ExpectNoMessage(dir, "seven");
}

} // namespace
} // namespace kinlet::testing
