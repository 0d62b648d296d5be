// Row storage, moves and change notification of the core tree-list.
#include "platform/TreeList.h"

#include <algorithm>

namespace kinlet {

// Out-of-range columns, negative ones included, answer a reference to one shared static empty
// string, so the returned reference never dangles.
const std::string& TreeRow::Cell(int column) const {
    static const std::string kEmpty;
    return column >= 0 && column < static_cast<int>(cells.size()) ? cells[column] : kEmpty;
}

void TreeRow::SetCell(int column, std::string_view text) {
    if (column < 0) return;
    // Writing past the end pads the row with empty cells; a negative column is ignored.
    if (column >= static_cast<int>(cells.size())) cells.resize(column + 1);
    cells[column] = text;
}

bool TreeRow::CellBold(int column) const {
    return column >= 0 && column < static_cast<int>(boldCells.size()) && boldCells[column];
}

void TreeRow::SetCellBold(int column, bool value) {
    if (column < 0) return;
    if (column >= static_cast<int>(boldCells.size())) boldCells.resize(column + 1, false);
    boldCells[column] = value;
}

TreeList::TreeList(std::vector<std::string> captions) : captions_(std::move(captions)) {}

TreeRow& TreeList::Add() {
    rows_.emplace_back();
    Changed();
    return rows_.back();
}

TreeRow& TreeList::Insert(int index) {
    // Out-of-range positions are clamped: with 3 rows, -5 inserts at 0 and 99 appends at 3.
    index = std::clamp(index, 0, Count());
    auto it = rows_.emplace(rows_.begin() + index);
    // The focused row moves down one place when a row goes in at or above it.
    if (focused_ >= index) ++focused_;
    Changed();
    return *it;
}

void TreeList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    rows_.erase(rows_.begin() + index);
    // Deleting the focused row clears focus; a focused row below it moves up one.
    if (focused_ == index)
        focused_ = -1;
    else if (focused_ > index)
        --focused_;
    Changed();
}

void TreeList::Clear() {
    rows_.clear();
    focused_ = -1;
    Changed();
}

void TreeList::Move(int from, int to) {
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to) return;
    // Example: from 0 to 2 on [A,B,C] erases to [B,C] and then inserts at 2, giving [B,C,A].
    TreeRow row = std::move(rows_[from]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(row));
    if (focused_ == from) focused_ = to;
    Changed();
}

void TreeList::ExpandAll() {
    for (TreeRow& row : rows_)
        row.expanded = true;
    Changed();
}

int TreeList::FindRow(int column, std::string_view text) const {
    for (int i = 0; i < Count(); ++i)
        if (rows_[i].Cell(column) == text) return i;
    return -1;
}

void TreeList::SetFocused(int index) {
    // Any index outside the rows clears focus to -1; observers are told even when nothing changed.
    focused_ = index >= 0 && index < Count() ? index : -1;
    Changed();
}

void TreeList::EndUpdate() {
    // An EndUpdate at depth 0 does nothing; only the outermost one sends the held-back notice.
    if (updateDepth_ > 0 && --updateDepth_ == 0 && pending_) {
        pending_ = false;
        Changed();
    }
}

int TreeList::AddObserver(Observer observer) {
    observers_.emplace_back(nextObserver_, std::move(observer));
    // Ids start at 1 and only grow, so a removed id is never handed out again.
    return nextObserver_++;
}

void TreeList::RemoveObserver(int id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

void TreeList::Changed() {
    if (updateDepth_ > 0) {
        pending_ = true;
        return;
    }
    for (auto& [id, observer] : observers_)
        observer();
}

} // namespace kinlet
