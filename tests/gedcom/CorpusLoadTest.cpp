// Every real-world file of the shared corpus loads without a crash, and its log accounts for
// every physical line: the line counts add up to the file's own count of lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/Session.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeTables.h"
#include "support/Corpus.h"
#include "support/FileBytes.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

namespace fs = std::filesystem;

// Lines as a reader counts them: CR, LF, CR LF and LF CR each end one line; a last line
// without terminator counts too. UTF-16 files are counted in 16-bit units.
long long PhysicalLines(const std::string& bytes) {
    const bool bomLE = bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE';
    const bool bomBE = bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF';
    // A file without a byte-order mark is taken as UTF-16 when exactly one of its first two bytes
    // is zero; for example "0\0" reads as little-endian and "\00" as big-endian.
    const bool bareLE = !bomLE && bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0;
    const bool bareBE = !bomBE && bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0;
    std::vector<unsigned> units;
    if (bomLE || bomBE || bareLE || bareBE) {
        const bool little = bomLE || bareLE;
        // Counting starts after the two mark bytes when there is a mark. An odd last byte is
        // dropped, because each unit needs both of its bytes.
        for (std::size_t i = (bomLE || bomBE) ? 2 : 0; i + 1 < bytes.size(); i += 2) {
            const unsigned char a = bytes[i], b = bytes[i + 1];
            units.push_back(little ? a | (b << 8) : (a << 8) | b);
        }
    } else {
        for (unsigned char c : bytes)
            units.push_back(c);
    }
    long long lines = 0;
    bool open = false;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const unsigned c = units[i];
        // A differing CR/LF pair is consumed as one terminator, while a repeated one such as CR CR
        // ends two lines. For example, "a\r\n\r\nb" counts 2 terminators plus the open last line,
        // giving 3.
        if (c == '\r' || c == '\n') {
            ++lines;
            open = false;
            if (i + 1 < units.size() && (units[i + 1] == '\r' || units[i + 1] == '\n') &&
                units[i + 1] != c)
                ++i;
        } else {
            open = true;
        }
    }
    // The open flag is set when the text after the last terminator is non-empty, so an
    // unterminated final line still counts.
    return lines + (open ? 1 : 0);
}

// Gives -1 when the label is absent. Otherwise std::stoll parses the number right after the first
// occurrence of the label, and it throws if no digits follow.
long long LogCount(const std::string& log, const std::string& label) {
    const std::size_t at = log.find(label);
    if (at == std::string::npos) return -1;
    return std::stoll(log.substr(at + label.size()));
}

class CorpusLoad : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusLoad, LogAccountsForEveryLine) {
    const fs::path folder = testing::CorpusFolder() / GetParam();
    SKIP_IF_ABSENT_FROM_CORPUS(folder);
    int files = 0;
    for (const fs::path& file : testing::GedcomFilesUnder(folder)) {
        ++files;
        const std::string path = file.string();
        SCOPED_TRACE(path);
        const std::string bytes = testing::ReadFileBytes(path);

        testing::TestHost host;
        // Each file gets its own session, so one file's log and counts never mix with another's.
        auto session = std::make_unique<Session>(host);
        OpenLogToMemory(session->log);
        ASSERT_TRUE(AddGedcom(session->organize.GedcomElTree, path));
        UpdateGedcomNumbers(session->organize, session->texts);
        RequestProcessing(*session, 4);
        RunProcessing(*session);

        const std::string& log = session->log.memory;
        EXPECT_EQ(LogCount(log, "Equals total number of lines:  "), PhysicalLines(bytes));
        EXPECT_GE(LogCount(log, "Total number of tagged lines:  "), 0);
        const long long other = LogCount(log, "Other lines:  ");
        // The "Other lines" count may be missing from the log, but when it is written it must be
        // positive.
        EXPECT_TRUE(other == -1 || other > 0) << "other lines: " << other;
        EXPECT_EQ(log.find("~MINTPARS"), std::string::npos);
    }
    // The skip comes after the loop, so a folder holding no GEDCOM files is reported as skipped
    // rather than passed.
    if (files == 0) GTEST_SKIP() << "no GEDCOM files in " << folder;
}

std::vector<std::string> CorpusFolders() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing corpus folder gives an empty listing instead of
    // throwing.
    for (const auto& entry : fs::directory_iterator(testing::CorpusFolder(), error))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // The single placeholder name keeps the suite from being instantiated with no parameters when
    // the corpus has no folders.
    if (names.empty()) names.push_back("absent");
    return names;
}

INSTANTIATE_TEST_SUITE_P(Folders, CorpusLoad, ::testing::ValuesIn(CorpusFolders()),
                         [](const auto& test) {
                             std::string name = test.param;
                             // Test names accept only letters, digits and underscores, so
                             // "gedcom7code-testfiles" becomes "gedcom7code_testfiles".
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

} // namespace
} // namespace kinlet
