// `kinlet-cli organize -o OUT.klt FILE...`: opens the files as Open does, runs the full load
// (auto-organize included) and saves the organize settings as OUT.klt, as Save As would.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "organize/OrganizeFile.h"

namespace kinlet::cli {

namespace {

struct OrganizeOptions {
    std::vector<std::string> files;
    std::string output;
    std::string today;
    bool quiet = false;
};

int RunOrganize(const OrganizeOptions& options) {
    // quiet goes to the host; the report and export commands always pass false.
    CliSession cli(options.quiet, ParseToday(options.today));
    Session& session = *cli.session;
    // OpenForCli's result is not used: the command goes on when any loaded file reports hasData,
    // and an empty LoadedFiles leaves anyData false, giving exit 2.
    OpenForCli(cli, options.files);
    bool anyData = false;
    for (const LoadedFileFacts& file : session.run.LoadedFiles)
        anyData = anyData || file.hasData;
    if (!anyData) {
        std::cerr << "kinlet-cli organize: nothing readable in the files given\n";
        return kExitUnusable;
    }
    session.organize.OrganizeFileName = options.output;
    std::string error;
    if (!SaveOrganizeFile(OrganizePartsOf(session), options.output, &error)) {
        std::cerr << "kinlet-cli organize: could not save " << options.output << ": " << error
                  << '\n';
        // A save failure exits 2, not 1 as report and export do; returning here skips
        // KeepSessionUntilExit, so the session is freed as usual.
        return kExitUnusable;
    }
    KeepSessionUntilExit(cli);
    return kExitOk;
}

} // namespace

Command AddOrganizeCommand(CLI::App& app) {
    // Shared between the parser, which writes the parsed values into it, and the run lambda, which
    // keeps it alive after this function returns.
    auto options = std::make_shared<OrganizeOptions>();
    CLI::App* sub = app.add_subcommand(
        "organize", "Read the files fully and save the organize settings (families put first "
                    "automatically) as an organize file, as Save As in the desktop app would");
    sub->add_option("-o,--output", options->output, "The organize file to write (.klt)")
        ->type_name("PATH")
        ->required();
    AddTodayOption(*sub, options->today);
    sub->add_flag("--quiet", options->quiet,
                  "No progress bar and no notices (a log that could not be written is still "
                  "told)");
    AddFilesOption(*sub, options->files);
    sub->footer("Exit status: 0 the organize file was saved; 2 nothing was readable, the "
                "organize file could not be saved, or a usage error.");
    return {sub, [options] { return RunOrganize(*options); }};
}

} // namespace kinlet::cli
