// JSON strings and numbers appended to a buffer.
#include "core/JsonText.h"

#include <charconv>

#include "core/TextEncoding.h"

namespace kinlet {

namespace {

// The escape of a byte below 0x20 or a quote or backslash.
void AppendEscape(std::string& out, unsigned char byte) {
    // Only a quote, a backslash or a byte below 0x20 reaches this switch; the caller keeps every
    // other byte as it is.
    switch (byte) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    default:
        break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

} // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    // Runs of kept bytes are appended in one piece, when an escape interrupts them or the text
    // ends.
    std::size_t copied = 0; // text before this is in out
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            char32_t codePoint = 0;
            const std::size_t length = DecodeUtf8(text, at, codePoint);
            // A nonzero length is taken as a well-formed sequence, and all of its bytes are kept.
            if (length > 0) {
                at += length;
                continue;
            }
        } else if (byte >= 0x20 && byte != '"' && byte != '\\') {
            ++at;
            continue;
        }
        // Flushes the pending run before the escape, so the output stays in text order.
        out.append(text, copied, at - copied);
        if (byte >= 0x80)
            out += "\\ufffd";
        else
            AppendEscape(out, byte);
        // Only the offending byte is skipped, so the byte after it is examined afresh.
        copied = ++at;
    }
    // Flushes the last run, which is all of the text when nothing needed escaping.
    out.append(text, copied, text.size() - copied);
    out += '"';
}

void AppendJsonNumber(std::string& out, std::int64_t value) {
    // Twenty-four bytes hold any int64 in decimal with its sign (at most 20 characters), so
    // to_chars cannot run out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

} // namespace kinlet
