// The view settings and how much of the pipeline each re-runs.
#include "mainwindow/ViewSettings.h"

#include "app/Process.h"
#include "app/Session.h"
#include "mainwindow/ProcessingControl.h"
#include "organize/OrganizeTables.h"

namespace kinlet {

namespace {

// A change kept in the organize file: Save is offered when one is open.
void OfferSave(Session& session) {
    // With no organize file open there is nothing to save to, so the Save state is left as it is.
    if (session.organize.OrganizeFileName.empty()) return;
    session.commands.save = true;
    session.host.CommandStatesChanged(session.commands);
}

void Rerun(Session& session, int level) {
    // The requested level is recorded and the run started at once; 3 re-plans the report and 1
    // redraws it.
    RequestProcessing(session, level);
    RunProcessing(session);
}

bool SetGenerations(Session& session, int& setting, int index, bool doProcess) {
    // A bad index is rejected before the busy check, so it never shows the busy notice; without
    // doProcess the setting changes even during a run, with no Save offer and no re-run.
    if (index < 0 || index >= kGenerationChoiceCount) return false;
    if (doProcess && StillProcessing(session)) return false;
    setting = index;
    if (doProcess) {
        OfferSave(session);
        Rerun(session, 3);
    }
    return true;
}

// The RM row is the families table's last but one, the EE row its last.
bool ToggleFamiliesRow(Session& session, int fromEnd) {
    TreeList& families = session.organize.FamiliesList;
    if (families.Count() < 2) return false;
    // fromEnd 2 picks the last but one row and 1 the last; with 5 rows those are rows 3 and 4.
    TreeRow& row = families.Row(families.Count() - fromEnd);
    row.checked = !row.checked;
    // The row numbers are rebuilt after the check flips and before Changed() is raised.
    UpdateFamiliesListNumbers(families, session.texts);
    families.Changed();
    OfferSave(session);
    Rerun(session, 3);
    return true;
}

bool RedrawWith(Session& session, bool& setting, std::string_view topSection) {
    if (StillProcessing(session)) return false;
    setting = !setting;
    // The setting flips even when no report is shown; only the redraw is skipped.
    if (session.report.Sections.empty()) return true; // nothing shown to redraw
    // The redraw resumes at the section that was on top; with none given, at "H".
    session.view.CurrentSection = topSection.empty() ? "H" : std::string(topSection);
    Rerun(session, 1);
    return true;
}

} // namespace

std::string GenerationChoiceText(std::string_view prefix, int index) {
    static constexpr const char* kCounts[kGenerationChoiceCount] = {
        " 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", "10", "12", "15", "All"};
    if (index < 0 || index >= kGenerationChoiceCount) return {};
    std::string count = kCounts[index];
    // Example: index 3 gives "3" with an empty prefix and "A:  3" with "A:"; index 12 gives "All"
    // or "A: All".
    if (prefix.empty()) return count.front() == ' ' ? count.substr(1) : count;
    return std::string(prefix) + " " + count;
}

bool SetAncGen(Session& session, int index, bool doProcess) {
    return SetGenerations(session, session.organize.AncGen, index, doProcess);
}

bool SetDesGen(Session& session, int index, bool doProcess) {
    return SetGenerations(session, session.organize.DesGen, index, doProcess);
}

bool ToggleIncludeLiving(Session& session) {
    if (StillProcessing(session)) return false;
    session.organize.IncludeLiving = !session.organize.IncludeLiving;
    OfferSave(session);
    Rerun(session, 3);
    return true;
}

bool ToggleRelatedThroughMarriage(Session& session) {
    if (StillProcessing(session)) return false;
    // The busy check stands here because ToggleFamiliesRow makes none of its own.
    return ToggleFamiliesRow(session, 2);
}

bool ToggleEveryoneElse(Session& session) {
    if (StillProcessing(session)) return false;
    // 12 is the All choice; both limits must be at it before the row may change.
    if (session.organize.AncGen != kAllGenerationsChoice ||
        session.organize.DesGen != kAllGenerationsChoice) {
        session.host.ShowMessageDialog("Information",
                                       "Everyone Else requires A: and D: to both be \"All\"");
        return false;
    }
    return ToggleFamiliesRow(session, 1);
}

bool ToggleHiddenFacts(Session& session, std::string_view topSection) {
    return RedrawWith(session, session.output.ShowHiddenFacts, topSection);
}

bool ToggleLongReferences(Session& session, std::string_view topSection) {
    return RedrawWith(session, session.output.LongReferences, topSection);
}

} // namespace kinlet
