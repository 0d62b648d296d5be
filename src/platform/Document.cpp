// The report document's items and its style sheet: the text styles 0..20 with their hidden
// variants 21..41 and the paragraph styles 0..43, built from the tables below.
#include "platform/Document.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kinlet {

namespace {

// Colours are 0xRRGGBB values.
constexpr std::int32_t kBlue = 0x0000FF;
constexpr std::int32_t kPurple = 0x800080;
constexpr std::int32_t kRed = 0xFF0000;
constexpr std::int32_t kGreen = 0x008000;
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kLifeEventBlue = 0x008FBF; // RGB 0, 143, 191
// Each jump style takes this colour under the mouse; styles that are not jumps get kNoColor (see
// ReportStyleSheet).
constexpr std::int32_t kHoverColor = kPurple;

// How a text style's size follows the view's text size.
enum class SizeClass : std::uint8_t { Base, Subheading, Heading };

// One visible text style. Its hidden variant, at the same No. plus kHiddenStyleOffset, is built
// from the same row.
struct TextStyleRow {
    const char* name;
    SizeClass size;
    bool bold;
    std::int32_t color;
    bool underline;      // always
    bool hoverUnderline; // under the mouse
    bool jump;
};

// Styles 0..20 in order.
constexpr TextStyleRow kTextStyles[] = {
    {"Normal text", SizeClass::Base, false, kBlack, false, false, false},
    {"Jump", SizeClass::Base, false, kBlue, false, true, true},
    {"Bold", SizeClass::Base, true, kBlack, false, false, false},
    {"BoldJump", SizeClass::Base, true, kBlue, false, true, true},
    {"Heading", SizeClass::Heading, false, kBlack, false, false, false},
    {"HeadingJump", SizeClass::Heading, false, kBlue, false, true, true},
    {"HeadingBold", SizeClass::Heading, true, kBlack, false, false, false},
    {"HeadingBoldJump", SizeClass::Heading, true, kBlue, false, true, true},
    {"Subheading", SizeClass::Subheading, false, kBlack, false, false, false},
    {"SubHeadingJump", SizeClass::Subheading, false, kBlue, false, true, true},
    {"SubheadingBold", SizeClass::Subheading, true, kBlack, false, false, false},
    {"SubHeadingBoldJump", SizeClass::Subheading, true, kBlue, false, true, true},
    {"PlaceJump", SizeClass::Base, false, kBlue, false, true, true},
    {"PlaceJumpHot", SizeClass::Base, false, kPurple, true, false, true},
    {"FileJump", SizeClass::Base, false, kBlue, false, true, true},
    {"FileJumpHot", SizeClass::Base, false, kPurple, true, false, true},
    {"EMailJump", SizeClass::Base, false, kBlue, false, true, true},
    {"EMailJumpHot", SizeClass::Base, false, kPurple, true, false, true},
    {"Message", SizeClass::Base, false, kRed, false, false, false},
    {"LifeEvent", SizeClass::Base, false, kGreen, false, false, false},
    {"LifeEventJump", SizeClass::Base, false, kLifeEventBlue, false, true, true},
};
// The table's length must equal kHiddenStyleOffset, because hidden style n + offset maps back to
// row n through n % kHiddenStyleOffset in SetTextSize. A row added without moving the offset fails
// to compile.
static_assert(std::size(kTextStyles) == kHiddenStyleOffset);

// Colours of the hidden variants; any colour not listed becomes grey.
struct HiddenColorRow {
    std::int32_t visible;
    std::int32_t hidden;
};
// Only these four exact values have their own hidden colour. Black, kLifeEventBlue and every other
// colour become kHiddenOtherColor.
constexpr HiddenColorRow kHiddenColors[] = {
    {kBlue, 0x808000},   // olive
    {kPurple, 0x008080}, // teal
    {kRed, 0xFF8C00},    // orange
    {kGreen, 0x408040},
};
constexpr std::int32_t kHiddenOtherColor = 0x808080;

// Paragraph styles: rows cover the numbers first..last; the left indent is
// leftBase + leftStep * (No. - stepOrigin).
struct ParaStyleRow {
    int first;
    int last;
    Alignment align;
    int leftBase;
    int leftStep;
    int stepOrigin;
    int firstIndent;
};
// Worked indents: style 5 falls in row 2..20, giving 6 + 15*5 = 81 with a hanging first line of
// -15. Style 25 gets 6 + 15*(25-20) = 81 too, but a first indent of 0, so each of 22..40 repeats
// the left indent of the style 20 below it, without the hanging line.
constexpr ParaStyleRow kParaStyles[] = {
    {0, 0, Alignment::Center, 0, 0, 0, 6},    {1, 1, Alignment::Left, 36, 0, 0, -30},
    {2, 20, Alignment::Left, 6, 15, 0, -15},  {21, 40, Alignment::Left, 6, 15, 20, 0},
    {41, 41, Alignment::Left, 36, 0, 0, -30}, {42, 42, Alignment::Left, 51, 0, 0, -30},
    {43, 43, Alignment::Left, 6, 0, 0, 0},
};

// Indexed by textSize + 2: size -2 gives 8, size 0 gives 10, size 2 gives 12.
constexpr int kBaseSizes[] = {8, 9, 10, 11, 12}; // text size -2 .. 2

std::int32_t HiddenColor(std::int32_t color) {
    for (const HiddenColorRow& row : kHiddenColors)
        if (row.visible == color) return row.hidden;
    return kHiddenOtherColor;
}

// Added to the base size: at text size 0, headings are 12, subheadings 11 and the rest 10.
int SizeDelta(const TextStyleRow& row) {
    switch (row.size) {
    case SizeClass::Heading:
        return 2;
    case SizeClass::Subheading:
        return 1;
    case SizeClass::Base:
        break;
    }
    return 0;
}

// Items store style numbers in a std::int8_t, so numbers below -1 become -1 and numbers above 127
// become 127 instead of wrapping.
std::int8_t SmallStyle(int n) {
    return static_cast<std::int8_t>(std::clamp(n, -1, 127));
}

} // namespace

