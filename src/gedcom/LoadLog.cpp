// Writing the load log: the run header, each file's header, its coded messages and
// summaries, and the run trailer.
#include "gedcom/LoadLog.h"

#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <system_error>

#include "BuildInfo.h"
#include "core/Collation.h"
#include "core/CustomTexts.h"
#include "core/Progress.h"
#include "core/TagCatalogue.h"
#include "core/Utils.h"
#include "organize/OrganizeTables.h"

namespace kinlet {

namespace {

// Writes each line in the order given, so a braced list can lay out blank lines and rules in one
// call.
void WriteLogLines(LoadLog& log, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines)
        WriteLogLine(log, line);
}

// Writes the run header: the version line, the creation time, the organize file's details when one
// is named, and the list of data files.
void WriteRunHeader(LoadLog& log, const OrganizeSettings& organize, const LocalDateTime& now) {
    WriteLogLine(log, std::string("Kinlet ") + kPlatformText + " version: " + kVersionNumber);
    WriteLogLine(log, "Log created: " + LogDateTime(now));
    // The organize file block appears only when a file name is set; its modification time and size
    // are read from disk at this moment.
    if (!organize.OrganizeFileName.empty()) {
        const std::string& path = organize.OrganizeFileName;
        WriteLogLine(log, "");
        WriteLogLine(log, "Kinlet Organize file: " + path);
        WriteLogLine(log, "Last modified: " + LogFileTime(FileDate(path)));
        WriteLogLine(log, "Organize file size: " + FormatSize(FileSize(path)));
    }
    const TreeList& gedcoms = organize.GedcomElTree;
    WriteLogLine(log, "");
    // The count covers every row of the tree, while the loop below lists only the checked, visible
    // ones.
    WriteLogLine(log, "Reading " + CountText(gedcoms.Count(), "data file") + ":");
    for (int row = 0; row < gedcoms.Count(); ++row) {
        const TreeRow& r = gedcoms.Row(row);
        if (!r.checked || r.hidden) continue;
        // Each file is numbered by its row position plus one, so an unchecked or hidden row leaves
        // a gap in the numbering rather than shifting the later files down.
        WriteLogLine(log, "File " + std::to_string(row + 1) + ":  " + GedcomRowPath(r));
    }
}

// Writes the run trailer: a rule, the elapsed time to three decimals and the memory growth in
// kilobytes.
void WriteRunTrailer(LoadLog& log, const ProgressState& progress, bool redlined) {
    WriteLogLines(log, {"", "----------------------", ""});
    WriteLogLine(log, "Total processing time: " + FormatDecimal(progress.ElapsedSeconds, 3) +
                          " seconds.");
    // Bytes are rounded to the nearest kilobyte, e.g. a difference of 1536 bytes gives 1.5 and
    // llround makes it 2 KB.
    const auto kilobytes = static_cast<std::int64_t>(
        std::llround(static_cast<double>(progress.MemoryDifference) / 1024.0));
    WriteLogLine(log, "Total memory used: " + FormatNumber(kilobytes) + " KB." +
                          (redlined ? " Redlined" : ""));
}

// Which messages a file's listing shows, by the two policy flags.
struct LogPolicyRow {
    // Matched against LoadLog::max100 when a file header is written.
    bool max100;
    bool showWarnings;
    // Written in order under "Listing of Input Messages": what is listed, then how to change each
    // of the two settings.
    const char* lines[3];
};

constexpr const char* kHideWarnings =
    "To hide warning messages, under Organize -> Report -> Extra Info, uncheck the \"Log File: "
    "Show warning messages\" setting.";
constexpr const char* kShowWarnings =
    "To show warning messages, under Organize -> Report -> Extra Info, check the \"Log File: "
    "Show warning messages\" setting.";
constexpr const char* kDisplayAll =
    "To display all messages, under Organize -> Report -> Extra Info, uncheck the \"Log File: "
    "Max 100 per message\" setting.";
constexpr const char* kDisplayFirst100 =
    "To display only the first 100 of each type of message, under Organize -> Report -> Extra "
    "Info, check the \"Log File: Max 100 per message\" setting.";

// The four rows cover every combination of the two flags once, so exactly one row's lines are
// written per file header.
constexpr LogPolicyRow kLogPolicyRows[] = {
    {true,
     true,
     {"Only the first 100 of each type of message is listed.", kHideWarnings, kDisplayAll}},
    {true,
     false,
     {"Only the first 100 of each type of error message is listed.", kShowWarnings, kDisplayAll}},
    {false, true, {"All messages have been listed.", kHideWarnings, kDisplayFirst100}},
    {false,
     false,
     {"All error messages have been listed. Warning messages are not listed.", kShowWarnings,
      kDisplayFirst100}},
};

// The CONC assumption, as three log lines; HeadLines joins them into one.
constexpr const char* kConcOneSpace[] = {
    "This file is assumed to handle the CONC (concatenate) tag incorrectly by appending 1 space "
    "to the line.",
    "If you find that some notes have extra spaces in them, then you can try changing the assumed "
    "CONC value",
    "in the GEDCOMs page of the Organize window from 1 to 0."};
// Used in place of kConcOneSpace when the file is not assumed to add a space on CONC.
constexpr const char* kConcNoSpace[] = {
    "This file is assumed to handle the CONC (concatenate) tag correctly by appending 0 spaces to "
    "the line.",
    "If you find that some notes are missing spaces in them, then you can try changing the "
    "assumed CONC value",
    "in the GEDCOMs page of the Organize window from 0 to 1."};

// The four kinds of tag count, in the order the summary lists them.
struct TagCategory {
    // Prefix of the category's line in the tag summary, followed by the count and the sorted tag
    // entries.
    const char* label;
    const char* userDefinedLabel;
    // Pointers to members, so one loop can read and update any of the four count pairs; num is the
    // running total and prev its value at the previous summary.
    std::int32_t TTagInfo::*num;
    std::int32_t TTagInfo::*prev;
};

constexpr TagCategory kTagCategories[] = {
    {"Records:  ", "Total number of User-Defined Records:  ", &TTagInfo::NumRecords,
     &TTagInfo::PrevRecords},
    {"Pointers:  ", "Total number of User-Defined Pointers:  ", &TTagInfo::NumPointers,
     &TTagInfo::PrevPointers},
    {"Fact tags:  ", "Total number of User-Defined Facts:  ", &TTagInfo::NumFacts,
     &TTagInfo::PrevFacts},
    {"Data tags:  ", "Total number of User-Defined Data Tags:  ", &TTagInfo::NumData,
     &TTagInfo::PrevData},
};

// Every message code logged since the last summary, sorted; the counts return to 0.
void WriteMessageSummary(LoadLog& log, CustomTexts& texts, std::vector<std::string>& head,
                         const LogFileSummary& summary) {
    TTagOrder lines;
    std::int64_t errors = 0, warnings = 0;
    for (TCustomTextInfo& entry : texts.Entries) {
        // Only codes whose name begins with '~' and that were counted at least once appear in the
        // summary.
        if (entry.NumMessages < 1 || !entry.CustomTextName.starts_with('~')) continue;
        lines.Add("** " + entry.CustomText + PrefixSpace(entry.CustomTextDescription) + " (" +
                  std::to_string(entry.NumMessages) + ")");
        (entry.CustomText.starts_with('E') ? errors : warnings) += entry.NumMessages;
        // Resetting here makes the next file's summary and "(#n)" numbering start from zero.
        entry.NumMessages = 0;
    }
    lines.Sort();
    const std::string errorsLine = "Total number of Errors:  " + std::to_string(errors);
    const std::string warningsLine = "Total number of Warnings:  " + std::to_string(warnings);

    WriteLogLines(log, {"", "",
                        "Summary of all Messages for this run, followed by their "
                        "number of occurences.",
                        ""});
    if (lines.Strings.empty()) {
        WriteLogLine(log, "No problems to report.");
    } else {
        for (const std::string& line : lines.Strings)
            WriteLogLine(log, line);
        WriteLogLines(log, {"", errorsLine, warningsLine});
    }

    // The same summary is also collected as level-1 "1 *" lines in head for the caller to place in
    // a header record; a bare "1 *" serves as a blank line.
    head.emplace_back("1 *");
    if (!summary.gedcom10) {
        const auto& conc = summary.concSpace ? kConcOneSpace : kConcNoSpace;
        // The three CONC lines the file header writes separately become one head line joined by
        // spaces.
        head.push_back(std::string("1 * ") + conc[0] + " " + conc[1] + " " + conc[2]);
    }
    // With nothing counted, head ends on "No problems to report." and no totals are added.
    if (lines.Strings.empty()) {
        head.emplace_back("1 * No problems to report.");
        return;
    }
    head.emplace_back("1 *");
    head.push_back("1 * " + CustomText(texts, "~TSUM") + " " + CustomText(texts, "~TMESS") + ":");
    for (const std::string& line : lines.Strings)
        head.push_back("1 * " + line);
    head.emplace_back("1 *");
    head.push_back("1 * " + errorsLine);
    head.push_back("1 * " + warningsLine);
}

void WriteTagChangeSummary(LoadLog& log, const LogFileSummary& summary) {
    WriteLogLines(log, {"", "",
                        "Summary of tags changed for compatibility with the GEDCOM "
                        "Standard:",
                        ""});
    // Copied because summary is const; stable_sort keeps entries with equal text in their recorded
    // order.
    std::vector<std::pair<std::string, std::int64_t>> changes = summary.tagChanges;
    const TextLess less;
    std::stable_sort(changes.begin(), changes.end(),
                     [&](const auto& a, const auto& b) { return less(a.first, b.first); });
    std::int64_t total = 0;
    for (const auto& [text, count] : changes) {
        WriteLogLine(log, text + "  " + std::to_string(count));
        total += count;
    }
    WriteLogLine(log, "");
    // The total line is left out when no tags were changed.
    if (total > 0)
        WriteLogLine(log, "Number of " + summary.type + " tags changed:  " + std::to_string(total));
}

// The tags counted since the last file, by category; answers the number of tagged lines.
std::int64_t WriteTagSummary(LoadLog& log, TagCatalogue& tags) {
    WriteLogLines(log, {"", "", "Summary of GEDCOM Tags for this file", ""});
    std::int64_t tagged = 0;
    // Per category, the share of the growth that came from tags starting with '_', reported
    // separately after the four category lines.
    std::int64_t userDefined[std::size(kTagCategories)] = {};
    bool anyUserDefined = false;
    for (std::size_t c = 0; c < std::size(kTagCategories); ++c) {
        const TagCategory& category = kTagCategories[c];
        TTagOrder entries;
        std::int64_t sum = 0;
        for (TTagInfo& tag : tags.Entries) {
            // Only growth since the last summary is reported, e.g. NumRecords 12 with PrevRecords
            // 5 lists 7; a tag that did not grow keeps its prev value untouched.
            const std::int64_t difference =
                static_cast<std::int64_t>(tag.*category.num) - tag.*category.prev;
            if (difference <= 0) continue;
            // Each entry carries its own CR LF and indent, so the joined category line is written
            // as several physical lines by one WriteLogLine call.
            entries.Add("\r\n  " + tag.TagName + " (" + TrimFinalPunctuation(tag.TagText) + ") " +
                        std::to_string(difference));
            // Catching prev up to num makes the next file's summary count only that file's tags.
            tag.*category.prev = tag.*category.num;
            sum += difference;
            if (tag.TagName.starts_with('_')) userDefined[c] += difference;
        }
        entries.Sort();
        std::string line = category.label + std::to_string(sum);
        for (const std::string& entry : entries.Strings)
            line += entry;
        WriteLogLine(log, line);
        tagged += sum;
        anyUserDefined = anyUserDefined || userDefined[c] > 0;
    }
    if (anyUserDefined) {
        WriteLogLines(log, {"", "*** Important ***",
                            "The counts above include User-Defined tags starting with an "
                            "underscore: _"});
        for (std::size_t c = 0; c < std::size(kTagCategories); ++c)
            if (userDefined[c] > 0)
                WriteLogLine(log,
                             kTagCategories[c].userDefinedLabel + std::to_string(userDefined[c]));
        WriteLogLine(log,
                     "These tags have meaning only with respect to the program that created them.");
    }
    // The sum over all four categories, which WriteLineCounts uses to balance the line total.
    return tagged;
}

void WriteLineCounts(LoadLog& log, const LogLineCounts& lines, std::int64_t tagged) {
    struct Count {
        const char* label;
        std::int64_t value;
    };
    const Count counts[] = {
        {"Plus number of blank lines:    ", lines.blank},
        {"Plus number of invalid lines:  ", lines.invalid},
        {"Plus number of possibly valid lines following TRLR:  ", lines.validAfterTrailer},
        {"Plus number of blank or invalid lines following TRLR:  ", lines.invalidAfterTrailer},
    };
    WriteLogLine(log, "");
    WriteLogLine(log, "Total number of tagged lines:  " + std::to_string(tagged));
    // The leftover after subtracting tagged lines and each listed kind, e.g. 1000 total, 990
    // tagged, 6 blank and 4 invalid leaves 0, so no "Other lines" entry is written.
    std::int64_t other = lines.total - tagged;
    for (const Count& count : counts) {
        other -= count.value;
        // Kinds with a zero count are subtracted but not written.
        if (count.value != 0) WriteLogLine(log, count.label + std::to_string(count.value));
    }
    if (other != 0) WriteLogLine(log, "Other lines:  " + std::to_string(other));
    WriteLogLine(log, "Equals total number of lines:  " + std::to_string(lines.total));
}

} // namespace

