// The report data: the planned sections and the appearances of people in them, the name
// index, the numbered records, the section list and tree, and the navigation list every written
// item is tagged with. Rebuilt by every run of level 2 or more; the report writers read it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/Model.h"
#include "platform/TreeList.h"

namespace kinlet {

struct TReportSection {
    std::string SectionType;
    std::string SectionID;
    std::string Title;
    int AncGen = 0;
    int NumRelDes = 0;
    int NumOther = 0;
    int FamNum = 0;
    std::string FamID;
    int Level = 0;
    int IndiIndex = -1;
    int FamIndex = -1;
    int FirstDesNum = 0;
    int FirstSectionReportIndi = -1;
    int NumAncestors = 0;
    int NumAncestorSpots = 0;
    float AveAncestorGens = 0;
    int MaxAncestorGens = 0;
};

// One appearance of a person in the report.
struct TReportIndi {
    int IndiIndex = -1;
    int Depth = 0;
    int SpouseNum = 0;
    int ChildNum = 0;
    int DesNum = 0;
    bool PrimaryRef = false;
    int ReportIndiFamIndex = -1;
    int ReportSection = -1;
    int NextIndiReportIndi = -1;
};

// One name of a person at one appearance.
struct IndiReportIndi {
    int IndiIndex = -1;
    int NameNum = 0;
    int ReportIndiNum = -1;
};

struct TNameIndexData {
    std::string NameIndexed;
    bool IsSorted = false;
    std::vector<IndiReportIndi> XRefList;
};

// One navigation target; every written report item carries its index as its tag.
struct TLocJump {
    std::string LocID;
    std::string JumpID;
};

// A record type present in the report, with the position of its first record in RecordOrder.
struct TRecordType {
    std::string Type;
    int First = 0;
    bool Hidden = false; // every record of the type is one the report does not refer to
};

// Where planning stands: the families-table row being planned (its number and ID, which the
// sections it makes carry), the section and appearance being filled and the DesNum counter.
struct TPlanningState {
    int CurrentFamilyNum = 0;
    std::string CurrentFamilyID;
    int CurrentSection = -1;
    int CurrentReportIndi = -1;
    int DesNumCounter = 0;
    int MaxDepth = 0;                // the largest Depth placed
    std::vector<int> LastReportIndi; // per person: the end of the appearance chain
};

// The ancestral loops the last search found (report/Loops.h). A loop is stored as the person
// who closes it, each person up the search path from there (every entry's successor is one of
// its parents) and that person again.
struct TAncestralLoops {
    std::vector<int> Loops;      // person indexes, loop after loop
    std::vector<int> LoopStarts; // where each loop begins in Loops, in the order found
    int LoopPeople = 0;          // different persons on loops
};

// A person's families with real marriage dates in the order of those dates, for the family
// current at a date of a person married many times: families[i] and, in latest[i], the family
// last in the person's own order among families[0..i].
struct TMarriageOrder {
    std::vector<int> families;
    std::vector<int> latest;
};

// Report sections, appearances, the name index, the record list, the section list and tree,
// and the navigation list: rebuilt by every run of level 2 or more.
struct ReportData {
    std::vector<TReportSection> ReportSections;
    std::vector<TReportIndi> ReportIndis;
    TPlanningState Planning;

    // The name index in order of creation, and its dictionary of names.
    std::vector<TNameIndexData> NameIndex;
    StringMap<int> NameIndexKeys;

    // Structure indexes of the numbered records in report order, and the types among them.
    std::vector<int> RecordOrder;
    std::vector<TRecordType> RecordTypes;

    // Section codes of the whole report in order ("H", "T", "R1", "I0", ...), each code's
    // position, and the report section that "R" + j and the "~T" codes stand for.
    std::vector<std::string> Sections;
    KeyIndex SectionPos;
    KeyIndex SectionIndex;
    // The codes the table of contents lists.
    std::vector<std::string> ContentsCodes;
    // The section tree: every row's tag is the position of its section in Sections.
    TreeList SectionTree;
    // The code last shown alone at the top of the view.
    std::string ShownSection;
    // Per person, the collation key that orders the references of a record by referrer:
    // made the first time a record's references are sorted.
    std::vector<std::string> ReferrerKeys;
    // Per structure, the first of the structures it contains (citations of it) and the next
    // one contained in the same structure, in registration order: made the first time a
    // person's section looks for the references made to the person.
    std::vector<int> FirstContained;
    std::vector<int> NextContained;
    // Per person married many times, the order of the marriages: made the first time a date in
    // the person's life is asked about.
    std::unordered_map<int, TMarriageOrder> MarriageOrders;

    TAncestralLoops AncestralLoops;

    std::vector<TLocJump> LocJumps;
};

// Clears the report data (the navigation list stays) and marks every record of the model as not
// yet placed, counted or referenced: the start of every run of level 2 or more.
void ClearReportData(ReportData& report, Model& model);

} // namespace kinlet
