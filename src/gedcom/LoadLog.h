// The load log: a text file beside the organize or first GEDCOM file that records, for each
// full load, every coded message of every file with its line, the per-file summaries and the
// run's totals. Messages are counted even when no log could be created, and an observer can
// follow every message as it comes, whatever the log lists.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Host.h"
#include "gedcom/LineMessages.h"

namespace kinlet {

struct CustomTexts;
struct OrganizeSettings;
struct ProgressState;
struct TagCatalogue;

// How a message counts: its text begins "E" ("Error: ...", an error, as the file summaries
// count them) or "Warning" (a warning, as the log's warnings setting hides them); a text that
// does neither, as a language file may word one, is a note. The summaries count notes among
// the warnings.
enum class MessageSeverity { Error, Warning, Note };
MessageSeverity SeverityOfMessage(std::string_view messageText);
// "error", "warning", "note"
std::string_view SeverityName(MessageSeverity severity);

// One coded message of a load, as the log takes it. The views hold only during the call.
struct LoadMessage {
    std::string_view file; // the file whose listing it belongs to; empty outside every file
    std::int64_t line = 0; // the line it is about; 0 when it names records instead
    std::string_view code; // "~MGEDSTR"
    MessageSeverity severity = MessageSeverity::Error;
    // The message as the log's "** " line words it, without the count, and with the extra
    // text also for messages not tied to a line (the log writes that on a line of its own):
    // "Error: GEDCOM grammar. Invalid XREF ID. Kinlet will ignore this line."
    std::string_view text;
};

// Told of every message of a load as it is logged: the log's policies (the first 100 of each
// message, hidden warnings) do not apply, and it is told even when no log could be created.
class LoadMessageObserver {
public:
    virtual void OnMessage(const LoadMessage& message) = 0;

protected:
    ~LoadMessageObserver() = default;
};

struct LoadLog {
    std::FILE* file = nullptr;
    bool open = false;
    // Tests (and callers that want the text) can keep the log in memory instead of a file.
    bool toMemory = false;
    std::string memory;
    std::string path;
    // When set, the log goes here instead of beside the organize or first GEDCOM file.
    std::string pathOverride;
    // Why the log file at `path` could not be created, as the system words it ("Permission
    // denied"); empty when it was, or when there was nothing to log.
    std::string openError;
    // Follows every message; none when nobody asks (the observer outlives the loads).
    LoadMessageObserver* observer = nullptr;
    // The file whose listing is under way (from its header to its summary), for the observer.
    std::string listedFile;
    std::string observedText; // the observer's message text, kept to reuse its room
    // The line number under which the last message was written; 0 at each file's start.
    std::int64_t lastLoggedLine = 0;
    // Policy read at the start of each file.
    bool max100 = true;
    bool showWarnings = true;
};

// The particulars of one file that its header in the log shows, as the loader found them.
struct LogFileFacts {
    std::string path;
    int fileCount = 0;         // rows of the GEDCOM table, for "File 2 of 3"
    std::int64_t modified = 0; // seconds since the epoch, as FileDate gives them
    std::int64_t size = 0;     // bytes
    std::string bom;           // "file does not have one" when there is none
    std::string type;          // file type, "GEDCOM 5.5.1", "FTW TEXT", ...
    std::string source;        // source program and its version
    std::string sourceVersion;
    std::string destination;
    std::string charset;    // character set specified
    bool concSpace = false; // CONC values assumed to need one space
    bool gedcom10 = false;
    std::vector<std::string> archiveMedia; // a GEDZIP archive's files besides its GEDCOM file
};

// The line counts of one file that the lexer and the loader kept.
struct LogLineCounts {
    std::int64_t blank = 0; // empty lines skipped before the end
    std::int64_t invalid = 0;
    std::int64_t validAfterTrailer = 0;   // possibly valid lines following TRLR
    std::int64_t invalidAfterTrailer = 0; // blank or invalid lines following TRLR
    std::int64_t total = 0;               // every line of the file
};

// What the summary at the end of a file needs besides the message and tag counts.
struct LogFileSummary {
    bool gedcom10 = false;
    bool concSpace = false;
    bool ftwText = false;
    std::string type; // file type, named in the FTW TEXT count of changed tags
    // FTW TEXT: each tag change ("BIRTH -> BIRT") with its count.
    std::vector<std::pair<std::string, std::int64_t>> tagChanges;
    LogLineCounts lines;
};

// Where the log of this run goes: the override, else the organize file + ".log", else the first
// GEDCOM row's path + ".log"; empty when there is none of them.
std::string LogPath(const LoadLog& log, const OrganizeSettings& organize);
// Creates the log file and writes the run header (the files the organize settings list, the
// time now); without a file the run goes on unlogged, and openError says why when a path was
// given.
void OpenLog(LoadLog& log, const OrganizeSettings& organize, const LocalDateTime& now);
// Sends the log of the next runs to log.memory instead of a file.
void OpenLogToMemory(LoadLog& log);
// Writes the run trailer (the run's time and memory, and whether memory ran short) and closes
// the file.
void CloseLog(LoadLog& log, const ProgressState& progress, bool redlined);

// One line, ended by CR LF; nothing when no log is open.
void WriteLogLine(LoadLog& log, std::string_view text);
// One coded message for a line (lineNumber <= 0: not tied to a line; extra stands alone). The
// message's text comes from the custom texts, which also count it, logged or not.
void LogMessage(LoadLog& log, CustomTexts& texts, std::int64_t lineNumber,
                std::string_view lineText, std::string_view extra, std::string_view code);

// Whether a message of this code would be read now: an observer follows every message, or the
// log would write it (the log is open, the message is not a warning while warnings are hidden,
// and not past the first 100 when only those are listed). For callers that count the messages
// nobody will read instead of wording them.
bool LogWouldWrite(const LoadLog& log, const CustomTexts& texts, std::string_view code);
// Counts n messages of this code without writing them, as n calls of LogMessage that
// write nothing would.
void CountMessages(CustomTexts& texts, std::string_view code, std::int64_t n);

// Reads the message policy, starts the file's listing afresh and writes the file's header:
// particulars, CONC assumption and which messages are listed.
void WriteLogFileHeader(LoadLog& log, const CustomTexts& texts, int fileNumber,
                        const LogFileFacts& facts);
// The end of a file: the sorted message summary (also into headLines, the model's HeadLines),
// the FTW TEXT tag changes, the tag counts since the last file and the line counts. Resets the
// message counts and moves the tag counts' marks, with or without a log.
void WriteLogFileSummary(LoadLog& log, CustomTexts& texts, TagCatalogue& tags,
                         std::vector<std::string>& headLines, const LogFileSummary& summary);

// "The log could not be written to /data/a.ged.log: Permission denied.": what the front ends
// tell the user when the log could not be created.
std::string LogNotWrittenText(std::string_view path, std::string_view reason);

// "12/13/26, 12:00:00 PM": the user's locale's short date and time with seconds.
std::string LogDateTime(const LocalDateTime& time, std::string_view localeName = {});
// The same for a file time in seconds since the epoch, in local time.
std::string LogFileTime(std::int64_t secondsSinceEpoch);

// Line messages that go straight to the log under a fixed line: for messages raised outside
// the lexer (tests, checks run after a file was read).
class LogLineMessages : public LineMessages {
public:
    LogLineMessages(LoadLog& log, CustomTexts& texts, std::int64_t lineNumber,
                    std::string lineText = {})
        : log_(log), texts_(texts), lineNumber_(lineNumber), lineText_(std::move(lineText)) {}
    void ReportMessage(std::string_view extra, std::string_view code) override {
        LogMessage(log_, texts_, lineNumber_, lineText_, extra, code);
    }

private:
    LoadLog& log_;
    CustomTexts& texts_;
    std::int64_t lineNumber_;
    std::string lineText_;
};

} // namespace kinlet
