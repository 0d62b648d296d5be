// kinlet-cli report.
#include "cli/ReportCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "cli/CliHost.h"
#include "core/Session.h"
#include "export/ExportReport.h"
#include "organize/OrganizeFile.h"
#include "organize/OrganizeTables.h"

namespace kinlet {

namespace {

bool IsOrganizeFile(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return extension == ".klt";
}

// Opens the files as the desktop's Open does: at most one organize file, whose settings
// come first, and the GEDCOM files added to them. Answers false with the reason.
bool OpenForReport(Session& session, const std::vector<std::string>& files, std::string& error) {
    std::string organizeFile;
    std::vector<std::string> gedcoms;
    for (const std::string& file : files) {
        std::error_code ignored;
        const std::string path =
            std::filesystem::absolute(file, ignored).lexically_normal().string();
        if (!IsOrganizeFile(path)) {
            gedcoms.push_back(path);
        } else if (organizeFile.empty()) {
            organizeFile = path;
        } else {
            error = "only one organize file can be opened at a time";
            return false;
        }
    }
    if (!organizeFile.empty() && !OpenOrganizeFile(session, organizeFile, &error)) return false;
    if (!gedcoms.empty()) AddGedcomFiles(session, gedcoms);
    return true;
}

} // namespace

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

    std::string error;
    if (!OpenForReport(session, files_, error)) {
        std::cerr << "kinlet-cli report: " << error << '\n';
        return 2;
    }
    RequestProcessing(session, 4);
    RunProcessing(session);
    host.EndProgress();
    if (!session.run.HasContent || session.report.Sections.empty()) {
        std::cerr << "kinlet-cli report: nothing readable in the files given\n";
        return 2;
    }

    const ReportFormat format = format_ == "txt" ? ReportFormat::Text : ReportFormat::Html;
    if (!ExportReportFile(session, output_, format, &error)) {
        std::cerr << "kinlet-cli report: " << ExportFailureText(format) << " (" << error << ")\n";
        return 1;
    }
    return 0;
}

} // namespace kinlet
