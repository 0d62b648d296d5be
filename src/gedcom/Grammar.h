// The grammars lines are checked against, each a tree of nodes built once from a table of rows,
// with the value types its lines carry, and the per-file state that checking a file's lines
// walks. The GEDCOM 5.5.1 lineage-linked grammar is data in GrammarTable.cpp with its value types
// in ValueCheck.cpp; the grammar of the GEDCOM 7.0 standard is generated from the standard's
// tables into Gedcom7Table.cpp, its data types are in Gedcom7Values.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Model.h"
#include "dates/DateParser.h"

namespace kinlet {

struct TTagInfo;

// Maxcount of a line that may occur any number of times.
inline constexpr int kMany = 999'999'999;
// Levels 0 to 99: the lexer reads at most two digits.
inline constexpr int kGrammarLevels = 100;

// One row of the grammar table as written. Level -1 starts the structure named by tag
// ("<<HEADER>>"). A tag starting with "@" needs an xref id, one starting with "?" may have one
// (a record of the GEDCOM 7.0 standard), one ending with "@" matches only lines with a pointer;
// a value starting with "@" asks for a pointer to that record type.
struct GrammarRow {
    int level;
    std::string_view tag;
    std::string_view value;
    int mincount;
    int maxcount;
};
// Every row, in build order.
std::span<const GrammarRow> GrammarRows();
// The rows of the grammar of the GEDCOM 7.0 standard (generated, Gedcom7Table.cpp).
std::span<const GrammarRow> Gedcom7GrammarRows();

// The values of one enumeration payload of the GEDCOM 7.0 standard ("Enum:SEX", "F,M,U,X");
// "List:Enum:" names a payload that is a list of them (generated, Gedcom7Table.cpp).
struct EnumerationRow {
    std::string_view name;
    std::string_view values;
};
std::span<const EnumerationRow> Gedcom7Enumerations();

// What a node asks of the value of its line.
enum class ValueRule : std::uint8_t {
    None,    // no value allowed
    Link,    // a pointer is required
    YOrNull, // "Y", or nothing
    Checked, // a value type of ValueTypes
};

// The allowed length range of one value type, in UTF-16 units of the decoded value.
struct TElem {
    std::int32_t MinLen = 0;
    std::int32_t MaxLen = 0;
};

// The check a value type makes beyond its length.
enum class ValueContent : std::uint8_t {
    None,
    List,       // one of a comma-separated list, any letter case
    DateValue,  // any date
    DatePeriod, // a FROM/TO period
    LdsDate,    // a Gregorian date
    ExactDate,  // day, month, year
    PlaceName,  // jurisdictions joined by ", "
    YOrNull,    // "Y" or empty
    // The data types of the GEDCOM 7.0 standard (Gedcom7Values.cpp).
    Integer7,      // digits
    Age7,          // "> 2y 3m", "8w 2d"
    Time7,         // "14:05", "2:50:07.5Z"
    Language7,     // a language tag: "en", "de-CH", "zh-Hant-TW"
    MediaType7,    // "image/jpeg", "text/html; charset=utf-8"
    Latitude7,     // "N18.150944"
    Longitude7,    // "E168.150944"
    TagDef7,       // an extension tag and the URI it stands for
    Uri7,          // a URI reference
    FilePath7,     // a URL, relative or absolute
    PersonalName7, // a name with its surname between two slashes, or none
    Enum7,         // one value of List, or an extension value ("_X")
    EnumList7,     // values of List separated by commas
    PlaceList7,    // jurisdictions separated by commas: put in the normal layout, silently
    DateValue7,    // a date of the GEDCOM 7.0 standard
    DatePeriod7,   // its FROM/TO period
    DateExact7,    // its exact date
};

struct ValueType {
    std::string_view Name;
    TElem Elem;
    ValueContent Content = ValueContent::None;
    std::string_view List; // for ValueContent::List, Enum7 and EnumList7, as written
};

// Which candidates of a chain a line may match: a range of Grammar::Candidates.
struct CandidateRange {
    int First = 0;
    int Count = 0;
    bool Resolved = false; // false: some reference did not resolve; walk the chain instead
};

// One grammar node.
struct TGedsyntax {
    std::string_view Tag; // a tag, or "<<NAME>>" for a reference to a structure
    int Level = 0;        // relative to its structure
    bool NeedsID = false;
    bool AllowsID = false; // an xref id is neither required nor reported
    bool NeedsLink = false;
    std::string_view ValueOrLink; // "", "@INDI", "Y|NULL" or a value type name
    int NextTagSameLevel = -1;
    int FirstTagSubLevel = -1;
    int Mincount = 0;
    int Maxcount = 0;

