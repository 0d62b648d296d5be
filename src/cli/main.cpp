// kinlet-cli: checking, reporting and exporting GEDCOM files from scripts. main() only builds
// the command line from the subcommands (one file each, see Commands.h) and runs the one given.
#include <CLI/CLI.hpp>

#include <iostream>
#include <vector>

#include "BuildInfo.h"
#include "cli/Commands.h"

int main(int argc, char** argv) {
    using namespace kinlet::cli;
    CLI::App app{"Kinlet: reads, checks and reports GEDCOM files.", "kinlet-cli"};
    app.set_version_flag("--version", std::string("kinlet-cli ") + kinlet::kVersionNumber + ", " +
                                          kinlet::kReleaseDate + " (" + kinlet::kPlatformText +
                                          ")");
    // At most one subcommand; with none, parsing succeeds and the help text is printed below with
    // exit 0.
    app.require_subcommand(0, 1);
    app.footer("Run \"kinlet-cli SUBCOMMAND --help\" for what a subcommand does, its options and "
               "its exit status. The log of a load goes beside the organize file or the first "
               "GEDCOM file, as NAME.log.\n\nExit status: 0 success; 1 the files were read, with "
               "problems (check: errors found; sniff: a file could not be opened; report: the "
               "report could not be written); 2 a usage error, or nothing was readable.");
    // Each Add...Command registers its subcommand on app before parsing; the returned parsers are
    // tested after it.
    const std::vector<Command> commands = {
        AddCheckCommand(app),  AddSniffCommand(app),  AddOrganizeCommand(app),
        AddReportCommand(app), AddExportCommand(app),
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, version or error text and gives CLI11's code; 0 (help or
        // version) stays 0 and any other code becomes 2.
        const int code = app.exit(e);
        return code == 0 ? kExitOk : kExitUnusable;
    }
    // Only the subcommand named on the command line is parsed, so at most one run is called and
    // its exit code is main's.
    for (const Command& command : commands)
        if (command.parser->parsed()) return command.run();
    std::cout << app.help();
    return kExitOk;
}
