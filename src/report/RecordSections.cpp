// Record sections.
#include "report/RecordSections.h"

#include "core/Session.h"

namespace kinlet {

void WriteRecord(Session&, std::string_view) {}
void WriteFileHeader(Session&, std::string_view) {}

} // namespace kinlet