    // Resolved when the table is built, so that checking a line looks nothing up by name.
    bool IsReference = false;
    std::uint64_t TagBits = 0; // the tag's first 8 bytes, see PackTag
    int ReferencedNode = -1;   // first node of the referenced structure; -1 when unknown
    ValueRule Rule = ValueRule::None;
    int ValueTypeIndex = -1;      // position in Grammar::ValueTypes for ValueRule::Checked
    CandidateRange SubCandidates; // what a line one level deeper may match
    // Closing the node: its steps in Grammar::CloseSteps, and its row of Grammar::ResetBits.
    int FirstCloseStep = 0;
    int CloseStepCount = 0;
};

// What closing a node checks, in the order of the walk through its sub-nodes and the
// references among them: each required sub-node's count, or a reference that does not resolve.
enum class CloseCheck : std::uint8_t {
    Count,       // the node's count against its minimum
    CountIsZero, // as Count, for a node the walk has already set to 0 by then
    Unresolved,  // a reference that leads nowhere: the internal error
};
struct CloseStep {
    int Node = -1;
    CloseCheck Check = CloseCheck::Count;
};

// A node that a line can match among the candidates under one parent, found by walking the
// parent's chain and the references in it once, when the table is built: the node and the
// maximum its count is held to (its own maximum times the maxima of the references leading to
// it: PHON {0:3} in an address referenced {0:1} allows 3).
// In chain order, so that the first one that fits the line is the one the walk would find.
struct TagCandidate {
    std::uint64_t TagBits = 0;
    std::string_view Tag;
    bool NeedsLink = false;
    int Node = -1;
    std::int64_t Allowed = 0;
};

struct Grammar {
    std::vector<TGedsyntax> Nodes;
    StringMap<int> Structures; // "<<NAME>>" -> index of the structure's first node
    std::vector<ValueType> ValueTypes;
    StringMap<int> ValueTypeIndex; // value type name -> position in ValueTypes
    std::vector<TagCandidate> Candidates;
    CandidateRange RootCandidates; // what a level-0 line may match
    int DateValueType = -1;        // DATE_VALUE, for dates in subtrees the walk leaves out
    bool built = false;

    // Occurrence counts, one row of Nodes.size() per level: the count of a node at a level is
    // that of its lines under the line open one level up. A node that references reach from
    // two lines open at once (GIVN under NAME and under NAME.FONE) is counted under each.
    std::vector<int> Counts;
    // Closing a node sets the count of every node under it to 0, through references too: one
    // row of bits per node marks those nodes, and Counted lists the places in Counts that may
    // be above 0, so that a close touches only those instead of every node under it.
    std::vector<CloseStep> CloseSteps;
    std::vector<std::uint64_t> ResetBits;
    std::size_t ResetWords = 0; // per row
    std::vector<int> Counted;
};

// The first 8 bytes of a tag as one integer (zero-padded), so that walking a chain of nodes
// compares one word per node; tags longer than 8 bytes are compared in full as well.
constexpr std::uint64_t PackTag(std::string_view tag) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < tag.size() && i < 8; ++i)
        bits |= std::uint64_t{static_cast<unsigned char>(tag[i])} << (8 * i);
    return bits;
}

// The maximum a line reached through references is held to, built up one maximum at a time:
// the product of the references' maxima on the way and the line's own, where "many" stays many.
std::int64_t NestedMaximum(std::int64_t allowed, int maximum);

