// Family section headings. The heading itself is still to come; the section only marks where
// it stands, so that links to it land in the right place.
#include "report/FamilyHeadings.h"

#include "core/Session.h"
#include "report/Output.h"

namespace kinlet {

void WriteFamilyHeading(Session& session, std::string_view code) {
    SetLocation(session, code);
}

} // namespace kinlet
