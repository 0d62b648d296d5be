// `kinlet-cli check [--log PATH] [--today DATE] [--quiet] FILE...`: a full load with the log
// written where the desktop app would write it (or at --log), and one line per file read:
// path, type and version, errors, warnings, people, families.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "core/Utils.h"

namespace kinlet::cli {

namespace {

struct CheckOptions {
    std::vector<std::string> files;
    std::string log;
    std::string today;
    bool quiet = false;
};

// File names and header texts are outside text: keep tabs and line ends out of the columns.
std::string Cell(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return out;
}

int RunCheck(const CheckOptions& options) {
    CliSession cli(options.quiet, ParseToday(options.today));
    Session& session = *cli.session;
    session.log.pathOverride = options.log;
    // Nothing after the load writes to the log, so the report is not built.
    session.run.LoadOnly = true;
    OpenForCli(cli, options.files);

    bool anyData = false, anyErrors = false;
    for (const LoadedFileFacts& file : session.run.LoadedFiles) {
        anyData = anyData || file.hasData;
        anyErrors = anyErrors || file.errors > 0;
        std::cout << Cell(file.path) << '\t' << Cell(file.type) << '\t'
                  << CountText(file.errors, "error") << '\t' << CountText(file.warnings, "warning")
                  << '\t' << file.people << (file.people == 1 ? " person" : " people") << '\t'
                  << file.families << (file.families == 1 ? " family" : " families") << '\n';
    }
    std::cout.flush();
    KeepSessionUntilExit(cli);
    if (!anyData) return kExitUnusable;
    return anyErrors ? kExitProblems : kExitOk;
}

} // namespace

Command AddCheckCommand(CLI::App& app) {
    auto options = std::make_shared<CheckOptions>();
    CLI::App* sub = app.add_subcommand(
        "check", "Read the files fully and write the log; one line per file: path, type and "
                 "version, errors, warnings, people, families. Exit 0: no errors; 1: errors "
                 "found; 2: nothing readable");
    sub->add_option("--log", options->log, "Write the log here instead of beside the files");
    AddTodayOption(*sub, options->today);
    sub->add_flag("--quiet", options->quiet, "No progress bar and no notices");
    sub->add_option("FILE", options->files, "GEDCOM files and at most one organize file (.klt)")
        ->required();
    return {sub, [options] { return RunCheck(*options); }};
}

} // namespace kinlet::cli
