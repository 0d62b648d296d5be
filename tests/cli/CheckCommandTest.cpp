// kinlet-cli check as a whole process: --json on a generated file of 10,000 people with
// planted faults (valid JSON Lines, every fault named, the summaries those of the plain
// output), JSON of several files and of awkward texts, and a log that cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "support/FileBytes.h"
#include "support/GeneratedFiles.h"
#include "support/JsonValue.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

using Kind = JsonValue::Kind;

std::string Cli() {
    return ShellQuote(KINLET_CLI_PATH);
}

// What a run of kinlet-cli printed, and how it ended.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

CliRun RunCli(const TempFolder& dir, const std::string& arguments) {
    const std::filesystem::path out = dir / "stdout.txt";
    const std::filesystem::path err = dir / "stderr.txt";
    CliRun run;
    run.status = RunCommand(Cli() + " " + arguments + " >" + ShellQuote(out.string()) + " 2>" +
                            ShellQuote(err.string()));
    run.out = ReadFileBytes(out);
    run.err = ReadFileBytes(err);
    return run;
}

// One summary line of the plain output: path, type, "4 errors", "1 warning", "1 person",
// "0 families".
struct SummaryLine {
    std::string path, type;
    long long errors = 0, warnings = 0, people = 0, families = 0;
};

