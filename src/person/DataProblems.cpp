// Possible data problems and the time differences they are checked on.
#include "person/DataProblems.h"

#include <string>

#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "output/Output.h"
#include "person/ReportParts.h"

namespace kinlet {

void WriteProblem(const ReportParts& parts, std::string_view code, std::string_view detail) {
    if (!parts.options.ShowDataProblems || !CustomTextPrint(parts.texts, code)) return;
    std::string text = parts.options.DataProblemMark;
    text += CustomText(parts.texts, code);
    if (!detail.empty()) {
        text += ' ';
        text += detail;
    }
    text += '.';
    ReportAddText(parts, text, parts.output.StyleBase + tsMessage, -1, parts.output.CurTag);
}

bool CheckDifference(const ReportParts& parts, std::string_view prefix, std::string_view eventDate,
                     std::string_view referenceDate, bool checks, DifferenceKind kind) {
    if (!IsRealDate(eventDate) || !IsRealDate(referenceDate)) return false;
    DateDifference difference = DateDiff(eventDate, referenceDate);
    if (difference.minimum == kUnknownDay && difference.maximum == kUnknownDay) return false;
    // A range that straddles the reference date is read as lying on one side of it.
    if (kind == 'L') {
        if (difference.minimum < 0 && difference.maximum >= 0 && difference.maximum != kUnknownDay)
            difference.maximum = -1;
    } else if (difference.minimum < 0 && difference.maximum >= 0) {
        // An unknown maximum is the largest value, so it counts as >= 0 here.
        difference.minimum = 0;
    }
    std::string text(prefix);
    text += DifferenceText(difference.minimum, difference.maximum, kind, parts.texts);
    ReportAddText(parts, text, parts.output.StyleBase, -1, parts.output.CurTag);
    if (checks) CheckDifferenceProblems(parts, eventDate, difference, kind);
    return true;
}

void CheckDifferenceProblems(const ReportParts& parts, std::string_view eventDate,
                             const DateDifference& difference, DifferenceKind kind) {
    if (DateBefore(parts.options.TodayDate, eventDate)) WriteProblem(parts, "~PFUTURE", "");
    const std::int32_t minimum = difference.minimum;
    const std::int32_t maximum = difference.maximum; // unknown reads as the largest value
    const bool minimumKnown = minimum != kUnknownDay;
    switch (kind) {
    case 'B': // an age
        if (maximum < 0)
            WriteProblem(parts, "~PBIRT", "");
        else if (minimumKnown && minimum > parts.options.OldAgeDifference)
            WriteProblem(parts, "~POLD", "");
        break;
    case 'D': // a burial, cremation or probate after the death
        if (maximum < 0)
            WriteProblem(parts, "~PDEATB", "");
        else if (minimumKnown && minimum > 9999)
            WriteProblem(parts, "~PDEATL", "");
        break;
    case 'E': // another event measured against the death
        if (maximum < 0) WriteProblem(parts, "~PDEATB", "");
        break;
    case 'L': // an event that belongs before the marriage
        if (minimumKnown && minimum > 0) WriteProblem(parts, "~PMARRA", "");
        break;
    case 'R': // an event of a married person
        if (maximum < 0) WriteProblem(parts, "~PMARR", "");
        break;
    default: // divorce and widowhood have no checks of their own
        break;
    }
}

} // namespace kinlet
