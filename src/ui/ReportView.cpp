// Drawing the document's items into the rich text, the window of sections kept around the
// reading position, and the view's mouse, keys and scroll bars.
#include "ui/ReportView.h"

#include <algorithm>
#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>

#include "app/Session.h"
#include "output/Output.h"
#include "platform/Document.h"
#include "report/SectionWriter.h"
#include "ui/QtText.h"

namespace kinlet {

namespace {

// Sections shorter than this do not count toward the screens gathered above the view.
constexpr double kMinimumCountedHeight = 18;
// Margin, in pixels, around the report's text. MeasuredHeight subtracts it from both sides, so
// scratch measurements use the same line width as the view's text area.
constexpr int kDocumentMargin = 8;

// Builds one character format from a text style. The foreground is set only when the style names a
// colour, so kNoColor leaves the view's default text colour in place.
QTextCharFormat CharFormat(const TextStyle& style) {
    QTextCharFormat format;
    format.setFontFamilies({ToQString(style.font)});
    format.setFontPointSize(style.size);
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    if (style.color != kNoColor)
        format.setForeground(QColor::fromRgb(static_cast<QRgb>(style.color)));
    return format;
}

// An out-of-range paragraph index gives Qt's default block format: left aligned, with no indents.
// Any alignment other than Center or Right is drawn left aligned.
QTextBlockFormat BlockFormat(const StyleSheet& styles, int para) {
    QTextBlockFormat format;
    if (para < 0 || para >= static_cast<int>(styles.para.size())) return format;
    const ParaStyle& p = styles.para[static_cast<std::size_t>(para)];
    format.setAlignment(p.align == Alignment::Center  ? Qt::AlignHCenter
                        : p.align == Alignment::Right ? Qt::AlignRight
                                                      : Qt::AlignLeft);
    format.setLeftMargin(p.leftIndent);
    format.setTextIndent(p.firstIndent);
    return format;
}

// Writes items into rich text at a cursor, one after the other, as the document's paragraphs
// give them. The cursor's block is "fresh" while nothing stands in it yet: the next paragraph
// then takes it over instead of opening another.
class ItemWriter {
public:
    // Holds references only, so the cursor, style sheet and formats must outlive the writer. The
    // caller's cursor is advanced in place and ends after the last item written.
    ItemWriter(QTextCursor& cursor, const StyleSheet& styles,
               const std::vector<QTextCharFormat>& formats, bool fresh)
        : cursor_(cursor), styles_(styles), formats_(formats), fresh_(fresh) {}

    // Writes items [first, last) and appends where each begins to starts (when given).
    void Write(const ItemList& items, int first, int last, std::vector<int>* starts) {
        for (int i = first; i < last; ++i) {
            const DocItem& item = items.Item(i);
            // Rules and tables always begin a new block, even when the item itself does not start
            // a paragraph.
            const bool newParagraph = item.StartsParagraph() || item.kind == ItemKind::Rule ||
                                      item.kind == ItemKind::Table;
            // A table gets no paragraph here. WriteTable places it at the cursor and leaves a
            // fresh block after it.
            if (newParagraph && item.kind != ItemKind::Table) StartParagraph(item.para);
            // The start is recorded after any new block is opened, so it is the position of the
            // item's own first character. Every item pushes exactly one start, checkpoints
            // included, so index i in starts matches item i of the list.
            if (starts) starts->push_back(cursor_.position());
            switch (item.kind) {
            case ItemKind::Text:
                cursor_.insertText(ToQString(item.text), Format(item.style));
                fresh_ = false;
                break;
            case ItemKind::Tab:
                cursor_.insertText(QStringLiteral("\t"), Format(item.style));
                fresh_ = false;
                break;
            case ItemKind::Rule: {
                // A rule adds no characters. It marks the current block with a full-width
                // horizontal line, so the item's start equals the next item's start.
                QTextBlockFormat rule = cursor_.blockFormat();
                rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                                 QTextLength(QTextLength::PercentageLength, 100));
                cursor_.setBlockFormat(rule);
                fresh_ = false;
                break;
            }
            case ItemKind::Table:
                if (const DocTable* table = item.Table()) WriteTable(*table);
                break;
            // A checkpoint draws nothing, but its start was already recorded above, which keeps
            // starts aligned with item indexes.
            case ItemKind::Checkpoint:
                break;
            }
        }
    }

private:
    // A style index outside the built formats falls back to a plain format instead of failing.
    QTextCharFormat Format(int style) const {
        return style >= 0 && style < static_cast<int>(formats_.size())
                   ? formats_[static_cast<std::size_t>(style)]
                   : QTextCharFormat();
    }

