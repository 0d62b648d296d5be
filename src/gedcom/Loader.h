// Loading one GEDCOM file into the model: sniffing, decoding, lines, records, links.
#pragma once

#include <string>

namespace kinlet {

struct Session;

// Loads the file at path as file number fileNumber; answers true when it gave any data.
bool LoadGedcomFile(Session& session, const std::string& path, int fileNumber);

} // namespace kinlet
