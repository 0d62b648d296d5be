// Possible data problems and the time differences they are checked on.
#include "person/DataProblems.h"

#include <string>

#include "core/Session.h"
#include "dates/DateParser.h"
#include "report/Output.h"

namespace kinlet {

void WriteProblem(Session& session, std::string_view code, std::string_view detail) {
    if (!session.run.ShowDataProblems || !CustomTextPrint(session.texts, code)) return;
    std::string text = session.run.DataProblemMark;
    text += CustomText(session.texts, code);
    if (!detail.empty()) {
        text += ' ';
        text += detail;
    }
    text += '.';
    ReportAddText(session, text, session.output.StyleBase + tsMessage, -1, session.output.CurTag);
}

bool CheckDifference(Session& session, std::string_view prefix, std::string_view eventDate,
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
    text += DifferenceText(difference.minimum, difference.maximum, kind, session.texts);
    ReportAddText(session, text, session.output.StyleBase, -1, session.output.CurTag);
    if (checks) CheckDifferenceProblems(session, eventDate, difference, kind);
    return true;
}

void CheckDifferenceProblems(Session&, std::string_view, const DateDifference&, DifferenceKind) {}

} // namespace kinlet
