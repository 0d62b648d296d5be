// Event and fact lines: one entry of a person's dated list (an own line group or a coded
// relative's entry) turned into report text, and the label-and-value writer and pointer
// writer that every other section reuses for stored lines.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct ReportParts;

// Writes one EventList entry of person's section. firstName is set until the first NAME group
// has been met (the heading already shows that name); with relatives, a parents entry also
// shows the detail lines of the child's links.
void WriteEventLine(const ReportParts& parts, std::string_view entry, int person, bool& firstName,
                    bool relatives);

// One stored line as label and value: the paragraph follows from the level and tag, the label
// from the tag catalogue or the custom texts, the value by its kind (a pointer target, a file or
// web link, an e-mail address, a date with its problems, or text with its links).
void WriteTagAndValue(const ReportParts& parts, int level, std::string_view tag,
                      std::string_view value, std::string_view pointer = {});

// Every stored line of lines, except the first whose tag is skipTag.
void WriteStoredLines(const ReportParts& parts, std::string_view lines,
                      std::string_view skipTag = {});
// Every stored line of lines, the first value and every date ending in a full stop.
void WriteDetailLines(const ReportParts& parts, std::string_view lines);

// The target of a pointer line (a structure index): a place, a person or family with the
// citation's own lines, or a record as its title or short reference. para starts a paragraph
// with the first text written; -1 continues.
void PointerValue(const ReportParts& parts, int level, std::string_view tag,
                  std::string_view pointer, int para = -1);

// The label WriteTagAndValue gives a tag: "Alternate Birth 2" for "ALT-BIRT-2", none for a
// level-1 ASSO with a pointer or EVEN/FACT with a value, else the tag text, the custom text of
// the tag, or the tag followed by "-fix-this".
std::string TagLabel(const ReportParts& parts, int level, std::string_view tag, bool hasValue,
                     bool hasPointer);

} // namespace kinlet
