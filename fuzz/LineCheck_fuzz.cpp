// CheckLine over arbitrary lines: the first byte chooses the file kind and CONC spacing, each
// further text line is "level tag rest" (rest a pointer when it is "@...@"). Whatever the
// lines, checking never reads outside its arrays and never stops.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../tests/support/TestHost.h"
#include "app/Session.h"
#include "gedcom/LineCheck.h"

namespace {

// One text line split into what CheckLine takes; level stays -1 when the line starts with '-' or
// has no leading digits.
struct FuzzLine {
    int level = -1;
    std::string xref, tag, value, pointer;
};

class IgnoreMessages : public kinlet::LineMessages {
public:
    void ReportMessage(std::string_view, std::string_view) override {}
};

// Reads digits until the level reaches 1000 or more, so "12345 X" gives level 1234, then drops the
// byte after the digits whatever it is ('5' here).
FuzzLine Split(std::string_view text) {
    FuzzLine line;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        ++i;
    } else {
        int level = 0;
        bool digits = false;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && level < 1000) {
            level = level * 10 + (text[i++] - '0');
            digits = true;
        }
        line.level = digits ? level : -1;
    }
    text.remove_prefix(std::min(text.size(), i + 1));
    // An xref runs from '@' to the next '@' inclusive, or to the end when unclosed, and the byte
    // after it is skipped too.
    if (text.starts_with('@')) {
        const std::size_t end = text.find('@', 1);
        line.xref = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(std::min(text.size(), line.xref.size() + 1));
    }
    const std::size_t space = text.find(' ');
    line.tag = text.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    // Only a rest of two or more bytes framed by '@' becomes a pointer, so a lone "@" stays a
    // value.
    if (rest.size() > 1 && rest.front() == '@' && rest.back() == '@')
        line.pointer = rest;
    else
        line.value = rest;
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Host and session are built once per process and shared by every input; only the check state
    // is fresh per run.
    static kinlet::testing::TestHost host;
    static kinlet::Session session(host);
    if (size == 0) return 0;
    kinlet::LineCheckState state;
    // Mode 0x17 gives ftwText (low bits 3), spacing 5 % 3 = 2 and version "5.5"; low bits 0 set
    // none of the three kinds.
    const std::uint8_t mode = data[0];
    state.gedcom10 = (mode & 3) == 1;
    state.gedcom20 = (mode & 3) == 2;
    state.ftwText = (mode & 3) == 3;
    state.concSpacing = static_cast<kinlet::ConcSpacing>((mode >> 2) % 3);
    state.version = (mode & 16) ? "5.5" : "5.5.1";
    kinlet::BeginFileChecks(session.grammar, state);

    std::vector<FuzzLine> lines;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    // At most 2000 lines; a final '\n' adds no empty line because the loop stops once from reaches
    // the end.
    for (std::size_t from = 0; from < text.size() && lines.size() < 2000;) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(Split(text.substr(from, end - from)));
        from = end + 1;
    }
    IgnoreMessages messages;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FuzzLine& line = lines[i];
        // The last line is told -1 as the following level.
        const int next = i + 1 < lines.size() ? lines[i + 1].level : -1;
        kinlet::CheckLine(kinlet::LineCheckParts{session.grammar, session.tags, session.texts}, state,
                          messages, line.level, line.xref, line.tag, line.value, line.pointer,
                          next);
    }
    return 0;
}