// Precedence: an explicit override, then the organize file name plus ".log", then the first data
// file's path plus ".log"; with none of these the result is empty and no log file is opened.
std::string LogPath(const LoadLog& log, const OrganizeSettings& organize) {
    if (!log.pathOverride.empty()) return log.pathOverride;
    if (!organize.OrganizeFileName.empty()) return organize.OrganizeFileName + ".log";
    if (organize.GedcomElTree.Empty()) return {};
    return GedcomRowPath(organize.GedcomElTree.Row(0)) + ".log";
}

void OpenLog(LoadLog& log, const OrganizeSettings& organize, const LocalDateTime& now) {
    // Closing a file still open from an earlier run keeps its handle from leaking before the state
    // is reset.
    if (log.file) std::fclose(log.file); // a run that never reached its trailer
    log.file = nullptr;
    log.open = false;
    log.lastLoggedLine = 0;
    log.openError.clear();
    // In memory mode the buffer is cleared and the log counts as open without touching the disk.
    if (log.toMemory) {
        log.memory.clear();
        log.open = true;
    } else {
        log.path = LogPath(log, organize);
        if (log.path.empty()) return;
        // errno is cleared first so a failure that sets no error code falls back to a plain reason
        // instead of a stale one.
        errno = 0;
        log.file = std::fopen(log.path.c_str(), "wb");
        log.open = log.file != nullptr;
        if (!log.open) {
            const int error = errno;
            log.openError = error != 0 ? std::generic_category().message(error)
                                       : std::string("the file could not be created");
            return;
        }
        // Full buffering with a 64 KiB buffer; set after a successful open and before the first
        // write, as setvbuf requires.
        std::setvbuf(log.file, nullptr, _IOFBF, 1 << 16);
    }
    // Reached only when the log is open, so a failed open writes nothing and leaves openError for
    // the caller.
    WriteRunHeader(log, organize, now);
}

