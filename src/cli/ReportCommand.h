// kinlet-cli report: opens FILE... as Open does, runs the full load and writes the whole
// report as an HTML page or plain text.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kinlet {

class ReportCommand {
public:
    // Registers the subcommand and its options with the application.
    explicit ReportCommand(CLI::App& app);

    // Whether the command line chose this subcommand.
    bool Chosen() const;
    // Exit 0: the report was written; 1: it could not be written; 2: nothing readable or a
    // usage error.
    int Run();

private:
    CLI::App* command_ = nullptr;
    std::string format_ = "html";
    std::string today_;
    std::string output_;
    std::vector<std::string> files_;
};

} // namespace kinlet