    // A fresh block is reused rather than split, so no empty line appears at the start of the
    // text, at the start of a cell, or after a table. The character format is reset so the new
    // paragraph does not inherit the previous run's formatting.
    void StartParagraph(int para) {
        const QTextBlockFormat format = BlockFormat(styles_, para);
        if (fresh_)
            cursor_.setBlockFormat(format);
        else
            cursor_.insertBlock(format);
        cursor_.setCharFormat(QTextCharFormat());
        fresh_ = false;
    }

    // A one-row table: the cells side by side at their preferred widths, without borders.
    void WriteTable(const DocTable& table) {
        // A table with no cells still gets one column, because a table needs at least one.
        const int columns = std::max<int>(1, static_cast<int>(table.cells.size()));
        QTextTableFormat format;
        format.setBorder(table.borderWidth);
        format.setBorderStyle(table.borderWidth > 0 ? QTextFrameFormat::BorderStyle_Solid
                                                    : QTextFrameFormat::BorderStyle_None);
        // Cells get at least 2 pixels of padding, whatever the document asks for.
        format.setCellPadding(std::max(table.cellPadding, 2));
        format.setCellSpacing(0);
        format.setWidth(QTextLength(QTextLength::PercentageLength, table.widthPercent));
        QList<QTextLength> widths;
        // A cell with a positive width percent is fixed to that share. Any other cell takes a
        // variable width decided by layout.
        for (const TableCell& cell : table.cells)
            widths << (cell.widthPercent > 0
                           ? QTextLength(QTextLength::PercentageLength, cell.widthPercent)
                           : QTextLength(QTextLength::VariableLength, 0));
        format.setColumnWidthConstraints(widths);
        QTextTable* written = cursor_.insertTable(1, columns, format);
        for (int c = 0; c < static_cast<int>(table.cells.size()); ++c) {
            QTextCursor cellCursor = written->cellAt(0, c).firstCursorPosition();
            // Each cell is written by its own writer whose first block counts as fresh. It is
            // given no start list, so the whole table stays a single item in the view's positions.
            ItemWriter cellWriter(cellCursor, styles_, formats_, true);
            const ItemList& items = table.cells[static_cast<std::size_t>(c)].items;
            cellWriter.Write(items, 0, items.ItemCount(), nullptr);
        }
        // The block after the table is empty: the next paragraph takes it over.
        cursor_ = written->lastCursorPosition();
        // Moves from the table's last cell to the block after the table frame. Because cursor_ is
        // a reference, the assignment above also moves the caller's cursor.
        cursor_.movePosition(QTextCursor::NextBlock);
        fresh_ = true;
    }

    QTextCursor& cursor_;
    const StyleSheet& styles_;
    const std::vector<QTextCharFormat>& formats_;
    bool fresh_;
};

} // namespace

ReportView::ReportView(QWidget* parent) : QTextEdit(parent) {
    setObjectName("ReportView");
    setAcceptDrops(false); // dropped files go to the main window
    // Mouse tracking lets mouseMoveEvent arrive with no button held, which hover highlighting
    // needs.
    setMouseTracking(true);
    setUndoRedoEnabled(true);
    document()->setDocumentMargin(kDocumentMargin);
    // Every change of the vertical scroll value passes through Scrolled, which ignores changes
    // made while drawing.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Scrolled(); });
    // Reader edits to the text shift the recorded item starts, so positions keep pointing at their
    // items.
    connect(document(), &QTextDocument::contentsChange, this, &ReportView::ContentsChanged);
    connect(this, &QTextEdit::cursorPositionChanged, this, &ReportView::CaretMoved);
}

// Must run before any drawing: it sets the session that every other method reads and builds the
// character formats from its styles.
void ReportView::Attach(Session& session, QScrollBar* sectionBar) {
    session_ = &session;
    sectionBar_ = sectionBar;
    BuildFormats();
    if (!sectionBar_) return;
    sectionBar_->setObjectName("SectionScrollBar");
    // The bar's value is a section position. It stays at range 0 and hidden until ShowSection
    // learns how many sections the report has.
    sectionBar_->setRange(0, 0);
    sectionBar_->setPageStep(1);
    sectionBar_->setTracking(true);
    sectionBar_->hide();
    connect(sectionBar_, &QScrollBar::actionTriggered, this, &ReportView::SectionBarAction);
    connect(sectionBar_, &QScrollBar::sliderMoved, this, &ReportView::SectionBarDragged);
}

