// The section tree's rows, their texts on demand, and their drawing.
#include "ui/SectionTreeModel.h"

#include <algorithm>
#include <QApplication>
#include <QPainter>

#include "platform/TreeList.h"
#include "ui/QtText.h"

namespace kinlet {

namespace {

// The two marker characters the delegate looks for in the marked title. Text after kMarkStart is
// drawn bold until kMarkEnd.
constexpr char16_t kMarkStart = 0x1C;
constexpr char16_t kMarkEnd = 0x1D;

// Used for the display role, so views that read plain text never see the markers. The marked role
// keeps them.
QString WithoutMarks(QString text) {
    text.remove(QChar(kMarkStart));
    text.remove(QChar(kMarkEnd));
    return text;
}

} // namespace

// Starts with only the invisible root, so NodeOf's answer of 0 for an invalid index names a node
// even before the first Reset.
SectionTreeModel::SectionTreeModel(QObject* parent) : QAbstractItemModel(parent) {
    nodes_.assign(1, Node{});
}

void SectionTreeModel::Reset(const TreeList* list, TitleOf titleOf, bool showCounts,
                             bool showHidden) {
    // Build runs inside the reset, so attached views drop every index they held. Indices made
    // earlier carry node numbers that Build hands out again.
    beginResetModel();
    list_ = list;
    titleOf_ = std::move(titleOf);
    showCounts_ = showCounts;
    showHidden_ = showHidden;
    Build();
    endResetModel();
}

// Breadth first, so that each node's children stand together; the sections' order and the
// counts come from a walk that keeps its own stack, as trees of many generations are deep.
void SectionTreeModel::Build() {
    nodes_.assign(1, Node{});
    inReportOrder_.clear();
    if (!list_) return;
    // childRows runs parallel to nodes_. Entry n is the core row list whose shown rows become node
    // n's children; the root's entry is the list's top rows.
    std::vector<const std::vector<TreeRow>*> childRows{&list_->Rows()};
    // nodes_ grows while this loop walks it, so each appended node is visited in turn. The loop
    // ends when the deepest generation adds no nodes.
    for (std::size_t n = 0; n < nodes_.size(); ++n) {
        const std::vector<TreeRow>& rows = *childRows[n];
        nodes_[n].firstChild = static_cast<int>(nodes_.size());
        for (const TreeRow& row : rows) {
            // A skipped hidden row takes its whole subtree with it, since its children are never
            // queued.
            if (row.hidden && !showHidden_) continue;
            Node child;
            child.row = &row;
            child.parent = static_cast<int>(n);
            child.viewRow = nodes_[n].children++;
            nodes_.push_back(child);
            childRows.push_back(&row.children);
        }
    }
    // Breadth-first order puts every child after its parent, so a pass from the last node down
    // adds each finished count into its parent. Example: the root holds A and A holds B. B gives 0
    // + 1 to A, then A gives 1 + 1 to the root, so A ends with 1 and the root with 2.
    for (std::size_t n = nodes_.size(); n-- > 1;)
        nodes_[static_cast<std::size_t>(nodes_[n].parent)].descendants += nodes_[n].descendants + 1;

    // Children are pushed last to first so the first child pops first. This gives a pre-order
    // walk: each section comes before its subtree, and siblings keep list order.
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        // The root is left out, so inReportOrder_ holds shown nodes only.
        if (node > 0) inReportOrder_.push_back(node);
        const Node& n = nodes_[static_cast<std::size_t>(node)];
        for (int c = n.firstChild + n.children; c-- > n.firstChild;)
            stack.push_back(c);
    }
}

QModelIndex SectionTreeModel::IndexAtOrBefore(int position) const {
    // upper_bound needs the tags to rise along inReportOrder_. It finds the first node whose tag
    // is past the position, and the node before it is the answer. Example: with tags 3, 7, 12,
    // position 9 gives the node with 7, and position 2 gives none.
    const auto after = std::upper_bound(
        inReportOrder_.begin(), inReportOrder_.end(), position,
        [this](int p, int node) { return p < nodes_[static_cast<std::size_t>(node)].row->tag; });
    if (after == inReportOrder_.begin()) return {};
    return IndexOfNode(*(after - 1));
}

QModelIndex SectionTreeModel::TopLevelAtOrBefore(int position) const {
    const Node& root = nodes_.front();
    int found = -1;
    // The scan stops at the first top-level row whose tag is past the position, so the tags are
    // taken to rise across these rows too.
    for (int c = root.firstChild; c < root.firstChild + root.children; ++c) {
        if (nodes_[static_cast<std::size_t>(c)].row->tag > position) break;
        found = c;
    }
    return found < 0 ? QModelIndex() : IndexOfNode(found);
}

int SectionTreeModel::PositionOf(const QModelIndex& index) const {
    const int node = NodeOf(index);
    return node > 0 ? nodes_[static_cast<std::size_t>(node)].row->tag : -1;
}

