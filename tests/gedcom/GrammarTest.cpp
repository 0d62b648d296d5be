// The grammar tree built from its rows: every reference and value type resolves, and the
// links between nodes follow the levels of the rows.
#include <gtest/gtest.h>

#include "gedcom/Grammar.h"

namespace kinlet {
namespace {

class GrammarTest : public ::testing::Test {
protected:
    void SetUp() override { BuildGrammar(grammar); }
    Grammar grammar;

    int Structure(std::string_view name) const { return grammar.Structures.find(name)->second; }
    // The tags of a chain of siblings.
    std::vector<std::string_view> Chain(int node) const {
        std::vector<std::string_view> tags;
        for (; node >= 0; node = grammar.Nodes[node].NextTagSameLevel)
            tags.push_back(grammar.Nodes[node].Tag);
        return tags;
    }
};

TEST_F(GrammarTest, EveryNameResolves) {
    EXPECT_EQ(grammar.ValueTypes.size(), 115u);
    EXPECT_EQ(grammar.Structures.size(), 31u);
    for (std::size_t i = 0; i < grammar.Nodes.size(); ++i) {
        const TGedsyntax& node = grammar.Nodes[i];
        if (node.IsReference) {
            EXPECT_GE(node.ReferencedNode, 0) << node.Tag;
        }
        if (node.Rule == ValueRule::Checked) {
            EXPECT_GE(node.ValueTypeIndex, 0) << node.ValueOrLink;
        }
        // Links only ever go forward, so no walk can loop.
        EXPECT_TRUE(node.NextTagSameLevel < 0 || node.NextTagSameLevel > static_cast<int>(i));
        EXPECT_TRUE(node.FirstTagSubLevel < 0 || node.FirstTagSubLevel > static_cast<int>(i));
    }
    for (const ValueContentRow& row : ValueContentRows())
        EXPECT_TRUE(grammar.ValueTypeIndex.contains(row.name)) << row.name;
}

TEST_F(GrammarTest, RowsBecomeTrees) {
    EXPECT_EQ(Structure("<<LINEAGE_LINKED_GEDCOM>>"), 0);
    EXPECT_EQ(Chain(0), (std::vector<std::string_view>{"<<HEADER>>", "<<SUBMISSION_RECORD>>",
                                                       "<<RECORD>>", "TRLR"}));

    const TGedsyntax& chan = grammar.Nodes[Structure("<<CHANGE_DATE>>")];
    EXPECT_EQ(chan.Tag, "CHAN");
    EXPECT_EQ(Chain(chan.FirstTagSubLevel),
              (std::vector<std::string_view>{"DATE", "<<NOTE_STRUCTURE>>"}));
    const TGedsyntax& date = grammar.Nodes[chan.FirstTagSubLevel];
    EXPECT_EQ(Chain(date.FirstTagSubLevel), (std::vector<std::string_view>{"TIME"}));
    EXPECT_EQ(date.Mincount, 1);
    EXPECT_EQ(date.Rule, ValueRule::Checked);

    // "@" before the tag asks for an id, after it for a pointer.
    const TGedsyntax& indi = grammar.Nodes[Structure("<<INDIVIDUAL_RECORD>>")];
    EXPECT_EQ(indi.Tag, "INDI");
    EXPECT_TRUE(indi.NeedsID);
    const TGedsyntax& noteLink = grammar.Nodes[Structure("<<NOTE_STRUCTURE>>")];
    EXPECT_EQ(noteLink.Tag, "NOTE");
    EXPECT_TRUE(noteLink.NeedsLink);
    EXPECT_EQ(noteLink.Rule, ValueRule::Link);
    EXPECT_EQ(Chain(Structure("<<NOTE_STRUCTURE>>")),
              (std::vector<std::string_view>{"NOTE", "NOTE"}));

    // The event structures repeat their rows per tag.
    EXPECT_EQ(Chain(Structure("<<FAMILY_EVENT_STRUCTURE>>")).size(), 12u);
    EXPECT_EQ(Chain(Structure("<<INDIVIDUAL_EVENT_STRUCTURE>>")).size(), 23u);
    EXPECT_EQ(Chain(Structure("<<INDIVIDUAL_ATTRIBUTE_STRUCTURE>>")).size(), 14u);
    EXPECT_EQ(Chain(Structure("<<LDS_INDIVIDUAL_ORDINANCE>>")),
              (std::vector<std::string_view>{"BAPL", "CONL", "ENDL", "SLGC"}));
}

TEST_F(GrammarTest, CountsAreKeptPerLevel) {
    const int nodes = static_cast<int>(grammar.Nodes.size());
    for (const int level : {0, 5, kGrammarLevels - 1}) {
        for (int node = 0; node < nodes; ++node) {
            CountNode(grammar, level, node);
            EXPECT_EQ(CountNode(grammar, level, node), 2);
        }
    }
    // The same node one level deeper starts from 0.
    EXPECT_EQ(CountNode(grammar, 6, nodes - 1), 1);
    ResetGrammarCounts(grammar);
    for (const int count : grammar.Counts)
        EXPECT_EQ(count, 0);
    EXPECT_TRUE(grammar.Counted.empty());
}

// The maximum a line under a parent is held to: its own maximum times those of the references
// that lead to it.
TEST_F(GrammarTest, CandidatesAreHeldToTheirOwnMaximumTimesTheReferences) {
    auto allowed = [&](int parent, std::string_view tag) -> std::int64_t {
        const CandidateRange& range = grammar.Nodes[parent].SubCandidates;
        EXPECT_TRUE(range.Resolved);
        for (int i = range.First; i < range.First + range.Count; ++i)
            if (grammar.Candidates[i].Tag == tag) return grammar.Candidates[i].Allowed;
        return -1;
    };
    const int subm = Structure("<<SUBMITTER_RECORD>>");
    EXPECT_EQ(allowed(subm, "NAME"), 1);
    EXPECT_EQ(allowed(subm, "LANG"), 3);
    EXPECT_EQ(allowed(subm, "ADDR"), 1);
    EXPECT_EQ(allowed(subm, "PHON"), 3);
    EXPECT_EQ(allowed(subm, "WWW"), 3);
    EXPECT_EQ(allowed(subm, "NOTE"), kMany);
    EXPECT_EQ(allowed(subm, "CHAN"), 1);
    // A reference of many makes its lines many.
    const int indi = Structure("<<INDIVIDUAL_RECORD>>");
    EXPECT_EQ(allowed(indi, "BIRT"), kMany);
    EXPECT_EQ(allowed(indi, "SEX"), 1);

    EXPECT_EQ(NestedMaximum(1, 3), 3);
    EXPECT_EQ(NestedMaximum(3, 3), 9);
    EXPECT_EQ(NestedMaximum(3, kMany), kMany);
    EXPECT_EQ(NestedMaximum(kMany, 1), kMany);
}

} // namespace
} // namespace kinlet
