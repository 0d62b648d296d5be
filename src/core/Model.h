// The genealogy data model: every person, family, link, structure (records, places,
// citations) and cross-reference of one run, held by value in vectors and addressed by
// index (-1 = none), with hash dictionaries from record key to index. Facts stay as
// stored-line text and are parsed only when the report shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/LineGroups.h"
#include "core/RecordKeyIndex.h"
#include "platform/TreeList.h"

namespace kinlet {

// Hash map keyed by std::string that can be searched with a string_view, without a copy.
// The hasher is deliberately not noexcept: libstdc++ then keeps each node's hash, so a
// look-up does not hash every key it passes in a bucket again.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};
template <typename Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;
using KeyIndex = StringMap<int>;

// Which side created a person-family link and whether the other side confirmed it.
enum class TIndiFamLink : std::uint8_t {
    FAMS = 0,
    FAMC = 1,
    CHIL = 2,
    HUSB = 3,
    WIFE = 4,
    FAMS_HUSB = 5,
    FAMS_WIFE = 6,
    FAMC_CHIL = 7,
};

struct TIndi {
    std::string IndiKey;
    std::string GedcomNames = "//"; // NAME values separated by U+001E
    char Sex = ' ';
    std::string Birthdate;
    int BirthplaceCIndex = -1;
    bool Died = false;
    std::string Deathdate;
    LineGroups EventLines; // the line groups with their first dates
    int FirstFAMC = -1;
    int FirstFAMS = -1;
    int FirstFromXRef = -1;
    bool ToDo = false;
    int FirstReportIndi = -1;
    int FirstAncestralLoop = -1;
    std::string RelativePaths;
    std::string Relationship;
    int NumAncestorSpots = 0;
    float atPercent = 0, atMatchPct = 0, XPercent = 0, YPercent = 0, mtPercent = 0;
};

struct TFam {
    std::string FamKey;
    bool UseMarriedName = false;
    bool Married = false;
    std::string MarriageDate;
    std::string DivorceDate;
    LineGroups EventLines; // the line groups with their first dates
    int FirstCHIL = -1;
    int FirstSPOU = -1;
    int FirstFromXRef = -1;
    bool FamToDo = false;
    bool AncToDo = true;
};

// One child-family link, on the family's CHIL chain and the child's FAMC chain.
struct TFC {
    TIndiFamLink LinkType = TIndiFamLink::FAMC;
    int Child = -1;
    int Parents = -1;
    std::string ChildDetail;
    std::string FamDetail;
    std::string IndiEventTag;
    int NextCHIL = -1;
    int NextFAMC = -1;
};

// One spouse-family link, on the family's SPOU chain and the spouse's FAMS chain.
struct TFS {
    TIndiFamLink LinkType = TIndiFamLink::FAMS;
    int Spouse = -1;
    int Family = -1;
    std::string SpouseDetail;
    std::string FamDetail;
    int NextSPOU = -1;
    int NextFAMS = -1;
};

// Any other record, a place or a citation.
struct TStructure0 {
    std::string SKey;
    std::string SType;
    std::string SNum;
    std::string STitle;
    int ContainingSIndex = -1;
    int FirstFromXRef = -1;
    int NumRefs = 0;
    std::vector<std::string> EventLines;
    int FirstToXRef = -1;
    bool XRefsSorted = false;
    // Set when the structure was built as a citation (a pointer with subordinate lines);
    // such structures are recognised by this flag, never by the "@" in their key.
    bool IsCitation = false;
};

// One pointer occurrence; the newest is the head of both of its chains.
struct TXRef {
    std::string XRefTag;
    char FromType = 'I'; // 'I' person, 'F' family, 'S' structure
    int FromIndex = -1;
    std::string FromTag;
    std::string FromDate;
    int FromPlaceCIndex = -1;
    int NextFromXRef = -1;
    int ToStructCite = -1;
    int NextToXRef = -1;
    bool Referenced = false;
};

// A parsed stored line, used when the person writer sorts and prints a group.
struct TLineInfo {
    std::string LineSort;
    int ILevel = 0;
    std::string Tag;
    std::string OptVal;
    std::string OptLink;
};

// A line group being ordered for display.
struct TSortEventLines {
    std::string Sort1;
    std::string SDate;
    int SNum = 0;
    std::string Lines;
};

// ---- Report-side records: rebuilt by every run of level 2 or more. ----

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

// Where the link checks after each file start: every record is checked once, after the file
// that created it.
struct UncheckedRecords {
    int FirstIndi = 0;
    int FirstFam = 0;
    int FirstStructure = 0;
};

// The loaded files: rebuilt by a level-4 run, read by everything after it.
struct Model {
    std::vector<TIndi> Indis;
    std::vector<TFam> Fams;
    std::vector<TFC> FCs;
    std::vector<TFS> FSs;
    std::vector<TStructure0> Structures;
    std::vector<TXRef> XRefs;
    RecordKeyIndex IndiKeys;
    RecordKeyIndex FamKeys;
    RecordKeyIndex StructureKeys;

    // Header lines of every file, with the index of each file's first line.
    std::vector<std::string> HeadLines;
    StringMap<int> HeadLineFiles;

    // Run-wide counter for generated ids ("@noxr7@") and duplicate keys ("_dup_7").
    int GeneratedIdCounter = 0;
    UncheckedRecords Unchecked;
};

// A record type present in the report, with the position of its first record in RecordOrder.
struct TRecordType {
    std::string Type;
    int First = 0;
    bool Hidden = false; // every record of the type is one the report does not refer to
};

// Where planning stands: the section and appearance being filled and the DesNum counter.
struct TPlanningState {
    int CurrentSection = -1;
    int CurrentReportIndi = -1;
    int DesNumCounter = 0;
    int MaxDepth = 0;                // the largest Depth placed
    std::vector<int> LastReportIndi; // per person: the end of the appearance chain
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

    std::vector<TLocJump> LocJumps;
};

struct Session;

// Creates the model's lists once at start-up and builds the grammar table.
void CreateDataStructures(Session& session);
// Clears report-side state (levels 2 and above) and marks every record as not yet placed.
void ClearReportData(Session& session);
// Clears everything loaded from files (level 4).
void ClearAllData(Session& session);
// Makes room in the model's arrays for what a file of this many bytes usually holds, so that
// they do not grow and copy themselves while it loads. Room that is never filled is address
// space only: memory is taken when a record is written.
void ReserveForFile(Model& model, std::size_t fileBytes);

// Index of the person or family with this record key, or -1.
int FindIndi(const Model& model, std::string_view key);
int FindFam(const Model& model, std::string_view key);
int FindStructure(const Model& model, std::string_view key);

} // namespace kinlet
