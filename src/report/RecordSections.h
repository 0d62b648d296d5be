// Record sections of the report: one other record ("S" + n: a source, note, place, ...) with
// its body and references, and one file's header and summary ("HEAD!" + file number).
#pragma once

#include <string_view>

namespace kinlet {

struct ReportParts;

void WriteRecord(const ReportParts& parts, std::string_view code);
void WriteFileHeader(const ReportParts& parts, std::string_view code);

} // namespace kinlet