std::vector<SummaryLine> ReadSummaryLines(const std::string& out) {
    std::vector<SummaryLine> summaries;
    for (const std::string& line : SplitLines(out)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        for (std::string cell; std::getline(row, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() != 6) {
            ADD_FAILURE() << "not a summary line: " << line;
            continue;
        }
        summaries.push_back({cells[0], cells[1], std::stoll(cells[2]), std::stoll(cells[3]),
                             std::stoll(cells[4]), std::stoll(cells[5])});
    }
    return summaries;
}

// The JSON Lines of check --json: message objects, then one summary object per file. Each line
// must be one JSON object with exactly the members of its kind, of the right types.
struct JsonOutput {
    std::vector<JsonValue> messages;
    std::vector<JsonValue> summaries;
};

JsonOutput ReadJsonLines(const std::string& out) {
    static const std::vector<std::string> kMessageMembers = {"file", "line", "code", "severity",
                                                             "text"};
    static const std::vector<std::string> kSummaryMembers = {
        "file", "type", "version", "errors", "warnings", "people", "families"};
    JsonOutput output;
    int lineNumber = 0;
    for (const std::string& line : SplitLines(out)) {
        ++lineNumber;
        std::string error;
        std::optional<JsonValue> value = JsonReader::Read(line, &error);
        if (!value || value->kind != Kind::Object) {
            ADD_FAILURE() << "line " << lineNumber << " is no JSON object (" << error
                          << "): " << line;
            continue;
        }
        std::vector<std::string> names;
        for (const auto& [name, member] : value->members)
            names.push_back(name);
        if (names == kMessageMembers) {
            EXPECT_TRUE(output.summaries.empty()) << "a message after the summaries: " << line;
            const JsonValue& file = *value->Find("file");
            const JsonValue& at = *value->Find("line");
            EXPECT_TRUE(file.kind == Kind::String || file.kind == Kind::Null) << line;
            EXPECT_TRUE(at.kind == Kind::Null || (at.IsWholeNumber() && at.Whole() > 0)) << line;
            EXPECT_TRUE(value->Find("code")->text.starts_with("~")) << line;
            const std::string& severity = value->Find("severity")->text;
            EXPECT_TRUE(severity == "error" || severity == "warning" || severity == "note") << line;
            EXPECT_FALSE(value->Find("text")->text.empty()) << line;
            output.messages.push_back(std::move(*value));
        } else if (names == kSummaryMembers) {
            for (const char* count : {"errors", "warnings", "people", "families"})
                EXPECT_TRUE(value->Find(count)->IsWholeNumber()) << line;
            output.summaries.push_back(std::move(*value));
        } else {
            ADD_FAILURE() << "line " << lineNumber << " has other members: " << line;
        }
    }
    return output;
}

// The summary objects say what the summary lines say, and each file's message objects add up
// to its counts (notes are counted among the warnings).
void ExpectSameSummaries(const JsonOutput& json, const std::vector<SummaryLine>& lines) {
    ASSERT_EQ(json.summaries.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const JsonValue& s = json.summaries[i];
        SCOPED_TRACE(lines[i].path);
        EXPECT_EQ(s.Find("file")->text, lines[i].path);
        EXPECT_EQ(s.Find("type")->text, lines[i].type);
        EXPECT_EQ(s.Find("errors")->Whole(), lines[i].errors);
        EXPECT_EQ(s.Find("warnings")->Whole(), lines[i].warnings);
        EXPECT_EQ(s.Find("people")->Whole(), lines[i].people);
        EXPECT_EQ(s.Find("families")->Whole(), lines[i].families);
        long long errors = 0, warnings = 0;
        for (const JsonValue& m : json.messages) {
            if (m.Find("file")->text != lines[i].path) continue;
            (m.Find("severity")->text == "error" ? errors : warnings) += 1;
        }
        EXPECT_EQ(errors, lines[i].errors);
        EXPECT_EQ(warnings, lines[i].warnings);
    }
}

class CheckJsonTest : public GeneratedFilesTest {};

TEST_F(CheckJsonTest, PlantedFileGivesEveryFaultAsValidJsonLines) {
    TempFolder dir;
    const std::filesystem::path ged = dir / "planted.ged";
    ASSERT_EQ(RunGenerator(10000, 2024, 1, ged, dir / "planted.tsv"), 0);
    const std::vector<PlantedFault> faults = ReadManifest(dir / "planted.tsv");
    ASSERT_GT(faults.size(), 1000u);

    // The log keeps its first-100 limit; the JSON Lines do not.
    const CliRun json =
        RunCli(dir, "check --quiet --json --log " + ShellQuote((dir / "json.log").string()) + " " +
                        ShellQuote(ged.string()));
    const CliRun plain =
        RunCli(dir, "check --quiet --log " + ShellQuote((dir / "plain.log").string()) + " " +
                        ShellQuote(ged.string()));
    EXPECT_EQ(json.status, 1);
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(json.err, "");
    const JsonOutput output = ReadJsonLines(json.out);
    ExpectSameSummaries(output, ReadSummaryLines(plain.out));
    EXPECT_NE(ReadFileBytes(dir / "json.log").find("Only the first 100 of each type of message"),
              std::string::npos);

    // Every planted fault: an object with its line and code, or, for faults between records,
    // an object without a line whose text names every record.
    std::map<long long, std::set<std::string>> codesByLine;
    std::vector<const JsonValue*> unlined;
    std::map<std::string, int> perCode;
    for (const JsonValue& m : output.messages) {
        EXPECT_EQ(m.Find("file")->text, ged.string());
        ++perCode[m.Find("code")->text];
        if (m.Find("line")->kind == Kind::Null)
            unlined.push_back(&m);
        else
            codesByLine[m.Find("line")->Whole()].insert(m.Find("code")->text);
    }
    std::vector<std::string> missed;
    for (const PlantedFault& f : faults) {
        bool named = false;
        if (f.line > 0) {
            const auto it = codesByLine.find(f.line);
            named = it != codesByLine.end() && it->second.contains(f.code);
        } else {
            for (const JsonValue* m : unlined) {
                if (m->Find("code")->text != f.code) continue;
                bool all = true;
                for (const std::string& id : f.ids)
                    all = all && m->Find("text")->text.find("@" + id + "@") != std::string::npos;
                named = named || all;
            }
        }
        if (!named) missed.push_back(f.kind + " " + f.code + " line " + std::to_string(f.line));
    }
    EXPECT_TRUE(missed.empty()) << missed.size() << " of " << faults.size()
                                << " planted faults have no object, the first: " << missed[0];
    int overHundred = 0;
    for (const auto& [code, count] : perCode)
        overHundred += count > 100;
    EXPECT_GT(overHundred, 0) << "some code should pass the log's limit of 100";
}

// Two files: each message names its file, each file has its summary; the texts of a file
// (quotes, backslashes, tabs) stay valid JSON.
TEST(CheckJson, SeveralFilesAndAwkwardTexts) {
    TempFolder dir;
    const std::string a =
        dir.Write("a.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n"
                           "1 A\"B\\ odd\ttag\r\n0 TRLR\r\n");
    const std::string b = dir.Write("b.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 SEX X\r\n"
                                             "0 @F1@ FAM\r\n1 HUSB @I1@\r\n0 TRLR\r\n");
    const std::string files = ShellQuote(a) + " " + ShellQuote(b);
    const std::string log = " --log " + ShellQuote((dir / "run.log").string()) + " ";
    const CliRun json = RunCli(dir, "check --quiet --json" + log + files);
    const CliRun plain = RunCli(dir, "check --quiet" + log + files);
    EXPECT_EQ(json.status, plain.status);
    const JsonOutput output = ReadJsonLines(json.out);
    const std::vector<SummaryLine> lines = ReadSummaryLines(plain.out);
    ExpectSameSummaries(output, lines);
    ASSERT_EQ(output.summaries.size(), 2u);
    std::set<std::string> messageFiles;
    bool oddTag = false;
    for (const JsonValue& m : output.messages) {
        messageFiles.insert(m.Find("file")->text);
        oddTag = oddTag || m.Find("text")->text.find("\"") != std::string::npos;
    }
    EXPECT_EQ(messageFiles, (std::set<std::string>{a, b}));
    EXPECT_TRUE(oddTag) << "the bad tag's characters are named in a message";
}

// kinlet-cli check of a file whose log cannot be written: the summary as always, and on
// standard error where the log could not be written, why, and the option that places it.
TEST(CheckCommand, LogThatCannotBeWrittenIsToldOnStandardError) {
    TempFolder dir;
    const std::string ged =
        dir.Write("a.ged", "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Lee/\n0 TRLR\n");
    const std::string summary = ged + "\t";
    struct Case {
        const char* what;
        std::string options;
        std::string log;
        std::string reason;
    };
    std::vector<Case> cases = {
        // A folder stands where the log would go: no user can write it, root included.
        {"beside the file", "", ged + ".log", "Is a directory"},
        {"--log in a missing folder", "--log " + ShellQuote((dir / "none/a.log").string()),
         (dir / "none/a.log").string(), "No such file or directory"},
    };
    std::filesystem::create_directory(ged + ".log");
    if (geteuid() != 0) {
        // A read-only folder, as a user meets it (root may write there all the same).
        TempFolder locked("locked");
        cases.push_back({"a read-only folder", "--log " + ShellQuote((locked / "a.log").string()),
                         (locked / "a.log").string(), "Permission denied"});
        std::filesystem::permissions(locked.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* quiet : {"", "--quiet "}) {
            const CliRun run =
                RunCli(dir, "check " + std::string(quiet) + c.options + " " + ShellQuote(ged));
            EXPECT_EQ(run.status, 1) << "the file has errors, log or not";
            EXPECT_TRUE(run.out.starts_with(summary)) << run.out;
            EXPECT_NE(run.err.find("kinlet-cli: The log could not be written to " + c.log + ": " +
                                   c.reason + ". Use --log PATH to write it elsewhere.\n"),
                      std::string::npos)
                << run.err;
        }
    }
}

} // namespace
} // namespace kinlet::testing
