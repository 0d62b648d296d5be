// Ancestral loops: people who are their own ancestors through some chain of families, found by
// one depth-first search towards the ancestors per run and listed in their own sections ("L",
// and "L+" + k for loop k); every person on a loop is marked so that the relationship walk stops
// there. The report ends with its trailer ("B"): the program, the run's time and memory use.
#pragma once

#include <string_view>

namespace kinlet {

struct ReportParts;

// Marks of TIndi::FirstAncestralLoop during and after the search.
inline constexpr int kLoopNotVisited = -1;
inline constexpr int kLoopOnPath = 2;
inline constexpr int kLoopVisited = 3;
inline constexpr int kLoopMember = 5;

// The search of a run: fills the report data's loops and leaves every person marked
// kLoopVisited or kLoopMember. Each person is visited once; the search keeps its own stack, so
// a line of any number of generations is searched.
void FindAncestralLoops(const ReportParts& parts);
// The number of loops the last search found.
int AncestralLoopCount(const ReportParts& parts);

// Section "L" (n "0": the counts and the data problem) or "L+" + n (loop n as a chain of
// "is a parent of" lines with remarks where the years show the fault).
void WriteLoops(const ReportParts& parts, std::string_view n);
// One person of a loop listing: name as a link, life years, reference number and record ID.
void WriteLoopPerson(const ReportParts& parts, int person);
// Section "B": the program and version with the maker's web address, the run's processing
// time and its memory use, each line while its custom text prints.
void WriteTrailer(const ReportParts& parts);

} // namespace kinlet
