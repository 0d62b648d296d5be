// The person section writer: one appearance of a person ("I" + n) with its heading, record
// IDs and, at the first appearance, the dated list of the person's facts and family blocks.
#pragma once

#include <string_view>

namespace kinlet {

struct Session;

// Writes section code "I" + n to the current output target.
void WritePersonSection(Session& session, std::string_view code);

} // namespace kinlet
