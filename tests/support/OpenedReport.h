// A report made as Open makes it: the files are read in a run of level 4 (the log kept in
// memory, so nothing is written beside them), the first person's family is put first, and the
// report is planned; a section is then read as the plain-text export shows it.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>

#include "app/Session.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeTables.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet::testing {

inline void OpenForReport(Session& session, std::initializer_list<std::filesystem::path> files) {
    OpenLogToMemory(session.log);
    for (const std::filesystem::path& file : files) {
        AddGedcom(session.organize.GedcomElTree, file.string());
        UpdateGedcomNumbers(session.organize, session.texts);
    }
    RequestProcessing(session, 4);
    RunProcessing(session);
}

// The same for a GEDCOM text, read from a file in a folder of its own.
inline void OpenTextForReport(Session& session, std::string_view gedcom) {
    const TempFolder folder;
    OpenForReport(session, {folder.Write("family.ged", gedcom)});
}

} // namespace kinlet::testing
