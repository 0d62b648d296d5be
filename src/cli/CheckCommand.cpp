// `kinlet-cli check [--log PATH] [--today DATE] [--quiet] [--json] FILE...`: a full load with
// the log written where the desktop app would write it (or at --log), and one line per file
// read: path, type and version, errors, warnings, people, families. With --json, JSON Lines
// instead: every message of the load as it comes, then one object per file.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "core/JsonText.h"
#include "core/Utils.h"
#include "gedcom/LoadLog.h"

namespace kinlet::cli {

namespace {

struct CheckOptions {
    std::vector<std::string> files;
    std::string log;
    std::string today;
    bool quiet = false;
    bool json = false;
};

// File names and header texts are outside text: keep tabs and line ends out of the columns.
std::string Cell(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return out;
}

// JSON Lines on standard output: one object per message of the load, written as the load
// logs it, then one object per file. Lines are gathered in a buffer and written in blocks.
class JsonLines : public LoadMessageObserver {
public:
    JsonLines() { buffer_.reserve(kBlock + 4096); }
    JsonLines(const JsonLines&) = delete;
    JsonLines& operator=(const JsonLines&) = delete;
    ~JsonLines() { Flush(); }

    // {"file": ..., "line": 57 or null, "code": "~MGEDSTR", "severity": "error", "text": ...}
    void OnMessage(const LoadMessage& message) override {
        buffer_ += "{\"file\":";
        if (message.file.empty())
            buffer_ += "null";
        else
            AppendJsonString(buffer_, message.file);
        buffer_ += ",\"line\":";
        if (message.line > 0)
            AppendJsonNumber(buffer_, message.line);
        else
            buffer_ += "null";
        buffer_ += ",\"code\":";
        AppendJsonString(buffer_, message.code);
        buffer_ += ",\"severity\":";
        AppendJsonString(buffer_, SeverityName(message.severity));
        buffer_ += ",\"text\":";
        AppendJsonString(buffer_, message.text);
        EndLine();
    }

    // {"file", "type", "version", "errors", "warnings", "people", "families"}
    void FileSummary(const LoadedFileFacts& file) {
        buffer_ += "{\"file\":";
        AppendJsonString(buffer_, file.path);
        buffer_ += ",\"type\":";
        AppendJsonString(buffer_, file.type);
        buffer_ += ",\"version\":";
        AppendJsonString(buffer_, file.version);
        const std::pair<const char*, std::int64_t> counts[] = {
            {",\"errors\":", file.errors},
            {",\"warnings\":", file.warnings},
            {",\"people\":", file.people},
            {",\"families\":", file.families},
        };
        for (const auto& [name, count] : counts) {
            buffer_ += name;
            AppendJsonNumber(buffer_, count);
        }
        EndLine();
    }

    void Flush() {
        std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
        std::fflush(stdout);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kBlock = 1 << 16;

    void EndLine() {
        buffer_ += "}\n";
        if (buffer_.size() >= kBlock) Flush();
    }

    std::string buffer_;
};

void PrintSummaryLine(const LoadedFileFacts& file) {
    std::cout << Cell(file.path) << '\t' << Cell(file.type) << '\t'
              << CountText(file.errors, "error") << '\t' << CountText(file.warnings, "warning")
              << '\t' << file.people << (file.people == 1 ? " person" : " people") << '\t'
              << file.families << (file.families == 1 ? " family" : " families") << '\n';
}

int RunCheck(const CheckOptions& options) {
    CliSession cli(options.quiet, ParseToday(options.today));
    cli.host.SetLogHint("Use --log PATH to write it elsewhere.");
    Session& session = *cli.session;
    session.log.pathOverride = options.log;
    // Nothing after the load writes to the log, so the report is not built.
    session.run.LoadOnly = true;
    std::unique_ptr<JsonLines> json;
    if (options.json) {
        json = std::make_unique<JsonLines>();
        session.log.observer = json.get();
    }
    OpenForCli(cli, options.files);
    session.log.observer = nullptr;

    bool anyData = false, anyErrors = false;
    for (const LoadedFileFacts& file : session.run.LoadedFiles) {
        anyData = anyData || file.hasData;
        anyErrors = anyErrors || file.errors > 0;
        if (json)
            json->FileSummary(file);
        else
            PrintSummaryLine(file);
    }
    if (json) json->Flush();
    std::cout.flush();
    KeepSessionUntilExit(cli);
    if (!anyData) return kExitUnusable;
    return anyErrors ? kExitProblems : kExitOk;
}

} // namespace

Command AddCheckCommand(CLI::App& app) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* sub = app.add_subcommand(
        "check", "Read the files fully, as the desktop app opens them, and write the load log; "
                 "print one tab-separated line per file: path, type and version, errors, "
                 "warnings, people, families");
    sub->add_option("--log", options->log,
                    "Write the log to PATH instead of beside the organize file or the first "
                    "GEDCOM file (as NAME.log)")
        ->type_name("PATH");
    AddTodayOption(*sub, options->today);
    sub->add_flag("--quiet", options->quiet,
                  "No progress bar and no notices (a log that could not be written is still "
                  "told)");
    sub->add_flag("--json", options->json,
                  "Print JSON Lines instead of the summary lines: one object per message of the "
                  "load, every one (file, line, code, severity, text), then one object per file "
                  "(file, type, version, errors, warnings, people, families)");
    AddFilesOption(*sub, options->files);
    sub->footer("Exit status: 0 the files were read and have no errors; 1 errors were found; 2 "
                "nothing was readable, or a usage error.");
    return {sub, [options] { return RunCheck(*options); }};
}

} // namespace kinlet::cli
