// Report planning: which report sections exist, in which order, and which people appear in
// each, in which order, at which generation depth and in which role. Runs from the families
// table, row by row, within the generation limits and the choice of living people.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct Session;

// ---- Section types ----

inline constexpr std::string_view kRelativesOf = "RelativesOf";
inline constexpr std::string_view kDescendantsOf = "DescendantsOf";
inline constexpr std::string_view kOthersRelated = "Others Related Through Marriage";
inline constexpr std::string_view kNoOthersRelated = "There are No Others Related Through Marriage";
inline constexpr std::string_view kEveryone = "Everyone";
inline constexpr std::string_view kEveryoneElse = "EveryoneElse";
inline constexpr std::string_view kUnconnected = "Unconnected Individuals";
inline constexpr std::string_view kNoOneElse = "There is No One Else";

// The custom-text code of a heading type ("~TOTREL" for kOthersRelated, ...): its title and
// its section code. Empty for the family types and unknown types.
std::string_view SectionTypeCode(std::string_view sectionType);
// The type whose code this is; empty when none.
std::string_view SectionTypeOfCode(std::string_view code);

// ---- Planning settings ----

// "All" generations.
inline constexpr int kAllGenerations = 9999;
// The generation count of a choice index of the A: and D: boxes: 0..8, then 10, 12, 15 and
// All; indexes outside 0..12 are clamped.
int GenerationLimit(int choiceIndex);
int AncGenLimit(const Session& session);
int DesGenLimit(const Session& session);
// Whether a person may be placed where living people are left out: living people are
// included, or the person has died (recorded or presumed).
bool IsIncluded(const Session& session, int person);

// ---- Planning ----

// Presumed deaths, once after a full load: people born more than 100 years ago are dead, and
// so are the undated ancestors of anyone born more than 85 years ago.
void MarkPresumedDead(Session& session);

// A families-table row naming a person: the person's relatives (the ancestor couples up to
// the ancestor limit, each with their descendants).
void PlanRelativesOf(Session& session, std::string_view personKey);
// The "RM" row: the families of the parents of people already placed, through marriage.
void PlanOthersRelatedThroughMarriage(Session& session);
// The "E" or "EE" row, in two steps that share noHeadingYet: everyone (else) who is connected
// to a family, then everyone still unplaced. Both plan nothing unless both generation limits
// are All.
void PlanEveryone(Session& session, std::string_view code, bool& noHeadingYet);
void PlanUnconnected(Session& session, std::string_view code, bool& noHeadingYet);

// Reorganizes the families table around one or two people (person keys separated by a
// space) and runs a full reload. When no family row could be added, shows "Could not find the
// person desired." and leaves the table as it was; answers whether any row was added.
bool InstantOrganize(Session& session, std::string_view keys);

// ---- The two list builders ----

// Appends a report section; answers its index. The DesNum counter restarts.
int AddReportSection(Session& session, int level, std::string_view sectionType, int person,
                     int ancGen, int family);
// Appends an appearance of the person to the current section (role: TReportIndi.SpouseNum),
// chains it to the person's appearances and indexes the person's names.
void AddReportIndi(Session& session, int person, int depth, int role, int childNum);

// The title of a section of that type about that person and family.
std::string SectionTitle(const Session& session, std::string_view sectionType, int person,
                         int family);

} // namespace kinlet
