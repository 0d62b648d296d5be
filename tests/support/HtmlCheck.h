// Exported HTML pages checked by tests/export/check_html.py: each parses, its elements nest as
// HTML, its anchors are unique and every internal link finds its anchor. The check needs
// python3; tests skip it where that is not installed.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "support/RunProcess.h"

namespace kinlet::testing {

inline bool HavePython() {
    return std::system("python3 -c pass >/dev/null 2>&1") == 0;
}

// Checks the pages in one run; answers the check's exit status, 0 when every page is sound
// (the check names each failing page on its output).
inline int CheckHtmlPages(const std::vector<std::string>& pages) {
    std::string command =
        "python3 " + ShellQuote(std::string(KINLET_SOURCE_DIR) + "/tests/export/check_html.py");
    for (const std::string& page : pages)
        command += " " + ShellQuote(page);
    return RunCommand(command);
}

} // namespace kinlet::testing
