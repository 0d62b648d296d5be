// The row map of the TreeList adapter and the roles it answers.
#include "ui/TreeListModel.h"

#include <algorithm>
#include <QFont>

#include "platform/TreeList.h"
#include "ui/QtText.h"

namespace kinlet {

TreeListModel::TreeListModel(TreeList& list, QObject* parent)
    : QAbstractItemModel(parent), list_(list) {
    // Any change the list reports resets the model as a whole: every view drops its indices and
    // the row map is built again from the list.
    observer_ = list_.AddObserver([this] {
        beginResetModel();
        Rebuild();
        endResetModel();
    });
    // The first map is built directly, without reset notifications, while no view can be attached
    // yet.
    Rebuild();
}

TreeListModel::~TreeListModel() {
    // Removing the observer stops the list from calling back into a model that no longer exists.
    list_.RemoveObserver(observer_);
}

void TreeListModel::Rebuild() {
    // Node 0 is the root, and its children are the list's top-level rows.
    nodes_.assign(1, Node{});
    AddChildren(0, list_.Rows());
}

void TreeListModel::AddChildren(int node, const std::vector<TreeRow>& rows) {
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // A hidden row is left out along with all its nested rows, since the recursion never
        // reaches them.
        if (rows[static_cast<std::size_t>(i)].hidden) continue;
        const int child = static_cast<int>(nodes_.size());
        const int viewRow =
            static_cast<int>(nodes_[static_cast<std::size_t>(node)].children.size());
        // coreIndex counts every core row, hidden ones too, while viewRow counts shown rows only.
        // Example: rows A, hidden B and C give C coreIndex 2 and viewRow 1.
        nodes_.push_back(Node{node, i, viewRow, {}});
        nodes_[static_cast<std::size_t>(node)].children.push_back(child);
        // The build is depth first, so a node's children are not contiguous in nodes_. Its
        // children vector lists them instead.
        AddChildren(child, rows[static_cast<std::size_t>(i)].children);
    }
}

int TreeListModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid()) return 0;
    const auto node = static_cast<std::size_t>(index.internalId());
    return node < nodes_.size() ? static_cast<int>(node) : -1;
}

// The row is looked up afresh from the list each time, with bounds checks, so that a view
// painting between a change and its notification never reads a row that has gone.
const TreeRow* TreeListModel::RowAt(const QModelIndex& index) const {
    const int node = NodeOf(index);
    if (node <= 0) return nullptr;
    std::vector<int> path;
    // The path of core indices is gathered from the row up to the root. It is then walked from the
    // top down, and each index is checked against the list as it is now.
    for (int n = node; n > 0; n = nodes_[static_cast<std::size_t>(n)].parent)
        path.push_back(nodes_[static_cast<std::size_t>(n)].coreIndex);
    const std::vector<TreeRow>* rows = &list_.Rows();
    const TreeRow* row = nullptr;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (*it < 0 || *it >= static_cast<int>(rows->size())) return nullptr;
        row = &(*rows)[static_cast<std::size_t>(*it)];
        rows = &row->children;
    }
    return row;
}

QModelIndex TreeListModel::index(int row, int column, const QModelIndex& parent) const {
    const int node = NodeOf(parent);
    // Every column of a row uses the row's node as internal id; only the column number differs.
    if (node < 0 || column < 0 || column >= columnCount()) return {};
    const auto& children = nodes_[static_cast<std::size_t>(node)].children;
    if (row < 0 || row >= static_cast<int>(children.size())) return {};
    return createIndex(row, column, static_cast<quintptr>(children[static_cast<std::size_t>(row)]));
}

QModelIndex TreeListModel::parent(const QModelIndex& child) const {
    const int node = NodeOf(child);
    if (node <= 0) return {};
    const int parentNode = nodes_[static_cast<std::size_t>(node)].parent;
    if (parentNode <= 0) return {};
    // A parent index always points at column 0.
    return createIndex(nodes_[static_cast<std::size_t>(parentNode)].viewRow, 0,
                       static_cast<quintptr>(parentNode));
}

int TreeListModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    const int node = NodeOf(parent);
    return node < 0 ? 0 : static_cast<int>(nodes_[static_cast<std::size_t>(node)].children.size());
}

int TreeListModel::columnCount(const QModelIndex&) const {
    // With no display order, every caption is a column. At least one column is kept, so rows still
    // show when the list has no captions.
    const int columns = static_cast<int>(list_.displayOrder.empty() ? list_.Captions().size()
                                                                    : list_.displayOrder.size());
    return std::max(columns, 1);
}

int TreeListModel::CoreColumn(int viewColumn) const {
    const auto& order = list_.displayOrder;
    // Columns beyond the display order map to themselves, and so does every column when there is
    // no order.
    return viewColumn >= 0 && viewColumn < static_cast<int>(order.size())
               ? order[static_cast<std::size_t>(viewColumn)]
               : viewColumn;
}

QVariant TreeListModel::data(const QModelIndex& index, int role) const {
    const TreeRow* row = RowAt(index);
    if (!row) return {};
    const int column = CoreColumn(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(row->Cell(column));
    case Qt::CheckStateRole:
        // The check box appears only in the first view column, and only on rows that ask for one.
        if (index.column() != 0 || !row->showCheckBox) return {};
        return row->checked ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole: {
        const bool bold = row->bold || row->CellBold(column);
        // No font is returned for plain cells, so the view's own font applies.
        if (!bold && !row->struckOut) return {};
        QFont font;
        font.setBold(bold);
        font.setStrikeOut(row->struckOut);
        return font;
    }
    case kRowTagRole:
        return row->tag;
    default:
        return {};
    }
}

QVariant TreeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    const int column = CoreColumn(section);
    const auto& captions = list_.Captions();
    // A column with no caption has an empty header.
    if (column < 0 || column >= static_cast<int>(captions.size())) return {};
    return ToQString(captions[static_cast<std::size_t>(column)]);
}

Qt::ItemFlags TreeListModel::flags(const QModelIndex& index) const {
    const TreeRow* row = RowAt(index);
    if (!row) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Checks the core row's children, hidden ones included.
    if (row->children.empty()) flags |= Qt::ItemNeverHasChildren;
    return flags;
}

} // namespace kinlet