// One format per text style, at the same index, because items refer to their style by number.
// Without a session the list stays empty and every item draws with the plain format.
void ReportView::BuildFormats() {
    formats_.clear();
    if (!session_) return;
    for (const TextStyle& style : session_->document.Styles().text)
        formats_.push_back(CharFormat(style));
}

// ---- Drawing ----

void ReportView::RenderAll(int top) {
    // Setting rendering_ silences Scrolled, ContentsChanged and CaretMoved while the text is
    // rebuilt. Turning undo off discards the undo history, so the rebuilt text cannot be undone
    // step by step.
    rendering_ = true;
    QTextDocument* text = document();
    text->setUndoRedoEnabled(false);
    text->clear();
    itemStart_.clear();
    if (session_) {
        const Document& items = session_->document;
        itemStart_.reserve(static_cast<std::size_t>(items.ItemCount()));
        QTextCursor cursor(text);
        ItemWriter(cursor, items.Styles(), formats_, true)
            .Write(items, 0, items.ItemCount(), &itemStart_);
    }
    text->setUndoRedoEnabled(true);
    // Rebuilt after drawing, because the held sections refer to the item indexes just written.
    RebuildHeld();
    ScrollTo(top);
    rendering_ = false;
}

// Draws items from first to the end onto the existing text. itemStart_ must already hold exactly
// first entries, because the new starts are appended to it. The view's top is taken before drawing
// and restored afterwards, so text added below does not move what is being read.
void ReportView::RenderTail(int first) {
    if (!session_) return;
    const Document& items = session_->document;
    if (first >= items.ItemCount()) return;
    rendering_ = true;
    const int top = ViewTop();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    // Only an empty text lets the first new paragraph take over the single existing block.
    const bool fresh = document()->isEmpty();
    cursor.beginEditBlock();
    ItemWriter(cursor, items.Styles(), formats_, fresh)
        .Write(items, first, items.ItemCount(), &itemStart_);
    cursor.endEditBlock();
    RebuildHeld();
    ScrollTo(top);
    rendering_ = false;
}

// Lays the items out in a throwaway document at the view's text width and returns their height in
// pixels, before they enter the real text. It requires session_ to be set. The width is at least
// 1, so an unlaid-out view cannot give a zero or negative width.
double ReportView::MeasuredHeight(const ItemList& items) const {
    QTextDocument scratch;
    scratch.setDefaultFont(document()->defaultFont());
    scratch.setDocumentMargin(0);
    scratch.setTextWidth(std::max(1.0, document()->textWidth() - 2 * kDocumentMargin));
    QTextCursor cursor(&scratch);
    ItemWriter(cursor, session_->document.Styles(), formats_, true)
        .Write(items, 0, items.ItemCount(), nullptr);
    return scratch.size().height();
}

// Lists the sections present in the document, in item order, as pairs of section position and
// first item. Items whose tag has no jump entry are skipped, and an item of the same section as
// the previous entry adds nothing. For example, items mapping to A, A, none, B give {A at 0}, {B
// at 3}.
void ReportView::RebuildHeld() {
    held_.clear();
    if (!session_) return;
    const Document& items = session_->document;
    // A section that writes nothing (an empty trailer) is still where the view stands.
    if (items.ItemCount() == 0 && shownPosition_ >= 0) {
        held_.push_back({shownPosition_, 0});
        return;
    }
    const ReportParts parts = ReportPartsOf(*session_);
    const std::string* previous = nullptr;
    for (int i = 0; i < items.ItemCount(); ++i) {
        const TLocJump* entry = LocJumpOfTag(session_->report, items.ItemTag(i));
        if (!entry) continue;
        if (previous && *previous == entry->LocID) continue;
        previous = &entry->LocID;
        held_.push_back({SectionPosition(parts, entry->LocID), i});
    }
}

// ---- The ways in ----

void ReportView::ShowSection(std::string_view code) {
    // shownPosition_ is set before RenderAll, because RenderAll's RebuildHeld uses it when the
    // document is empty. It is -1 when the code has no recorded position.
    if (!session_ || code.empty()) return;
    kinlet::ShowSection(ReportPartsOf(*session_), code);
    shownPosition_ = session_->report.SectionPos.contains(code)
                         ? SectionPosition(ReportPartsOf(*session_), code)
                         : -1;
    RenderAll(0);
    ExtendView(); // the section stays at the top, with what it gathers above and below
    const int position = SectionPosition(ReportPartsOf(*session_), code);
    if (sectionBar_) {
        // The bar spans one step per section and is hidden when the report has none.
        const int count = static_cast<int>(session_->report.Sections.size());
        sectionBar_->setRange(0, std::max(count - 1, 0));
        sectionBar_->setVisible(count > 0);
        sectionBar_->setSliderPosition(position);
    }
    // Set last, after drawing and extending, so the shown section code holds once the view
    // settles.
    session_->report.ShownSection = code;
    emit topSectionChanged(position);
}

