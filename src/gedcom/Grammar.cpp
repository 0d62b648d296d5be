// Building a grammar tree and its value-type table from their rows (the GEDCOM 5.5.1 grammar's
// and the GEDCOM 7.0 standard's), and starting the per-file walk.
#include "gedcom/Grammar.h"

#include <algorithm>
#include <limits>

namespace kinlet {

static bool IsReferenceTag(std::string_view tag) {
    return tag.size() > 4 && tag.starts_with("<<") && tag.ends_with(">>");
}

static ValueRule RuleOf(std::string_view value) {
    if (value.empty()) return ValueRule::None;
    if (value.starts_with('@')) return ValueRule::Link;
    if (value == "Y|NULL") return ValueRule::YOrNull;
    return ValueRule::Checked;
}

static void AddValueType(Grammar& grammar, const ValueType& type) {
    grammar.ValueTypeIndex.emplace(std::string(type.Name),
                                   static_cast<int>(grammar.ValueTypes.size()));
    grammar.ValueTypes.push_back(type);
}

static void FindDateValueType(Grammar& grammar, std::string_view name) {
    const auto date = grammar.ValueTypeIndex.find(name);
    grammar.DateValueType = date == grammar.ValueTypeIndex.end() ? -1 : date->second;
}

static void BuildValueTypes(Grammar& grammar) {
    grammar.ValueTypes.clear();
    grammar.ValueTypeIndex.clear();
    for (const ValueTypeRow& row : ValueTypeRows())
        AddValueType(grammar, {row.name, {row.minLen, row.maxLen}, ValueContent::None, {}});
    FindDateValueType(grammar, "DATE_VALUE");
    for (const ValueContentRow& row : ValueContentRows()) {
        auto it = grammar.ValueTypeIndex.find(row.name);
        if (it == grammar.ValueTypeIndex.end()) continue;
        ValueType& type = grammar.ValueTypes[it->second];
        type.Content = row.content;
        type.List = row.list;
    }
}

// The GEDCOM 7.0 standard sets no upper limit on the length of a value.
static void BuildGedcom7ValueTypes(Grammar& grammar) {
    constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
    grammar.ValueTypes.clear();
    grammar.ValueTypeIndex.clear();
    for (const Gedcom7TypeRow& row : Gedcom7TypeRows())
        AddValueType(grammar, {row.name, {row.minLen, kNoLimit}, row.content, {}});
    for (const EnumerationRow& row : Gedcom7Enumerations()) {
        const bool list = row.name.starts_with("List:");
        AddValueType(grammar, {row.name,
                               {1, kNoLimit},
                               list ? ValueContent::EnumList7 : ValueContent::Enum7,
                               row.values});
    }
    FindDateValueType(grammar, "DateValue");
}

// The maximum so far times one more maximum: many stays many.
std::int64_t NestedMaximum(std::int64_t allowed, int maximum) {
    if (allowed == kMany || maximum == kMany) return kMany;
    return std::min<std::int64_t>(allowed * maximum, kMany);
}

namespace {

constexpr int kMaxReferenceDepth = 32;

// Appends the nodes a line can reach through a reference, in walk order, each held to its own
// maximum times allowed (the product of the maxima of the references on the way); false when
// a reference on the way does not resolve.
bool AddReferenceCandidates(Grammar& grammar, int reference, std::int64_t allowed, int depth) {
    const int first = grammar.Nodes[reference].ReferencedNode;
    if (first < 0 || depth > kMaxReferenceDepth) return false;
    for (int node = first; node >= 0; node = grammar.Nodes[node].NextTagSameLevel) {
        const TGedsyntax& n = grammar.Nodes[node];
        if (n.IsReference) {
            if (!AddReferenceCandidates(grammar, node, NestedMaximum(allowed, n.Maxcount),
                                        depth + 1))
                return false;
        } else {
            grammar.Candidates.push_back(
                {n.TagBits, n.Tag, n.NeedsLink, node, NestedMaximum(allowed, n.Maxcount)});
        }
    }
    return true;
}

CandidateRange ChainCandidates(Grammar& grammar, int first) {
    CandidateRange range;
    range.First = static_cast<int>(grammar.Candidates.size());
    range.Resolved = true;
    for (int node = first; node >= 0 && range.Resolved;
         node = grammar.Nodes[node].NextTagSameLevel) {
        const TGedsyntax& n = grammar.Nodes[node];
        if (n.IsReference)
            range.Resolved = AddReferenceCandidates(grammar, node, n.Maxcount, 0);
        else
            grammar.Candidates.push_back({n.TagBits, n.Tag, n.NeedsLink, node, n.Maxcount});
    }
    if (!range.Resolved) grammar.Candidates.resize(range.First);
    range.Count = static_cast<int>(grammar.Candidates.size()) - range.First;
    return range;
}

// The close plan of one node, walked as closing it walks: the nodes under it, each reference
// followed (its nodes checked only when the reference is required). Marks every node whose
// count the walk sets to 0 in bits.
void PlanClose(Grammar& grammar, int node, bool check, int depth, std::uint64_t* bits) {
    const TGedsyntax& n = grammar.Nodes[node];
    int child = n.FirstTagSubLevel;
    if (n.IsReference) {
        child = n.ReferencedNode;
        if (child < 0 || depth > kMaxReferenceDepth) {
            grammar.CloseSteps.push_back({node, CloseCheck::Unresolved});
            return;
        }
    }
    for (; child >= 0; child = grammar.Nodes[child].NextTagSameLevel) {
        const TGedsyntax& c = grammar.Nodes[child];
        const auto word = static_cast<std::size_t>(child) / 64;
        const std::uint64_t bit = std::uint64_t{1} << (child % 64);
        // A reference is never counted itself: the lines it leads to are, and a required
        // reference has them checked.
        if (check && c.Mincount > 0 && !c.IsReference)
            grammar.CloseSteps.push_back(
                {child, (bits[word] & bit) != 0 ? CloseCheck::CountIsZero : CloseCheck::Count});
        if (c.IsReference)
            PlanClose(grammar, child, check && c.Mincount > 0, depth + 1, bits);
        else
            bits[word] |= bit;
    }
}

void PlanCloses(Grammar& grammar) {
    const std::size_t count = grammar.Nodes.size();
    grammar.CloseSteps.clear();
    grammar.Counted.clear();
    grammar.ResetWords = (count + 63) / 64;
    grammar.ResetBits.assign(count * grammar.ResetWords, 0);
    for (std::size_t i = 0; i < count; ++i) {
        TGedsyntax& n = grammar.Nodes[i];
        n.FirstCloseStep = static_cast<int>(grammar.CloseSteps.size());
        PlanClose(grammar, static_cast<int>(i), true, 0,
                  grammar.ResetBits.data() + i * grammar.ResetWords);
        n.CloseStepCount = static_cast<int>(grammar.CloseSteps.size()) - n.FirstCloseStep;
    }
}

} // namespace

// The nodes of the rows, linked, resolved and planned; the value types are built first.
static void BuildNodes(Grammar& grammar, std::span<const GrammarRow> rows) {
    grammar.Nodes.clear();
    grammar.Structures.clear();

    std::array<int, kGrammarLevels> lastAtLevel{};
    lastAtLevel.fill(-1);
    int previousLevel = -1;
    for (const GrammarRow& row : rows) {
        if (row.level < 0) {
            grammar.Structures.emplace(std::string(row.tag),
                                       static_cast<int>(grammar.Nodes.size()));
            previousLevel = -1;
            continue;
        }
        const int index = static_cast<int>(grammar.Nodes.size());
        TGedsyntax& node = grammar.Nodes.emplace_back();
        node.Tag = row.tag;
        if (node.Tag.starts_with('@')) {
            node.NeedsID = true;
            node.Tag.remove_prefix(1);
        } else if (node.Tag.starts_with('?')) {
            node.AllowsID = true;
            node.Tag.remove_prefix(1);
        }
        if (node.Tag.ends_with('@')) {
            node.NeedsLink = true;
            node.Tag.remove_suffix(1);
        }
        node.Level = row.level;
        node.ValueOrLink = row.value;
        node.Mincount = row.mincount;
        node.Maxcount = row.maxcount;
        node.IsReference = IsReferenceTag(node.Tag);
        node.TagBits = PackTag(node.Tag);
        node.Rule = RuleOf(row.value);

        if (previousLevel >= row.level) {
            if (lastAtLevel[row.level] >= 0)
                grammar.Nodes[lastAtLevel[row.level]].NextTagSameLevel = index;
        } else if (previousLevel != -1) {
            grammar.Nodes[lastAtLevel[previousLevel]].FirstTagSubLevel = index;
        }
        lastAtLevel[row.level] = index;
        previousLevel = row.level;
    }

    // References and value types are resolved once here; a name that resolves to nothing
    // stays -1 and is reported when a line first needs it.
    for (TGedsyntax& node : grammar.Nodes) {
        if (node.IsReference) {
            auto it = grammar.Structures.find(node.Tag);
            if (it != grammar.Structures.end()) node.ReferencedNode = it->second;
        }
        if (node.Rule == ValueRule::Checked) {
            auto it = grammar.ValueTypeIndex.find(node.ValueOrLink);
            if (it != grammar.ValueTypeIndex.end()) node.ValueTypeIndex = it->second;
        }
    }

    grammar.Candidates.clear();
    grammar.RootCandidates = grammar.Nodes.empty() ? CandidateRange{} : ChainCandidates(grammar, 0);
    for (std::size_t i = 0; i < grammar.Nodes.size(); ++i) {
        const int first = grammar.Nodes[i].FirstTagSubLevel;
        if (first >= 0) grammar.Nodes[i].SubCandidates = ChainCandidates(grammar, first);
    }
    PlanCloses(grammar);
    grammar.Counts.assign(grammar.Nodes.size() * kGrammarLevels, 0);
    grammar.built = true;
}

void BuildGrammar(Grammar& grammar) {
    BuildValueTypes(grammar);
    BuildNodes(grammar, GrammarRows());
}

void BuildGedcom7Grammar(Grammar& grammar) {
    BuildGedcom7ValueTypes(grammar);
    BuildNodes(grammar, Gedcom7GrammarRows());
}

void ResetGrammarCounts(Grammar& grammar) {
    std::fill(grammar.Counts.begin(), grammar.Counts.end(), 0);
    grammar.Counted.clear();
}

void BeginFileChecks(Grammar& grammar, LineCheckState& state) {
    state.matchedNode.fill(-1);
    state.checkedLevel = -1;
    state.exemptLevel = -1;
    state.previousLevel = -1;
    state.record = RecordKind::Head;
    state.documentedTags.clear();
    state.tagSlots.fill({});
    ResetGrammarCounts(grammar);
}

} // namespace kinlet
