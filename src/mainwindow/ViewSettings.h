// The report-wide view settings of the main window: the ancestor and descendant generation
// limits, living people, others related through marriage, everyone else, hidden fact tags and
// short or long references. Each command changes its setting and re-runs as much of the
// pipeline as the setting needs; while a run is under way each is refused with the
// "Still Processing..." notice.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct Session;

// The generation boxes' choices: index 0 to 12, the last one All.
inline constexpr int kGenerationChoiceCount = 13;
inline constexpr int kAllGenerationsChoice = 12;
// "A:  0" ... "A: All" for the prefix "A:"; the menus' "0" ... "All" for an empty prefix.
std::string GenerationChoiceText(std::string_view prefix, int index);

// Sets the ancestor (descendant) generation limit to the choice; when doProcess, re-plans the
// report. Answers false (changing nothing) while a run is under way or when the index is not
// a choice.
bool SetAncGen(Session& session, int index, bool doProcess);
bool SetDesGen(Session& session, int index, bool doProcess);

// Living people included or left out of the report; re-plans it.
bool ToggleIncludeLiving(Session& session);
// Checks or unchecks the families table's others-related-through-marriage row; re-plans.
bool ToggleRelatedThroughMarriage(Session& session);
// Checks or unchecks the everyone-else row; only with both generation limits at All, else
// tells the user so and changes nothing.
bool ToggleEveryoneElse(Session& session);
// Hidden fact tags shown or not, references short or long: the report is redrawn from the
// section at the top of the view (the header section when none).
bool ToggleHiddenFacts(Session& session, std::string_view topSection);
bool ToggleLongReferences(Session& session, std::string_view topSection);

} // namespace kinlet
