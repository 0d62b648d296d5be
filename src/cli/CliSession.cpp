// The pieces every file-reading subcommand shares.
#include "cli/CliSession.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "dates/DateValues.h"
#include "mainwindow/OpenFiles.h"
#include "mainwindow/UserSettings.h"

namespace kinlet::cli {

std::optional<LocalDateTime> ParseToday(const std::string& text) {
    int year = 0, month = 0, day = 0;
    char tail = 0;
    // The trailing %c turns any text after the day into a fourth conversion, so "2026-12-13x"
    // gives 4 and is refused; only an exact date gives 3.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3)
        return std::nullopt;
    // The day is checked against DaysInMonth for the first of that month, so "2026-02-30" is
    // refused; the || stops before DayNumber unless month is 1 to 12.
    if (year < 1 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(DayNumber(year, month, 1)))
        return std::nullopt;
    // The time is fixed at 12:00:00, so every run with the same --today sees the same value.
    return LocalDateTime{year, month, day, 12, 0, 0};
}

void AddTodayOption(CLI::App& command, std::string& today) {
    command
        .add_option("--today", today,
                    "Take this date as today (for ages, who is living and the log's date), for "
                    "output that does not change from day to day")
        ->type_name("YYYY-MM-DD")
        ->check([](const std::string& text) {
            // CLI11 takes an empty string as valid and any other string as the error message.
            return ParseToday(text) ? std::string() : "expected a date YYYY-MM-DD";
        });
}

void AddFilesOption(CLI::App& command, std::vector<std::string>& files) {
    command
        .add_option("FILE", files,
                    "GEDCOM files, and at most one organize file (.klt) whose files are read too")
        ->type_name("")
        ->required();
}

CliSession::CliSession(bool quiet, std::optional<LocalDateTime> today)
    : host(quiet, today), session(std::make_unique<Session>(host)) {
    LoadUserSettings(*session);
}

void KeepSessionUntilExit(CliSession& cli) {
    if (!cli.session || cli.session->log.open || cli.session->log.file) return;
    // Reachable from here to the end, so leak checkers do not count it as lost.
    static Session* keptUntilExit = nullptr;
    // release() leaves cli.session null, so the unique_ptr frees nothing and a second call returns
    // at the null test.
    keptUntilExit = cli.session.release();
    static_cast<void>(keptUntilExit);
}

bool OpenForCli(CliSession& cli, const std::vector<std::string>& files) {
    const bool opened = OpenFiles(*cli.session, files, "");
    // Cleared whether or not the open succeeded, so the progress line is gone before any message
    // that follows.
    cli.host.EndProgress();
    return opened;
}

bool OpenReportForCli(CliSession& cli, const std::vector<std::string>& files,
                      std::string_view command) {
    const Session& session = *cli.session;
    if (OpenForCli(cli, files) && session.run.HasContent && !session.report.Sections.empty())
        return true;
    std::cerr << "kinlet-cli " << command << ": nothing readable in the files given\n";
    return false;
}

} // namespace kinlet::cli
