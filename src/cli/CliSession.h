// What every kinlet-cli subcommand that reads files shares: the --today option, a session
// over the command line's host, and opening the named files as the desktop app's Open does.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Session.h"
#include "cli/CliHost.h"

namespace CLI {
class App;
}

namespace kinlet::cli {

// "2026-12-13" -> a date; nullopt when the text is not a valid date.
std::optional<LocalDateTime> ParseToday(const std::string& text);
// Adds --today to a subcommand; the text lands in `today`.
void AddTodayOption(CLI::App& command, std::string& today);
// Adds the FILE... arguments of the subcommands that read files as Open does.
void AddFilesOption(CLI::App& command, std::vector<std::string>& files);

struct CliSession {
    CliSession(bool quiet, std::optional<LocalDateTime> today);
    CliHost host;
    std::unique_ptr<Session> session;
};

// Opens the files as Open does (GEDCOM files and at most one organize file) and runs the full
// load. False when nothing was processed.
bool OpenForCli(CliSession& cli, const std::vector<std::string>& files);

// OpenForCli for the commands that write the report or its export: false, after saying so on
// standard error ("kinlet-cli report: nothing readable in the files given"), when the files
// gave no report.
bool OpenReportForCli(CliSession& cli, const std::vector<std::string>& files,
                      std::string_view command);

// Called last, once everything is written: leaves the session to the end of the process
// instead of freeing it, since freeing a large model's millions of small blocks one by one
// takes longer than the reading did and the system takes the memory back at once. A session
// whose log is still open is freed as usual, so the log is never cut short.
void KeepSessionUntilExit(CliSession& cli);

} // namespace kinlet::cli