void OpenLogToMemory(LoadLog& log) {
    // Only sets the flag; the next OpenLog clears the buffer and opens in memory.
    log.toMemory = true;
}

void CloseLog(LoadLog& log, const ProgressState& progress, bool redlined) {
    // The trailer is written only to an open log; the handle is closed either way.
    if (log.open) WriteRunTrailer(log, progress, redlined);
    if (log.file) std::fclose(log.file);
    log.file = nullptr;
    log.open = false;
}

void WriteLogLine(LoadLog& log, std::string_view text) {
    // Writes to a closed log are ignored, so callers need not check first.
    if (!log.open) return;
    if (log.toMemory) {
        log.memory.append(text);
        log.memory.append("\r\n");
    } else if (log.file) {
        std::fwrite(text.data(), 1, text.size(), log.file);
        // Every line ends in CR LF, in memory and on disk alike.
        std::fwrite("\r\n", 1, 2, log.file);
    }
}

namespace {

// The entry of a message code; an unknown code is defined as an error.
TCustomTextInfo& MessageEntry(CustomTexts& texts, std::string_view code) {
    // An unknown code is defined on the spot with text starting "ERROR:", so it is counted, listed
    // and classed as an error like any other.
    TCustomTextInfo* entry = FindCustomText(texts, code);
    if (!entry) {
        DefineCustomText(texts, code, "ERROR: " + std::string(code) + " ???", true, "");
        entry = FindCustomText(texts, code);
    }
    return *entry;
}

// The observer's text of a message: its text, the extra text ended by a period, and what
// Kinlet does about it.
void TellObserver(LoadLog& log, const TCustomTextInfo& entry, std::int64_t lineNumber,
                  std::string_view extra, std::string_view code) {
    // The text is built in a buffer kept on the log and reused for each message rather than a new
    // string per call.
    std::string& text = log.observedText;
    text.assign(entry.CustomText);
    if (!extra.empty()) {
        text += ' ';
        text += EnsureFinalPeriod(extra);
    }
    if (!entry.CustomTextDescription.empty()) {
        text += ' ';
        text += entry.CustomTextDescription;
    }
    // A non-positive line number, used for messages not tied to a line, is passed on as 0.
    log.observer->OnMessage({log.listedFile, lineNumber > 0 ? lineNumber : 0, code,
                             SeverityOfMessage(entry.CustomText), text});
}

// Whether a message with this text that has been counted `count` times is written.
bool Listed(const LoadLog& log, std::string_view text, std::int64_t count) {
    // count is the message's count including the current one, so with max100 the 101st and later
    // are not written.
    if (!log.open) return false;
    // Warnings are recognised by their text starting with "Warning".
    if (!log.showWarnings && text.starts_with("Warning")) return false;
    return !log.max100 || count <= 100;
}

} // namespace

