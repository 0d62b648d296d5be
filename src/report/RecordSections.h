// Record sections of the report: one other record ("S" + n: a source, note, place, ...) with
// its body and references, and one file's header and summary ("HEAD!" + file number).
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct Model;
struct ReportParts;
struct TStructure0;

// The record type: its own, a citation's source's ("SOUR" for a citation of a source), or
// "zzzz" for a record never defined.
std::string RecordType(const Model& model, const TStructure0& record);

void WriteRecord(const ReportParts& parts, std::string_view code);
void WriteFileHeader(const ReportParts& parts, std::string_view code);

} // namespace kinlet
