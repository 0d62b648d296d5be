// Creating and clearing the data model, and look-ups by record key.
#include "core/Model.h"

#include "core/Session.h"

namespace kinlet {

void CreateDataStructures(Session& session) {
    Model& model = session.model;
    model.IndiKeys.reserve(1024);
    model.FamKeys.reserve(512);
    model.StructureKeys.reserve(1024);
    BuildGrammar(session.grammar);
}

void ClearReportData(Session& session) {
    ReportData& report = session.report;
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
    Model& model = session.model;
    for (TIndi& indi : model.Indis) {
        indi.ToDo = true;
        indi.FirstReportIndi = -1;
        indi.Relationship.clear();
    }
    for (TFam& fam : model.Fams) {
        fam.FamToDo = true;
        fam.AncToDo = true;
    }
    for (TStructure0& structure : model.Structures)
        structure.NumRefs = 0;
    for (TXRef& xref : model.XRefs)
        xref.Referenced = false;
}

void ClearAllData(Session& session) {
    session.report.LocJumps.clear();
    session.report.NameIndex.clear();
    session.report.NameIndexKeys.clear();
    ResetGrammarCounts(session.grammar);
    Model& model = session.model;
    model.Indis.clear();
    model.Fams.clear();
    model.FCs.clear();
    model.FSs.clear();
    model.Structures.clear();
    model.XRefs.clear();
    model.IndiKeys.clear();
    model.FamKeys.clear();
    model.StructureKeys.clear();
    model.HeadLines.clear();
    model.HeadLineFiles.clear();
    model.GeneratedIdCounter = 0;
    model.Unchecked = {};
    ResetTagCounts(session.tags);
}

static int Lookup(const KeyIndex& keys, std::string_view key) {
    auto it = keys.find(key);
    return it == keys.end() ? -1 : it->second;
}

int FindIndi(const Model& model, std::string_view key) {
    return Lookup(model.IndiKeys, key);
}
int FindFam(const Model& model, std::string_view key) {
    return Lookup(model.FamKeys, key);
}
int FindStructure(const Model& model, std::string_view key) {
    return Lookup(model.StructureKeys, key);
}

} // namespace kinlet
