// Cell widths of exported tables.
#include "export/PageLayout.h"

#include <algorithm>

namespace kinlet {

// The table is textWidth times its percent, where 0 or less counts as 100. Example: 9638 at 50%
// gives 4819; a 20% cell gets 963, and two unset cells share (4819 − 963) / 2 = 1928 each. No
// width falls below 1.
std::vector<int> CellWidths(const DocTable& table, int textWidth) {
    const int percent = table.widthPercent > 0 ? std::min(table.widthPercent, 100) : 100;
    const int tableWidth = textWidth * percent / 100;
    int fixed = 0;
    int shared = 0;
    for (const TableCell& cell : table.cells) {
        if (cell.widthPercent > 0)
            fixed += tableWidth * std::min(cell.widthPercent, 100) / 100;
        else
            ++shared;
    }
    const int share = shared > 0 ? std::max(tableWidth - fixed, 0) / shared : 0;
    std::vector<int> widths;
    widths.reserve(table.cells.size());
    for (const TableCell& cell : table.cells)
        widths.push_back(std::max(
            cell.widthPercent > 0 ? tableWidth * std::min(cell.widthPercent, 100) / 100 : share,
            1));
    return widths;
}

} // namespace kinlet
