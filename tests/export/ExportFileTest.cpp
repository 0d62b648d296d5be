// Export files: streamed into a temporary file, renamed into place only when complete.
#include <gtest/gtest.h>

#include <filesystem>

#include "export/ExportFile.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

namespace kinlet {
namespace {

namespace fs = std::filesystem;

using testing::ReadFileBytes;

class ExportFileTest : public ::testing::Test {
protected:
    // Each test has its own folder: CTest runs them side by side.
    testing::TempFolder temp;
    fs::path folder = fs::path(temp.Folder());
    fs::path target = folder / "report.html";

    void SetUp() override { testing::WriteFileBytes(target, "old"); }

    std::size_t FilesInFolder() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
};

TEST_F(ExportFileTest, CommitReplacesTheFile) {
    ExportFile file;
    std::string error;
    ASSERT_TRUE(file.Open(target.string(), &error)) << error;
    file.Stream() << "new ";
    EXPECT_EQ(ReadFileBytes(target), "old"); // untouched while the export runs
    file.Stream() << "content";
    ASSERT_TRUE(file.Commit(&error)) << error;
    EXPECT_EQ(ReadFileBytes(target), "new content");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ExportFileTest, AnExportNotCommittedLeavesTheOldFile) {
    {
        ExportFile file;
        ASSERT_TRUE(file.Open(target.string()));
        file.Stream() << "half";
    }
    EXPECT_EQ(ReadFileBytes(target), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(ExportFileTest, FailuresAreReported) {
    ExportFile file;
    std::string error;
    EXPECT_FALSE(file.Open((folder / "missing" / "report.html").string(), &error));
    EXPECT_NE(error.find("report.html"), std::string::npos);
    error.clear();
    EXPECT_FALSE(file.Commit(&error)); // nothing opened
    EXPECT_FALSE(error.empty());

    // The target is a folder: the rename fails and the temporary file goes.
    const fs::path blocked = folder / "blocked";
    fs::create_directories(blocked / "inside");
    ExportFile other;
    ASSERT_TRUE(other.Open(blocked.string()));
    other.Stream() << "x";
    EXPECT_FALSE(other.Commit(&error));
    EXPECT_EQ(FilesInFolder(), 2u); // report.html and the folder
}

} // namespace
} // namespace kinlet
