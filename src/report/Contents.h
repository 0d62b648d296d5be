// The report's section list, header, table of contents and section tree.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {
struct Session;
// Builds the section list, contents and tree of a planned report.
void GenerateReport(Session& session);
// The navigation text of a section code (what a jump to it is called); empty when unknown.
std::string JumpText(Session& session, std::string_view sectionCode);
} // namespace kinlet
