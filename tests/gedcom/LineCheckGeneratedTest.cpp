// CheckLine over generated files: a clean file gives no message at all, and in a file with
// planted faults every structure and value fault gets its message on its line, and nothing
// else does.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "LineCheckSupport.h"
#include "support/GeneratedFiles.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

constexpr int kPeople = 2000;
constexpr std::uint64_t kSeed = 7;

// The codes CheckLine gives for planted faults; the others come from the lexer or the links.
const std::set<std::string> kLineCheckCodes = {"~MDATINV",  "~MDATUSE",  "~MDATEXINV", "~MVALLIST",
                                               "~MVALLONG", "~MMISSVAL", "~MPLACNAM",  "~MGEDSTR"};

// The lines of a generated file that reach CheckLine (those without a level are the lexer's to
// reject), with their physical line numbers.
struct GeneratedLines {
    std::vector<std::string> text;
    std::vector<long long> numbers;
};

GeneratedLines ReadGeneratedLines(const std::filesystem::path& path) {
    GeneratedLines result;
    const std::vector<std::string> lines = ReadLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty() || lines[i][0] < '0' || lines[i][0] > '9') continue;
        result.text.push_back(lines[i]);
        result.numbers.push_back(static_cast<long long>(i) + 1);
    }
    return result;
}

// Checks the lines of a generated file as the loader would; answers the messages by physical
// line.
std::map<long long, std::vector<std::string>>
CheckGeneratedFile(const std::filesystem::path& path) {
    const GeneratedLines lines = ReadGeneratedLines(path);
    LineCheckRun run;
    run.Run(lines.text);
    std::map<long long, std::vector<std::string>> byLine;
    for (const Message& m : run.recorder.messages)
        byLine[lines.numbers[m.line - 1]].push_back(m.code + " " + m.extra);
    return byLine;
}

class LineCheckGenerated : public GeneratedFilesTest {};

TEST_F(LineCheckGenerated, CleanFileGivesNoMessage) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(kPeople, kSeed, 0, dir / "clean.ged", dir / "clean.tsv"), 0);
    const auto messages = CheckGeneratedFile(dir / "clean.ged");
    std::string report;
    for (const auto& [line, texts] : messages)
        for (const std::string& message : texts)
            if (report.size() < 2000) report += "\n  line " + std::to_string(line) + ": " + message;
    EXPECT_TRUE(messages.empty()) << report;
}

TEST_F(LineCheckGenerated, EveryPlantedFaultIsNamedOnItsLine) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(kPeople, kSeed, 2, dir / "planted.ged", dir / "planted.tsv"), 0);
    auto messages = CheckGeneratedFile(dir / "planted.ged");

    int planted = 0;
    std::string missed;
    for (const PlantedFault& fault : ReadManifest(dir / "planted.tsv")) {
        if (!kLineCheckCodes.contains(fault.code)) continue;
        ++planted;
        std::vector<std::string>& atLine = messages[fault.line];
        const auto named = std::find_if(atLine.begin(), atLine.end(), [&](const std::string& m) {
            return m.starts_with(fault.code + " ");
        });
        if (named == atLine.end()) {
            if (missed.size() < 2000)
                missed +=
                    "\n  line " + std::to_string(fault.line) + " " + fault.code + ": " + fault.text;
            continue;
        }
        atLine.erase(named);
    }
    EXPECT_GT(planted, 50);
    EXPECT_TRUE(missed.empty()) << "not named:" << missed;

    std::string extra;
    for (const auto& [line, texts] : messages)
        for (const std::string& message : texts)
            if (extra.size() < 2000) extra += "\n  line " + std::to_string(line) + ": " + message;
    EXPECT_TRUE(extra.empty()) << "not planted:" << extra;
}

// The candidate lists built with the table are a faster way to the walk over chains and
// references: both give the same messages and the same lines.
TEST_F(LineCheckGenerated, CandidateListsAgreeWithTheChainWalk) {
    TempFolder dir;
    ASSERT_EQ(RunGenerator(kPeople, kSeed, 3, dir / "faults.ged", dir / "faults.tsv"), 0);
    const GeneratedLines lines = ReadGeneratedLines(dir / "faults.ged");
    LineCheckRun indexed;
    LineCheckRun walked;
    walked.UseChainWalk();
    EXPECT_EQ(indexed.Run(lines.text), walked.Run(lines.text));
    ASSERT_EQ(indexed.lines.size(), walked.lines.size());
    for (std::size_t i = 0; i < indexed.lines.size(); ++i) {
        EXPECT_EQ(indexed.lines[i].tag, walked.lines[i].tag);
        EXPECT_EQ(indexed.lines[i].value, walked.lines[i].value);
        EXPECT_EQ(indexed.lines[i].pointer, walked.lines[i].pointer);
    }
    for (const TTagInfo& tag : indexed.session.tags.Entries) {
        const TTagInfo* other = FindTag(walked.session.tags, tag.TagName);
        ASSERT_NE(other, nullptr) << tag.TagName;
        EXPECT_EQ(tag.NumRecords, other->NumRecords) << tag.TagName;
        EXPECT_EQ(tag.NumPointers, other->NumPointers) << tag.TagName;
        EXPECT_EQ(tag.NumFacts, other->NumFacts) << tag.TagName;
        EXPECT_EQ(tag.NumData, other->NumData) << tag.TagName;
    }
}

} // namespace
} // namespace kinlet::testing
