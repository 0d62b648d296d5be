// Writing the load log: lines, coded messages, headers, summaries and the trailer.
#include "gedcom/LoadLog.h"

#include "core/Session.h"
#include "core/Utils.h"

namespace kinlet {

std::string LogPath(const Session& session) {
    const OrganizeSettings& organize = session.organize;
    if (!organize.OrganizeFileName.empty()) return organize.OrganizeFileName + ".log";
    if (organize.GedcomElTree.Empty()) return {};
    const TreeRow& first = organize.GedcomElTree.Row(0);
    std::string folder = first.Cell(kGedPath);
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder + first.Cell(kGedFile) + ".log";
}

void OpenLog(Session& session) {
    LoadLog& log = session.log;
    log.lastLoggedLine = 0;
    if (log.toMemory) {
        log.memory.clear();
        log.open = true;
        return;
    }
    log.path = LogPath(session);
    if (log.path.empty()) return;
    log.file = std::fopen(log.path.c_str(), "wb");
    log.open = log.file != nullptr;
    if (log.file) std::setvbuf(log.file, nullptr, _IOFBF, 1 << 16);
}

void OpenLogToMemory(Session& session) {
    session.log.toMemory = true;
}

void CloseLog(Session& session) {
    LoadLog& log = session.log;
    if (log.file) std::fclose(log.file);
    log.file = nullptr;
    log.open = false;
}

void WriteLogLine(Session& session, std::string_view text) {
    LoadLog& log = session.log;
    if (!log.open) return;
    if (log.toMemory) {
        log.memory.append(text);
        log.memory.append("\r\n");
    } else if (log.file) {
        std::fwrite(text.data(), 1, text.size(), log.file);
        std::fwrite("\r\n", 1, 2, log.file);
    }
}

void LogMessage(Session& session, std::int64_t lineNumber, std::string_view lineText,
                std::string_view extra, std::string_view code) {
    TCustomTextInfo* entry = FindCustomText(session.texts, code);
    if (!entry) {
        DefineCustomText(session.texts, code, "ERROR: " + std::string(code) + " ???", true, "");
        entry = FindCustomText(session.texts, code);
    }
    // Counted even without a log, so the file summaries never hide problems.
    ++entry->NumMessages;
    LoadLog& log = session.log;
    if (!log.open) return;
    if (!log.showWarnings && entry->CustomText.starts_with("Warning")) return;
    if (log.max100 && entry->NumMessages > 100) return;
    std::string extraText;
    if (lineNumber <= 0) {
        WriteLogLine(session, "");
        WriteLogLine(session, extra);
    } else {
        if (lineNumber != log.lastLoggedLine) {
            WriteLogLine(session, "");
            WriteLogLine(session, std::to_string(lineNumber) + ":  " + std::string(lineText));
            log.lastLoggedLine = lineNumber;
        }
        if (!extra.empty()) extraText = " " + EnsureFinalPeriod(extra);
    }
    WriteLogLine(session, "** " + entry->CustomText + extraText + " " +
                              entry->CustomTextDescription + " (#" +
                              std::to_string(entry->NumMessages) + ")");
}

} // namespace kinlet
