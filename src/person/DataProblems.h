// Possible data problems: the red remarks written after a text they concern, and the time
// differences (ages, times since marriage or death) that carry them. The checks of the kinds of
// difference are still to come.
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

// The checks of one written difference (an event in the future, before birth, at a great age,
// long after death, before or after a marriage), each problem to be written with WriteProblem.
// Still empty: checks nothing.
void CheckDifferenceProblems(const ReportParts& parts, std::string_view eventDate,
                             const DateDifference& difference, DifferenceKind kind);

} // namespace kinlet
