// kinlet-cli tells what it does in three places that must agree: each subcommand's --help, the
// manual page (packaging/kinlet-cli.1.in) and the bash completion
// (packaging/kinlet-cli.bash-completion). Every text, option and exit status that --help shows
// stands in the manual page, and the completion offers exactly the options --help lists.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

const std::vector<std::string> kSubcommands = {"check", "sniff", "organize", "report", "export"};

// What --help shows: the description (first line), each option or argument with its names
// ("-o", "--output"), the word after them ("PATH", empty for a flag) and its text, the
// subcommands with their texts, and the exit status.
struct HelpOption {
    std::vector<std::string> names;
    std::string value;
    std::string text;
};
struct Help {
    std::string description;
    std::vector<HelpOption> options;
    std::vector<std::pair<std::string, std::string>> subcommands;
    std::string exitStatus;
};

Help ReadHelp(const std::vector<std::string>& args) {
    const ProcessResult run = RunProcess(KINLET_CLI_PATH, args);
    EXPECT_EQ(run.exitCode, 0);
    Help help;
    std::istringstream in(run.out);
    std::string line, section;
    std::getline(in, help.description);
    while (std::getline(in, line)) {
        if (line.starts_with("Exit status: ")) help.exitStatus = line;
        if (!line.empty() && line.back() == ':' && line.find(' ') == std::string::npos) {
            section = line;
            continue;
        }
        if (!line.starts_with("  ") || section.empty()) continue;
        // "  --log PATH                  Write the log ..."
        const std::size_t gap = line.find("  ", 2);
        std::string head = line.substr(2, gap - 2);
        std::string text = line.substr(line.find_first_not_of(' ', gap));
        if (section == "Subcommands:") {
            help.subcommands.emplace_back(head, text);
            continue;
        }
        std::istringstream words(head);
        std::string names, word;
        words >> names;
        HelpOption option;
        std::istringstream split(names);
        for (std::string name; std::getline(split, name, ',');)
            option.names.push_back(name);
        while (words >> word)
            if (word != "REQUIRED" && word != "...") option.value = word;
        // "--format FORMAT:{html,txt}": the values are the check's, not the word's.
        option.value = option.value.substr(0, option.value.find(':'));
        option.text = text;
        help.options.push_back(option);
    }
    return help;
}

// The arguments of a macro line, quotes removed: `.BI \-\-log " PATH"` -> {"\-\-log", " PATH"}.
std::vector<std::string> MacroArguments(std::string_view rest) {
    std::vector<std::string> args;
    std::size_t at = 0;
    while (at < rest.size()) {
        if (rest[at] == ' ') {
            ++at;
            continue;
        }
        std::string arg;
        if (rest[at] == '"') {
            const std::size_t end = rest.find('"', at + 1);
            arg = rest.substr(at + 1, end - at - 1);
            at = end == std::string_view::npos ? rest.size() : end + 1;
        } else {
            const std::size_t end = rest.find(' ', at);
            arg = rest.substr(at, end - at);
            at = end == std::string_view::npos ? rest.size() : end;
        }
        args.push_back(arg);
    }
    return args;
}

// The manual page's text as a reader sees it, on one line with single spaces: macros gone
// (font macros joining their arguments as troff does), escapes read.
std::string ManualText(const std::string& source) {
    std::string text;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(".\\\"")) continue;
        if (line.starts_with('.')) {
            const std::size_t space = line.find(' ');
            const std::string macro =
                line.substr(1, space == std::string::npos ? space : space - 1);
            const std::vector<std::string> args =
                MacroArguments(space == std::string::npos ? "" : line.substr(space + 1));
            // Alternating font macros join their arguments; the others keep spaces.
            const bool joined =
                macro.size() == 2 && macro.find_first_not_of("BIR") == std::string::npos;
            line.clear();
            for (const std::string& arg : args)
                line += (joined || line.empty() ? "" : " ") + arg;
        }
        text += line + " ";
    }
    for (const auto& [escape, plain] :
         std::vector<std::pair<std::string, std::string>>{{"\\-", "-"},
                                                          {"\\fB", ""},
                                                          {"\\fI", ""},
                                                          {"\\fR", ""},
                                                          {"\\fP", ""},
                                                          {"\\(aq", "'"},
                                                          {"\\e", "\\"}}) {
        for (std::size_t at = text.find(escape); at != std::string::npos;
             at = text.find(escape, at + plain.size()))
            text.replace(at, escape.size(), plain);
    }
    std::string single;
    for (char c : text)
        if (c != ' ' || (!single.empty() && single.back() != ' ')) single += c;
    return single;
}

const std::string& ManualPage() {
    static const std::string text =
        ManualText(ReadFileBytes(std::string(KINLET_SOURCE_DIR) + "/packaging/kinlet-cli.1.in"));
    return text;
}

