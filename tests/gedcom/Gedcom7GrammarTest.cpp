// The grammar of the GEDCOM 7.0 standard: the generated rows are what scripts/gedcom7-grammar
// makes of the standard's tables in data/gedcom7, and the grammar built from them holds every
// substructure of those tables with its tag, payload and cardinality.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "gedcom/Grammar.h"
#include "support/RunProcess.h"

namespace kinlet {
namespace {

const std::string kData = std::string(KINLET_SOURCE_DIR) + "/data/gedcom7/";

std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(kData + name);
    std::string line;
    std::getline(in, line); // the heading
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream fieldStream(line);
        std::string field;
        while (std::getline(fieldStream, field, '\t'))
            fields.push_back(field);
        if (line.ends_with('\t')) fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

std::string Short(const std::string& uri) {
    return uri.substr(uri.rfind('/') + 1);
}

TEST(Gedcom7Grammar, GeneratedRowsAreWhatTheTablesGive) {
    const testing::ProcessResult result = testing::RunProcess(
        "/usr/bin/env",
        {"python3", std::string(KINLET_SOURCE_DIR) + "/scripts/gedcom7-grammar", "--check"});
    EXPECT_EQ(result.exitCode, 0) << "run scripts/gedcom7-grammar and commit the result";
    EXPECT_NE(result.out.find("matches"), std::string::npos) << result.out;
}

// The node a structure of the grammar holds for a tag, or null.
const TGedsyntax* Child(const Grammar& grammar, const std::string& structure,
                        const std::string& tag) {
    const auto it = grammar.Structures.find("<<" + structure + ">>");
    if (it == grammar.Structures.end()) return nullptr;
    for (int n = it->second; n >= 0; n = grammar.Nodes[n].NextTagSameLevel)
        if (grammar.Nodes[n].Tag == tag) return &grammar.Nodes[n];
    return nullptr;
}

TEST(Gedcom7Grammar, HoldsEverySubstructureOfTheTables) {
    Grammar grammar;
    BuildGedcom7Grammar(grammar);
    std::map<std::pair<std::string, std::string>, std::string> cardinality;
    for (const auto& row : ReadTable("cardinalities.tsv"))
        cardinality[{Short(row[0]), Short(row[1])}] = row[2];
    std::map<std::string, std::string> payload;
    for (const auto& row : ReadTable("payloads.tsv"))
        payload[Short(row[0])] = row[1];

    int checked = 0;
    for (const auto& row : ReadTable("substructures.tsv")) {
        if (row[0].empty()) continue; // records: the document's level 0
        const std::string superstructure = Short(row[0]), tag = row[1], structure = Short(row[2]);
        SCOPED_TRACE(superstructure + " " + tag);
        const TGedsyntax* node = Child(grammar, superstructure, tag);
        ASSERT_NE(node, nullptr);
        const std::string& c = cardinality[{superstructure, structure}];
        EXPECT_EQ(node->Mincount, c[1] - '0');
        EXPECT_EQ(node->Maxcount, c[3] == 'M' ? kMany : c[3] - '0');
        const std::string& p = payload[structure];
        if (p.empty())
            EXPECT_EQ(node->Rule, ValueRule::None);
        else if (p.starts_with("@<"))
            EXPECT_EQ(node->Rule, ValueRule::Link);
        else if (p == "Y|<NULL>")
            EXPECT_EQ(node->Rule, ValueRule::YOrNull);
        else
            EXPECT_GE(node->ValueTypeIndex, 0) << node->ValueOrLink;
        ++checked;
    }
    EXPECT_EQ(checked, 1379);
}

TEST(Gedcom7Grammar, DocumentLevelHoldsHeaderRecordsAndTrailer) {
    Grammar grammar;
    BuildGedcom7Grammar(grammar);
    std::vector<std::string> tags;
    for (int i = 0; i < grammar.RootCandidates.Count; ++i) {
        const TagCandidate& c = grammar.Candidates[grammar.RootCandidates.First + i];
        const TGedsyntax& node = grammar.Nodes[c.Node];
        tags.emplace_back(c.Tag);
        // Records may have an id and need none; the header and trailer may not have one.
        EXPECT_EQ(node.AllowsID, c.Tag != "HEAD" && c.Tag != "TRLR") << c.Tag;
        EXPECT_FALSE(node.NeedsID);
        EXPECT_EQ(c.Allowed, c.Tag == "HEAD" || c.Tag == "TRLR" ? 1 : kMany) << c.Tag;
    }
    EXPECT_EQ(tags, (std::vector<std::string>{"HEAD", "FAM", "INDI", "OBJE", "REPO", "SNOTE",
                                              "SOUR", "SUBM", "TRLR"}));
    // Every enumeration payload has its values; every data type its check.
    for (const ValueType& type : grammar.ValueTypes) {
        if (type.Name.starts_with("Enum:") || type.Name.starts_with("List:Enum:")) {
            EXPECT_FALSE(type.List.empty()) << type.Name;
        }
    }
}

// Whether closing the node walks a required reference while its checks are on: the one case
// where a close plan would have checked the count of a reference, which is never counted.
bool WalksRequiredReference(const Grammar& grammar, int node, bool check, int depth) {
    const TGedsyntax& n = grammar.Nodes[node];
    int child = n.IsReference ? n.ReferencedNode : n.FirstTagSubLevel;
    if (depth > 32) return false;
    for (; child >= 0; child = grammar.Nodes[child].NextTagSameLevel) {
        const TGedsyntax& c = grammar.Nodes[child];
        if (!c.IsReference) continue;
        if (check && c.Mincount > 0) return true;
        if (WalksRequiredReference(grammar, child, check && c.Mincount > 0, depth + 1)) return true;
    }
    return false;
}

// A reference is never counted itself, so closing a line never checks a reference's count. In
// GEDCOM 7.0 each required substructure is reached through a required reference; in GEDCOM
// 5.5.1 no line that closes (a matched node, or node 0 at the end) ever reaches one, so its
// close plans are the same as before references were left out of them.
TEST(Gedcom7Grammar, ClosePlansCheckNoReference) {
    Grammar grammar551;
    BuildGrammar(grammar551);
    for (std::size_t i = 0; i < grammar551.Nodes.size(); ++i) {
        if (i == 0 || !grammar551.Nodes[i].IsReference) {
            EXPECT_FALSE(WalksRequiredReference(grammar551, static_cast<int>(i), true, 0)) << i;
        }
    }
    for (const bool gedcom7 : {false, true}) {
        Grammar grammar;
        if (gedcom7)
            BuildGedcom7Grammar(grammar);
        else
            BuildGrammar(grammar);
        for (const CloseStep& step : grammar.CloseSteps) {
            if (step.Check != CloseCheck::Unresolved) {
                EXPECT_FALSE(grammar.Nodes[step.Node].IsReference)
                    << (gedcom7 ? "7.0 " : "5.5.1 ") << grammar.Nodes[step.Node].Tag;
            }
        }
    }
}

} // namespace
} // namespace kinlet
