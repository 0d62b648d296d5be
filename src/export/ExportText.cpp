// Cleaning and escaping of report text for the export writers.
#include "export/ExportText.h"

namespace kinlet {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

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
    if (c == '&' || c == '<' || c == '>') return false;
    return escape != TextEscape::HtmlAttribute || (c != '"' && c != '\'');
}

} // namespace

std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
    const std::size_t left = text.size() - at;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) {
        codePoint = b0;
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // bounds of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) low = 0xA0;  // no overlong forms
        if (b0 == 0xED) high = 0x9F; // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (left < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(byte(k))) return 0;
    char32_t c = b0 & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        c = (c << 6) | (byte(k) & 0x3F);
    codePoint = c;
    return length;
}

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
            if (c == '&') {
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
            out += kReplacement;
            ++i;
            continue;
        }
        if (!IsDropped(cp)) {
            if (escape == TextEscape::HtmlAttribute && (cp == '\t' || cp == '\n'))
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
