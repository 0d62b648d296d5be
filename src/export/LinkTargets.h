// Where the links of an exported report lead: internal jumps go to the anchor "A" + n placed
// before section n; file and web items to their address, when it is one that is safe to
// link (http, https, ftp, mailto, file paths); e-mail items to a mailto: address.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "output/ReportData.h"
#include "platform/Document.h"

namespace kinlet {

// What an item in a given text style links to when exported.
enum class LinkKind { None, Internal, File, EMail };
LinkKind LinkKindOfStyle(const StyleSheet& styles, int style);

// The navigation list and the section positions that internal jumps resolve through. The
// list is read at each link, so it may grow while a report is exported section by section.
struct JumpTargets {
    const std::vector<TLocJump>* locJumps = nullptr;
    // Position of a section code in the report's section list; 0 when unknown.
    std::function<int(std::string_view sectionCode)> sectionPosition;
};

// The name of the anchor placed before the section at this position: "A" + position.
std::string AnchorName(int sectionPosition);
// "#A" + the position of the section the tag's LocJumps entry leads to (an empty tag reads
// as entry 0; a missing entry or section as position 0).
std::string InternalLinkTarget(const JumpTargets& targets, std::int32_t tag);

// The address a file or web item links to: its text, with "http://" before "www." and
// file paths as file: URLs (relative paths stay relative), characters that may not stand
// in a URL percent-encoded. Empty when the text names any other scheme (javascript:, data:,
// ...): such an item is shown, not linked.
std::string FileLinkTarget(std::string_view text);

// The href value (attribute-ready) of an e-mail item in HTML: "mailto:" written as character
// references, then the item text with the first "/@/" as "%40" and the first "/./" after
// that as "&#x2E;" (the report writes addresses to HTML in that disguised form).
std::string HtmlEMailTarget(std::string_view text);
// The target of an e-mail item in other formats: "mailto:" + the text, with what may not stand
// in an address (spaces, quotes, backslashes ...) percent-encoded.
std::string EMailLinkTarget(std::string_view text);

} // namespace kinlet