int BaseFontSize(int textSize) {
    // Any size outside -2..2 is treated as 0, which is 10 points.
    if (textSize < -2 || textSize > 2) textSize = 0;
    return kBaseSizes[textSize + 2];
}

// Stores the corrected size, so styles.textSize always lies in -2..2. The % maps each hidden style
// to its visible row, so the two variants always share a size.
void SetTextSize(StyleSheet& styles, int textSize) {
    if (textSize < -2 || textSize > 2) textSize = 0;
    styles.textSize = textSize;
    const int base = BaseFontSize(textSize);
    for (std::size_t n = 0; n < styles.text.size(); ++n) {
        const TextStyleRow& row = kTextStyles[n % kHiddenStyleOffset];
        styles.text[n].size = base + SizeDelta(row);
    }
}

// Style numbers are positions in styles.text: the first pass pushes visible styles 0..20 and the
// second their hidden variants 21..41. Sizes are set only by the final SetTextSize call.
StyleSheet ReportStyleSheet(int textSize) {
    StyleSheet styles;
    styles.text.reserve(kTextStyleCount);
    for (int hidden = 0; hidden < 2; ++hidden) {
        for (const TextStyleRow& row : kTextStyles) {
            TextStyle& style = styles.text.emplace_back();
            style.name = row.name;
            style.bold = row.bold;
            // For example, "Jump" (blue) becomes olive when hidden, and "Normal text" (black)
            // becomes grey.
            style.color = hidden ? HiddenColor(row.color) : row.color;
            style.underline = row.underline;
            style.hoverUnderline = row.hoverUnderline;
            style.jump = row.jump;
            style.hoverColor = row.jump ? kHoverColor : kNoColor;
            style.hidden = hidden != 0;
        }
    }
    // Resized first because the rows assign by style number, not by appending.
    styles.para.resize(kParaStyleCount);
    for (const ParaStyleRow& row : kParaStyles) {
        for (int n = row.first; n <= row.last; ++n) {
            ParaStyle& para = styles.para[static_cast<std::size_t>(n)];
            para.align = row.align;
            para.leftIndent = row.leftBase + row.leftStep * (n - row.stepOrigin);
            para.firstIndent = row.firstIndent;
        }
    }
    SetTextSize(styles, textSize);
    return styles;
}

// ---- Tags ----

std::int32_t TagFromText(std::string_view tag) {
    // Empty text gives kNoTag. Text that is not a whole non-negative decimal number, such as
    // "12a", "-3" or one too large for 32 bits, gives 0 rather than kNoTag.
    if (tag.empty()) return kNoTag;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), value);
    if (error != std::errc() || end != tag.data() + tag.size() || value < 0) return 0;
    return value;
}

std::string TagText(std::int32_t tag) {
    // A negative tag gives empty text, which TagFromText turns back into kNoTag.
    return tag < 0 ? std::string() : std::to_string(tag);
}

// ---- Items ----

#if UINTPTR_MAX > 0xFFFFFFFFu
static_assert(sizeof(DocItem) <= 48, "a report holds millions of items: keep them small");
#endif

DocItem::DocItem() = default;
DocItem::DocItem(DocItem&&) noexcept = default;
DocItem& DocItem::operator=(DocItem&&) noexcept = default;
DocItem::~DocItem() = default;