void LogMessage(LoadLog& log, CustomTexts& texts, std::int64_t lineNumber,
                std::string_view lineText, std::string_view extra, std::string_view code) {
    // Taken as a pointer to the entry, which stays defined even when the code was new.
    TCustomTextInfo* entry = &MessageEntry(texts, code);
    // Counted even without a log, so the file summaries never hide problems.
    ++entry->NumMessages;
    // The observer hears every message, whatever the listing settings.
    if (log.observer) TellObserver(log, *entry, lineNumber, extra, code);
    if (!Listed(log, entry->CustomText, entry->NumMessages)) return;
    std::string extraText;
    // A message without a line number gets a blank line and its extra text as a line of its own;
    // its "**" line then carries no extra.
    if (lineNumber <= 0) {
        WriteLogLine(log, "");
        WriteLogLine(log, extra);
    } else {
        // The line header is written only when the line number changes, so several messages on one
        // input line share a single header.
        if (lineNumber != log.lastLoggedLine) {
            WriteLogLine(log, "");
            WriteLogLine(log, std::to_string(lineNumber) + ":  " + std::string(lineText));
            log.lastLoggedLine = lineNumber;
        }
        if (!extra.empty()) extraText = " " + EnsureFinalPeriod(extra);
    }
    WriteLogLine(log, "** " + entry->CustomText + extraText + " " + entry->CustomTextDescription +
                          " (#" + std::to_string(entry->NumMessages) + ")");
}

