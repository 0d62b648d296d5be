// The back and forward histories of jumps in the report. Each history is a list of pairs,
// newest first: a caption ("&X " + where the jump led) and the section code. The top pair of
// the back history is where the reader is. The histories are kept in the organize settings,
// so they travel with the organize file; whether an entry can be chosen is worked out from the
// report as it stands, so entries whose sections are gone stay listed but disabled.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

struct OrganizeSettings;
struct ReportParts;

// At most this many pairs stay in the back history; the oldest go first.
inline constexpr std::size_t kMaxHistoryPairs = 250;
// A history menu shows at most this many entries, numbered "1" to "9", then "A" to "F".
inline constexpr std::size_t kMaxHistoryMenuEntries = 15;

// One entry a history menu shows.
struct HistoryMenuEntry {
    int pair = 0;        // the pair's position in its history, 0 the newest
    std::string caption; // with its position character: "&1 John Smith"
    std::string code;
    bool enabled = true;
};

// Records a jump from section curId to section jumpId: curId becomes a pair of its own unless
// it is already on top, then jumpId is pushed; the forward history is emptied.
void RecordJump(OrganizeSettings& organize, const ReportParts& parts, std::string_view curId,
                std::string_view jumpId);

// Whether a history entry can be chosen: its section is still in the report ("T" always is).
bool HistoryEntryEnabled(const ReportParts& parts, std::string_view code);

// The entries a history menu offers. The newest pair is left out when it is where the reader
// already is (its code is shownSection); then at most 15 entries.
std::vector<HistoryMenuEntry> HistoryMenu(const std::vector<std::string>& history,
                                          const ReportParts& parts, std::string_view shownSection);

// Back and Forward. pair: the pair chosen from the menu, or -1 for the first entry the menu
// offers that is enabled. Answers the code to show, empty when there is nowhere to go. Back
// moves the pairs above the chosen one to the forward history, nearest first; Forward moves
// the pairs down to the chosen one back onto the back history.
std::string GoBack(OrganizeSettings& organize, const ReportParts& parts,
                   std::string_view shownSection, int pair = -1);
std::string GoForward(OrganizeSettings& organize, const ReportParts& parts,
                      std::string_view shownSection, int pair = -1);

} // namespace kinlet