// extra is deep-copied, so two items never share one rule or table; the unique_ptr member is why
// the copy has to be written out.
DocItem::DocItem(const DocItem& other)
    : text(other.text), extra(other.extra ? std::make_unique<ItemExtra>(*other.extra) : nullptr),
      tag(other.tag), style(other.style), para(other.para), kind(other.kind),
      pageBreak(other.pageBreak) {}

DocItem& DocItem::operator=(const DocItem& other) {
    // Builds a full copy first and then move-assigns it, so a copy that throws leaves *this
    // unchanged. The self-check skips a needless copy.
    if (this != &other) *this = DocItem(other);
    return *this;
}

const RuleSpec* DocItem::Rule() const {
    // Null unless the item is a rule and has its extra, so a table's data is never read as a rule.
    return kind == ItemKind::Rule && extra ? &extra->rule : nullptr;
}

const DocTable* DocItem::Table() const {
    return kind == ItemKind::Table && extra ? &extra->table : nullptr;
}

// Returns the new item's index. Style and paragraph numbers pass through SmallStyle to fit the
// item's small fields.
int ItemList::AddText(std::string_view text, int style, int para, std::int32_t tag) {
    DocItem& item = items_.emplace_back();
    item.text = text;
    item.style = SmallStyle(style);
    item.para = SmallStyle(para);
    item.tag = tag;
    return ItemCount() - 1;
}

int ItemList::AddTab(int style, int para) {
    DocItem& item = items_.emplace_back();
    item.kind = ItemKind::Tab;
    item.style = SmallStyle(style);
    item.para = SmallStyle(para);
    return ItemCount() - 1;
}

int ItemList::AddRule(const RuleSpec& rule, std::int32_t tag) {
    DocItem& item = items_.emplace_back();
    // Rule and table items always use paragraph style 0 and keep their data in the separately
    // allocated extra. That extra is absent on text items, which keeps those items small.
    item.kind = ItemKind::Rule;
    item.para = 0;
    item.tag = tag;
    item.extra = std::make_unique<ItemExtra>();
    item.extra->rule = rule;
    return ItemCount() - 1;
}

int ItemList::AddTable(DocTable table, std::int32_t tag) {
    DocItem& item = items_.emplace_back();
    item.kind = ItemKind::Table;
    item.para = 0;
    item.tag = tag;
    item.extra = std::make_unique<ItemExtra>();
    item.extra->table = std::move(table);
    return ItemCount() - 1;
}

int ItemList::AddCheckpoint(std::string_view name) {
    DocItem& item = items_.emplace_back();
    item.kind = ItemKind::Checkpoint;
    item.text = name;
    return ItemCount() - 1;
}

void ItemList::SetItemText(int i, std::string_view text) {
    // An index that Valid rejects changes nothing; the same holds for the setters below.
    if (Valid(i)) items_[static_cast<std::size_t>(i)].text = text;
}

void ItemList::AppendItemText(int i, std::string_view more) {
    if (Valid(i)) items_[static_cast<std::size_t>(i)].text += more;
}

void ItemList::SetItemTag(int i, std::int32_t tag) {
    // Any negative tag is stored as kNoTag.
    if (Valid(i)) items_[static_cast<std::size_t>(i)].tag = tag < 0 ? kNoTag : tag;
}

void ItemList::SetPageBreak(int i, bool pageBreak) {
    if (Valid(i)) items_[static_cast<std::size_t>(i)].pageBreak = pageBreak;
}

void ItemList::InsertItems(int index, std::vector<DocItem> items) {
    // The index is clamped, so -5 inserts at the front and an index past the end appends. The
    // items are moved in, keeping their order.
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(index, 0, ItemCount()));
    items_.insert(items_.begin() + at, std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
}

std::vector<DocItem> ItemList::TakeItems() {
    std::vector<DocItem> taken = std::move(items_);
    // A moved-from vector is not guaranteed to be empty, so clear() makes the list empty for
    // certain.
    items_.clear();
    return taken;
}

void ItemList::DeleteItems(int first, int count) {
    if (count <= 0) return;
    const std::int64_t n = ItemCount();
    // The ends are clamped in 64 bits so that first + count cannot overflow int. With 8 items,
    // first 5 and count 10 erase items 5..7; first -2 and count 5 erase items 0..2.
    const std::int64_t begin = std::clamp<std::int64_t>(first, 0, n);
    const std::int64_t end = std::clamp<std::int64_t>(std::int64_t{first} + count, begin, n);
    items_.erase(items_.begin() + begin, items_.begin() + end);
}

void ItemList::DropLastChar(int i) {
    // Removes the last char of the text; an empty text or an invalid index is left alone.
    if (Valid(i) && !items_[static_cast<std::size_t>(i)].text.empty())
        items_[static_cast<std::size_t>(i)].text.pop_back();
}

} // namespace kinlet
