// The output primitives: marked names, merging, tabs by mode, hidden styles, punctuation,
// dividers, separators, the find buffer, the problem probe and the navigation entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Session.h"
#include "output/Output.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// One line per item: "text s<style> p<para> t<tag>", "TAB s.. p..", "RULE t..",
// "TABLE t.. [cell|cell]" with a cell as "<width>%:" and its items, "CP name".
std::string Describe(const DocItem& item);

// Joins the descriptions of a cell's items with ", ", so a whole table cell reads as one string;
// an empty list gives "".
std::string DescribeList(const ItemList& items) {
    std::string out;
    for (const DocItem& item : items.Items())
        out += (out.empty() ? "" : ", ") + Describe(item);
    return out;
}

// Builds the one-line form that every test compares against, so a change to this format changes
// every expected Lines value below.
std::string Describe(const DocItem& item) {
    const std::string tag = " t" + TagText(item.tag);
    switch (item.kind) {
    case ItemKind::Text:
        return "'" + item.text + "' s" + std::to_string(item.style) + " p" +
               std::to_string(item.para) + tag + (item.pageBreak ? " PB" : "");
    case ItemKind::Tab:
        return "TAB s" + std::to_string(item.style) + " p" + std::to_string(item.para);
    case ItemKind::Rule:
        return "RULE" + tag;
    case ItemKind::Checkpoint:
        return "CP " + item.text;
    case ItemKind::Table: {
        std::string out = "TABLE" + tag + " [";
        for (const TableCell& cell : item.Table()->cells)
            out += (out.back() == '[' ? "" : " | ") + std::to_string(cell.widthPercent) +
                   "%: " + DescribeList(cell.items);
        return out + "]";
    }
    }
    // Reached only for a kind value that none of the cases name; "?" makes such an item show up in
    // a failed comparison.
    return "?";
}

// Describes only the top-level items; table contents appear inside their TABLE line through
// DescribeList.
std::vector<std::string> Items(const Document& doc) {
    std::vector<std::string> out;
    for (const DocItem& item : doc.Items())
        out.push_back(Describe(item));
    return out;
}

using Lines = std::vector<std::string>;

// Members are built in declaration order, so host must come before session, and the out and doc
// references can only bind once session exists; each test gets a fresh set.
class OutputTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    OutputState& out = session.output;
    Document& doc = session.document;

    // Setting a first location creates jump entry 0, which is why every expected item below
    // carries t0 until a test calls SetJump or SetLocation.
    void SetUp() override { SetLocation(ReportOutputOf(session), "I1"); } // tag 0

    // Always writes with the fixture's current tag, so text after SetJump picks up the new entry's
    // tag. A para of -1 continues the current paragraph, as the merging test shows.
    void Text(std::string_view text, int style, int para) {
        ReportAddText(ReportOutputOf(session), text, style, para, out.CurTag);
    }
};

// Each case runs against an empty document. Only the first item gets the case's para; every later
// item is written with -1. The text between the two markers takes the marked style, and the rest
// takes the plain style.
TEST_F(OutputTest, MarkedNames) {
    struct Case {
        const char* text;
        int plain, marked, para;
        Lines items;
    };
    const Case cases[] = {
        // The surname first: no marker is shown, the name starts the paragraph.
        {"\x1CSMITH\x1D, John", 8, 10, 0, {"'SMITH' s10 p0 t0", "', John' s8 p-1 t0"}},
        // A name ending in its surname leaves no empty item behind it.
        {"John \x1CSmith\x1D", 0, 2, 1, {"'John ' s0 p1 t0", "'Smith' s2 p-1 t0"}},
        {"Mary (\x1CSmith\x1D Jones) Brown",
         0,
         2,
         3,
         {"'Mary (' s0 p3 t0", "'Smith' s2 p-1 t0", "' Jones) Brown' s0 p-1 t0"}},
        {"No surname", 0, 2, 4, {"'No surname' s0 p4 t0"}},
        {"", 0, 2, 5, {"'' s0 p5 t0"}}, // an empty text still starts its paragraph
        {"\x1COpen end", 0, 2, 6, {"'Open end' s2 p6 t0"}}, // unterminated run
        {"a\x1D b \x1C"
         "c\x1D",
         0,
         2,
         7,
         {"'a b ' s0 p7 t0", "'c' s2 p-1 t0"}}, // a stray end marker is not written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        doc.Clear();
        ReportAddMarked(ReportOutputOf(session), c.text, c.plain, c.marked, c.para);
        EXPECT_EQ(Items(doc), c.items);
    }
}

