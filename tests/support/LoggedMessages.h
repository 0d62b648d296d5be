// Reads a log kept in memory back: its lines, and its coded messages, so that tests can state
// which messages a file gave, for which line and with which extra text, as short texts
// ("3 ~MLEVEXSP", "0 ~MINVEXTRA", "5 ~MTAGBAD \"$\".").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/Session.h"

namespace kinlet::testing {

struct LoggedMessage {
    long long line = 0; // 0 for a message not tied to a line
    std::string lineText;
    std::string code;
    std::string extra; // as written, without the separating space
};

// The code whose current text the message line starts with (the longest such text among the
// codes counted so far, since some texts begin others; among all codes with anyCode, for a log
// whose files' summaries have reset the counts).
inline std::string CodeOfMessage(const Session& session, std::string_view message,
                                 std::string* rest, bool anyCode = false) {
    const TCustomTextInfo* best = nullptr;
    for (const TCustomTextInfo& entry : session.texts.Entries) {
        if ((!anyCode && entry.NumMessages == 0) || entry.CustomText.empty() ||
            !message.starts_with(entry.CustomText))
            continue;
        if (!best || entry.CustomText.size() > best->CustomText.size()) best = &entry;
    }
    if (!best) return "?";
    if (rest) {
        // What stands between the text and " " + description + " (#n)" is the extra text.
        std::string_view tail = message.substr(best->CustomText.size());
        const std::size_t count = tail.rfind(" (#");
        if (count != std::string_view::npos) tail = tail.substr(0, count);
        const std::string description = " " + best->CustomTextDescription;
        if (tail.ends_with(description)) tail.remove_suffix(description.size());
        if (tail.starts_with(' ')) tail.remove_prefix(1);
        *rest = tail;
    }
    return best->CustomTextName;
}

// The log so far, one entry per CR LF line.
inline std::vector<std::string> LogLines(const Session& session) {
    std::vector<std::string> lines;
    std::string_view text = session.log.memory;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
    }
    return lines;
}

// The messages so far; of a whole run with wholeRun (files loaded through the pipeline): then
// every code is a candidate, and the summaries at the ends of the files are passed over.
inline std::vector<LoggedMessage> LoggedMessages(const Session& session, bool wholeRun = false) {
    std::vector<LoggedMessage> out;
    const std::vector<std::string> lines = LogLines(session);
    long long current = 0;
    std::string currentText;
    std::size_t headingAt = std::string::npos; // index of the last "N:  text" line
    bool inSummary = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (wholeRun) {
            if (line.starts_with("Summary of all Messages")) inSummary = true;
            if (line.starts_with("File ") && line.find(" of ") != std::string::npos)
                inSummary = false;
            if (inSummary) continue;
        }
        if (line.starts_with("** ")) {
            LoggedMessage m;
            std::string extra;
            m.code = CodeOfMessage(session, std::string_view(line).substr(3), &extra, wholeRun);
            if (i > 0 && (i - 1 == headingAt || lines[i - 1].starts_with("** "))) {
                m.line = current;
                m.lineText = currentText;
                m.extra = extra;
            } else {
                m.extra = i > 0 ? lines[i - 1] : std::string(); // written on a line of its own
            }
            if (m.line == 0) headingAt = std::string::npos, current = 0;
            out.push_back(m);
            continue;
        }
        if (i > 0 && lines[i - 1].empty()) {
            const std::size_t colon = line.find(":  ");
            if (colon != std::string::npos && colon > 0 &&
                line.find_first_not_of("0123456789") == colon) {
                current = std::stoll(line.substr(0, colon));
                currentText = line.substr(colon + 3);
                headingAt = i;
            }
        }
    }
    return out;
}

// The messages as short texts: line number, code and, when there is one, the extra text.
inline std::vector<std::string> MessageSummary(const Session& session, bool wholeRun = false) {
    std::vector<std::string> out;
    for (const LoggedMessage& m : LoggedMessages(session, wholeRun))
        out.push_back(std::to_string(m.line) + " " + m.code +
                      (m.extra.empty() ? "" : " " + m.extra));
    return out;
}

} // namespace kinlet::testing
