// A fresh folder for one test's files, removed with everything in it when the test ends. Its
// name holds the process id and the test's name, and mkdtemp makes it unique, so tests running
// side by side (ctest -j) and several folders of one test never share one.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/FileBytes.h"

namespace kinlet::testing {

class TempFolder {
public:
    // label tells apart the folders of a test that needs more than one.
    explicit TempFolder(std::string_view label = {}) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "kinlet-" + std::to_string(getpid());
        if (test) name += std::string("-") + test->test_suite_name() + "-" + test->name();
        if (!label.empty()) name += "-" + std::string(label);
        for (char& c : name)
            if (c == '/') c = '_';
        name.resize(std::min<std::size_t>(name.size(), 200)); // within a file name's length
        std::string pattern =
            (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        else
            ADD_FAILURE() << "cannot make a temporary folder " << pattern;
    }
    ~TempFolder() {
        if (path_.empty() || keep_) return;
        // A test may have locked the folder; its owner can always open it again.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The folder, ending in "/".
    std::string Folder() const { return path_.string() + "/"; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Writes a file into the folder (sub-folders are made) and answers its full path.
    std::string Write(std::string_view name, std::string_view bytes) const {
        const std::filesystem::path file = path_ / name;
        std::filesystem::create_directories(file.parent_path());
        WriteFileBytes(file, bytes);
        return file.string();
    }

    // Leaves the folder in place, e.g. for a failing test's files to be looked at.
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

} // namespace kinlet::testing
