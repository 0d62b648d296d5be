// Cleaning and escaping of report text for the export writers.
#include "export/ExportText.h"

#include <cstdint>
#include <string>

#include "core/TextEncoding.h"

namespace kinlet {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Characters no export may carry: C0 controls other than tab and line feed, DEL, C1
// controls and the noncharacters (HTML and XML reject them).
bool IsDropped(char32_t c) {
    if (c < 0x20) return c != '\t' && c != '\n';
    if (c >= 0x7F && c <= 0x9F) return true;
    if (c >= 0xFDD0 && c <= 0xFDEF) return true;
    return (c & 0xFFFE) == 0xFFFE;
}

// Printable ASCII that the escape leaves as it is.
bool PassesThrough(unsigned char c, TextEscape escape) {
    if (c < 0x20 || c >= 0x7F) return false;
    if (escape == TextEscape::Plain) return true;
    if (escape == TextEscape::Rtf) return c != '\\' && c != '{' && c != '}';
    if (c == '&' || c == '<' || c == '>') return false;
    return escape != TextEscape::HtmlAttribute || (c != '"' && c != '\'');
}

// A character RTF cannot carry as it is: tab and line feed as control words, anything else
// as \uN with "?" for readers that do not know \u (\uc1); N is a signed 16-bit number.
void AppendRtfCharacter(std::string& out, char32_t cp) {
    if (cp == '\t') {
        out += "\\tab ";
        return;
    }
    if (cp == '\n') {
        out += "\\line ";
        return;
    }
    const auto unit = [&out](std::uint32_t u) {
        out += "\\u";
        out += std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(u)));
        out += '?';
    };
    if (cp < 0x10000) {
        unit(cp);
    } else {
        const std::uint32_t v = static_cast<std::uint32_t>(cp) - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
    }
}

} // namespace

void AppendExportText(std::string& out, std::string_view text, TextEscape escape) {
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Printable ASCII that needs no escape is copied a run at a time.
        std::size_t run = i;
        while (run < text.size() && PassesThrough(static_cast<unsigned char>(text[run]), escape))
            ++run;
        out.append(text.data() + i, run - i);
        i = run;
        if (i >= text.size()) break;

        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            if (escape == TextEscape::Rtf) {
                out += '\\';
                out += c;
            } else if (c == '&') {
                out += "&amp;";
            } else if (c == '<') {
                out += "&lt;";
            } else if (c == '>') {
                out += "&gt;";
            } else if (c == '"') {
                out += "&quot;";
            } else {
                out += "&#39;";
            }
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) {
            // One U+FFFD for each byte that starts no well-formed sequence; RTF is plain ASCII,
            // so there it is escaped like any other character.
            if (escape == TextEscape::Rtf)
                AppendRtfCharacter(out, U'\uFFFD');
            else
                out += kReplacement;
            ++i;
            continue;
        }
        if (!IsDropped(cp)) {
            if (escape == TextEscape::Rtf)
                AppendRtfCharacter(out, cp);
            else if (escape == TextEscape::HtmlAttribute && (cp == '\t' || cp == '\n'))
                out += cp == '\t' ? "&#9;" : "&#10;";
            else
                out.append(text.substr(i, length));
        }
        i += length;
    }
}

std::string ExportText(std::string_view text, TextEscape escape) {
    std::string out;
    AppendExportText(out, text, escape);
    return out;
}

} // namespace kinlet
