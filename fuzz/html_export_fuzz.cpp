// Feeds arbitrary report text through the output primitives and the HTML and text writers:
// nothing may crash, and the page may hold only well-formed UTF-8, no character HTML forbids
// and no link to a scheme other than the allowed ones.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/Session.h"
#include "core/NullHost.h"
#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "export/ExportText.h"
#include "export/HtmlWriter.h"
#include "export/LinkTargets.h"
#include "export/TextWriter.h"
#include "output/Output.h"
#include "ReportPieces.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckCharacters(std::string_view page) {
    for (std::size_t i = 0; i < page.size();) {
        char32_t c = 0;
        const std::size_t length = kinlet::DecodeUtf8(page, i, c);
        Check(length > 0);
        Check(c >= 0x20 ? !(c >= 0x7F && c <= 0x9F) : (c == '\t' || c == '\n'));
        Check((c & 0xFFFE) != 0xFFFE);
        i += length;
    }
}

// An attribute value as the browser reads it: character references decoded.
std::string DecodeAttribute(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '&') {
            out += value[i];
            continue;
        }
        const std::size_t semi = value.find(';', i);
        Check(semi != std::string_view::npos);
        const std::string_view ref = value.substr(i + 1, semi - i - 1);
        if (ref == "amp")
            out += '&';
        else if (ref == "lt")
            out += '<';
        else if (ref == "gt")
            out += '>';
        else if (ref == "quot")
            out += '"';
        else if (ref.starts_with("#x"))
            out += static_cast<char>(std::strtol(std::string(ref.substr(2)).c_str(), nullptr, 16));
        else if (ref.starts_with("#"))
            out += static_cast<char>(std::strtol(std::string(ref.substr(1)).c_str(), nullptr, 10));
        else
            Check(false);
        i = semi;
    }
    return out;
}

bool IsSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// The scheme a browser would find in a link: the text before the first ":" when it starts
// with a letter and holds only scheme characters; every such scheme must be an allowed one.
void CheckLinks(std::string_view page) {
    static constexpr std::string_view kAllowed[] = {"HTTP", "HTTPS", "FTP", "MAILTO", "FILE"};
    // Text cannot hold "<" unescaped, so every "<a " opens a link element.
    for (std::size_t tag = page.find("<a "); tag != std::string_view::npos;
         tag = page.find("<a ", tag + 1)) {
        const std::string_view element = page.substr(tag, page.find('>', tag) - tag);
        const std::size_t at = element.find("href=\"");
        if (at == std::string_view::npos) continue;
        const std::string href =
            DecodeAttribute(element.substr(at + 6, element.find('"', at + 6) - at - 6));
        Check(href.empty() || static_cast<unsigned char>(href.front()) > 0x20);
        const std::size_t colon = href.find(':');
        if (colon == std::string::npos || colon == 0 ||
            !std::isalpha(static_cast<unsigned char>(href[0])))
            continue;
        if (!std::all_of(href.begin(), href.begin() + static_cast<std::ptrdiff_t>(colon),
                         IsSchemeChar))
            continue;
        const std::string scheme = kinlet::ToUpperAscii(href.substr(0, colon));
        Check(std::find(std::begin(kAllowed), std::end(kAllowed), scheme) != std::end(kAllowed));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kinlet::NullHost host;
    static kinlet::Session session(host);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    kinlet::fuzzing::WritePieces(session, input, kinlet::omHtml);
    std::ostringstream html;
    kinlet::HtmlWriter writer(
        html, session.document.Styles(), input.substr(0, 40),
        kinlet::JumpTargets{&session.report.LocJumps, [](std::string_view) { return 3; }});
    writer.Begin();
    writer.Write(session.document);
    writer.End();
    const std::string page = html.str();
    CheckCharacters(page);
    CheckLinks(page);
    Check(page.find("<script") == std::string::npos);

    std::ostringstream text;
    kinlet::TextWriter plain(text);
    plain.Begin();
    plain.Write(session.document);
    plain.End();
    return 0;
}
