// Report planning: which report sections exist, in which order, and which people appear in
// each, in which order, at which generation depth and in which role. Runs from the families
// table, row by row, within the generation limits and the choice of living people.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

class Host;
struct Model;
struct OrganizeSettings;
struct ReportParts;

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

// ---- Planning settings ----

// "All" generations.
inline constexpr int kAllGenerations = 9999;
// The generation count of a choice index of the A: and D: boxes: 0..8, then 10, 12, 15 and
// All; indexes outside 0..12 are clamped.
int GenerationLimit(int choiceIndex);
int AncGenLimit(const OrganizeSettings& organize);
int DesGenLimit(const OrganizeSettings& organize);
// Whether a person may be placed where living people are left out: living people are
// included, or the person has died (recorded or presumed).
bool IsIncluded(const OrganizeSettings& organize, const Model& model, int person);

// ---- Planning ----

// Presumed deaths, once after a full load: people born more than 100 years ago are dead, and
// so are the undated ancestors of anyone born more than 85 years ago.
void MarkPresumedDead(Model& model, std::string_view todayDate);

// A families-table row naming a person: the person's relatives (the ancestor couples up to
// the ancestor limit, each with their descendants).
void PlanRelativesOf(const ReportParts& parts, Host& host, std::string_view personKey);
// The "RM" row: the families of the parents of people already placed, through marriage.
void PlanOthersRelatedThroughMarriage(const ReportParts& parts, Host& host);
// The "E" or "EE" row, in two steps that share noHeadingYet: everyone (else) who is connected
// to a family, then everyone still unplaced. Both plan nothing unless both generation limits
// are All.
void PlanEveryone(const ReportParts& parts, Host& host, std::string_view code, bool& noHeadingYet);
void PlanUnconnected(const ReportParts& parts, std::string_view code, bool& noHeadingYet);

// ---- The two list builders ----

// Appends a report section; answers its index. The DesNum counter restarts.
int AddReportSection(const ReportParts& parts, int level, std::string_view sectionType, int person,
                     int ancGen, int family);
// Appends an appearance of the person to the current section (role: TReportIndi.SpouseNum),
// chains it to the person's appearances and indexes the person's names.
void AddReportIndi(const ReportParts& parts, int person, int depth, int role, int childNum);

// The title of a section of that type about that person and family.
std::string SectionTitle(const ReportParts& parts, std::string_view sectionType, int person,
                         int family);

} // namespace kinlet
