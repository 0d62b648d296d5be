// This build installed into a folder of its own (cmake --install --prefix): every file of the
// install where it belongs, the installed kinlet-cli runs (--version, check of a fixture), and,
// where the Debian tools that judge them are present, the menu entry, the AppStream metadata
// and the organize file's type pass their checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BuildInfo.h"
#include "support/FileBytes.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace kinlet::testing {
namespace {

namespace fs = std::filesystem;

// The files an install holds besides the help pages; the desktop app's only with it.
const char* const kCliFiles[] = {
    "bin/kinlet-cli",
    "share/man/man1/kinlet-cli.1.gz",
    "share/bash-completion/completions/kinlet-cli",
    "share/doc/kinlet/copyright",
    "share/doc/kinlet/changelog.gz",
};
const char* const kDesktopFiles[] = {
    "bin/kinlet",
    "share/man/man1/kinlet.1.gz",
    "share/applications/org.kinlet.Kinlet.desktop",
    "share/metainfo/org.kinlet.Kinlet.metainfo.xml",
    "share/mime/packages/kinlet.xml",
    "share/icons/hicolor/scalable/apps/kinlet.svg",
    "share/icons/hicolor/48x48/apps/kinlet.png",
    "share/icons/hicolor/128x128/apps/kinlet.png",
    "share/icons/hicolor/256x256/apps/kinlet.png",
};

bool HaveProgram(const std::string& name) {
    return RunCommand("command -v " + name + " >/dev/null 2>&1") == 0;
}

// One install for the whole suite: installing takes a moment.
class InstallTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = new TempFolder("prefix");
        status_ = RunCommand(ShellQuote(KINLET_CMAKE_COMMAND) + " --install " +
                             ShellQuote(KINLET_BINARY_DIR) + " --prefix " +
                             ShellQuote(prefix_->Path().string()) + " >" +
                             ShellQuote((prefix_->Path() / "install.txt").string()) + " 2>&1");
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(status_, 0) << "cmake --install failed (is everything built?): "
                              << ReadFileBytes(prefix_->Path() / "install.txt");
    }
    static fs::path Installed(std::string_view file) { return prefix_->Path() / file; }

    static TempFolder* prefix_;
    static int status_;
};

TempFolder* InstallTest::prefix_ = nullptr;
int InstallTest::status_ = -1;

TEST_F(InstallTest, EveryFileIsWhereItBelongs) {
    for (const char* file : kCliFiles)
        EXPECT_TRUE(fs::is_regular_file(Installed(file))) << file;
    for (const char* file : kDesktopFiles)
        EXPECT_EQ(fs::is_regular_file(Installed(file)), KINLET_WITH_UI != 0) << file;
    // Every help page of docs/help, and nothing else of that folder's kind.
    for (const auto& page : fs::directory_iterator(fs::path(KINLET_SOURCE_DIR) / "docs/help")) {
        if (page.path().extension() != ".html") continue;
        EXPECT_TRUE(fs::is_regular_file(Installed("share/kinlet/help") / page.path().filename()))
            << page.path();
    }
    EXPECT_TRUE(fs::is_regular_file(Installed("share/kinlet/help/index.html")));
    EXPECT_TRUE((fs::status(Installed("bin/kinlet-cli")).permissions() & fs::perms::others_exec) !=
                fs::perms::none);
    // Manual pages are compressed without a name or time, so that a build is reproducible, and
    // carry this version.
    const std::string page = Installed("share/man/man1/kinlet-cli.1.gz").string();
    EXPECT_EQ(RunCommand("gzip -t " + ShellQuote(page)), 0);
    const ProcessResult manual = RunProcess("/bin/gzip", {"-dc", page});
    EXPECT_NE(manual.out.find(std::string("\"Kinlet ") + kVersionNumber + "\""), std::string::npos);
    EXPECT_EQ(manual.out.find("@"), std::string::npos) << "a placeholder left in the page";
}

TEST_F(InstallTest, InstalledCliRuns) {
    const std::string cli = Installed("bin/kinlet-cli").string();
    const ProcessResult version = RunProcess(cli, {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("kinlet-cli ") + kVersionNumber + ", " + kReleaseDate +
                               " (" + kPlatformText + ")\n");

    TempFolder dir;
    const std::string ged = dir.Write(
        "Small.ged", ReadFileBytes(std::string(KINLET_FIXTURE_DIR) + "/mainwindow/Small.ged"));
    // The fixture has one error (and one warning): the summary says so, the exit status too,
    // and the log beside the file lists it.
    const ProcessResult check = RunProcess(cli, {"check", "--quiet", ged});
    EXPECT_EQ(check.exitCode, 1) << check.out;
    EXPECT_EQ(check.out, ged + "\tGEDCOM 5.5.1\t1 error\t1 warning\t2 people\t1 family\n");
    EXPECT_NE(ReadFileBytes(ged + ".log").find("Total number of Errors:  1"), std::string::npos);
}

TEST_F(InstallTest, DesktopFilesPassTheirChecks) {
    if (KINLET_WITH_UI == 0) GTEST_SKIP() << "built without the desktop app";
    if (!HaveProgram("desktop-file-validate") || !HaveProgram("appstreamcli") ||
        !HaveProgram("update-mime-database"))
        GTEST_SKIP() << "needs desktop-file-validate, appstreamcli and update-mime-database "
                        "(Debian packages desktop-file-utils, appstream, shared-mime-info)";
    const std::string desktop = Installed("share/applications/org.kinlet.Kinlet.desktop");
    EXPECT_EQ(RunCommand("desktop-file-validate " + ShellQuote(desktop)), 0);
    const std::string metainfo = Installed("share/metainfo/org.kinlet.Kinlet.metainfo.xml");
    EXPECT_EQ(RunCommand("appstreamcli validate --no-net " + ShellQuote(metainfo) + " >/dev/null"),
              0);
    // The organize file's type reaches the database built from it, by name and by content.
    const std::string mime = Installed("share/mime").string();
    ASSERT_EQ(RunCommand("update-mime-database " + ShellQuote(mime) + " >/dev/null 2>&1"), 0);
    const std::string globs = ReadFileBytes(Installed("share/mime/globs2"));
    EXPECT_NE(globs.find(":application/x-kinlet-organize:*.klt"), std::string::npos) << globs;
    EXPECT_NE(ReadFileBytes(Installed("share/mime/magic")).find("; This is a Kinlet Organize file"),
              std::string::npos);
}

} // namespace
} // namespace kinlet::testing
