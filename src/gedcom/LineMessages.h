// Where the checks of a line report its problems. The loader binds it to the lexer's
// ReportMessage (which logs with the current line number and text); tests bind it to a list.
#pragma once

#include <string_view>

namespace kinlet {

class LineMessages {
public:
    virtual ~LineMessages() = default;
    // Logs the coded message for the line being read, with an extra text (may be empty).
    virtual void ReportMessage(std::string_view extra, std::string_view code) = 0;
};

} // namespace kinlet
