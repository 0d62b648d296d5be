// The checks run after each file is read and linked: records referenced but never defined,
// one-sided and excess person-family links, husband and wife with swapped sexes, families
// without any spouse, people without any name, and the date order of each person's families
// and each family's children, which the report follows. Every finding is a coded message.
#pragma once

#include "core/Model.h"

namespace kinlet {

class TreeList;
struct CustomTexts;
struct LoadParts;

// Checks and repairs the records added since the last call, logging each finding with line
// number 0, then moves the three marks to the ends of their lists. The GEDCOM table gives the
// file ids that titles of undefined records carry.
// The loader passes the model's Unchecked, which starts at zero whenever all data is cleared.
void CheckLinksAndOrder(const LoadParts& parts, const TreeList& gedcoms,
                        UncheckedRecords& unchecked);

// Gives a person without any name the surname of the children of the person's first family
// (when the person is its male side), else of the fathers of the person's first parents'
// family, as an assumed name "/surname/".
void AssumeSurname(Model& model, const CustomTexts& texts, int IndiIndex);

} // namespace kinlet
