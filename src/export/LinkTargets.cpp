// Link targets of exported reports, and the address check that keeps file data from
// linking to anything but web, mail and file addresses.
#include "export/LinkTargets.h"

#include <algorithm>
#include <array>

#include "core/Utils.h"
#include "export/ExportText.h"

namespace kinlet {

namespace {

// Schemes a link from file data may use.
constexpr std::array<std::string_view, 5> kLinkSchemes = {"http", "https", "ftp", "mailto", "file"};

bool IsAsciiAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool IsSchemeChar(char c) {
    return IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Leading and trailing spaces and control characters, which browsers drop from addresses
// before they look at the scheme.
std::string_view TrimAddress(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20)
        text.remove_suffix(1);
    return text;
}

// Percent-encodes what may not stand in a URL: controls, space, quotes, angle brackets and
// the like, a backslash, and a "%" that does not begin an escape. For a file path, "%",
// "#" and "?" are part of the name and are encoded too.
std::string EncodeUrl(std::string_view text, bool filePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url;
    url.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto u = static_cast<unsigned char>(c);
        bool encode = u <= 0x20 || u == 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' ||
                      c == '^' || c == '`' || c == '{' || c == '|' || c == '}';
        if (c == '%')
            encode = filePath || i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2]);
        if (filePath && (c == '#' || c == '?')) encode = true;
        if (encode) {
            url += '%';
            url += kHex[u >> 4];
            url += kHex[u & 15];
        } else {
            url += c;
        }
    }
    return url;
}

std::string PathToUrl(std::string_view path) {
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    const std::string encoded = EncodeUrl(slashed, true);
    if (slashed.size() >= 2 && IsAsciiAlpha(slashed[0]) && slashed[1] == ':')
        return "file:///" + encoded;                         // C:/Photos/me.jpg
    if (slashed.starts_with("//")) return "file:" + encoded; // //server/share/file
    if (slashed.starts_with("/")) return "file://" + encoded;
    return encoded; // relative to the exported file
}

} // namespace

LinkKind LinkKindOfStyle(const StyleSheet& styles, int style) {
    if (style < 0 || style >= static_cast<int>(styles.text.size())) return LinkKind::None;
    if (!styles.text[static_cast<std::size_t>(style)].jump) return LinkKind::None;
    switch (style % kHiddenStyleOffset) {
    case tsFileJump:
        return LinkKind::File;
    case tsEMailJump:
        return LinkKind::EMail;
    default:
        return LinkKind::Internal;
    }
}

std::string AnchorName(int sectionPosition) {
    return "A" + std::to_string(sectionPosition);
}

std::string InternalLinkTarget(const JumpTargets& targets, std::int32_t tag) {
    int position = 0;
    const std::size_t entry = tag < 0 ? 0 : static_cast<std::size_t>(tag);
    if (targets.locJumps && entry < targets.locJumps->size() && targets.sectionPosition)
        position = targets.sectionPosition((*targets.locJumps)[entry].JumpID);
    return "#" + AnchorName(std::max(position, 0));
}

std::string FileLinkTarget(std::string_view text) {
    std::string_view address = TrimAddress(text);
    if (address.empty()) return {};
    if (address.starts_with("www.") || address.starts_with("WWW."))
        return "http://" + EncodeUrl(address, false);
    // A scheme is what comes before a ":" that stands before any "/", "\", "?" or "#".
    const std::size_t colon = address.find(':');
    const std::size_t separator = address.find_first_of("/\\?#");
    if (colon == std::string_view::npos || colon > separator) return PathToUrl(address);
    const std::string_view scheme = address.substr(0, colon);
    if (scheme.size() == 1 && IsAsciiAlpha(scheme[0])) return PathToUrl(address); // C:\...
    if (scheme.empty() || !IsAsciiAlpha(scheme.front()) ||
        !std::all_of(scheme.begin(), scheme.end(), IsSchemeChar))
        return {};
    const std::string upper = ToUpperAscii(scheme);
    if (upper == "FILE") {
        std::string slashed(address);
        std::replace(slashed.begin(), slashed.end(), '\\', '/');
        return EncodeUrl(slashed, false);
    }
    for (std::string_view allowed : kLinkSchemes)
        if (upper == ToUpperAscii(allowed)) return EncodeUrl(address, false);
    return {};
}

std::string HtmlEMailTarget(std::string_view text) {
    std::string address(text);
    if (const std::size_t at = address.find("/@/"); at != std::string::npos)
        address.replace(at, 3, "%40");
    std::string href = "&#109;&#97;&#105;&#108;&#116;&#111;&#58;"; // mailto:
    const std::size_t dot = address.find("/./");
    const std::string_view whole(address);
    AppendExportText(href, EncodeUrl(whole.substr(0, dot), false), TextEscape::HtmlAttribute);
    if (dot != std::string::npos) {
        href += "&#x2E;";
        AppendExportText(href, EncodeUrl(whole.substr(dot + 3), false), TextEscape::HtmlAttribute);
    }
    return href;
}

std::string EMailLinkTarget(std::string_view text) {
    return "mailto:" + EncodeUrl(TrimAddress(text), false);
}

} // namespace kinlet
