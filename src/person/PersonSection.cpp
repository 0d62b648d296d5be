// The person section writer.
#include "person/PersonSection.h"

#include "core/Session.h"

namespace kinlet {

void WritePersonSection(Session&, std::string_view) {}

} // namespace kinlet