bool LogWouldWrite(const LoadLog& log, const CustomTexts& texts, std::string_view code) {
    // With an observer every message must be built, since the observer is told each one.
    if (log.observer) return true;
    const TCustomTextInfo* entry = FindCustomText(texts, code);
    // An unknown code would be defined with text starting "ERROR" and reach a count of 1, so that
    // is what is tested.
    if (!entry) return Listed(log, "ERROR", 1);
    // Tests the count this message would reach, letting a caller skip building extra text that
    // would not be written.
    return Listed(log, entry->CustomText, entry->NumMessages + 1);
}

void CountMessages(CustomTexts& texts, std::string_view code, std::int64_t n) {
    // Adds to the count without writing or telling the observer; a non-positive n changes nothing.
    if (n > 0) MessageEntry(texts, code).NumMessages += n;
}

void WriteLogFileHeader(LoadLog& log, const CustomTexts& texts, int fileNumber,
                        const LogFileFacts& facts) {
    // The flags and file name are set even for a closed log, since the observer uses listedFile
    // and later Listed checks read the flags.
    log.max100 = CustomTextPrint(texts, "~XLOGMAX");
    log.showWarnings = CustomTextPrint(texts, "~XLOGWARN");
    // Resetting lets a new file's first message write its line header even when its number equals
    // the last one logged in the previous file.
    log.lastLoggedLine = 0;
    log.listedFile = facts.path;
    if (!log.open) return;

    auto labelled = [&](std::string_view code, std::string_view value) {
        WriteLogLine(log, CustomText(texts, code) + ": " + std::string(value));
    };
    WriteLogLines(log, {"", "----------------------", ""});
    WriteLogLine(log, "File " + std::to_string(fileNumber) + " of " +
                          std::to_string(facts.fileCount) + ": " + facts.path);
    labelled("~TLMOD", LogFileTime(facts.modified));
    labelled("~TSIZE", FormatSize(facts.size));
    for (const std::string& media : facts.archiveMedia)
        labelled("~TMEDIA", media);
    labelled("~TBOM", facts.bom);
    WriteLogLine(log, "");
    labelled("~TTYPE", facts.type);
    labelled("~TSPROG", facts.source + PrefixSpace(facts.sourceVersion));
    labelled("~TDPROG", facts.destination);
    labelled("~TCSETS", facts.charset);
    if (!facts.gedcom10) {
        WriteLogLine(log, "");
        for (const char* line : facts.concSpace ? kConcOneSpace : kConcNoSpace)
            WriteLogLine(log, line);
    }
    WriteLogLines(log, {"", "", "Listing of Input Messages", ""});
    // Writes the three lines of the one policy row matching the current flags.
    for (const LogPolicyRow& row : kLogPolicyRows) {
        if (row.max100 != log.max100 || row.showWarnings != log.showWarnings) continue;
        for (const char* line : row.lines)
            WriteLogLine(log, line);
    }
    WriteLogLine(log, "Displaying fewer messages in the log file will speed up file input.");
}