void ReportView::SyncWithDocument() {
    if (!session_) return;
    const int count = session_->document.ItemCount();
    const int shown = static_cast<int>(itemStart_.size());
    // Fewer items than drawn, or an emptied text while items are still recorded, means a full
    // redraw from the top. More items means only the new ones are appended. For example, with 10
    // drawn and 14 present, RenderTail(10) is called. Equal counts do nothing.
    if (count < shown || (count > 0 && document()->isEmpty() && shown > 0))
        RenderAll(0);
    else if (count > shown)
        RenderTail(shown);
}

void ReportView::ClearView() {
    rendering_ = true;
    document()->setUndoRedoEnabled(false);
    document()->clear();
    document()->setUndoRedoEnabled(true);
    itemStart_.clear();
    held_.clear();
    shownPosition_ = -1;
    // Clearing the hover and caret items means the next hover or caret move is reported as a
    // change.
    hoverItem_ = caretItem_ = -1;
    setExtraSelections({});
    if (sectionBar_) sectionBar_->hide();
    rendering_ = false;
}

void ReportView::RestyleView() {
    BuildFormats();
    // The reading position's tag and top are taken before RenderAll, which resets the scroll to 0.
    const std::string tag = VisibleReportTag();
    const int top = ViewTop();
    // The same items, drawn afresh; the first item that carried the reading position's tag
    // goes back to the top.
    RenderAll(0);
    int item = -1;
    if (!tag.empty() && session_) {
        const std::int32_t wanted = TagFromText(tag);
        for (int i = 0; i < session_->document.ItemCount(); ++i)
            if (session_->document.ItemTag(i) == wanted) {
                item = i;
                break;
            }
    }
    // Falls back to the old top when there is no tag or no item carries it anymore.
    ScrollTo(item >= 0 ? static_cast<int>(ItemTop(item)) : top);
    ExtendView();
}

// ---- The window of sections ----

