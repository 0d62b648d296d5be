// The page of the RTF and DocX exports: A4, margins of 20 mm on every side, header and footer
// 10 mm from the edge; lengths in twips (1/1440 inch). The report's indents are in the view's
// pixels at 96 dpi, 15 twips each.
#pragma once

#include <string>
#include <vector>

#include "platform/Document.h"

namespace kinlet {

inline constexpr int kPageWidthTwips = 11906;  // 210 mm
inline constexpr int kPageHeightTwips = 16838; // 297 mm
inline constexpr int kMarginTwips = 1134;      // 20 mm
inline constexpr int kHeaderTwips = 567;       // 10 mm
inline constexpr int kTextWidthTwips = kPageWidthTwips - 2 * kMarginTwips;

inline constexpr int TwipsOfPixels(int pixels) {
    return pixels * 15;
}

// The name a text style goes by in an exported style sheet: its own, and for the hidden
// variants (21..41) that name with " (hidden tag)", so that every name is one style's.
inline std::string ExportStyleName(const StyleSheet& styles, int style) {
    const std::string& name = styles.text[static_cast<std::size_t>(style)].name;
    return styles.text[static_cast<std::size_t>(style)].hidden ? name + " (hidden tag)" : name;
}

// The name of paragraph style n: "Report paragraph n".
inline std::string ExportParagraphStyleName(int para) {
    return "Report paragraph " + std::to_string(para);
}

// The widths of a table's cells in twips of a text width: each cell its share, the cells
// without one sharing what is left.
std::vector<int> CellWidths(const DocTable& table, int textWidth);

} // namespace kinlet
