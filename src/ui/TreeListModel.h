// A Qt item model over a core TreeList, so that a tree or list view shows the core's rows as
// they are: cells by column (in the list's display order), check marks, bold and struck-out
// text, nested rows. Hidden rows are left out. The model holds no data of its own and
// rebuilds its row map whenever the list reports a change.
#pragma once

#include <QAbstractItemModel>
#include <vector>

namespace kinlet {

class TreeList;
struct TreeRow;

class TreeListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    // The row's tag (a section position for the section tree).
    static constexpr int kRowTagRole = Qt::UserRole + 1;

    // The list must outlive the model.
    explicit TreeListModel(TreeList& list, QObject* parent = nullptr);
    ~TreeListModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The core row shown at index; nullptr for the root or a row that is gone.
    const TreeRow* RowAt(const QModelIndex& index) const;

private:
    // A shown row: its parent node and its position among the parent's core rows. Node 0 is
    // the invisible root.
    struct Node {
        int parent = -1;
        int coreIndex = -1;
        int viewRow = 0;
        std::vector<int> children;
    };

    void Rebuild();
    void AddChildren(int node, const std::vector<TreeRow>& rows);
    int NodeOf(const QModelIndex& index) const;
    int CoreColumn(int viewColumn) const;

    TreeList& list_;
    int observer_ = 0;
    std::vector<Node> nodes_;
};

} // namespace kinlet
