// kinlet-cli export as a whole process: usage errors, and both kinds of export of a family.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace kinlet {
namespace {

using testing::QuotedCli;
using testing::ReadFileBytes;
using testing::RunCommand;
using testing::ShellQuote;
using testing::TempFolder;

// A copy of the family fixture in dir: the log goes beside the file read.
std::string FamilyFixture(const TempFolder& dir) {
    return dir.Write("family.ged",
                     ReadFileBytes(std::string(KINLET_FIXTURE_DIR) + "/export/family.ged"));
}

TEST(ExportCommand, UsageErrors) {
    TempFolder dir;
    const std::string out = ShellQuote((dir / "out.ged").string());
    const std::string quiet = " >/dev/null 2>&1";
    const std::string family = ShellQuote(FamilyFixture(dir));
    EXPECT_EQ(RunCommand(QuotedCli() + " export " + family + quiet), 2); // no -o
    EXPECT_EQ(RunCommand(QuotedCli() + " export -o " + out + quiet), 2); // no file
    EXPECT_EQ(RunCommand(QuotedCli() + " export --5.5 -o " + out + " x.ged" + quiet),
              2); // no such option
    EXPECT_EQ(RunCommand(QuotedCli() + " export -o " + out + " " +
                         ShellQuote((dir / "missing.ged").string()) + quiet),
              2);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.ged"));
    // A folder that is not there: the file cannot be written.
    EXPECT_EQ(RunCommand(QuotedCli() + " export -o " +
                         ShellQuote((dir / "no" / "out.ged").string()) + " " + family + quiet),
              1);
}

TEST(ExportCommand, BothKindsOfExport) {
    TempFolder dir;
    const std::string input = FamilyFixture(dir);
    const std::string asRead = (dir / "family-kex.ged").string();
    const std::string as551 = (dir / "family-551.ged").string();
    ASSERT_EQ(RunCommand(QuotedCli() + " export --today 2026-12-13 -o " + ShellQuote(asRead) + " " +
                         ShellQuote(input) + " 2>/dev/null"),
              0);
    ASSERT_EQ(RunCommand(QuotedCli() + " export --551 -o " + ShellQuote(as551) + " " +
                         ShellQuote(input) + " 2>/dev/null"),
              0);
    const std::string text = ReadFileBytes(asRead);
    EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"
                                 "0 HEAD\r\n1 SOUR FamilyApp\r\n"));
    EXPECT_TRUE(text.ends_with("\r\n0 TRLR\r\n"));
    EXPECT_NE(text.find("0 @I12@ INDI\r\n1 NAME Peter /Smith/\r\n"), std::string::npos);
    const std::string text551 = ReadFileBytes(as551);
    EXPECT_TRUE(text551.starts_with("\xEF\xBB\xBF"
                                    "0 HEAD\r\n1 SOUR Kinlet\r\n"));
    // The two differ only in their header.
    EXPECT_EQ(text.substr(text.find("0 @U1@ SUBM")), text551.substr(text551.find("0 @U1@ SUBM")));
}

} // namespace
} // namespace kinlet
