// kinlet-cli: checking, reporting and exporting GEDCOM files from scripts.
#include <CLI/CLI.hpp>

#include <iostream>

#include "BuildInfo.h"
#include "cli/ReportCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Kinlet: reads, checks and reports GEDCOM files.", "kinlet-cli"};
    app.set_version_flag("--version", std::string("kinlet-cli ") + kinlet::kVersionNumber + ", " +
                                          kinlet::kReleaseDate + " (" + kinlet::kPlatformText +
                                          ")");
    app.require_subcommand(0, 1);
    kinlet::ReportCommand report(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    if (app.get_subcommands().empty()) {
        std::cout << app.help();
        return 0;
    }
    if (report.Chosen()) return report.Run();
    return 0;
}
