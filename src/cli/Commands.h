// The subcommands of kinlet-cli. Each lives in its own file under src/cli/, adds itself to the
// command line with an Add...Command function that main() calls, and runs after parsing.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace kinlet::cli {

// Exit codes every subcommand keeps to.
enum ExitCode : int {
    kExitOk = 0,       // everything was read (and, for checks, nothing was wrong)
    kExitProblems = 1, // read, with problems (some files unreadable, errors found)
    kExitUnusable = 2, // a usage error, or nothing was readable
};

struct Command {
    CLI::App* parser = nullptr; // the subcommand's own parser
    std::function<int()> run;   // runs the subcommand; answers the exit code
};

Command AddSniffCommand(CLI::App& app);
Command AddCheckCommand(CLI::App& app);
Command AddOrganizeCommand(CLI::App& app);
Command AddReportCommand(CLI::App& app);
Command AddExportCommand(CLI::App& app);

} // namespace kinlet::cli
