// Instant Organize: the report reorganized around one or two people, who take the place of
// every family the families table put first.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct Session;

// Reorganizes the families table around one or two people (person keys separated by a
// space) and runs a full reload. When no family row could be added, shows "Could not find the
// person desired." and leaves the table as it was; answers whether any row was added.
bool InstantOrganize(Session& session, std::string_view keys);

// What Instant Organize and Add Family Of would work on: the section under the report's caret
// or of the tree's selected row, and the names of its person and spouse joined by " and ".
// Both are empty when the section is about nobody.
struct InstantOrgTarget {
    std::string section;
    std::string caption;
};
InstantOrgTarget InstantOrgTargetOf(Session& session, std::string_view sectionCode);

// The command: refused with the Still Processing notice during a run; offers to save the
// organize settings; then reorganizes around the section's person and spouse, with the
// related-through-marriage and everyone-else rows unchecked. Answers whether it ran.
// Afterwards the pair of caption and person keys goes to the top of the history (replacing a
// pair for the same people), the history is tidied and stored in the organize file at once.
bool InstantOrganizeCommand(Session& session, const InstantOrgTarget& target);

// The same for a pair of the history, 0 being the newest.
bool InstantOrganizeFromHistory(Session& session, int pair);

// Tidies the history: pairs whose people are gone are dropped, a pair is usable (enabled and
// visible) when one of its people belongs to a checked file, at most 10 pairs are kept and
// the usable captions are numbered "&1 ", "&2 "... A caption that is its people's names as the
// files give them gets the hint "File has: " and those names.
void UpdateInstantOrgHistory(Session& session);
// The hint of a history caption, empty when none.
std::string InstantOrgHistoryHint(Session& session, int pair);

} // namespace kinlet
