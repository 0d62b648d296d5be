// The section tree beside the report: a Qt item model over the core's section tree. Rows carry
// the position of their section in the report's section list; their texts come from the core
// on demand (the section's title, with the number of rows below it when the report asks for
// counts) and are never stored here. Rows the report marks hidden show, greyed, only while
// hidden fact tags are shown.
#pragma once

#include <functional>
#include <QAbstractItemModel>
#include <QStyledItemDelegate>
#include <string>
#include <vector>

namespace kinlet {

class TreeList;
struct TreeRow;

class SectionTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The title with the surname markers U+001C and U+001D, for the delegate that draws them.
    static constexpr int kMarkedTextRole = Qt::UserRole + 1;
    // The section's position in the report's section list.
    static constexpr int kPositionRole = Qt::UserRole + 2;

    // A section's title by its position.
    using TitleOf = std::function<std::string(int position)>;

    explicit SectionTreeModel(QObject* parent = nullptr);

    // Shows the rows of the list; nullptr shows nothing (while a run rebuilds it). The list
    // must stay unchanged until the next Reset.
    void Reset(const TreeList* list, TitleOf titleOf, bool showCounts, bool showHidden);

    // The row standing for the section at this position or, when it has none, for the nearest
    // section before it; invalid when there is none.
    QModelIndex IndexAtOrBefore(int position) const;
    // Of the top-level rows, the last whose section is not after the position.
    QModelIndex TopLevelAtOrBefore(int position) const;
    // The section position of a row; -1 when it is none.
    int PositionOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // A shown row. The children of a node stand together: firstChild .. firstChild + children.
    struct Node {
        const TreeRow* row = nullptr;
        int parent = -1;
        int viewRow = 0;
        int firstChild = 0;
        int children = 0;
        int descendants = 0;
    };

    void Build();
    int NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(int node) const;

    const TreeList* list_ = nullptr;
    TitleOf titleOf_;
    bool showCounts_ = false;
    bool showHidden_ = true;
    std::vector<Node> nodes_;        // node 0 is the invisible root
    std::vector<int> inReportOrder_; // shown nodes in the order of their sections
};

// Draws a section title with its marked surname in bold.
class SectionTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace kinlet
