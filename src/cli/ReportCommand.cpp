// kinlet-cli report.
#include "cli/ReportCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/CliHost.h"
#include "core/Session.h"
#include "export/ExportReport.h"
#include "mainwindow/OpenFiles.h"

namespace kinlet {

ReportCommand::ReportCommand(CLI::App& app) {
    command_ = app.add_subcommand("report", "Write the whole report of FILE... as HTML or text.");
    command_->add_option("--format", format_, "Output format")
        ->check(CLI::IsMember({"html", "txt"}))
        ->default_str("html");
    command_->add_option("--today", today_, "Today's date, YYYY-MM-DD, for reproducible output");
    command_->add_option("-o", output_, "The file to write")->required();
    command_->add_option("FILE", files_, "GEDCOM files and at most one organize file (.klt)")
        ->required();
}

bool ReportCommand::Chosen() const {
    return command_->parsed();
}

int ReportCommand::Run() {
    std::optional<LocalDateTime> today;
    if (!today_.empty()) {
        today = ParseTodayOption(today_);
        if (!today) {
            std::cerr << "kinlet-cli report: --today wants a date as YYYY-MM-DD, not " << today_
                      << '\n';
            return 2;
        }
    }
    CliHost host(false, today);
    Session session(host);
    LoadUserSettings(session);

    const bool opened = OpenFiles(session, files_, "");
    host.EndProgress();
    if (!opened || !session.run.HasContent || session.report.Sections.empty()) {
        std::cerr << "kinlet-cli report: nothing readable in the files given\n";
        return 2;
    }

    const ReportFormat format = format_ == "txt" ? ReportFormat::Text : ReportFormat::Html;
    std::string error;
    if (!ExportReportFile(session, output_, format, &error)) {
        std::cerr << "kinlet-cli report: " << ExportFailureText(format) << " (" << error << ")\n";
        return 1;
    }
    return 0;
}

} // namespace kinlet
