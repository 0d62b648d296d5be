// The report's backbone and frame: the section list in report order with the positions of
// its codes, the codes of the table of contents, the section tree; and the writers of the
// header ("H"), the table of contents ("T") and the heading sections (codes beginning "~").
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

class Host;
class SettingsStore;
struct ProgressState;
struct ReportParts;

// Builds Sections, SectionPos, SectionIndex, ContentsCodes and the section tree from the
// planned sections, the name index, the numbered records, the loops and the loaded files.
// w: the pipeline's progress weight (0 when files were read in this run, else 1), on the bar
// the host shows.
void BuildSections(const ReportParts& parts, ProgressState& progress, Host& host, int w = 1);
// The report writing step of a run: the section list and tree of the planned report.
void GenerateReport(const ReportParts& parts, ProgressState& progress, Host& host, int w = 1);

void WriteHeader(const ReportParts& parts);
void WriteContents(const ReportParts& parts);
// Any code beginning with "~", and unknown codes (titled code + " Unknown Section").
void WriteHeading(const ReportParts& parts, std::string_view code);

// The names of the chosen people for the HTML title: a couple joined by " and " (the "~WAND"
// text), groups separated by U+001D.
std::string MainPeopleText(const ReportParts& parts);

// The user's name that the header's "Prepared by" line shows: the per-user setting "UserName"
// of section "File"; empty when not set.
std::string UserNameForHeader(const SettingsStore& settings);

} // namespace kinlet
