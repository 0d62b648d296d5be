// Relatives in a person's section: how they are registered with a relation code, named
// ("older brother 2", "stepmother") and numbered as their entries are written, and the place
// where the events of close relatives and the references to the person join the section.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct ReportParts;
struct CustomTexts;

// "older brother", "mother", "stepson": the relation words of a code ("OGM", "PF", "TM").
std::string RelationName(const CustomTexts& texts, std::string_view code);
// The group a code is counted in: "S" for spouses and partners, the whole code for parents
// and stepparents, else the first letter after an "O" or "Y".
std::string RelationGroup(std::string_view code);

// Registers person under code (the sex letter is appended, except for "I"). False when the
// person is registered already; the section's own person registered again as a half-sibling
// gets the "~PMREL" data problem.
bool RegisterRelative(const ReportParts& parts, int person, std::string code);
// Gives every registered relative its name once the list is sorted; names shared within a
// group are numbered as they are written.
void NameRelatives(const ReportParts& parts);
// The relative's name as written in the section ("older brother 2"); empty for someone not
// registered.
std::string NumberedRelation(const ReportParts& parts, int person);

// The close relatives' events and the references to the person, added to the section's
// EventList: the parents' families (parents line, older and younger siblings, the parents'
// marriage after the birth and their divorce, deaths of parents, stepparents, half-siblings and
// stepsiblings), the person's own families (their events, spouses and partners, stepchildren,
// children's births, deaths and marriages, the end of each marriage) and every reference to the
// person or the families from another person's or family's fact. Relatives' births and deaths
// count within the life window (lifeStart, lifeEnd); a relative is taken only when the report
// shows the relative.
void AddRelativesEvents(const ReportParts& parts, int person, std::string_view lifeStart,
                        std::string_view lifeEnd);

// The relative's birth and adoption groups ("$i" + relative, with "w" + link for a child of the
// person's family or "y" + family for a half-sibling), those before the end of the section's
// life window; an undated one goes at running, which each dated one moves on. A relative with
// no birth group gets one bare "$i" entry.
void AddRelativeBirth(const ReportParts& parts, int relative, std::string& running, int link,
                      int family);
// The relative's first death group, when the relative died within the life window.
void AddRelativeDeath(const ReportParts& parts, int relative, std::string_view lifeStart,
                      std::string_view lifeEnd);

} // namespace kinlet