void ReportView::ExtendView() {
    // The guard stops re-entry while extending scrolls and redraws. Without held sections there is
    // no window to extend.
    if (extending_ || !session_ || held_.empty() || session_->report.Sections.empty()) return;
    extending_ = true;
    Session& s = *session_;
    Document& items = s.document;
    const auto& sections = s.report.Sections;
    const int sectionCount = static_cast<int>(sections.size());
    const double height = ViewHeight();
    const double top = ViewTop();
    const double bottom = top + height;

    // The caret and the selection, as item and offset, to be put back when items move. Items
    // inside a selection are never taken away.
    const QTextCursor caret = textCursor();
    const bool selected = caret.hasSelection();
    const int anchorItem = ItemAtPosition(caret.anchor());
    const int caretItem = ItemAtPosition(caret.position());
    const int anchorOffset = anchorItem >= 0 ? caret.anchor() - itemStart_[anchorItem] : 0;
    const int caretOffset = caretItem >= 0 ? caret.position() - itemStart_[caretItem] : 0;
    const int selectionStart = selected ? std::min(anchorItem, caretItem) : -1;
    const int selectionEnd = selected ? std::max(anchorItem, caretItem) : -1;

    int addedFront = 0;   // items put before the first one
    int removedFront = 0; // items taken away from the start
    bool removedBack = false;

    // Gathering happens below two screens from the top and trimming above three. This gap stops
    // the window from adding and removing sections in turn. With a height of 500, a top of 800
    // gathers, 1800 trims and 1200 does neither.
    if (top < 2 * height) {
        // 1. Above: the sections before the first one, until two screens stand above the view
        // or the report begins.
        std::vector<Document> gathered; // nearest first
        double gatheredHeight = 0;
        // Walks backwards from the first held section, writing each earlier section into its own
        // document, until the counted height plus the top reaches two screens or position 0 is
        // reached. Tiny sections do not count, so runs of near-empty ones do not end the walk
        // early.
        for (int p = held_.front().position; top + gatheredHeight < 2 * height && p > 0;) {
            --p;
            Document& section = gathered.emplace_back();
            WriteSection(ReportPartsWritingTo(s, section), sections[static_cast<std::size_t>(p)]);
            const double h = MeasuredHeight(section);
            if (h > kMinimumCountedHeight) gatheredHeight += h;
        }
        std::vector<DocItem> front;
        // gathered runs nearest first, so reading it in reverse puts the earliest section first.
        for (auto it = gathered.rbegin(); it != gathered.rend(); ++it)
            for (DocItem& item : it->TakeItems())
                front.push_back(std::move(item));
        addedFront = static_cast<int>(front.size());
        if (addedFront > 0) items.InsertItems(0, std::move(front));
    } else if (top > 3 * height) {
        // 2. Above: the sections that end more than two screens above the view go.
        for (std::size_t h = 1; h < held_.size(); ++h) {
            const int first = held_[h].firstItem;
            if (selected && first > selectionStart) break;
            if (ItemTop(first) >= top - 2 * height) break;
            removedFront = first;
        }
        if (removedFront > 0) items.DeleteItems(0, removedFront);
    }

    // 3. Below: the sections that start more than a screen below the view go.
    if (bottom + 2 * height < DocumentHeight()) {
        // Walks from the last held section upwards. cut becomes the first item of the earliest
        // section that starts more than one screen below the bottom. The walk stops at the
        // selection, at the front that is already removed, or at a nearer section.
        int cut = -1;
        for (std::size_t h = held_.size(); h-- > 1;) {
            const int first = held_[h].firstItem;
            if (selected && first <= selectionEnd) break;
            if (first <= removedFront || ItemTop(first) <= bottom + height) break;
            cut = first;
        }
        if (cut > 0) {
            // cut is an index in the old drawing, so it is shifted by the items removed from or
            // added to the front. Only one of those is ever non-zero.
            items.DeleteItems(cut - removedFront + addedFront, items.ItemCount());
            removedBack = true;
        }
    }

    const bool changed = addedFront > 0 || removedFront > 0 || removedBack;
    double wantedTop = top;
    if (changed) {
        // removedHeight is measured on the old layout before redrawing, as the top of the first
        // kept item. gatheredHeight is measured after redrawing, as the top of the first old item.
        // For example, a top of 400 with 1200 gathered gives a wantedTop of 1600, so the same text
        // stays on screen.
        const double removedHeight = removedFront > 0 ? ItemTop(removedFront) : 0;
        RenderAll(0);
        const double gatheredHeight = addedFront > 0 ? ItemTop(addedFront) : 0;
        wantedTop = top + gatheredHeight - removedHeight;
    }

    // Below: the sections after the last one, until a screen stands below the view.
    while (DocumentHeight() < wantedTop + 2 * height && !held_.empty() &&
           held_.back().position + 1 < sectionCount)
        AppendSection(held_.back().position + 1);

    if (changed) {
        // 4. The caret and the selection come back when their items are still there.
        const int shift = addedFront - removedFront;
        const int newAnchor = anchorItem + shift;
        const int newCaret = caretItem + shift;
        const int itemCount = static_cast<int>(itemStart_.size());
        if (anchorItem >= 0 && caretItem >= 0 && newAnchor >= 0 && newCaret >= 0 &&
            newAnchor < itemCount && newCaret < itemCount) {
            // rendering_ keeps CaretMoved from reporting the restored caret as a move by the
            // reader.
            rendering_ = true;
            QTextCursor restored(document());
            const int last = document()->characterCount() - 1;
            restored.setPosition(
                std::min(itemStart_[static_cast<std::size_t>(newAnchor)] + anchorOffset, last));
            restored.setPosition(
                std::min(itemStart_[static_cast<std::size_t>(newCaret)] + caretOffset, last),
                QTextCursor::KeepAnchor);
            setTextCursor(restored);
            rendering_ = false;
        }
        // Scrolling comes last, so the view ends at wantedTop after the caret has been set.
        ScrollTo(static_cast<int>(wantedTop));
    }
    extending_ = false;
}

// Requires session_ to be set and position to be within the sections. The section is written at
// the end of the session's document.
void ReportView::AppendSection(int position) {
    Session& s = *session_;
    const int first = s.document.ItemCount();
    WriteSection(ReportPartsOf(s), s.report.Sections[static_cast<std::size_t>(position)]);
    if (s.document.ItemCount() == first) {
        // A section that writes nothing (a heading whose part is hidden) still moves on.
        held_.push_back({position, first});
        return;
    }
    RenderTail(first);
}

