// Family section headings. The heading itself is still to come; the section only marks where
// it stands, so that links to it land in the right place.
#include "report/FamilyHeadings.h"

#include "output/Output.h"
#include "person/ReportParts.h"

namespace kinlet {

void WriteFamilyHeading(const ReportParts& parts, std::string_view code) {
    SetLocation(parts, code);
}

} // namespace kinlet