// Builds the nodes, the structure dictionary and the value-type table of the GEDCOM 5.5.1
// grammar (once, at start-up).
void BuildGrammar(Grammar& grammar);
// The same for the grammar of the GEDCOM 7.0 standard, which files of versions 7.x are checked
// against.
void BuildGedcom7Grammar(Grammar& grammar);
// Sets every occurrence count to 0.
void ResetGrammarCounts(Grammar& grammar);
// Where the count of the node's lines at the level is kept in Grammar::Counts.
inline int CountIndex(const Grammar& grammar, int level, int node) {
    return level * static_cast<int>(grammar.Nodes.size()) + node;
}
// Counts one more line of the node at the level; answers the node's count there.
inline int CountNode(Grammar& grammar, int level, int node) {
    const int index = CountIndex(grammar, level, node);
    const int count = ++grammar.Counts[index];
    if (count == 1) grammar.Counted.push_back(index);
    return count;
}

// The value types with their length ranges, in table order, and the content checks of the
// types that have one (ValueCheck.cpp).
struct ValueTypeRow {
    std::string_view name;
    std::int32_t minLen;
    std::int32_t maxLen;
};
struct ValueContentRow {
    std::string_view name;
    ValueContent content;
    std::string_view list;
};
std::span<const ValueTypeRow> ValueTypeRows();
std::span<const ValueContentRow> ValueContentRows();
// The data types of the GEDCOM 7.0 standard, each with its length range and check
// (Gedcom7Values.cpp); the enumeration payloads come from Gedcom7Enumerations.
struct Gedcom7TypeRow {
    std::string_view name;
    std::int32_t minLen;
    ValueContent content;
};
std::span<const Gedcom7TypeRow> Gedcom7TypeRows();

// Renames the tags of an FTW TEXT file to GEDCOM tags before anything else looks at them:
// where the FTW TEXT reading plugs in. Its implementation keeps the file's count of renamings;
// the loader sets LineCheckState::ftwTags for FTW TEXT files.
class FtwTagMap {
public:
    virtual ~FtwTagMap() = default;
    virtual void MapTag(std::string& tag) = 0;
};

// How the file splits text into CONC lines: Unknown reads as None.
enum class ConcSpacing : std::uint8_t {
    Unknown,
    None,     // the split falls inside a word
    OneSpace, // the space before a CONC value was lost: put it back
};

// The records the checks tell apart.
enum class RecordKind : std::uint8_t { Head, Indi, Fam, Other };

// What checking the lines of one file remembers from line to line. The loader owns one per
// file, sets the file facts and calls BeginFileChecks before the first line.
struct LineCheckState {
    // File facts.
    bool gedcom10 = false;
    bool gedcom20 = false;
    bool ftwText = false;
    bool gedcom7 = false; // a file of the GEDCOM 7.0 standard, checked against its grammar
    std::string version;  // as the sniffer read it: "5.5.1", "4.0", ...
    ConcSpacing concSpacing = ConcSpacing::Unknown;
    FtwTagMap* ftwTags = nullptr;

    // The walk.
    std::array<int, kGrammarLevels> matchedNode{}; // node matched by the last line at a level
    int checkedLevel = -1;                // level of the last line matched against the grammar
    int exemptLevel = -1;                 // level whose subtree is left out of the structure checks
    int previousLevel = -1;               // level of the previous line
    RecordKind record = RecordKind::Head; // of the last level-0 line

    // GEDCOM 7.0: the extension tags HEAD.SCHMA documents (the value of each level-2 TAG line
    // up to its space).
    StringMap<int> documentedTags;

    // Reused from line to line, so that reading dates allocates nothing once it has grown.
    ParsedDate parsedDate;

    // The catalogue entries of tags met in this file, by the tag as one word (tags of up to 8
    // bytes), so that a line's tag is not hashed as a string; the catalogue keeps its entries
    // in place while a file is read.
    struct TagSlot {
        std::uint64_t word = 0;
        TTagInfo* entry = nullptr;
    };
    std::array<TagSlot, 256> tagSlots{};
};

// Starts checking a new file: the walk starts afresh and every occurrence count is 0, so
// each file is judged on its own (one HEAD, one TRLR per file).
void BeginFileChecks(Grammar& grammar, LineCheckState& state);

} // namespace kinlet
