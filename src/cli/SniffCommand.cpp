// `kinlet-cli sniff FILE...`: one tab-separated line per file with what the sniffer tells of
// it: path, Type, Version, CHAR, DEST, Source, SourceVers, BOM.
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "gedcom/Sniff.h"

namespace kinlet::cli {

namespace {

// Header values are the file's own text: keep tabs and control characters from breaking the
// columns.
std::string Cell(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
    return out;
}

int RunSniff(const std::vector<std::string>& files) {
    int readable = 0;
    for (const std::string& path : files) {
        const SniffResult r = SniffGedcomFile(path);
        if (r.Type != "Cannot open") ++readable;
        std::cout << Cell(path) << '\t' << Cell(r.Type) << '\t' << Cell(r.Version) << '\t'
                  << Cell(r.CHAR) << '\t' << Cell(r.DEST) << '\t' << Cell(r.Source) << '\t'
                  << Cell(r.SourceVers) << '\t' << Cell(r.BOM) << '\n';
    }
    std::cout.flush();
    if (readable == static_cast<int>(files.size())) return kExitOk;
    return readable == 0 ? kExitUnusable : kExitProblems;
}

} // namespace

Command AddSniffCommand(CLI::App& app) {
    auto files = std::make_shared<std::vector<std::string>>();
    CLI::App* sub = app.add_subcommand(
        "sniff", "Tell what each file is from its header, without reading it fully: one "
                 "tab-separated line per file with path, type, version, character set, "
                 "destination, source program, its version and byte-order mark");
    sub->add_option("FILE", *files, "Files to look at")->type_name("")->required();
    sub->footer("Exit status: 0 every file could be opened; 1 some could not; 2 none could, or a "
                "usage error.");
    return {sub, [files] { return RunSniff(*files); }};
}

} // namespace kinlet::cli
