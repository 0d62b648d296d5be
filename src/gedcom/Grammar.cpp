// Building the grammar tree and the value-type table from their rows, and starting the
// per-file walk.
#include "gedcom/Grammar.h"

#include <algorithm>
#include <cstring>

namespace kinlet {

std::uint64_t PackTag(std::string_view tag) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, tag.data(), std::min<std::size_t>(tag.size(), sizeof bits));
    return bits;
}

static bool IsReferenceTag(std::string_view tag) {
    return tag.size() > 4 && tag.starts_with("<<") && tag.ends_with(">>");
}

static ValueRule RuleOf(std::string_view value) {
    if (value.empty()) return ValueRule::None;
    if (value.starts_with('@')) return ValueRule::Link;
    if (value == "Y|NULL") return ValueRule::YOrNull;
    return ValueRule::Checked;
}

static void BuildValueTypes(Grammar& grammar) {
    grammar.ValueTypes.clear();
    grammar.ValueTypeIndex.clear();
    for (const ValueTypeRow& row : ValueTypeRows()) {
        grammar.ValueTypeIndex.emplace(std::string(row.name),
                                       static_cast<int>(grammar.ValueTypes.size()));
        grammar.ValueTypes.push_back({row.name, {row.minLen, row.maxLen}, ValueContent::None, {}});
    }
    for (const ValueContentRow& row : ValueContentRows()) {
        auto it = grammar.ValueTypeIndex.find(row.name);
        if (it == grammar.ValueTypeIndex.end()) continue;
        ValueType& type = grammar.ValueTypes[it->second];
        type.Content = row.content;
        type.List = row.list;
    }
}

void BuildGrammar(Grammar& grammar) {
    grammar.Nodes.clear();
    grammar.Structures.clear();
    BuildValueTypes(grammar);

    std::array<int, kGrammarLevels> lastAtLevel{};
    lastAtLevel.fill(-1);
    int previousLevel = -1;
    for (const GrammarRow& row : GrammarRows()) {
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
    grammar.built = true;
}

void ResetGrammarCounts(Grammar& grammar) {
    for (TGedsyntax& node : grammar.Nodes)
        node.NumAtLevel = 0;
}

void BeginFileChecks(Grammar& grammar, LineCheckState& state) {
    state.matchedNode.fill(-1);
    state.checkedLevel = -1;
    state.exemptLevel = -1;
    state.previousLevel = -1;
    state.recordType = "HEAD";
    ResetGrammarCounts(grammar);
}

} // namespace kinlet
