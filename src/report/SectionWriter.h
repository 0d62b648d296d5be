// Section codes and what is done with a code: writing its section to the current output
// target, showing it alone, finding its position in the section list, its title and
// navigation text, and the people it is about. The report is a list of codes ("H", "T",
// "R" + j, "I" + n, "N+" + surname, "S" + n, "HEAD!" + file number, "L", "L+" + k, "B" and the
// heading codes beginning with "~"); every link, history entry and tree item names a code.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace kinlet {

struct ReportParts;

// Writes one section to the current output target; clears nothing. An unknown code is
// written as a heading reading code + " Unknown Section".
void WriteSection(const ReportParts& parts, std::string_view code);
// Rebuilds the report document from this one section: clears the document and the
// navigation list, writes the section and remembers it as ShownSection. The view then
// formats, scrolls to the top and fills around it. Nothing happens for an empty code.
void ShowSection(const ReportParts& parts, std::string_view code);

// Position of the code in the section list; 0 when it is unknown or there is no report.
int SectionPosition(const ReportParts& parts, std::string_view code);
// The title of a section, for the tree, the contents and captions; may hold the surname
// markers U+001C and U+001D.
std::string SectionTitleText(const ReportParts& parts, std::string_view code);
// What a jump to the code is called in the navigation histories.
std::string SectionJumpText(const ReportParts& parts, std::string_view code);

// The person ("I" + n: the appearance's person; "R" + j: the section's) and the spouse of the
// family shown with it; -1 for each when there is none.
std::pair<int, int> SectionPersons(const ReportParts& parts, std::string_view code);
// Their record keys, separated by a space; empty when there is no person.
std::string SectionPersonKeys(const ReportParts& parts, std::string_view code);
// Their short names joined by " and "; empty when there is no person.
std::string SectionPersonNames(const ReportParts& parts, std::string_view code);
// A text of one or two person keys separated by a space, taken apart: the text before the
// first space and the text after it up to a further space.
std::pair<std::string_view, std::string_view> SplitPersonKeys(std::string_view keys);
// For such a text: the persons (-1 when not found) and their short names joined by " and "
// (empty when the first is not found).
std::pair<int, int> PersonKeysIndices(const ReportParts& parts, std::string_view keys);
std::string PersonKeysNames(const ReportParts& parts, std::string_view keys);

} // namespace kinlet
