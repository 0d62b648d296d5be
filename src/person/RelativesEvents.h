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

// The close relatives' events and the references to the person, to be added to the section's
// EventList within the life window (lifeStart, lifeEnd). Still empty: adds nothing.
void AddRelativesEvents(const ReportParts& parts, int person, std::string_view lifeStart,
                        std::string_view lifeEnd);

} // namespace kinlet
