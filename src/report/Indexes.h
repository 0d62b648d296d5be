// The index of names, built as people are placed; the count of references that decides which
// records the report refers to; the numbering and order of the records (S12, S12-1, hN3, F2);
// and the writer of one name group of the index ("N+" + surname).
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

class Host;
struct ProgressState;
struct ReportParts;

// Adds every name of the person, and the married surnames the person is known by, to the
// name index for this appearance.
void IndexNames(const ReportParts& parts, int person, int appearance);

// Marks the cross-references the report shows and counts the references to every record:
// from the primary appearances, the families shown and the files' headers, and on from every
// record reached. progressUnits: the weight of its progress stretch on the bar the host shows
// (0: none).
void CountReferences(const ReportParts& parts, ProgressState& progress, Host& host,
                     int progressUnits = 0);
// Sorts the records by type and title (citations right after their source) and gives each its
// reference number; fills RecordOrder and RecordTypes.
void NumberRecords(const ReportParts& parts, ProgressState& progress, Host& host,
                   int progressUnits = 0);

// Whether a record number marks a record the report does not refer to: "hN3", or "S5-h1"
// for a citation nobody shows.
bool IsHiddenRecordNumber(std::string_view number);

// An appearance's reference in the report: its section's SectionID and its DesNum ("A-12").
std::string AppearanceRefText(const ReportParts& parts, int appearance);

// Writes the section "N+" + surname.
void WriteNameGroup(const ReportParts& parts, std::string_view code);

} // namespace kinlet