// Consecutive texts merge only when style, tag and mode allow it and the later one continues the
// paragraph (para -1).
TEST_F(OutputTest, MergingKeepsRunsOfOneStyleAndLinkInOneItem) {
    Text("Born", 0, 2);
    Text(" 1890", 0, -1);
    EXPECT_EQ(Items(doc), Lines({"'Born 1890' s0 p2 t0"}));

    // A link in between: new tags, new items.
    SetJump(ReportOutputOf(session), "I7");
    Text("Smith", 1, -1);
    Text(" Jr.", 1, -1);
    SetJump(ReportOutputOf(session), "");
    Text(" in", 0, -1);
    // Another style, and a new paragraph, never merge.
    Text(" Boston", 12, -1);
    Text("Died", 0, 2);
    EXPECT_EQ(Items(doc), Lines({"'Born 1890' s0 p2 t0", "'Smith Jr.' s1 p-1 t1", "' in' s0 p-1 t2",
                                 "' Boston' s12 p-1 t2", "'Died' s0 p2 t2"}));

    // The first text of an empty view is an item even when it continues.
    doc.Clear();
    Text("alone", 0, -1);
    EXPECT_EQ(Items(doc), Lines({"'alone' s0 p-1 t2"}));

    // Print and export modes never merge.
    for (int mode : {omPrint, omHtml, omRtf, omDocx}) {
        SCOPED_TRACE(mode);
        doc.Clear();
        out.OutputMode = mode;
        Text("a", 0, 1);
        Text("b", 0, -1);
        EXPECT_EQ(Items(doc), Lines({"'a' s0 p1 t2", "'b' s0 p-1 t2"}));
    }
}

