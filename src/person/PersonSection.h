// The person section writer: one appearance of a person ("I" + n) with its heading, record
// IDs and, at the first appearance, the dated list of the person's facts (the relatives' events
// and the references to the person are still to come) and the lines of the living.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct ReportParts;

// Writes section code "I" + n to the current output target.
void WritePersonSection(const ReportParts& parts, std::string_view code);

// Appends an entry to the section's EventList; category "E" becomes "D" when the date is
// empty or a date phrase, so that undated events follow the births.
void AddEventLine(const ReportParts& parts, std::string_view category, std::string_view date,
                  std::string_view text);
// Orders the EventList: by category, then by date (except births "B" and deaths "F", which
// keep the order of the file), then by insertion.
void SortEventList(const ReportParts& parts);

// The category of one of the person's own line groups: where the fact goes in the section.
std::string EventCategory(const ReportParts& parts, std::string_view group);

// The living relatives registered for the section, as of today: children, stepchildren and
// partners first, then siblings, stepparents and parents (a parent with the other spouse of the
// parent's last marriage). Those marked as died are left out.
void WriteCurrentRelatives(const ReportParts& parts);

// The paragraph level of a person at a generation depth: the depth itself up to 14, then
// 10 to 14 again.
int IndentLevelOfDepth(int depth);

} // namespace kinlet