int SectionTreeModel::NodeOf(const QModelIndex& index) const {
    // An invalid index stands for the root. An id beyond the table, left from an earlier build,
    // gives -1, which callers read as no node.
    if (!index.isValid()) return 0;
    const auto node = static_cast<std::size_t>(index.internalId());
    return node < nodes_.size() ? static_cast<int>(node) : -1;
}

QModelIndex SectionTreeModel::IndexOfNode(int node) const {
    if (node <= 0) return {};
    return createIndex(nodes_[static_cast<std::size_t>(node)].viewRow, 0,
                       static_cast<quintptr>(node));
}

QModelIndex SectionTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const int node = NodeOf(parent);
    if (node < 0 || column != 0) return {};
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    if (row < 0 || row >= n.children) return {};
    // The internal id is the node number, firstChild + row, since a node's children stand together
    // in nodes_.
    return createIndex(row, 0, static_cast<quintptr>(n.firstChild + row));
}

QModelIndex SectionTreeModel::parent(const QModelIndex& child) const {
    const int node = NodeOf(child);
    if (node <= 0) return {};
    return IndexOfNode(nodes_[static_cast<std::size_t>(node)].parent);
}

int SectionTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children.
    if (parent.column() > 0) return 0;
    const int node = NodeOf(parent);
    return node < 0 ? 0 : nodes_[static_cast<std::size_t>(node)].children;
}

int SectionTreeModel::columnCount(const QModelIndex&) const {
    return 1;
}

QVariant SectionTreeModel::data(const QModelIndex& index, int role) const {
    const int node = NodeOf(index);
    if (node <= 0) return {};
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    switch (role) {
    case Qt::DisplayRole:
    case kMarkedTextRole: {
        // The title is asked of the core on every call. Without a TitleOf the text is empty.
        QString text = titleOf_ ? ToQString(titleOf_(n.row->tag)) : QString();
        // The count is the number of shown rows below this one, so rows left out are not counted.
        // A hidden row, or a row with nothing below it, gets no count.
        if (showCounts_ && !n.row->hidden && n.descendants >= 1)
            text += " (" + QString::number(n.descendants) + ")";
        return role == Qt::DisplayRole ? WithoutMarks(text) : text;
    }
    case Qt::ForegroundRole:
        if (n.row->hidden) return QColor(Qt::gray);
        return {};
    case kPositionRole:
        return n.row->tag;
    default:
        return {};
    }
}

Qt::ItemFlags SectionTreeModel::flags(const QModelIndex& index) const {
    const int node = NodeOf(index);
    if (node <= 0) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Leaf rows tell the view not to draw an expander.
    if (nodes_[static_cast<std::size_t>(node)].children == 0) flags |= Qt::ItemNeverHasChildren;
    return flags;
}

void SectionTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QString marked = index.data(SectionTreeModel::kMarkedTextRole).toString();
    // Titles without a start marker are drawn the default way.
    if (!marked.contains(QChar(kMarkStart))) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The background, selection and focus as usual, then the text in runs.
    QStyleOptionViewItem plain = option;
    // The text is cleared so the style draws the background, selection and focus but no text. The
    // runs below draw the text in its place.
    initStyleOption(&plain, index);
    plain.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &plain, widget);
    const QPalette::ColorRole role =
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setClipRect(area);
    QColor color = option.palette.color(role);
    // The foreground role, grey for hidden rows, wins only when the row is not selected, so
    // selected text keeps the highlight colour.
    if (const QVariant foreground = index.data(Qt::ForegroundRole);
        foreground.isValid() && !(option.state & QStyle::State_Selected))
        color = foreground.value<QColor>();
    painter->setPen(color);
    // x is where the next run starts. Each flush moves it right by the run's width in the font it
    // was drawn with, so bold and plain runs sit edge to edge.
    int x = area.left() + 2;
    bool bold = false;
    QString run;
    auto flush = [&] {
        if (run.isEmpty()) return;
        QFont font = option.font;
        font.setBold(bold);
        painter->setFont(font);
        painter->drawText(QRect(x, area.top(), area.right() - x, area.height()),
                          Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, run);
        x += QFontMetrics(font).horizontalAdvance(run);
        run.clear();
    };
    for (const QChar c : marked) {
        // Each marker ends the run before it. The start marker turns bold on, the end marker turns
        // it off, and the markers themselves are never drawn. Example: a name, the start marker, a
        // surname, the end marker and a count draw as three runs, the middle one bold.
        if (c == QChar(kMarkStart) || c == QChar(kMarkEnd)) {
            flush();
            bold = c == QChar(kMarkStart);
            continue;
        }
        run += c;
    }
    // Draws whatever follows the last marker.
    flush();
    painter->restore();
}

} // namespace kinlet