// In view mode each tab becomes a TAB item of its own. Print and export modes keep the tab inside
// the text. Find mode sends the raw text to the buffer and writes no items. The probe writes
// nowhere.
TEST_F(OutputTest, TabsByMode) {
    struct Case {
        int mode;
        const char* text;
        Lines items;
        const char* buffer;
    };
    const Case cases[] = {
        {omView, "Born\t1890", {"'Born' s0 p2 t0", "TAB s0 p-1", "'1890' s0 p-1 t0"}, ""},
        {omView, "\t1890", {"TAB s0 p2", "'1890' s0 p-1 t0"}, ""},
        {omView, "a\t\tb", {"'a' s0 p2 t0", "TAB s0 p-1", "TAB s0 p-1", "'b' s0 p-1 t0"}, ""},
        {omPrint, "Born\t1890", {"'Born\t1890' s0 p2 t0"}, ""},
        {omHtml, "Born\t1890", {"'Born\t1890' s0 p2 t0"}, ""},
        {omRtf, "Born\t1890", {"'Born\t1890' s0 p2 t0"}, ""},
        {omDocx, "Born\t1890", {"'Born\t1890' s0 p2 t0"}, ""},
        {omFindText, "Born\t1890", {}, "Born\t1890"},
        {omProblemProbe, "Born\t1890", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        doc.Clear();
        // The find buffer accumulates across calls, so it is emptied before each case, just as the
        // document is.
        out.FindTextBuffer.clear();
        out.OutputMode = c.mode;
        Text(c.text, 0, 2);
        EXPECT_EQ(Items(doc), c.items);
        EXPECT_EQ(out.FindTextBuffer, c.buffer);
    }
    // Text after a tab starts an item of its own, not a merge into the tab.
    out.OutputMode = omView;
    doc.Clear();
    // The trailing tab leaves a TAB as the last item, and "b" must start a new text item after it
    // rather than merge.
    Text("a\t", 0, 2);
    Text("b", 0, -1);
    EXPECT_EQ(Items(doc), Lines({"'a' s0 p2 t0", "TAB s0 p-1", "'b' s0 p-1 t0"}));
}

// Each style is tried with hidden facts shown and not shown, in every mode. The struct comments
// give the expected result for the probe and for all other modes.
TEST_F(OutputTest, HiddenStylesAndTheProblemProbe) {
    struct Case {
        bool showHidden;
        int style;
        bool written; // in modes 1, 2 and 4..7
        bool problem; // mode 3
    };
    const Case cases[] = {
        {false, 39, false, false}, {false, 18, true, true},  {false, 21, false, false},
        {true, 39, true, true},    {true, 18, true, true},   {true, 21, true, false},
        {false, 0, true, false},   {false, 20, true, false},
    };
    for (const Case& c : cases) {
        // Walks every integer from omView to omDocx, so this loop relies on the mode constants
        // being consecutive, with omProblemProbe among them.
        for (int mode = omView; mode <= omDocx; ++mode) {
            SCOPED_TRACE(std::to_string(c.style) +
                         (c.showHidden ? " shown, mode " : " hidden, mode ") +
                         std::to_string(mode));
            doc.Clear();
            out.FindTextBuffer.clear();
            // ProblemFound is reset before each run so that a flag set by an earlier case cannot
            // satisfy this one.
            out.ProblemFound = false;
            out.ShowHiddenFacts = c.showHidden;
            out.OutputMode = mode;
            Text("died young", c.style, 2);
            if (mode == omProblemProbe) {
                EXPECT_EQ(out.ProblemFound, c.problem);
                EXPECT_EQ(doc.ItemCount(), 0);
                EXPECT_EQ(out.FindTextBuffer, "");
            } else {
                EXPECT_FALSE(out.ProblemFound);
                // In find mode "written" means the buffer received text; in the other modes it
                // means exactly one item was added.
                const bool wrote =
                    mode == omFindText ? !out.FindTextBuffer.empty() : doc.ItemCount() == 1;
                EXPECT_EQ(wrote, c.written);
            }
        }
    }
}

// A mark either joins the last item or gets an item of its own in StyleBase. After ";" or "?",
// after an empty item, or into an empty view, nothing is added.
TEST_F(OutputTest, Punctuation) {
    struct Case {
        const char* what;
        int mode;
        int styleBase;
        Lines before; // built with the helper below: "text|style"
        char ch;
        Lines after;
    };
    const Case cases[] = {
        // A full stop after a link is not part of the link.
        {"after a link", omView, 0, {"Smith|1"}, '.', {"'Smith' s1 p-1 t0", "'.' s0 p-1 t0"}},
        {"after a hidden link",
         omView,
         21,
         {"Smith|22"},
         '.',
         {"'Smith' s22 p-1 t0", "'.' s21 p-1 t0"}},
        {"after plain text", omView, 0, {"born 1890|0"}, '.', {"'born 1890.' s0 p-1 t0"}},
        {"after hidden plain text", omView, 0, {"born 1890|21"}, ',', {"'born 1890,' s21 p-1 t0"}},
        {"after a semicolon", omView, 0, {"a;|0"}, '.', {"'a;' s0 p-1 t0"}},
        {"after a question mark", omView, 0, {"a?|1"}, '.', {"'a?' s1 p-1 t0"}},
        {"after an empty item", omView, 0, {"a|0", "|0"}, '.', {"'a' s0 p-1 t0", "'' s0 p2 t0"}},
        {"into an empty view", omView, 0, {}, '.', {}},
        {"after a bold name", omView, 0, {"Smith|2"}, ':', {"'Smith' s2 p-1 t0", "':' s0 p-1 t0"}},
        {"in the work area", omRtf, 0, {"Smith|1"}, '.', {"'Smith' s1 p-1 t0", "'.' s0 p-1 t0"}},
        {"in the work area, plain", omPrint, 0, {"x|0"}, '.', {"'x.' s0 p-1 t0"}},
        {"while probing", omProblemProbe, 0, {"x|0"}, '.', {"'x' s0 p-1 t0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc.Clear();
        bool first = true;
        // Builds the starting items directly, bypassing merging: the first gets para -1, later
        // ones para 2, all with tag 0.
        for (const std::string& line : c.before) {
            const std::size_t bar = line.find('|');
            doc.AddText(line.substr(0, bar), std::stoi(line.substr(bar + 1)), first ? -1 : 2, 0);
            first = false;
        }
        out.OutputMode = c.mode;
        out.StyleBase = c.styleBase;
        ReportAddPunctuation(ReportOutputOf(session), c.ch);
        EXPECT_EQ(Items(doc), c.after);
    }
    // After a tab item (no text) nothing is added.
    out.OutputMode = omView;
    out.StyleBase = 0;
    doc.Clear();
    Text("a\t", 0, 2);
    // Removes whatever followed the tab, so the TAB item is last when the mark is tried.
    doc.DeleteItems(2, 1);
    ReportAddPunctuation(ReportOutputOf(session), '.');
    EXPECT_EQ(Items(doc), Lines({"'a' s0 p2 t0", "TAB s0 p-1"}));
}

// Trace: with hidden facts off and StyleBase 21, "," is not added and the drop leaves "x;" alone,
// giving "born 1890x;". With hidden facts on, the drop removes ";" and "." joins, giving "born
// 1890x.".
TEST_F(OutputTest, PunctuationOfAHiddenLineIsHiddenWithIt) {
    // While hidden facts are not shown, a hidden line's marks do not touch the visible text.
    out.ShowHiddenFacts = false;
    out.StyleBase = 21;
    Text("born 1890", 0, 2);
    ReportAddPunctuation(ReportOutputOf(session), ',');
    Text("x;", 0, -1);
    ReportDropPunctuation(ReportOutputOf(session));
    EXPECT_EQ(Items(doc), Lines({"'born 1890x;' s0 p2 t0"}));
    out.ShowHiddenFacts = true;
    ReportDropPunctuation(ReportOutputOf(session));
    ReportAddPunctuation(ReportOutputOf(session), '.');
    EXPECT_EQ(Items(doc), Lines({"'born 1890x.' s0 p2 t0"}));
}

// Trace: "." into an empty buffer adds nothing. After "born 1890" it gives "born 1890.", and ","
// is then refused because the text already ends in a mark. The first drop removes ".", and the
// second finds no mark left on "born 1890".
TEST_F(OutputTest, PunctuationInTheFindBuffer) {
    out.OutputMode = omFindText;
    ReportAddPunctuation(ReportOutputOf(session), '.');
    EXPECT_EQ(out.FindTextBuffer, ""); // nothing to end
    out.FindTextBuffer = "born 1890";
    ReportAddPunctuation(ReportOutputOf(session), '.');
    EXPECT_EQ(out.FindTextBuffer, "born 1890.");
    ReportAddPunctuation(ReportOutputOf(session), ',');
    EXPECT_EQ(out.FindTextBuffer, "born 1890.");
    EXPECT_EQ(ReportLastText(ReportOutputOf(session)), "born 1890.");
    ReportDropPunctuation(ReportOutputOf(session));
    EXPECT_EQ(out.FindTextBuffer, "born 1890");
    ReportDropPunctuation(ReportOutputOf(session));
    EXPECT_EQ(out.FindTextBuffer, "born 1890");
}

// In each writing mode: on an empty document LastText is "" and a drop does nothing. "Boston;" has
// its own style and tag, so it stays a separate item whose text LastText returns. Only one
// trailing mark is ever removed.
TEST_F(OutputTest, DropPunctuationAndLastText) {
    for (int mode : {omView, omPrint, omHtml, omRtf, omDocx}) {
        SCOPED_TRACE(mode);
        out.OutputMode = mode;
        doc.Clear();
        EXPECT_EQ(ReportLastText(ReportOutputOf(session)), "");
        ReportDropPunctuation(ReportOutputOf(session)); // empty target: nothing
        Text("born", 0, 2);
        SetJump(ReportOutputOf(session), "S3");
        Text("Boston;", 12, -1);
        SetJump(ReportOutputOf(session), "");
        EXPECT_EQ(ReportLastText(ReportOutputOf(session)), "Boston;");
        ReportDropPunctuation(ReportOutputOf(session));
        EXPECT_EQ(ReportLastText(ReportOutputOf(session)), "Boston");
        ReportDropPunctuation(
            ReportOutputOf(session)); // only one mark, and only a punctuation mark
        EXPECT_EQ(ReportLastText(ReportOutputOf(session)), "Boston");
    }
    // In probe mode LastText reads "" and the drop leaves the document alone; back in view mode,
    // "Boston" is still there.
    out.OutputMode = omProblemProbe;
    EXPECT_EQ(ReportLastText(ReportOutputOf(session)), "");
    ReportDropPunctuation(ReportOutputOf(session));
    out.OutputMode = omView;
    EXPECT_EQ(ReportLastText(ReportOutputOf(session)), "Boston");
}

// Every mode writes an empty paragraph and then a table. The cells are an optional label at 10%,
// the rule at 0%, and the reference text at 15%.
TEST_F(OutputTest, Dividers) {
    struct Case {
        int depth;
        bool genPrinted;
        const char* genText;
        const char* table;
    };
    // Label traces: unprinted "G" at depth 2 gives "G3", and "Gen " at depth 0 gives "Gen 1" (text
    // plus depth+1). With the text printed, depths 2 and 14 get no label. Depths 15, 17 and 24
    // give "+15", 25 gives "+25", and 40 gives "+35".
    const Case cases[] = {
        {2, true, "G", "TABLE t0 [0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {2, false, "G", "TABLE t0 [10%: 'G3' s0 p0 t0 | 0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {0, false, "Gen ", "TABLE t0 [10%: 'Gen 1' s0 p0 t0 | 0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {14, true, "G", "TABLE t0 [0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {15, true, "G", "TABLE t0 [10%: '+15' s0 p0 t0 | 0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {17, true, "G", "TABLE t0 [10%: '+15' s0 p0 t0 | 0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {24, true, "G", "TABLE t0 [10%: '+15' s0 p0 t0 | 0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {25, true, "G", "TABLE t0 [10%: '+25' s0 p0 t0 | 0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
        {40, true, "G", "TABLE t0 [10%: '+35' s0 p0 t0 | 0%: RULE t0 | 15%: '[12]' s0 p0 t0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        SetCustomText(session.texts, "~XGEN", c.genText, c.genPrinted);
        for (int mode : {omView, omPrint, omHtml, omRtf, omDocx}) {
            out.OutputMode = mode;
            doc.Clear();
            ReportAddDivider(ReportOutputOf(session), session.texts, "[12]", c.depth);
            EXPECT_EQ(Items(doc), Lines({"'' s0 p0 t0", c.table}));
        }
    }
    // Restores a printed "G" so that the find and probe checks below do not depend on the last
    // case.
    SetCustomText(session.texts, "~XGEN", "G", true);

    // Find: a paragraph mark and the reference text, even into an empty buffer.
    out.OutputMode = omFindText;
    doc.Clear();
    out.FindTextBuffer.clear();
    ReportAddDivider(ReportOutputOf(session), session.texts, "[12]", 3);
    // Even into an empty buffer, the divider writes the paragraph marker and then the reference.
    // The next new paragraph adds another marker before "John".
    EXPECT_EQ(out.FindTextBuffer, "\x1C[12]");
    Text("John", 0, 1);
    EXPECT_EQ(out.FindTextBuffer, "\x1C[12]\x1CJohn");
    out.OutputMode = omProblemProbe;
    ReportAddDivider(ReportOutputOf(session), session.texts, "[12]", 3);
    // The probe writes nothing, and the find run above added no items either, so the count stays
    // at 0.
    EXPECT_EQ(doc.ItemCount(), 0);
}

// Every writing mode gives empty line, rule, empty line. Print, RTF and DOCX also put a page break
// on the last line. Find and probe add nothing to either target.
TEST_F(OutputTest, SeparatorsByMode) {
    struct Case {
        int mode;
        Lines items;
    };
    const Lines plain = {"'' s0 p1 t0", "RULE t0", "'' s0 p1 t0"};
    const Lines newPage = {"'' s0 p1 t0", "RULE t0", "'' s0 p1 t0 PB"};
    const Case cases[] = {
        {omView, plain},    {omHtml, plain}, // HTML: separated by the rule only
        {omPrint, newPage}, {omRtf, newPage},     {omDocx, newPage},
        {omFindText, {}},   {omProblemProbe, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        doc.Clear();
        out.FindTextBuffer.clear();
        out.OutputMode = c.mode;
        ReportAddSeparator(ReportOutputOf(session), out.CurTag);
        EXPECT_EQ(Items(doc), c.items);
        EXPECT_EQ(out.FindTextBuffer, "");
    }
}

TEST_F(OutputTest, FindBufferSeparatesParagraphs) {
    out.OutputMode = omFindText;
    // Trace: the empty first text adds nothing. The two person texts join as "John Smith (1890)".
    // "Born" starts paragraph 2, so a marker goes first. The empty paragraph 3 still adds its
    // marker.
    Text("", 8, 1); // an empty first text leaves the buffer empty
    Text("John Smith", 8, 1);
    Text(" (1890)", 0, -1);
    Text("Born", 0, 2);
    Text("", 0, 3);
    EXPECT_EQ(out.FindTextBuffer, "John Smith (1890)\x1C"
                                  "Born\x1C");
    EXPECT_EQ(doc.ItemCount(), 0);
}

// Entry 0 comes from SetUp. Repeating the same location, or the same jump, adds no entry. "S4"
// adds entry 1, clearing the jump adds entry 2, and "I2" adds entry 3; CurTag is the current
// entry's index as text.
TEST_F(OutputTest, LocationsAndJumps) {
    const auto& jumps = session.report.LocJumps;
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(out.CurTag, "0");
    SetLocation(ReportOutputOf(session), "I1"); // unchanged location: no new entry
    EXPECT_EQ(jumps.size(), 1u);
    SetJump(ReportOutputOf(session), ""); // the current entry has no jump already
    EXPECT_EQ(jumps.size(), 1u);
    SetJump(ReportOutputOf(session), "S4");
    SetJump(ReportOutputOf(session), "S4");
    SetJump(ReportOutputOf(session), "");
    SetLocation(ReportOutputOf(session), "I2");
    ASSERT_EQ(jumps.size(), 4u);
    EXPECT_EQ(jumps[1].LocID, "I1");
    EXPECT_EQ(jumps[1].JumpID, "S4");
    EXPECT_EQ(jumps[2].LocID, "I1");
    EXPECT_EQ(jumps[2].JumpID, "");
    EXPECT_EQ(jumps[3].LocID, "I2");
    EXPECT_EQ(out.CurLocJump, 3);
    EXPECT_EQ(out.CurTag, "3");

    EXPECT_EQ(LocJumpOfTag(session.report, 1)->JumpID, "S4");
    // kNoTag maps to entry 0, and a tag past the end gives nullptr.
    EXPECT_EQ(LocJumpOfTag(session.report, kNoTag)->LocID, "I1"); // empty tag: entry 0
    EXPECT_EQ(LocJumpOfTag(session.report, 99), nullptr);

    ClearLocations(ReportOutputOf(session));
    EXPECT_TRUE(jumps.empty());
    EXPECT_EQ(out.CurLocJump, -1);
    EXPECT_EQ(out.CurTag, "");
    // A writer that forgot SetLocation still gets an entry, with no location.
    SetJump(ReportOutputOf(session), "I5");
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0].LocID, "");
    EXPECT_EQ(jumps[0].JumpID, "I5");
}

// Person 0 links to "I" plus its FirstReportIndi (4). The name is written as given name in the
// first style and surname in the second, both under the link's tag 1. Closing the link adds entry
// 2, so the following "." is its own item with t2.
TEST_F(OutputTest, PersonLinkLeadsToTheFirstAppearance) {
    TIndi& john = session.model.Indis.emplace_back();
    john.GedcomNames = "John /SMITH/";
    john.FirstReportIndi = 4;
    Text("Son of", 0, 2);
    Text(" ", 0, -1);
    ReportAddPersonLink(ReportOutputOf(session), session.model, session.texts, 0, 1, 3);
    ReportAddPunctuation(ReportOutputOf(session), '.');
    const auto& jumps = session.report.LocJumps;
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_EQ(jumps[1].JumpID, "I4");
    EXPECT_EQ(jumps[2].JumpID, "");
    EXPECT_EQ(Items(doc), Lines({"'Son of ' s0 p2 t0", "'John ' s1 p-1 t1", "'Smith' s3 p-1 t1",
                                 "'.' s0 p-1 t2"}));
    // No such person: nothing is written.
    ReportAddPersonLink(ReportOutputOf(session), session.model, session.texts, 5, 1, 3);
    ReportAddPersonLink(ReportOutputOf(session), session.model, session.texts, -1, 1, 3);
    EXPECT_EQ(doc.ItemCount(), 4);
}

// The notice is written as two empty paragraphs and then the text in style 8, and it is also
// handed to the host exactly once.
TEST_F(OutputTest, NoticeIsWrittenAndShown) {
    ReportShowNotice(ReportOutputOf(session), session.host,
                     "There were no valid input files to process.");
    EXPECT_EQ(Items(doc), Lines({"'' s0 p0 t0", "'' s0 p0 t0",
                                 "'There were no valid input files to process.' s8 p0 t0"}));
    ASSERT_EQ(host.reportNotices.size(), 1u);
    EXPECT_EQ(host.reportNotices[0], "There were no valid input files to process.");
}

// Only the listed values are checked; -1 shows that a negative style counts as not clickable.
TEST(OutputStyles, ClickableStyles) {
    for (int style : {1, 3, 5, 7, 9, 11, 14, 16, 22, 24, 35, 37})
        EXPECT_TRUE(IsClickableStyle(style)) << style;
    for (int style : {-1, 0, 2, 12, 13, 15, 17, 18, 20, 21, 33, 41})
        EXPECT_FALSE(IsClickableStyle(style)) << style;
}

} // namespace
} // namespace kinlet
