// Small builders for the organize tests: people in the model, GEDCOM rows with page numbers,
// and a scratch folder per test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Session.h"
#include "organize/OrganizeTables.h"

namespace kinlet::testing {

// Adds a person with one GEDCOM name ("John /Smith/") under its record key.
inline int AddPerson(Session& session, const std::string& key, const std::string& name) {
    Model& model = session.model;
    TIndi& person = model.Indis.emplace_back();
    person.IndiKey = key;
    person.GedcomNames = name;
    const int index = static_cast<int>(model.Indis.size()) - 1;
    model.IndiKeys.Add(key, index);
    return index;
}

// Adds a GEDCOM row as the pipeline leaves it after a load: PageNum is its position.
inline int AddLoadedGedcom(Session& session, const std::string& path) {
    EXPECT_TRUE(AddGedcom(session.organize.GedcomElTree, path)) << path;
    TreeList& gedcoms = session.organize.GedcomElTree;
    const int row = gedcoms.Count() - 1;
    gedcoms.Row(row).SetCell(kGedPageNum, std::to_string(row + 1));
    UpdateGedcomNumbers(session.organize, session.texts);
    return row;
}

// The cells of one column, top to bottom.
inline std::vector<std::string> Column(const TreeList& list, int column) {
    std::vector<std::string> cells;
    for (const TreeRow& row : list.Rows())
        cells.push_back(row.Cell(column));
    return cells;
}

struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        path = std::filesystem::temp_directory_path() /
               ("kinlet-organize-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace kinlet::testing