// Picks the section being read: the first held section starting at or below the top. If that
// section starts below the screen, the one before it fills the screen. When none starts below the
// top, the last held section is chosen. With a top of 1000 and a height of 500, starts at 900 and
// 1300 give 1300, while starts at 900 and 1700 give 900.
int ReportView::MoveRVScrollbar() {
    if (held_.empty()) return 0;
    const double top = ViewTop();
    const double height = ViewHeight();
    std::size_t chosen = held_.size() - 1;
    for (std::size_t h = 0; h < held_.size(); ++h) {
        const double sectionTop = ItemTop(held_[h].firstItem);
        if (sectionTop < top) continue;
        // A section that starts on screen is the one read; one that starts below it leaves
        // the screen to the section before.
        chosen = sectionTop < top + height || h == 0 ? h : h - 1;
        break;
    }
    const int position = held_[chosen].position;
    if (sectionBar_) sectionBar_->setSliderPosition(position);
    emit topSectionChanged(position);
    return position;
}

// ---- Positions ----

int ReportView::ItemAtPosition(int position) const {
    // Binary search over ascending starts. A position before the first start maps to item 0, and
    // one past the last start maps to the last item. With starts {0, 5, 12}, position 7 gives item
    // 1 and position 12 gives item 2. Equal starts resolve to the last of them.
    if (itemStart_.empty() || position < 0) return -1;
    const auto after = std::upper_bound(itemStart_.begin(), itemStart_.end(), position);
    if (after == itemStart_.begin()) return 0;
    return static_cast<int>(after - itemStart_.begin()) - 1;
}

int ReportView::CaretItem() const {
    return ItemAtPosition(textCursor().position());
}

std::string ReportView::SectionOfItem(int item) const {
    // Answers the LocID of the item's jump entry, or an empty string when the index is out of
    // range or the item's tag has none.
    if (!session_ || item < 0 || item >= session_->document.ItemCount()) return {};
    const TLocJump* entry = LocJumpOfTag(session_->report, session_->document.ItemTag(item));
    return entry ? entry->LocID : std::string();
}

std::vector<int> ReportView::HeldSections() const {
    std::vector<int> positions;
    for (const Held& h : held_)
        positions.push_back(h.position);
    return positions;
}

// The caret rectangle at the item's first character, in viewport coordinates. An index outside the
// drawn items gives an empty rectangle.
QRect ReportView::ItemRect(int item) const {
    if (item < 0 || item >= static_cast<int>(itemStart_.size())) return {};
    QTextCursor cursor(document());
    cursor.setPosition(itemStart_[static_cast<std::size_t>(item)]);
    return cursorRect(cursor);
}

std::string ReportView::VisibleReportTag() const {
    if (!session_ || itemStart_.empty()) return {};
    const Document& items = session_->document;
    const double top = ViewTop();
    const double bottom = top + ViewHeight();
    // -999 only marks that no tag has been seen yet. Runs of items with the same tag are looked at
    // once, at their first item.
    std::int32_t previousTag = -999;
    int previousItem = -1;
    for (int i = 0; i < static_cast<int>(itemStart_.size()) && i < items.ItemCount(); ++i) {
        const std::int32_t tag = items.ItemTag(i);
        if (tag == previousTag) continue;
        const double itemTop = ItemTop(i);
        // The first run starting at or below the top decides, unless it carries no tag. If that
        // run starts below the bottom, the view is inside the run before it. When nothing decides,
        // the last drawn item's tag is the answer.
        if (itemTop >= top) {
            // Below the bottom as well: the view shows the inside of the item before.
            if (itemTop > bottom && previousItem >= 0) return TagText(items.ItemTag(previousItem));
            if (tag != kNoTag) return TagText(tag);
        }
        previousTag = tag;
        previousItem = i;
    }
    return TagText(
        items.ItemTag(std::min(items.ItemCount(), static_cast<int>(itemStart_.size())) - 1));
}

// The y coordinate, in document pixels, of the line holding the item's first character. Unknown
// items answer the document's height, so callers treat them as lying below everything. A block
// with no laid-out lines answers its own top.
double ReportView::ItemTop(int item) const {
    if (item < 0 || item >= static_cast<int>(itemStart_.size())) return DocumentHeight();
    const int position = itemStart_[static_cast<std::size_t>(item)];
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid()) return DocumentHeight();
    const QRectF bounds = document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) return bounds.top();
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    return bounds.top() + (line.isValid() ? line.y() : 0);
}

int ReportView::ViewTop() const {
    return verticalScrollBar()->value();
}

