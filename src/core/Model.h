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
    int LastFAMC = -1; // the ends of the two chains, so that a link is appended at once
    int LastFAMS = -1;
    int FirstFromXRef = -1;
    bool ToDo = false;
    int FirstReportIndi = -1;
    int FirstAncestralLoop = -1;
    // The spouse whose surname is the person's married surname (-1: none gives one), and the
    // person's stretch of the model's MarriedNameSpouses, once the link checks have worked
    // them out; kNotWorkedOut until then (names/Names.h).
    int MarriedNameSource = -2;
    int MarriedNameSpousesAt = 0;
    int MarriedNameSpousesCount = 0;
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
    int LastCHIL = -1; // the ends of the two chains, so that a link is appended at once
    int LastSPOU = -1;
    int FirstFromXRef = -1;
    bool FamToDo = false;
    bool AncToDo = true;
};

// One child-family link, on the family's CHIL chain and the child's FAMC chain. The chains are
// read from First and Next; Prev and Last stand beside them so that a link is moved in
// constant time (gedcom/Linking.h keeps all four in step).
struct TFC {
    TIndiFamLink LinkType = TIndiFamLink::FAMC;
    int Child = -1;
    int Parents = -1;
    std::string ChildDetail;
    std::string FamDetail;
    std::string IndiEventTag;
    int NextCHIL = -1;
    int NextFAMC = -1;
    int PrevCHIL = -1;
    int PrevFAMC = -1;
};

// One spouse-family link, on the family's SPOU chain and the spouse's FAMS chain, kept as the
// child-family links are.
struct TFS {
    TIndiFamLink LinkType = TIndiFamLink::FAMS;
    int Spouse = -1;
    int Family = -1;
    std::string SpouseDetail;
    std::string FamDetail;
    int NextSPOU = -1;
    int NextFAMS = -1;
    int PrevSPOU = -1;
    int PrevFAMS = -1;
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
    // Set when STitle is the record's own text, the value of its level-0 line (a NOTE
    // record's text with its CONC continuations), which the GEDCOM export writes back there.
    bool TitleIsText = false;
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

// A spouse who lends a person a name in marriage: a husband (or a spouse whose family does not
// name them back) in a family whose names are taken in marriage.
struct MarriedNameSpouse {
    int Spouse = -1;
    bool Husband = false; // a husband's link, not one only the spouse made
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

    // Every person's married-name spouses, each person's in one stretch (TIndi).
    std::vector<MarriedNameSpouse> MarriedNameSpouses;

    // Run-wide counter for generated ids ("@noxr7@") and duplicate keys ("_dup_7").
    int GeneratedIdCounter = 0;
    UncheckedRecords Unchecked;
};

// Empties the model: every record, link, key and header line of the loaded files.
void ClearModel(Model& model);
// Makes room in the model's arrays for what a file of this many bytes usually holds, so that
// they do not grow and copy themselves while it loads. Room that is never filled is address
// space only: memory is taken when a record is written.
void ReserveForFile(Model& model, std::size_t fileBytes);

// Index of the person or family with this record key, or -1.
int FindIndi(const Model& model, std::string_view key);
int FindFam(const Model& model, std::string_view key);
int FindStructure(const Model& model, std::string_view key);

// Reads of a model's records by index, for the classes that walk people and families.
class ModelReader {
public:
    explicit ModelReader(const Model& model) : records_(model) {}

    const TIndi& Indi(int person) const { return records_.Indis[static_cast<std::size_t>(person)]; }
    const TFam& Fam(int family) const { return records_.Fams[static_cast<std::size_t>(family)]; }
    const TFC& FC(int link) const { return records_.FCs[static_cast<std::size_t>(link)]; }
    const TFS& FS(int link) const { return records_.FSs[static_cast<std::size_t>(link)]; }
    bool ValidPerson(int person) const {
        return person >= 0 && person < static_cast<int>(records_.Indis.size());
    }
    bool ValidFamily(int family) const {
        return family >= 0 && family < static_cast<int>(records_.Fams.size());
    }

private:
    const Model& records_;
};

} // namespace kinlet
