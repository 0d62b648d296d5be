// scripts/check-layers over small source trees: a tree whose folders include only downwards
// passes; an upward include, a circle between folders of one floor and a folder without a
// floor each fail and are named by file, line and folders.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

// Three floors; left, right and side share the middle one.
constexpr const char* kTable = "# floors of the test tree\n"
                               "1 base   # the ground\n"
                               "2 left   # \n"
                               "2 right\n"
                               "2 side/\n"
                               "3 top    # uses all of them\n";

// A tree that keeps the rule, with what the check must pass over: an include of the file's own
// folder, one without a folder (a generated header), and angle-bracket includes.
const std::vector<std::pair<std::string, std::string>> kCleanTree = {
    {"base/Base.h", "#pragma once\n#include <vector>\n#include <top/Top.h>\n"},
    {"base/Base.cpp", "#include \"base/Base.h\"\n#include \"BuildInfo.h\"\n"},
    {"left/Left.h", "#pragma once\n#include \"base/Base.h\"\n"},
    {"right/Right.h", "#pragma once\n  #  include \"base/Base.h\"\n"},
    {"side/Side.h", "#pragma once\n#include \"base/Base.h\"\n"},
    {"top/Top.cpp", "#include \"left/Left.h\"\n#include \"right/Right.h\"\n#include "
                    "\"base/Base.h\"\n"},
    {"CMakeLists.txt", "# not a source file\n#include \"top/Top.h\"\n"},
};

struct LayeringCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> added; // files written over the clean tree
    int exitCode;
    std::vector<std::string> shown;    // lines the output holds
    std::vector<std::string> notShown; // text the output must not hold

    friend void PrintTo(const LayeringCase& c, std::ostream* os) { *os << c.name; }
};

const std::vector<LayeringCase> kCases = {
    {"CleanTree", {}, 0, {"layers: 5 folders, 6 includes checked, no violations"}, {}},
    {"UpwardInclude",
     {{"base/Clock.cpp", "// The clock.\n\n#include \"top/Top.h\"\n"}},
     1,
     {"src/base/Clock.cpp:3: includes \"top/Top.h\": base (floor 1) may not include top "
      "(floor 3)",
      "layers: 1 violation (7 includes between folders checked)"},
     {}},
    // The folder is the first one under src/, however deep the file; templates count too.
    {"UpwardIncludeFromSubfolder",
     {{"base/deep/Deep.h", "#include \"left/Left.h\"\n"}},
     1,
     {"src/base/deep/Deep.h:1: includes \"left/Left.h\": base (floor 1) may not include left "
      "(floor 2)"},
     {}},
    {"UpwardIncludeFromTemplate",
     {{"left/Info.h.in", "#define X 1\n#include \"top/Top.h\"\n"}},
     1,
     {"src/left/Info.h.in:2: includes \"top/Top.h\": left (floor 2) may not include top "
      "(floor 3)"},
     {}},
    {"SameFloorWithoutCircle",
     {{"left/Left.cpp", "#include \"right/Right.h\"\n"},
      {"side/Side.cpp", "#include \"right/Right.h\"\n#include \"left/Left.h\"\n"}},
     0,
     {"no violations"},
     {}},
    // Each include on the circle is named; side's include of left leads into the circle but
    // is on none, so it stands.
    {"SameFloorCircleOfTwo",
     {{"left/Left.cpp", "#include \"right/Right.h\"\n"},
      {"right/Right.cpp", "\n#include \"left/Left.h\"\n"},
      {"side/Side.cpp", "#include \"left/Left.h\"\n"}},
     1,
     {"src/left/Left.cpp:1: includes \"right/Right.h\": folders of floor 2 include each other "
      "in a circle: left -> right -> left",
      "src/right/Right.cpp:2: includes \"left/Left.h\": folders of floor 2 include each other "
      "in a circle: right -> left -> right",
      "layers: 2 violations"},
     {"src/side"}},
    {"SameFloorCircleOfThree",
     {{"left/Left.cpp", "#include \"right/Right.h\"\n"},
      {"right/Right.cpp", "#include \"side/Side.h\"\n"},
      {"side/Side.cpp", "#include \"left/Left.h\"\n"}},
     1,
     {"src/left/Left.cpp:1: includes \"right/Right.h\": folders of floor 2 include each other "
      "in a circle: left -> right -> side -> left",
      "src/right/Right.cpp:1:", "src/side/Side.cpp:1:", "layers: 3 violations"},
     {}},
    {"FolderWithoutFloor",
     {{"extra/Extra.h", "#include \"base/Base.h\"\n"}},
     1,
     {"src/extra: folder extra has no floor in"},
     {}},
    {"SourceFileOutsideFolders",
     {{"Stray.cpp", "int x;\n"}},
     1,
     {"src/Stray.cpp: a source file outside every folder"},
     {}},
};

class LayeringCheckTest : public ::testing::TestWithParam<LayeringCase> {};

TEST_P(LayeringCheckTest, FindsWhatBreaksTheFloors) {
    if (std::system("python3 -c pass >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 is not installed";
    const LayeringCase& c = GetParam();
    TempFolder folder;
    for (const auto& [path, text] : kCleanTree)
        folder.Write("src/" + path, text);
    for (const auto& [path, text] : c.added)
        folder.Write("src/" + path, text);
    folder.Write("floors.txt", kTable);

    const std::string out = folder.Folder() + "out.txt";
    const std::string command =
        "python3 " + ShellQuote(std::string(KINLET_SOURCE_DIR) + "/scripts/check-layers") +
        " --src " + ShellQuote(folder.Folder() + "src") + " --table " +
        ShellQuote(folder.Folder() + "floors.txt") + " >" + ShellQuote(out) + " 2>&1";
    const int exitCode = RunCommand(command);
    const std::string output = ReadFileBytes(out);
    EXPECT_EQ(exitCode, c.exitCode) << output;
    for (const std::string& line : c.shown)
        EXPECT_NE(output.find(line), std::string::npos) << "missing: " << line << "\n" << output;
    for (const std::string& text : c.notShown)
        EXPECT_EQ(output.find(text), std::string::npos) << "unexpected: " << text << "\n" << output;
}

INSTANTIATE_TEST_SUITE_P(Trees, LayeringCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace kinlet::testing
