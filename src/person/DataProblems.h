// Possible data problems: the red remarks written after a text they concern, and the time
// differences (ages, times since marriage or death) that carry them, with the checks of each
// kind of difference.
#pragma once

#include <string_view>

#include "dates/DateValues.h"

namespace kinlet {

struct ReportParts;

// When data problems are shown and the kind's print flag is set: the marker, the text of the
// code, " " + detail when there is one and "." in the message style, continuing the paragraph.
void WriteProblem(const ReportParts& parts, std::string_view code, std::string_view detail);

// Writes prefix + the wording of eventDate - referenceDate (kind as in DifferenceText),
// continuing the paragraph; with checks, the problems of that kind follow. False when nothing
// was written: a date missing, a phrase, or a difference that cannot be known.
bool CheckDifference(const ReportParts& parts, std::string_view prefix, std::string_view eventDate,
                     std::string_view referenceDate, bool checks, DifferenceKind kind);

// The checks of one written difference, each problem written with WriteProblem: an event after
// today ("~PFUTURE"); by kind, an age wholly before the birth ("~PBIRT") or above the "~POLD"
// limit ("~POLD"), a burial before the death ("~PDEATB") or a year or more after it
// ("~PDEATL"), another event before the death it is measured against ("~PDEATB"), an event
// that belongs before a marriage wholly after it ("~PMARRA"), an event of a married person
// wholly before the marriage ("~PMARR").
void CheckDifferenceProblems(const ReportParts& parts, std::string_view eventDate,
                             const DateDifference& difference, DifferenceKind kind);

} // namespace kinlet