int ReportView::ViewHeight() const {
    // At least 1, so multiples of a screen height are never zero.
    return std::max(viewport()->height(), 1);
}

// The layout runs in steps as the view paints; asking for the last block's place lays out the
// whole window at once, and the scroll bar learns its full range.
double ReportView::DocumentHeight() const {
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    layout->blockBoundingRect(document()->lastBlock());
    return layout->documentSize().height();
}

// Laying out the whole text first gives the scroll bar its full range, so setValue is not clamped
// to a partial layout. The previous rendering_ value is restored rather than cleared, so a call
// from inside RenderAll leaves drawing marked as running.
void ReportView::ScrollTo(int top) {
    const bool wasRendering = rendering_;
    rendering_ = true;
    DocumentHeight();
    verticalScrollBar()->setValue(top);
    rendering_ = wasRendering;
}

// ---- Scrolling ----

void ReportView::Scrolled() {
    // A scroll by the reader means the view no longer stands at a chosen section, so the shown
    // section code is cleared.
    if (rendering_ || extending_) return;
    if (session_) session_->report.ShownSection.clear();
    ScheduleExtend();
}

// Extending runs once the view has scrolled, after the key, wheel or drag that moved it.
void ReportView::ScheduleExtend() {
    // Many scroll signals within one turn of the event loop lead to a single ExtendView and
    // MoveRVScrollbar.
    if (extendPending_) return;
    extendPending_ = true;
    QTimer::singleShot(0, this, [this] {
        extendPending_ = false;
        ExtendView();
        MoveRVScrollbar();
    });
}

void ReportView::SectionBarAction(int action) {
    if (!session_ || held_.empty()) return;
    int step = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
    case QAbstractSlider::SliderSingleStepSub: {
        // Arrow steps scroll by the first text style's point size, taken as pixels, or by 10 when
        // there are no styles. Page steps scroll by one screen height.
        const int points = session_->document.Styles().text.empty()
                               ? 10
                               : session_->document.Styles().text.front().size;
        step = action == QAbstractSlider::SliderSingleStepAdd ? points : -points;
        break;
    }
    case QAbstractSlider::SliderPageStepAdd:
        step = ViewHeight();
        break;
    case QAbstractSlider::SliderPageStepSub:
        step = -ViewHeight();
        break;
    case QAbstractSlider::SliderToMinimum:
        // The ends go through the drag path, which shows the first or last section.
        SectionBarDragged(0);
        return;
    case QAbstractSlider::SliderToMaximum:
        SectionBarDragged(sectionBar_->maximum());
        return;
    default:
        return;
    }
    // The bar itself never moves on its own: only the section at the top decides where it is.
    const int position = MoveRVScrollbar();
    ScrollTo(ViewTop() + step);
    ExtendView();
    session_->report.ShownSection.clear();
    sectionBar_->setSliderPosition(position);
    QTimer::singleShot(0, this, [this] { MoveRVScrollbar(); });
}

// Dragging the thumb shows the section at the thumb; a quick drag shows only where it ends.
void ReportView::SectionBarDragged(int position) {
    // Only the latest position is kept. A drag that fires several times within one turn queues a
    // single show, which uses the newest position. Positions outside the sections are ignored.
    const bool queued = pendingBarPosition_ >= 0;
    pendingBarPosition_ = position;
    if (queued) return;
    QTimer::singleShot(0, this, [this] {
        const int p = pendingBarPosition_;
        pendingBarPosition_ = -1;
        if (!session_ || p < 0 || p >= static_cast<int>(session_->report.Sections.size())) return;
        ShowSection(session_->report.Sections[static_cast<std::size_t>(p)]);
    });
}

// ---- Edits, caret, mouse and keys ----

// The reader's own edits move the items after them.
void ReportView::ContentsChanged(int from, int removed, int added) {
    // Starts at or before the edit stay put. Starts inside the removed span move to the end of the
    // inserted text, and later starts shift by the difference. With from 10, removed 3 and added
    // 1, a start of 11 becomes 11 and a start of 20 becomes 18.
    if (rendering_) return;
    const int delta = added - removed;
    for (int& start : itemStart_) {
        if (start <= from) continue;
        start = start < from + removed ? from + added : start + delta;
    }
}

void ReportView::CaretMoved() {
    // Ignored while drawing. Otherwise it reports only when the caret enters a different item.
    if (rendering_) return;
    const int item = CaretItem();
    if (item == caretItem_) return;
    caretItem_ = item;
    emit caretItemChanged(item);
}

