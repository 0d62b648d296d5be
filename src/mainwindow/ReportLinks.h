// What a click on a report item does: a jump to another section, a log or GEDCOM file opened
// in the text viewer, a web or mail address or a local file handed to the system, or nothing.
// Links come from file data, so only http, https, ftp and mailto addresses and local files
// that are not programs are ever opened, and never through a shell; anything else is refused
// with a warning.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

class Host;
struct ReportData;
struct StyleSheet;

enum class LinkActionKind {
    None,        // not a link, or a jump that leads nowhere
    Jump,        // show section `target`, recorded as a jump from section `from`
    TextViewer,  // open the local file `target` in the text viewer
    OpenFile,    // open the local file or folder `target` with its program
    OpenAddress, // open the web address `target`
    EMail,       // write to the address `target` ("mailto:" + the item's text)
    Refused,     // show `target` with a warning; never opened
    Failed,      // the local file cannot be opened; `failure` says why
};

struct LinkAction {
    LinkActionKind kind = LinkActionKind::None;
    std::string target;
    std::string from;
    int failure = 0; // with Failed: 2 file not found, 3 path not found, 5 access denied
};

// The action of a click on an item of this style (a jump style of the style sheet; hidden
// variants count the same), text and navigation tag. Relative file paths are looked for in
// the folders given, in order (the folders of the open GEDCOM files).
LinkAction LinkActionOf(const ReportData& report, const StyleSheet& styles, int style,
                        std::string_view text, std::int32_t tag,
                        const std::vector<std::string>& folders);

// The warning for a file that could not be opened, by failure code.
std::string OpenFailureMessage(int code);

// Carries out an action that leaves the report (TextViewer, OpenFile, OpenAddress, EMail,
// Refused, Failed) through the host, with the warning its failure calls for. Jump and None
// are the view's to do and are ignored here.
void OpenOutsideLink(Host& host, const LinkAction& action);

} // namespace kinlet
