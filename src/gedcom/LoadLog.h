// The load log: a text file beside the organize or first GEDCOM file that records, for each
// full load, every coded message of every file with its line, the per-file summaries and the
// run's totals. Messages are counted even when no log could be created.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace kinlet {

struct Session;

struct LoadLog {
    std::FILE* file = nullptr;
    bool open = false;
    // Tests (and callers that want the text) can keep the log in memory instead of a file.
    bool toMemory = false;
    std::string memory;
    std::string path;
    // The line number under which the last message was written; 0 at each file's start.
    std::int64_t lastLoggedLine = 0;
    // Policy read at the start of each file.
    bool max100 = true;
    bool showWarnings = true;
};

// Where the log of this run goes: the organize file + ".log", else the first GEDCOM row's
// path + ".log"; empty when there is neither.
std::string LogPath(const Session& session);
// Creates the log file and writes the run header; without a file the run goes on unlogged.
void OpenLog(Session& session);
// Sends the log of the next runs to session.log.memory instead of a file.
void OpenLogToMemory(Session& session);
// Writes the run trailer and closes the file.
void CloseLog(Session& session);

// One line, ended by CR LF; nothing when no log is open.
void WriteLogLine(Session& session, std::string_view text);
// One coded message for a line (lineNumber <= 0: not tied to a line; extra stands alone).
void LogMessage(Session& session, std::int64_t lineNumber, std::string_view lineText,
                std::string_view extra, std::string_view code);

} // namespace kinlet
