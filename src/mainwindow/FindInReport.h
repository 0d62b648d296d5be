// Find and the data-problem search beyond the view. The view holds only a window of the
// report's sections; when a text or a data problem is not in it, the sections after (or
// before) it are written one by one, as plain text for Find or as a probe for problem lines,
// until one holds what is sought. Only that section is then shown. The find history (the
// last 20 texts) is kept here too, with its place in the settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

class Host;
class SettingsStore;
struct ReportParts;

// What Find looks for, and how.
struct FindRequest {
    std::string text;
    bool matchCase = false;
    bool wholeWord = false;
    bool down = true;
};

// How a search beyond the view ended: the section found (its position in the section list),
// or none found, or stopped by the user.
enum class SearchEnd { Found, NotFound, Stopped };
struct SectionSearch {
    SearchEnd end = SearchEnd::NotFound;
    int position = -1;
};

// The text as Find compares it: upper-cased unless case must match.
std::string FindKey(std::string_view text, bool matchCase);

// Whether key occurs in text (both as FindKey gives them); with wholeWord, only an occurrence
// with a word delimiter (or the text's start or end) on each side counts.
bool ContainsFindKey(std::string_view text, std::string_view key, bool wholeWord);

// Searches the sections after `from` (down) or before it (up) for the request's text, each
// written as plain text. Between sections the window's events run; stopRequested (set by
// Stop) ends the search. Nothing of the view's document or navigation list changes.
SectionSearch FindSectionWithText(const ReportParts& parts, Host& host, const bool& stopRequested,
                                  int from, const FindRequest& request);

// The same for the next section (down) or previous one (up) that holds a data-problem line.
SectionSearch FindSectionWithProblem(const ReportParts& parts, Host& host,
                                     const bool& stopRequested, int from, bool down);

// The messages of a search that found nothing: "Search string "X" not found", with the line
// "searching up" after an empty line when the search went up.
std::string TextNotFoundMessage(std::string_view text, bool down);
std::string NoMoreProblemsMessage(bool down);
// What the status bar says while a search runs beyond the view.
std::string SearchingForTextStatus(std::string_view text);
std::string SearchingForProblemStatus(bool down);
inline constexpr std::string_view kSearchCaption = "Search";
inline constexpr std::string_view kSearchInterrupted = "Search interrupted";

// The find history: at most 20 texts, newest first, no two equal but for letter case.
class FindHistory {
public:
    static constexpr std::size_t kMaxEntries = 20;

    // Puts text first; an entry equal to it but for letter case goes. Empty text is ignored.
    void Add(std::string_view text);
    const std::vector<std::string>& Entries() const { return entries_; }

    // Read from and written to the "FindHistory" section: String1 the oldest, StringN the
    // newest. Reading stops at the first missing value.
    void Load(const SettingsStore& settings);
    void Save(SettingsStore& settings) const;

private:
    std::vector<std::string> entries_;
};

} // namespace kinlet
