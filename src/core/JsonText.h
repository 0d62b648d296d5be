// Writing JSON for scripts that read Kinlet's findings (kinlet-cli check --json): strings
// escaped so that any text of a file, broken or not, gives valid JSON, and whole numbers. Both
// append to a string the caller keeps, so that a stream of objects allocates nothing once its
// buffer has grown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kinlet {

// Appends the text as a JSON string, quotes included: '"', '\' and the control characters
// escaped ("\n", "\u0001"), all else kept as UTF-8; a byte that starts no well-formed UTF-8
// sequence becomes "\ufffd", one for each such byte, as the export writers count them.
// "Jos\xC3\xA9 \"Pepe\"" -> "\"José \\\"Pepe\\\"\"".
void AppendJsonString(std::string& out, std::string_view text);

// Appends a whole number: 1268736 -> "1268736".
void AppendJsonNumber(std::string& out, std::int64_t value);

} // namespace kinlet
