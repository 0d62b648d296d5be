// The report document: an ordered list of items (text, tab, rule, one-row table, named
// checkpoint), each with a text style, a paragraph style or -1 (continues the paragraph), a
// navigation tag and a page-break flag, and the report's style sheet (text styles 0 to 41,
// paragraph styles 0 to 43). The view, the work area, find, print and every export use it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

// ---- Style sheet ----

// Colours are 0xRRGGBB; kNoColor leaves the colour to the target (a rule's default line).
inline constexpr std::int32_t kNoColor = -1;

// The text styles the report writers name (0..20); style N + kHiddenStyleOffset is the
// "hidden" variant of style N, used for facts whose tags are normally not shown.
enum TextStyleNo : int {
    tsNormal = 0,
    tsJump = 1,
    tsBold = 2,
    tsBoldJump = 3,
    tsHeading = 4,
    tsHeadingJump = 5,
    tsHeadingBold = 6,
    tsHeadingBoldJump = 7,
    tsSubheading = 8,
    tsSubHeadingJump = 9,
    tsSubheadingBold = 10,
    tsSubHeadingBoldJump = 11,
    tsPlaceJump = 12,
    tsPlaceJumpHot = 13,
    tsFileJump = 14,
    tsFileJumpHot = 15,
    tsEMailJump = 16,
    tsEMailJumpHot = 17,
    tsMessage = 18,
    tsLifeEvent = 19,
    tsLifeEventJump = 20,
};
inline constexpr int kHiddenStyleOffset = 21;
inline constexpr int kTextStyleCount = 42;
inline constexpr int kParaStyleCount = 44;

enum class Alignment : std::uint8_t { Left, Center, Right };

struct TextStyle {
    std::string name;
    std::string font = "Arial";
    int size = 10; // points
    std::int32_t color = 0;
    std::int32_t hoverColor = kNoColor; // jump styles: the colour under the mouse
    bool bold = false;
    bool italic = false;
    bool underline = false;      // always underlined
    bool hoverUnderline = false; // underlined under the mouse
    bool jump = false;           // a hyperlink style
    bool hidden = false;         // a hidden-fact variant (21..41)
};

// Indents are in the view's units (pixels at 96 dpi); firstIndent is relative to leftIndent.
struct ParaStyle {
    Alignment align = Alignment::Left;
    int leftIndent = 0;
    int firstIndent = 0;
};

struct StyleSheet {
    std::vector<TextStyle> text;
    std::vector<ParaStyle> para;
    int textSize = 0; // -2 smallest .. 2 largest
};

// The report's style sheet: text styles 0..20, their hidden variants 21..41 and paragraph
// styles 0..43, with font sizes for the given text size (-2..2; others read as 0).
StyleSheet ReportStyleSheet(int textSize = 0);
// Point size of the plain styles for a text size: 8, 9, 10, 11, 12 for -2 .. 2.
int BaseFontSize(int textSize);
// Changes every text style's size for a text size; style N and N + 21 always together.
void SetTextSize(StyleSheet& styles, int textSize);

// ---- Items ----

enum class ItemKind : std::uint8_t { Text, Tab, Rule, Table, Checkpoint };
enum class RuleStyle : std::uint8_t { Line };

// A horizontal rule: width in pixels, line style and colour.
struct RuleSpec {
    int width = 1;
    RuleStyle style = RuleStyle::Line;
    std::int32_t color = kNoColor;
};

// Tags are navigation indexes into the report's LocJumps list; kNoTag is the empty tag.
inline constexpr std::int32_t kNoTag = -1;
// The stored form of a tag text: "" gives kNoTag, a decimal number its value, anything else
// (not a number, negative, too large) entry 0, as a tag that does not parse reads.
std::int32_t TagFromText(std::string_view tag);
// "" for kNoTag, otherwise the decimal number.
std::string TagText(std::int32_t tag);

struct DocTable;
struct ItemExtra;

