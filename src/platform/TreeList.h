// Rows of text cells with check boxes, the core form of every tree-list the app shows: the
// Organize window's four tables, the section tree and the file finder's results. Windows show
// a TreeList through a model adapter and hold no data of their own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

struct TreeRow {
    std::vector<std::string> cells;
    int tag = 0;
    bool checked = false;
    bool showCheckBox = false;
    bool checkBoxEnabled = true;
    bool hidden = false;    // not drawn, still counted and addressable
    bool struckOut = false; // drawn with struck-out text (the row has its own style)
    bool ownStyle = false;
    bool bold = false; // the whole row
    std::vector<bool> boldCells;
    bool editable = true;
    bool expanded = false;
    std::vector<TreeRow> children;

    // Empty when the row has no such cell.
    const std::string& Cell(int column) const;
    void SetCell(int column, std::string_view text);
    bool CellBold(int column) const;
    void SetCellBold(int column, bool bold);
};

class TreeList {
public:
    explicit TreeList(std::vector<std::string> captions = {});

    int Count() const { return static_cast<int>(rows_.size()); }
    bool Empty() const { return rows_.empty(); }
    TreeRow& Row(int index) { return rows_.at(static_cast<std::size_t>(index)); }
    const TreeRow& Row(int index) const { return rows_.at(static_cast<std::size_t>(index)); }
    const std::vector<TreeRow>& Rows() const { return rows_; }

    TreeRow& Add();
    TreeRow& Insert(int index); // before index; at the end when index == Count()
    void Delete(int index);
    void Clear();
    // Takes the row at from out and puts it in at to; the rows between shift toward from.
    void Move(int from, int to);
    void ExpandAll();

    // First row (hidden ones included) whose cell equals text exactly; -1 when none.
    int FindRow(int column, std::string_view text) const;

    int Focused() const { return focused_; }
    void SetFocused(int index);

    const std::vector<std::string>& Captions() const { return captions_; }
    // Column display order by index (empty: index order).
    std::vector<int> displayOrder;

    // Changes between BeginUpdate and EndUpdate notify observers once.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();
    // Observers (views) hear about every change; the argument is unused for now.
    using Observer = std::function<void()>;
    int AddObserver(Observer observer);
    void RemoveObserver(int id);
    // Tells observers that rows changed in place (cells, checks, styles).
    void Changed();

private:
    std::vector<std::string> captions_;
    std::vector<TreeRow> rows_;
    int focused_ = -1;
    int updateDepth_ = 0;
    bool pending_ = false;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
};

} // namespace kinlet
