// The plain-text writer: paragraphs as lines, tabs, rules, dividers, cleaned text, pieces.
#include <gtest/gtest.h>

#include <sstream>

#include "export/TextWriter.h"

namespace kinlet {
namespace {

// Tests the plain-text writer on one sample document. SampleDocument builds it from text runs, a
// tab, empty texts, a rule and a three-cell table whose middle cell holds a rule. Text passes it
// to a TextWriter between a single Begin and End, optionally in consecutive pieces. One test pins
// the exact output, and the other checks that splitting the items at any one point gives the same
// text.
Document SampleDocument() {
    Document doc;
    doc.AddCheckpoint("A0");
    doc.AddText("SMITH", 10, 0, 0);
    doc.AddText(", John", 8, -1, 0);
    doc.AddText("Born", 0, 2, 0);
    doc.AddTab(0, -1);
    doc.AddText("1890 in ", 0, -1, 0);
    doc.AddText("Boston", 12, -1, 1);
    doc.AddText(".", 0, -1, 2);
    // These bytes are not valid text, and the expected output shows what the writer puts in their
    // place.
    doc.AddText("bad\x01\xFF", 21, 2, 2);
    doc.AddText("", 0, 1, 2);
    doc.AddRule(RuleSpec{}, 2);
    doc.AddText("after the rule", 0, -1, 2);
    DocTable divider;
    divider.cells.emplace_back().items.AddText("G3", 0, 0, 2);
    divider.cells.emplace_back().items.AddRule(RuleSpec{}, 2);
    divider.cells.emplace_back().items.AddText("[12]", 0, 0, 2);
    doc.AddText("", 0, 0, 2);
    doc.AddTable(divider, 2);
    doc.AddText("Died", 0, 2, 2);
    return doc;
}

// Writes items [from, cut) for each cut in turn, then the rest up to ItemCount, so cuts must
// ascend; cuts {3} give Write(0,3) then Write(3,ItemCount).
std::string Text(const Document& doc, const std::vector<int>& cuts = {}) {
    std::ostringstream out;
    TextWriter writer(out);
    writer.Begin();
    int from = 0;
    for (int cut : cuts) {
        writer.Write(doc, from, cut);
        from = cut;
    }
    writer.Write(doc, from, doc.ItemCount());
    writer.End();
    return out.str();
}

TEST(TextWriter, OneLinePerParagraph) {
    const std::string rule(72, '-');
    const std::string cellRule(40, '-');
    EXPECT_EQ(Text(SampleDocument()), "SMITH, John\n"
                                      "Born\t1890 in Boston.\n"
                                      "bad\xEF\xBF\xBD\n"
                                      "\n" +
                                          rule +
                                          "\n"
                                          "after the rule\n"
                                          "\n"
                                          "G3 " +
                                          cellRule +
                                          " [12]\n"
                                          "Died\n");
}

TEST(TextWriter, TheSameTextHoweverTheDocumentIsCut) {
    const Document doc = SampleDocument();
    const std::string whole = Text(doc);
    // Cuts at 0 and at ItemCount leave an empty first or last piece.
    for (int cut = 0; cut <= doc.ItemCount(); ++cut)
        EXPECT_EQ(Text(doc, {cut}), whole) << "cut at " << cut;
    EXPECT_EQ(Text(Document{}), "");
}

} // namespace
} // namespace kinlet
