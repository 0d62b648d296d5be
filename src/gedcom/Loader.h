// Loading one GEDCOM file (or the one in a GEDZIP archive) into the model: sniffing, decoding,
// lines, records, links.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gedcom/LoadParts.h"

namespace kinlet {

class Host;
class TreeList;
struct Grammar;
struct ProgressState;
struct TagCatalogue;

// What loading one file found, for callers that report per file (kinlet-cli check).
struct LoadedFileFacts {
    std::string path;
    std::string type; // "GEDCOM 5.5.1", "FTW TEXT", "Cannot open", ...
    std::string version;
    std::int64_t errors = 0;
    std::int64_t warnings = 0;
    std::int64_t people = 0;
    std::int64_t families = 0;
    bool hasData = false;
};

// What a file's load reads and writes besides the model and the log: the catalogue and the
// grammars of the line checks (GEDCOM 5.5.1's and the GEDCOM 7.0 standard's), the GEDCOM table (the
// file's row holds its CONC setting and learns the first person, whom auto-organize starts from),
// the host and the progress bar, the stop request, and the run's account of the files read.
struct FileLoad {
    LoadParts parts;
    TagCatalogue& tags;
    Grammar& grammar;
    Grammar& grammar7; // built here when the first GEDCOM 7.0 file is read
    TreeList& gedcoms;
    Host& host;
    ProgressState& progress;
    const bool& stopRequested;                 // a stop point: the load ends early
    std::int64_t& charsProcessed;              // bytes of the files read before this one
    std::vector<LoadedFileFacts>& loadedFiles; // what each file gave
};

struct FileLoadResult {
    bool hasData = false; // the file gave any data
    // A notice for the user about the file ("Cannot open ...", "This file did not have any
    // valid GEDCOM data: ..."), empty when there is none.
    std::string notice;
};

// Loads the file at path as file number fileNumber.
FileLoadResult LoadGedcomFile(const FileLoad& load, const std::string& path, int fileNumber);

} // namespace kinlet
