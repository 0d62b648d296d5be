// The shared corpus of real-world GEDCOM files: its folder ($KINLET_CORPUS_DIR, else the one
// set at build time in KINLET_DEFAULT_CORPUS_DIR) and the GEDCOM files under a folder of it.
// Tests skip with SKIP_IF_ABSENT_FROM_CORPUS where it is missing; the benchmarks, which use no
// GoogleTest, fall back to inputs of their own.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kinlet::testing {

inline std::filesystem::path CorpusFolder() {
    if (const char* folder = std::getenv("KINLET_CORPUS_DIR"); folder && *folder) return folder;
#ifdef KINLET_DEFAULT_CORPUS_DIR
    return KINLET_DEFAULT_CORPUS_DIR;
#else
    return {};
#endif
}

// The files ending in ".ged" (in any case) anywhere under the folder, sorted; none when it
// cannot be read.
inline std::vector<std::filesystem::path> GedcomFilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::string extension = it->path().extension().string();
        for (char& c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::error_code notAFile;
        if (extension == ".ged" && it->is_regular_file(notAFile)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace kinlet::testing

// In a test (GoogleTest): skips it, saying where the corpus is looked for, when this folder or
// file of the corpus is not there.
#define SKIP_IF_ABSENT_FROM_CORPUS(path)                                                           \
    switch (0)                                                                                     \
    case 0:                                                                                        \
    default:                                                                                       \
        if (std::filesystem::exists(path)) {                                                       \
        } else                                                                                     \
            GTEST_SKIP() << "not found: " << (path)                                                \
                         << " (KINLET_CORPUS_DIR names the corpus folder)"
