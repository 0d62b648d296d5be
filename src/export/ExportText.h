// Cleaning and escaping of report text for the export writers: invalid UTF-8 becomes
// U+FFFD, control characters and noncharacters that no output format may carry are dropped,
// and HTML (and XML) text and attribute values and RTF text are escaped.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

enum class TextEscape {
    Plain,         // cleaned only (tab and line feed kept)
    Html,          // cleaned; & < > escaped
    HtmlAttribute, // cleaned; & < > " ' escaped; tab and line feed as character references
    Rtf,           // cleaned; \ { } escaped, tab and line feed as \tab and \line, every
                   // character past ASCII as \uN? (N signed, a surrogate pair past U+FFFF)
};

// Appends text to out, cleaned and escaped.
void AppendExportText(std::string& out, std::string_view text, TextEscape escape);
std::string ExportText(std::string_view text, TextEscape escape);

} // namespace kinlet
