// Small builders for the organize tests: people in the model, GEDCOM rows with page numbers,
// and the cells of a table's column.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

} // namespace kinlet::testing
