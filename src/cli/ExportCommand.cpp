// `kinlet-cli export [--551] [--today YYYY-MM-DD] -o OUT.ged FILE...`: opens FILE... as Open
// does, runs the full load and writes the GEDCOM export of the report: the people it places,
// their families and the records it refers to, renumbered into one file.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "export/ExportGedcom.h"

namespace kinlet::cli {

namespace {

struct ExportOptions {
    bool gedcom551 = false;
    std::string today;
    std::string output;
    std::vector<std::string> files;
};

// kExitOk: the file was written; kExitProblems: it could not be written; kExitUnusable:
// nothing readable, or a usage error.
int RunExport(const ExportOptions& options) {
    CliSession cli(false, ParseToday(options.today));
    Session& session = *cli.session;
    if (!OpenReportForCli(cli, options.files, "export")) return kExitUnusable;
    const GedcomExportKind kind =
        options.gedcom551 ? GedcomExportKind::Gedcom551 : GedcomExportKind::AsRead;
    std::string error;
    const bool written =
        WriteGedcomFile(GedcomExportPartsOf(ReportPartsOf(session)), options.output, kind, &error);
    KeepSessionUntilExit(cli);
    if (!written) {
        std::cerr << "kinlet-cli export: " << GedcomExportFailureText() << " (" << error << ")\n";
        return kExitProblems;
    }
    return kExitOk;
}

} // namespace

Command AddExportCommand(CLI::App& app) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* sub = app.add_subcommand(
        "export", "Write the people of the report of FILE..., their families and the records "
                  "they refer to as one GEDCOM file");
    sub->add_flag("--551", options->gedcom551,
                  "Export GEDCOM 5.5.1: a header that names Kinlet and GEDCOM 5.5.1, and no "
                  "line longer than 255 characters (long values go on in CONC lines)");
    AddTodayOption(*sub, options->today);
    sub->add_option("-o", options->output,
                    "The GEDCOM file to write (the name usually ends in -kex.ged)")
        ->type_name("PATH")
        ->required();
    AddFilesOption(*sub, options->files);
    sub->footer("Exit status: 0 the GEDCOM file was written; 1 it could not be written; 2 "
                "nothing was readable, or a usage error.");
    return {sub, [options] { return RunExport(*options); }};
}

} // namespace kinlet::cli
