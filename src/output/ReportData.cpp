// Clearing the report data before a run plans the report afresh.
#include "output/ReportData.h"

namespace kinlet {

// Resetting to default values puts CurrentSection, CurrentReportIndi and every index in
// TAncestralLoops back to their empty state. The lazily built caches below (ReferrerKeys,
// FirstContained/NextContained, MarriageOrders) are emptied, so their first use in the new run
// rebuilds them from the current model.
void ClearReportData(ReportData& report, Model& model) {
    report.ReportSections.clear();
    report.ReportIndis.clear();
    report.Planning = TPlanningState{};
    report.NameIndex.clear();
    report.NameIndexKeys.clear();
    report.RecordOrder.clear();
    report.RecordTypes.clear();
    report.Sections.clear();
    report.SectionPos.clear();
    report.SectionIndex.clear();
    report.ContentsCodes.clear();
    report.SectionTree.Clear();
    report.ShownSection.clear();
    report.ReferrerKeys.clear();
    report.FirstContained.clear();
    report.NextContained.clear();
    report.MarriageOrders.clear();
    report.AncestralLoops = TAncestralLoops{};
    // FirstReportIndi -1 means the person has no appearance yet, and Relationship and
    // RelativePaths are recomputed for each run.
    for (TIndi& indi : model.Indis) {
        indi.ToDo = true;
        indi.FirstReportIndi = -1;
        indi.Relationship.clear();
        indi.RelativePaths.clear();
    }
    for (TFam& fam : model.Fams) {
        fam.FamToDo = true;
        fam.AncToDo = true;
    }
    // NumRefs and Referenced start from zero and false, so the counts reflect only the new run.
    for (TStructure0& structure : model.Structures)
        structure.NumRefs = 0;
    for (TXRef& xref : model.XRefs)
        xref.Referenced = false;
}

} // namespace kinlet
