// Record sections of the report: one other record ("S" + n: a source, note, place, ...) with
// its body and references, and one file's header and summary ("HEAD!" + file number).
#pragma once

#include <string_view>

namespace kinlet {

struct Session;

void WriteRecord(Session& session, std::string_view code);
void WriteFileHeader(Session& session, std::string_view code);

} // namespace kinlet