// One item. Kept small (48 bytes on 64-bit): a report holds millions of them. Rules and
// tables keep their details out of line.
struct DocItem {
    std::string text;                 // text items; the name of a checkpoint
    std::unique_ptr<ItemExtra> extra; // rule and table items
    std::int32_t tag = kNoTag;
    std::int8_t style = -1; // text style of text and tab items; -1 for the others
    std::int8_t para = -1;  // paragraph style the item starts, -1 continues the paragraph
    ItemKind kind = ItemKind::Text;
    bool pageBreak = false; // the item's paragraph starts a new page

    DocItem();
    DocItem(const DocItem& other);
    DocItem(DocItem&&) noexcept;
    DocItem& operator=(const DocItem& other);
    DocItem& operator=(DocItem&&) noexcept;
    ~DocItem();

    bool StartsParagraph() const { return para >= 0; }
    // The rule of a rule item, the table of a table item; nullptr for other kinds.
    const RuleSpec* Rule() const;
    const DocTable* Table() const;
};

// An ordered item list: the document itself and each table cell. Indexes count from 0;
// reading an index outside the list is a programming error, changing one is ignored.
class ItemList {
public:
    void Clear() { items_.clear(); }
    int ItemCount() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const DocItem& Item(int i) const { return items_[static_cast<std::size_t>(i)]; }
    const std::vector<DocItem>& Items() const { return items_; }
    // The last item, nullptr when the list is empty.
    const DocItem* LastItem() const { return items_.empty() ? nullptr : &items_.back(); }

    // Each Add answers the new item's index. Rules and tables always start a paragraph.
    int AddText(std::string_view text, int style, int para, std::int32_t tag);
    int AddTab(int style, int para); // tab items carry no tag
    int AddRule(const RuleSpec& rule, std::int32_t tag);
    int AddTable(DocTable table, std::int32_t tag);
    int AddCheckpoint(std::string_view name);

    const std::string& ItemText(int i) const { return Item(i).text; }
    void SetItemText(int i, std::string_view text);
    void AppendItemText(int i, std::string_view more);
    std::int32_t ItemTag(int i) const { return Item(i).tag; }
    void SetItemTag(int i, std::int32_t tag);
    int ItemStyle(int i) const { return Item(i).style; }
    int ItemPara(int i) const { return Item(i).para; }
    ItemKind KindOf(int i) const { return Item(i).kind; }
    bool PageBreak(int i) const { return Item(i).pageBreak; }
    void SetPageBreak(int i, bool pageBreak);
    // Deletes count items from first on; the range is clipped to the list.
    void DeleteItems(int first, int count);
    // Puts items in before index (clipped to the list).
    void InsertItems(int index, std::vector<DocItem> items);
    // Takes every item out, leaving the list empty.
    std::vector<DocItem> TakeItems();
    // Removes the last character of an item's text (one byte: callers remove ASCII marks).
    void DropLastChar(int i);

private:
    bool Valid(int i) const { return i >= 0 && i < ItemCount(); }
    std::vector<DocItem> items_;
};

struct TableCell {
    int widthPercent = 0; // preferred width in percent of the table; 0 takes what is left
    ItemList items;
};

// A one-row table.
struct DocTable {
    int cellPadding = 0;
    int borderWidth = 0;
    int cellBorderWidth = 0;
    int widthPercent = 100; // preferred width in percent of the text width
    std::vector<TableCell> cells;
};

struct ItemExtra {
    RuleSpec rule;
    DocTable table;
};

// The report document: the items and the style sheet they refer to. Clear() keeps the
// style sheet. The view, the hidden work area, find, print and the exports share one.
class Document : public ItemList {
public:
    Document() : styles_(ReportStyleSheet()) {}

    StyleSheet& Styles() { return styles_; }
    const StyleSheet& Styles() const { return styles_; }

private:
    StyleSheet styles_;
};

} // namespace kinlet