void ExpectInManual(const std::string& piece) {
    EXPECT_NE(ManualPage().find(piece), std::string::npos) << "not in the manual page: " << piece;
}

TEST(HelpTexts, ManualPageSaysWhatTheHelpSays) {
    ASSERT_FALSE(ManualPage().empty());
    for (const std::string& subcommand : kSubcommands) {
        SCOPED_TRACE(subcommand);
        const Help help = ReadHelp({subcommand, "--help"});
        ExpectInManual(help.description);
        EXPECT_TRUE(help.exitStatus.starts_with("Exit status: 0 ")) << help.exitStatus;
        ExpectInManual(help.exitStatus);
        EXPECT_GE(help.options.size(), 2u) << "at least --help and the files";
        for (const HelpOption& option : help.options) {
            ExpectInManual(option.text);
            for (const std::string& name : option.names)
                ExpectInManual(option.value.empty() ? name : name + " " + option.value);
        }
    }
    const Help main = ReadHelp({"--help"});
    std::vector<std::string> listed;
    for (const auto& [name, text] : main.subcommands) {
        listed.push_back(name);
        ExpectInManual(text);
    }
    EXPECT_EQ(listed, kSubcommands);
    for (const HelpOption& option : main.options)
        ExpectInManual(option.text);
    // The exit status of the program as a whole stands under EXIT STATUS.
    EXPECT_TRUE(main.exitStatus.starts_with("Exit status: ")) << main.exitStatus;
    ExpectInManual("EXIT STATUS " + main.exitStatus.substr(std::string("Exit status: ").size()));
}

// What the completion offers for the words typed so far (the last one being completed), run
// in the folder given.
std::set<std::string> Completions(const std::vector<std::string>& words,
                                  const std::string& folder = ".") {
    std::string script =
        "cd " + ShellQuote(folder) + " && source " +
        ShellQuote(std::string(KINLET_SOURCE_DIR) + "/packaging/kinlet-cli.bash-completion") +
        " && COMP_WORDS=(";
    for (const std::string& word : words)
        script += ShellQuote(word) + " ";
    script += ") && COMP_CWORD=" + std::to_string(words.size() - 1) +
              " && _kinlet_cli && printf '%s\\n' \"${COMPREPLY[@]}\"";
    const ProcessResult run = RunProcess("/bin/bash", {"-c", script});
    EXPECT_EQ(run.exitCode, 0) << script;
    std::set<std::string> offered;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) offered.insert(line);
    return offered;
}

TEST(HelpTexts, CompletionOffersTheOptionsOfTheHelp) {
    for (const std::string& subcommand : kSubcommands) {
        SCOPED_TRACE(subcommand);
        std::set<std::string> options;
        for (const HelpOption& option : ReadHelp({subcommand, "--help"}).options)
            for (const std::string& name : option.names)
                if (name.starts_with('-')) options.insert(name);
        EXPECT_EQ(Completions({"kinlet-cli", subcommand, "-"}), options);
        EXPECT_EQ(Completions({"kinlet-cli", subcommand, "--quiet", "-"}), options);
    }
    std::set<std::string> subcommands(kSubcommands.begin(), kSubcommands.end());
    EXPECT_EQ(Completions({"kinlet-cli", ""}), subcommands);
    EXPECT_EQ(Completions({"kinlet-cli", "or"}), std::set<std::string>{"organize"});
    EXPECT_EQ(Completions({"kinlet-cli", "-"}),
              (std::set<std::string>{"-h", "--help", "--version"}));
    EXPECT_EQ(Completions({"kinlet-cli", "report", "--format", ""}),
              (std::set<std::string>{"html", "rtf", "docx", "txt"}));
}

TEST(HelpTexts, CompletionOffersGedcomAndOrganizeFilesToRead) {
    TempFolder dir;
    for (const char* name : {"a.ged", "B.GED", "c.klt", "d.txt", "family/e.ged"})
        dir.Write(name, "");
    EXPECT_EQ(Completions({"kinlet-cli", "check", ""}, dir.Folder()),
              (std::set<std::string>{"a.ged", "B.GED", "c.klt", "family"}));
    EXPECT_EQ(Completions({"kinlet-cli", "report", "-o", ""}, dir.Folder()),
              (std::set<std::string>{"a.ged", "B.GED", "c.klt", "d.txt", "family"}));
    EXPECT_EQ(Completions({"kinlet-cli", "sniff", ""}, dir.Folder()),
              (std::set<std::string>{"a.ged", "B.GED", "c.klt", "d.txt", "family"}));
    EXPECT_EQ(Completions({"kinlet-cli", "check", "family/"}, dir.Folder()),
              (std::set<std::string>{"family/e.ged"}));
}

} // namespace
} // namespace kinlet::testing
