// Drives CheckLine over lines written as GEDCOM text ("1 SEX M", "0 @I1@ INDI",
// "1 FAMS @F1@") and records every message with the number of the line it was given for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Session.h"
#include "gedcom/LineCheck.h"
#include "gedcom/LineMessages.h"
#include "support/TestHost.h"

namespace kinlet::testing {

struct Message {
    int line; // 1-based position of the line in the list given to Run
    std::string code;
    std::string extra;
    bool operator==(const Message&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{" << m.line << ", " << m.code << ", \"" << m.extra << "\"}";
}

class RecordingMessages : public LineMessages {
public:
    int line = 0;
    std::vector<Message> messages;
    void ReportMessage(std::string_view extra, std::string_view code) override {
        messages.push_back({line, std::string(code), std::string(extra)});
    }
};

// One line as CheckLine left it.
struct CheckedLine {
    int level = -1;
    std::string tag;
    std::string value;
    std::string pointer;
};

// A line split the simple way: level, optional @id@, tag, then a pointer when the rest is
// one "@...@", else the value (everything after the one space that follows the tag).
struct SplitLine {
    int level = -1;
    std::string xref, tag, value, pointer;
};

inline SplitLine Split(std::string_view text) {
    SplitLine line;
    const std::size_t space = text.find(' ');
    line.level = std::stoi(std::string(text.substr(0, space)));
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (text.starts_with('@')) {
        const std::size_t end = text.find('@', 1);
        line.xref = text.substr(0, end + 1);
        text = text.substr(std::min(text.size(), end + 2));
    }
    const std::size_t tagEnd = text.find(' ');
    line.tag = text.substr(0, tagEnd);
    const std::string_view rest =
        tagEnd == std::string_view::npos ? std::string_view() : text.substr(tagEnd + 1);
    if (rest.size() > 1 && rest.front() == '@' && rest.back() == '@' && rest[1] != '#')
        line.pointer = rest;
    else
        line.value = rest;
    return line;
}

// Checks the lines as one file (BeginFileChecks first); the next line's level is the look-ahead
// and the last line is followed by the end of the text.
class LineCheckRun {
public:
    TestHost host;
    Session session{host};
    LineCheckState state;
    RecordingMessages recorder;
    std::vector<CheckedLine> lines;

    // Version "7.0" checks the lines as those of a GEDCOM 7.0 file, against its grammar.
    explicit LineCheckRun(std::string_view version = "5.5.1") {
        state.version = version;
        state.gedcom7 = version == "7.0";
        if (state.gedcom7) BuildGedcom7Grammar(session.grammar7);
    }
    Grammar& grammar() { return state.gedcom7 ? session.grammar7 : session.grammar; }

    // Matches every line by walking the grammar's chains and references, as if no candidate
    // list had been built.
    void UseChainWalk() {
        grammar().RootCandidates.Resolved = false;
        for (TGedsyntax& node : grammar().Nodes)
            node.SubCandidates.Resolved = false;
    }

    // Checks one more file; messages and lines keep accumulating, numbered from 1 per run.
    const std::vector<Message>& Run(const std::vector<std::string>& text) {
        BeginFileChecks(grammar(), state);
        recorder.messages.clear();
        lines.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            SplitLine line = Split(text[i]);
            const int next = i + 1 < text.size() ? Split(text[i + 1]).level : -1;
            recorder.line = static_cast<int>(i) + 1;
            CheckLine(LineCheckParts{grammar(), session.tags, session.texts}, state, recorder,
                      line.level, line.xref, line.tag, line.value, line.pointer, next);
            lines.push_back({line.level, line.tag, line.value, line.pointer});
        }
        return recorder.messages;
    }

    // The codes reported, in order.
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const Message& m : recorder.messages)
            codes.push_back(m.code);
        return codes;
    }
};

// A valid header, for lines that need a record around them.
inline std::vector<std::string> WithHeader(std::vector<std::string> body) {
    std::vector<std::string> text = {"0 HEAD",       "1 SOUR Kinlet", "1 SUBM @U1@",
                                     "1 GEDC",       "2 VERS 5.5.1",  "2 FORM LINEAGE-LINKED",
                                     "1 CHAR UTF-8", "0 @U1@ SUBM",   "1 NAME Tester"};
    text.insert(text.end(), body.begin(), body.end());
    text.push_back("0 TRLR");
    return text;
}

// Line numbers of the body lines given to WithHeader start after the 9 header lines.
inline constexpr int kBody = 9;

// The same for GEDCOM 7.0 files: a header of 3 lines, the body, the trailer.
inline std::vector<std::string> WithHeader7(std::vector<std::string> body) {
    std::vector<std::string> text = {"0 HEAD", "1 GEDC", "2 VERS 7.0"};
    text.insert(text.end(), body.begin(), body.end());
    text.push_back("0 TRLR");
    return text;
}
inline constexpr int kBody7 = 3;

} // namespace kinlet::testing