int ReportView::ItemAtPoint(const QPoint& point) const {
    // Converts viewport coordinates to document coordinates with the scroll offsets. An exact hit
    // answers -1 over empty space, so margins and blank areas have no item.
    const QPointF inDocument(point.x() + horizontalScrollBar()->value(),
                             point.y() + verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    return position < 0 ? -1 : ItemAtPosition(position);
}

void ReportView::UpdateHover(const QPoint& point) {
    // Only items whose text style is marked as a jump count for hovering. An unchanged hover item
    // returns early, so the hint signal fires only on a change.
    int item = session_ ? ItemAtPoint(point) : -1;
    if (item >= 0) {
        const int style = session_->document.ItemStyle(item);
        const auto& styles = session_->document.Styles().text;
        if (style < 0 || style >= static_cast<int>(styles.size()) ||
            !styles[static_cast<std::size_t>(style)].jump)
            item = -1;
    }
    if (item == hoverItem_) return;
    hoverItem_ = item;
    QList<QTextEdit::ExtraSelection> selections;
    QString hint;
    if (item >= 0) {
        const TextStyle& style =
            session_->document.Styles()
                .text[static_cast<std::size_t>(session_->document.ItemStyle(item))];
        QTextEdit::ExtraSelection hover;
        hover.cursor = QTextCursor(document());
        hover.cursor.setPosition(itemStart_[static_cast<std::size_t>(item)]);
        // The highlight runs from the item's start to the next item's start, or to the last cursor
        // position for the last item.
        const int end = item + 1 < static_cast<int>(itemStart_.size())
                            ? itemStart_[static_cast<std::size_t>(item) + 1]
                            : document()->characterCount() - 1;
        hover.cursor.setPosition(end, QTextCursor::KeepAnchor);
        if (style.hoverUnderline) hover.format.setFontUnderline(true);
        if (style.hoverColor != kNoColor)
            hover.format.setForeground(QColor::fromRgb(static_cast<QRgb>(style.hoverColor)));
        selections << hover;
        const TLocJump* entry = LocJumpOfTag(session_->report, session_->document.ItemTag(item));
        // The hint is the jump target's text when the entry names one, and the item's own text
        // otherwise.
        if (entry && !entry->JumpID.empty())
            hint = ToQString(SectionJumpText(ReportPartsOf(*session_), entry->JumpID));
        else
            hint = ToQString(session_->document.ItemText(item));
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->setCursor(Qt::IBeamCursor);
    }
    setExtraSelections(selections);
    emit hoverHintChanged(hint);
}

void ReportView::mouseMoveEvent(QMouseEvent* event) {
    QTextEdit::mouseMoveEvent(event);
    // Hover is skipped while the left button is held, so dragging a selection does not highlight
    // links.
    if (!(event->buttons() & Qt::LeftButton)) UpdateHover(event->position().toPoint());
}

void ReportView::leaveEvent(QEvent* event) {
    QTextEdit::leaveEvent(event);
    // A point outside the view hits no item, which clears the highlight and the hint.
    UpdateHover(QPoint(-1, -1));
}

void ReportView::mouseReleaseEvent(QMouseEvent* event) {
    QTextEdit::mouseReleaseEvent(event);
    // A release that leaves a selection counts as a drag, not a click. Otherwise any item under
    // the point is reported, whether or not it is styled as a link.
    if (event->button() != Qt::LeftButton || textCursor().hasSelection()) return;
    const int item = ItemAtPoint(event->position().toPoint());
    if (item >= 0) emit linkClicked(item);
}

void ReportView::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Ctrl+Home and Ctrl+End show the sections coded "H" and "B" instead of moving the caret.
    if (control && event->key() == Qt::Key_Home) {
        ShowSection("H");
        return;
    }
    if (control && event->key() == Qt::Key_End) {
        ShowSection("B");
        return;
    }
    // Insert without modifiers toggles overwrite mode and reports the new mode.
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        setOverwriteMode(!overwriteMode());
        emit overwriteModeChanged(overwriteMode());
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ReportView::wheelEvent(QWheelEvent* event) {
    // A wheel scroll reaches ExtendView through the scroll bar's valueChanged signal.
    QTextEdit::wheelEvent(event);
}

void ReportView::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    // A new height changes the screen size the window of sections is measured in.
    if (!held_.empty()) ScheduleExtend();
}

void ReportView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    // Receivers can change the menu before it opens. The menu is deleted here once exec returns.
    emit contextMenuRequested(menu);
    menu->exec(event->globalPos());
    delete menu;
}

} // namespace kinlet