void WriteLogFileSummary(LoadLog& log, CustomTexts& texts, TagCatalogue& tags,
                         std::vector<std::string>& headLines, const LogFileSummary& summary) {
    // Order matters: message counts are totalled and reset before the tag counts are taken, and
    // the line balance needs the tagged total from WriteTagSummary.
    WriteMessageSummary(log, texts, headLines, summary);
    if (summary.ftwText) WriteTagChangeSummary(log, summary);
    const std::int64_t tagged = WriteTagSummary(log, tags);
    WriteLineCounts(log, summary.lines, tagged);
    // Cleared so messages logged between files are not attributed to this one.
    log.listedFile.clear();
}

MessageSeverity SeverityOfMessage(std::string_view messageText) {
    // Tested before "Warning", so any text beginning with 'E', including the "ERROR:" text of
    // unknown codes, is an error.
    if (messageText.starts_with('E')) return MessageSeverity::Error;
    if (messageText.starts_with("Warning")) return MessageSeverity::Warning;
    return MessageSeverity::Note;
}

std::string_view SeverityName(MessageSeverity severity) {
    static constexpr std::string_view kNames[] = {"error", "warning", "note"};
    // Indexed by the enum's integer value.
    return kNames[static_cast<int>(severity)];
}

std::string LogNotWrittenText(std::string_view path, std::string_view reason) {
    std::string text = "The log could not be written to ";
    text += path;
    text += ": ";
    text += reason;
    text += '.';
    return text;
}

std::string LogDateTime(const LocalDateTime& time, std::string_view localeName) {
    const std::string name = localeName.empty() ? UserLocaleName() : std::string(localeName);
    UErrorCode status = U_ZERO_ERROR;
    // The fields are shown as given: build and format the moment in one fixed zone.
    icu::GregorianCalendar calendar(*icu::TimeZone::getGMT(), status);
    calendar.clear();
    // The calendar's months count from 0, hence month - 1 (e.g. 3 becomes 2).
    calendar.set(time.year, time.month - 1, time.day, time.hour, time.minute, time.second);
    const UDate date = calendar.getTime(status);
    std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateTimeInstance(
        icu::DateFormat::kShort, icu::DateFormat::kMedium, icu::Locale(name.c_str())));
    // On an ICU failure or a missing formatter, a fixed year-month-day hour:minute:second text is
    // written instead.
    if (U_FAILURE(status) || !format) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                      time.day, time.hour, time.minute, time.second);
        return buffer;
    }
    format->setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format->format(date, text);
    // A plain-text log: the narrow and no-break spaces of some patterns become spaces.
    text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x202F)), " ");
    // U+00A0 is replaced as well as U+202F, so the log holds only plain spaces.
    text.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x00A0)), " ");
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string LogFileTime(std::int64_t secondsSinceEpoch) {
    const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // Converts to local calendar fields; a failed conversion gives an empty text.
    if (!localtime_r(&seconds, &local)) return {};
    // tm_year counts from 1900 and tm_mon from 0, so both are shifted back to calendar values.
    return LogDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec});
}

} // namespace kinlet
