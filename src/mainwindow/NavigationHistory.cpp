// Recording jumps, the history menus, and going back and forward.
#include "mainwindow/NavigationHistory.h"

#include <algorithm>

#include "core/Utils.h"
#include "organize/OrganizeSettings.h"
#include "person/ReportParts.h"
#include "report/SectionWriter.h"

namespace kinlet {

namespace {

constexpr std::string_view kPositionChars = "123456789ABCDEF";
constexpr std::size_t kMaxCaptionLength = 100;

std::size_t PairCount(const std::vector<std::string>& history) {
    return history.size() / 2;
}

const std::string& CodeOf(const std::vector<std::string>& history, std::size_t pair) {
    return history[2 * pair + 1];
}

// "&X " + the jump text, shortened as paths are; the position character comes when a menu
// shows it.
std::string PairCaption(const ReportParts& parts, std::string_view code) {
    return "&X " + ShortenPath(SectionJumpText(parts, code), kMaxCaptionLength);
}

void PushPair(std::vector<std::string>& history, std::string caption, std::string_view code) {
    history.insert(history.begin(), {std::move(caption), std::string(code)});
}

// The pair a Back or Forward without a menu choice goes to.
int FirstOffered(const std::vector<HistoryMenuEntry>& menu) {
    for (const HistoryMenuEntry& entry : menu)
        if (entry.enabled) return entry.pair;
    return -1;
}

// The chosen pair, when the menu offers it and it can be chosen; -1 otherwise.
int ChosenPair(const std::vector<std::string>& history, const ReportParts& parts,
               std::string_view shownSection, int pair) {
    const std::vector<HistoryMenuEntry> menu = HistoryMenu(history, parts, shownSection);
    if (pair < 0) return FirstOffered(menu);
    const auto found = std::find_if(menu.begin(), menu.end(),
                                    [&](const HistoryMenuEntry& e) { return e.pair == pair; });
    return found != menu.end() && found->enabled ? pair : -1;
}

// Moves the pairs [0, count) of from onto the top of to, in reverse order: the pair nearest
// the cut ends up on top.
void MovePairs(std::vector<std::string>& from, std::vector<std::string>& to, std::size_t count) {
    std::vector<std::string> moved;
    moved.reserve(2 * count);
    for (std::size_t p = count; p-- > 0;) {
        moved.push_back(std::move(from[2 * p]));
        moved.push_back(std::move(from[2 * p + 1]));
    }
    from.erase(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(2 * count));
    to.insert(to.begin(), std::make_move_iterator(moved.begin()),
              std::make_move_iterator(moved.end()));
}

} // namespace

void RecordJump(OrganizeSettings& organize, const ReportParts& parts, std::string_view curId,
                std::string_view jumpId) {
    std::vector<std::string>& back = organize.BackHistory;
    if (back.size() % 2 != 0) back.pop_back(); // a torn pair from a damaged organize file
    if (back.empty() || CodeOf(back, 0) != curId) PushPair(back, PairCaption(parts, curId), curId);
    PushPair(back, PairCaption(parts, jumpId), jumpId);
    if (PairCount(back) > kMaxHistoryPairs) back.resize(2 * kMaxHistoryPairs);
    organize.ForwardHistory.clear();
}

// The header stands at position 0, as unknown codes do: it is told apart by being in the list.
bool HistoryEntryEnabled(const ReportParts& parts, std::string_view code) {
    return code == "T" || parts.report.SectionPos.contains(code);
}

std::vector<HistoryMenuEntry> HistoryMenu(const std::vector<std::string>& history,
                                          const ReportParts& parts, std::string_view shownSection) {
    std::vector<HistoryMenuEntry> menu;
    const std::size_t pairs = PairCount(history);
    for (std::size_t p = 0; p < pairs && menu.size() < kMaxHistoryMenuEntries; ++p) {
        const std::string& code = CodeOf(history, p);
        const bool enabled = HistoryEntryEnabled(parts, code);
        if (p == 0 && enabled && code == shownSection) continue; // where the reader is
        HistoryMenuEntry& entry = menu.emplace_back();
        entry.pair = static_cast<int>(p);
        entry.caption = history[2 * p];
        if (entry.caption.size() >= 2) entry.caption[1] = kPositionChars[menu.size() - 1];
        entry.code = code;
        entry.enabled = enabled;
    }
    return menu;
}

std::string GoBack(OrganizeSettings& organize, const ReportParts& parts,
                   std::string_view shownSection, int pair) {
    std::vector<std::string>& back = organize.BackHistory;
    const int chosen = ChosenPair(back, parts, shownSection, pair);
    if (chosen < 0) return {};
    std::string code = CodeOf(back, static_cast<std::size_t>(chosen));
    MovePairs(back, organize.ForwardHistory, static_cast<std::size_t>(chosen));
    return code;
}

std::string GoForward(OrganizeSettings& organize, const ReportParts& parts,
                      std::string_view shownSection, int pair) {
    std::vector<std::string>& forward = organize.ForwardHistory;
    const int chosen = ChosenPair(forward, parts, shownSection, pair);
    if (chosen < 0) return {};
    std::string code = CodeOf(forward, static_cast<std::size_t>(chosen));
    MovePairs(forward, organize.BackHistory, static_cast<std::size_t>(chosen) + 1);
    return code;
}

} // namespace kinlet
