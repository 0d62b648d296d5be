// `kinlet-cli report [--format html|rtf|docx|txt] [--today YYYY-MM-DD] -o OUT FILE...`: opens
// FILE... as Open does, runs the full load and writes the whole report as an HTML page, an RTF
// or DocX document, or plain text.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/CliSession.h"
#include "cli/Commands.h"
#include "export/ExportReport.h"

namespace kinlet::cli {

namespace {

struct ReportOptions {
    std::string format = "html";
    std::string today;
    std::string output;
    std::vector<std::string> files;
};

// kExitOk: the report was written; kExitProblems: it could not be written; kExitUnusable:
// nothing readable, or a usage error.
int RunReport(const ReportOptions& options) {
    CliSession cli(false, ParseToday(options.today));
    Session& session = *cli.session;
    if (!OpenReportForCli(cli, options.files, "report")) return kExitUnusable;

    const ReportFormat format = options.format == "txt"    ? ReportFormat::Text
                                : options.format == "rtf"  ? ReportFormat::Rtf
                                : options.format == "docx" ? ReportFormat::Docx
                                                           : ReportFormat::Html;
    std::string error;
    const bool written = ExportReportFile(ReportPartsOf(session), options.output, format, &error);
    KeepSessionUntilExit(cli);
    if (!written) {
        std::cerr << "kinlet-cli report: " << ExportFailureText(format) << " (" << error << ")\n";
        return kExitProblems;
    }
    return kExitOk;
}

} // namespace

Command AddReportCommand(CLI::App& app) {
    auto options = std::make_shared<ReportOptions>();
    CLI::App* sub = app.add_subcommand(
        "report", "Read the files fully and write their whole report, the Zozavudizi Divaru, as "
                  "one HTML page, an RTF or DocX document, or plain text");
    sub->add_option("--format", options->format, "Output format: html (default), rtf, docx or txt")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"html", "rtf", "docx", "txt"}))
        ->option_text("FORMAT");
    AddTodayOption(*sub, options->today);
    sub->add_option("-o", options->output, "The file to write")->type_name("PATH")->required();
    AddFilesOption(*sub, options->files);
    sub->footer("Exit status: 0 the report was written; 1 it could not be written; 2 nothing was "
                "readable, or a usage error.");
    return {sub, [options] { return RunReport(*options); }};
}

} // namespace kinlet::cli
