// The checks run after each file is read and linked: records referenced but never defined,
// one-sided and excess person-family links, husband and wife with swapped sexes, families
// without any spouse, people without any name, and the date order of each person's families
// and each family's children, which the report follows. Every finding is a coded message.
#pragma once

namespace kinlet {

struct Session;

// The first person, family and other record that no check has seen yet. The loader keeps
// one across the files of a run, starting at zero whenever all data is cleared, so that each
// record is checked once, after the file that created it.
struct UncheckedRecords {
    int FirstIndi = 0;
    int FirstFam = 0;
    int FirstStructure = 0;
};

// Checks and repairs the records added since the last call, logging each finding with line
// number 0, then moves the three marks to the ends of their lists.
void CheckLinksAndOrder(Session& session, UncheckedRecords& unchecked);

// Gives a person without any name the surname of the children of the person's first family
// (when the person is its male side), else of the fathers of the person's first parents'
// family, as an assumed name "/surname/".
void AssumeSurname(Session& session, int IndiIndex);

} // namespace kinlet
