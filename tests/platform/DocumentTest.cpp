// The report document: its items, tags and ranges, and the report's style sheet.
#include <gtest/gtest.h>

#include "platform/Document.h"

namespace kinlet {
namespace {

// The table holds 42 text styles: entries 0 to 20 are the visible styles, and entries 21 to 41 are
// their hidden variants. The hidden variant of style n sits at n + 21, so 0 and 21 are both
// "Normal text", and 13 and 34 are both "PlaceJumpHot".
TEST(DocumentStyles, TextStylesFollowTheTable) {
    const StyleSheet styles = ReportStyleSheet();
    ASSERT_EQ(styles.text.size(), 42u);
    struct Case {
        int no;
        const char* name;
        int size;
        std::int32_t color;
        bool bold;
        bool jump;
        bool underline;
    };
    const Case cases[] = {
        {0, "Normal text", 10, 0x000000, false, false, false},
        {1, "Jump", 10, 0x0000FF, false, true, false},
        {3, "BoldJump", 10, 0x0000FF, true, true, false},
        {4, "Heading", 12, 0x000000, false, false, false},
        {7, "HeadingBoldJump", 12, 0x0000FF, true, true, false},
        {8, "Subheading", 11, 0x000000, false, false, false},
        {11, "SubHeadingBoldJump", 11, 0x0000FF, true, true, false},
        {13, "PlaceJumpHot", 10, 0x800080, false, true, true},
        {16, "EMailJump", 10, 0x0000FF, false, true, false},
        {18, "Message", 10, 0xFF0000, false, false, false},
        {19, "LifeEvent", 10, 0x008000, false, false, false},
        {20, "LifeEventJump", 10, 0x008FBF, false, true, false},
        // Hidden variants: same look, other colours.
        {21, "Normal text", 10, 0x808080, false, false, false},
        {22, "Jump", 10, 0x808000, false, true, false},
        {25, "Heading", 12, 0x808080, false, false, false},
        {34, "PlaceJumpHot", 10, 0x008080, false, true, true},
        {39, "Message", 10, 0xFF8C00, false, false, false},
        {40, "LifeEvent", 10, 0x408040, false, false, false},
        {41, "LifeEventJump", 10, 0x808080, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        // The style list is indexed by std::size_t, so the int case number is cast before
        // indexing.
        const TextStyle& s = styles.text[static_cast<std::size_t>(c.no)];
        EXPECT_EQ(s.name, c.name);
        EXPECT_EQ(s.font, "Arial");
        EXPECT_EQ(s.size, c.size);
        EXPECT_EQ(s.color, c.color);
        EXPECT_EQ(s.bold, c.bold);
        EXPECT_EQ(s.jump, c.jump);
        EXPECT_EQ(s.underline, c.underline);
        // The hidden flag depends only on the position in the list: every entry past 20 is a
        // hidden variant.
        EXPECT_EQ(s.hidden, c.no > 20);
        // Only jump styles get a hover colour, and it is the same purple whether the style is
        // hidden or not; all other styles carry kNoColor.
        EXPECT_EQ(s.hoverColor, c.jump ? 0x800080 : kNoColor);
    }
}

// The argument is a text-size step added to the medium base of 10. At -2 the base is 8, so body
// text is 8 and heading style 6 (base + 2) is 10. Its hidden copy, 27 = 6 + 21, is resized with
// it.
TEST(DocumentStyles, TextSizeChangesStyleAndHiddenVariantTogether) {
    StyleSheet styles = ReportStyleSheet(-2);
    EXPECT_EQ(styles.text[0].size, 8);
    EXPECT_EQ(styles.text[6].size, 10);
    EXPECT_EQ(styles.text[27].size, 10);
    // SetTextSize must resize each hidden copy along with its visible style. At +2 the base is 12:
    // style 0 and style 21 are 12, subheading 9 and 30 are 13 (base + 1), and heading 5 and 26 are
    // 14.
    SetTextSize(styles, 2);
    EXPECT_EQ(styles.textSize, 2);
    EXPECT_EQ(styles.text[0].size, 12);
    EXPECT_EQ(styles.text[21].size, 12);
    EXPECT_EQ(styles.text[9].size, 13);
    EXPECT_EQ(styles.text[30].size, 13);
    EXPECT_EQ(styles.text[5].size, 14);
    EXPECT_EQ(styles.text[26].size, 14);
    EXPECT_EQ(BaseFontSize(-1), 9);
    // Steps outside the accepted range fall back to step 0, so 7 gives 10, the same as the
    // default.
    EXPECT_EQ(BaseFontSize(7), 10); // out of range reads as medium
}

// Paragraph styles 2 to 20 indent by 15 points per step from 36 with a hanging first line of -15;
// for example, 20 gives 36 + 15 × 18 = 306. Styles 21 to 40 start at 21 and use the same step, but
// their first line is not indented.
TEST(DocumentStyles, ParagraphStylesFollowTheTable) {
    const StyleSheet styles = ReportStyleSheet();
    ASSERT_EQ(styles.para.size(), 44u);
    struct Case {
        int no;
        Alignment align;
        int left;
        int first;
    };
    const Case cases[] = {
        {0, Alignment::Center, 0, 6},    {1, Alignment::Left, 36, -30},
        {2, Alignment::Left, 36, -15},   {3, Alignment::Left, 51, -15},
        {20, Alignment::Left, 306, -15}, {21, Alignment::Left, 21, 0},
        {22, Alignment::Left, 36, 0},    {40, Alignment::Left, 306, 0},
        {41, Alignment::Left, 36, -30},  {42, Alignment::Left, 51, -30},
        {43, Alignment::Left, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        const ParaStyle& p = styles.para[static_cast<std::size_t>(c.no)];
        EXPECT_EQ(p.align, c.align);
        EXPECT_EQ(p.leftIndent, c.left);
        EXPECT_EQ(p.firstIndent, c.first);
    }
}

TEST(Document, ItemsOfEveryKind) {
    Document doc;
    EXPECT_TRUE(doc.Empty());
    EXPECT_EQ(doc.LastItem(), nullptr);
    // Each Add call returns the new item's index, so indices count up from 0 in the order items
    // are added.
    EXPECT_EQ(doc.AddText("Smith", 2, 0, 7), 0);
    EXPECT_EQ(doc.AddTab(2, -1), 1);
    EXPECT_EQ(doc.AddRule(RuleSpec{2, RuleStyle::Line, 0x123456}, 7), 2);
    DocTable table;
    // A table cell holds its own item list, which is filled with the same AddText calls as the
    // document.
    table.cells.emplace_back().items.AddText("cell", 0, 0, 7);
    table.cells.back().widthPercent = 15;
    EXPECT_EQ(doc.AddTable(table, 8), 3);
    EXPECT_EQ(doc.AddCheckpoint("A4"), 4);
    ASSERT_EQ(doc.ItemCount(), 5);

    EXPECT_EQ(doc.KindOf(0), ItemKind::Text);
    EXPECT_EQ(doc.ItemText(0), "Smith");
    EXPECT_EQ(doc.ItemStyle(0), 2);
    EXPECT_EQ(doc.ItemPara(0), 0);
    EXPECT_EQ(doc.ItemTag(0), 7);
    EXPECT_EQ(doc.KindOf(1), ItemKind::Tab);
    EXPECT_EQ(doc.ItemTag(1), kNoTag); // tab items carry no tag
    EXPECT_EQ(doc.ItemPara(1), -1);
    ASSERT_NE(doc.Item(2).Rule(), nullptr);
    EXPECT_EQ(doc.Item(2).Rule()->width, 2);
    EXPECT_EQ(doc.Item(2).Rule()->color, 0x123456);
    EXPECT_TRUE(doc.Item(2).StartsParagraph());
    EXPECT_EQ(doc.Item(2).Table(), nullptr);
    ASSERT_NE(doc.Item(3).Table(), nullptr);
    // The table's own width was never set, so 100 percent is its default.
    EXPECT_EQ(doc.Item(3).Table()->widthPercent, 100);
    EXPECT_EQ(doc.Item(3).Table()->cells[0].items.ItemText(0), "cell");
    EXPECT_EQ(doc.Item(3).Table()->cells[0].widthPercent, 15);
    EXPECT_EQ(doc.KindOf(4), ItemKind::Checkpoint);
    EXPECT_EQ(doc.ItemText(4), "A4");

    // Copies are deep: a copied table is its own.
    Document copy = doc;
    EXPECT_NE(copy.Item(3).Table(), doc.Item(3).Table());
    EXPECT_EQ(copy.Item(3).Table()->cells[0].items.ItemText(0), "cell");
}

TEST(Document, TextTagsPageBreaksAndRanges) {
    Document doc;
    for (int i = 0; i < 6; ++i)
        doc.AddText("t" + std::to_string(i), 0, -1, i);
    doc.SetItemText(1, "one");
    doc.AppendItemText(1, "+");
    doc.SetItemTag(2, 40);
    doc.SetItemTag(3, -5); // any negative tag is the empty tag
    doc.SetPageBreak(4, true);
    // Dropping the last character removes the "+" appended above, so item 1 reads "one" again.
    doc.DropLastChar(1);
    EXPECT_EQ(doc.ItemText(1), "one");
    EXPECT_EQ(doc.ItemTag(2), 40);
    EXPECT_EQ(doc.ItemTag(3), kNoTag);
    EXPECT_TRUE(doc.PageBreak(4));
    EXPECT_FALSE(doc.PageBreak(3));

    // Changes outside the list are ignored.
    doc.SetItemText(6, "x");
    doc.SetItemTag(-1, 3);
    doc.SetPageBreak(99, true);

    // The arguments are a start and a count, so items 1 and 2 are removed. That leaves t0, t3, t4,
    // t5, and t3 moves to index 1.
    doc.DeleteItems(1, 2);
    ASSERT_EQ(doc.ItemCount(), 4);
    EXPECT_EQ(doc.ItemText(1), "t3");
    // Only t5 lies at index 3 or beyond, so t0, t3 and t4 remain.
    doc.DeleteItems(3, 100); // clipped at the end
    ASSERT_EQ(doc.ItemCount(), 3);
    // The range -2 to 0 overlaps the list only at item 0, which leaves t3 and t4.
    doc.DeleteItems(-2, 3); // clipped at the start: removes item 0
    ASSERT_EQ(doc.ItemCount(), 2);
    EXPECT_EQ(doc.ItemText(0), "t3");
    // A zero count, or a start past the end, removes nothing.
    doc.DeleteItems(0, 0);
    doc.DeleteItems(5, 1);
    EXPECT_EQ(doc.ItemCount(), 2);

    doc.Styles().text[0].size = 30;
    doc.Clear();
    EXPECT_EQ(doc.ItemCount(), 0);
    EXPECT_EQ(doc.Styles().text[0].size, 30); // the style sheet stays
}

TEST(Document, TagTexts) {
    EXPECT_EQ(TagFromText(""), kNoTag);
    EXPECT_EQ(TagFromText("0"), 0);
    EXPECT_EQ(TagFromText("1234"), 1234);
    // A tag that does not parse as a number reads as entry 0.
    EXPECT_EQ(TagFromText("abc"), 0);
    EXPECT_EQ(TagFromText("12x"), 0);
    // A leading sign does not parse, so "-3" reads as entry 0 rather than as a negative tag.
    EXPECT_EQ(TagFromText("-3"), 0);
    // A number too large to hold also reads as entry 0.
    EXPECT_EQ(TagFromText("99999999999999999999"), 0);
    // TagText reverses TagFromText: the empty tag writes as empty text, and empty text reads back
    // as kNoTag.
    EXPECT_EQ(TagText(kNoTag), "");
    EXPECT_EQ(TagText(17), "17");
}

} // namespace
} // namespace kinlet
