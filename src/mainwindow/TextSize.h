// The report's text size: -2 (Smallest) to 2 (Largest), kept as "TextSize" in the user's
// settings, with the names and hints the Text Size menu and its cycling toolbar button show.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

class SettingsStore;
struct StyleSheet;

inline constexpr int kSmallestTextSize = -2;
inline constexpr int kLargestTextSize = 2;

// The stored size, clamped to -2..2 (0 when missing).
int ReadTextSize(const SettingsStore& settings);
void WriteTextSize(SettingsStore& settings, int size);

// "Smallest", "Smaller", "Medium", "Larger", "Largest".
std::string_view TextSizeName(int size);
// The size the toolbar button goes to next: -2, -1, 0, 1, 2, then -2 again.
int NextTextSize(int size);
// The button's hint: "Text Size is Medium|Change Text Size to Larger" (short hint before "|",
// status-bar hint after it).
std::string TextSizeHint(int size);

// Changes the report's styles to the size and stores it; false (nothing done) when the size is
// already the current one.
bool ChangeTextSize(StyleSheet& styles, SettingsStore& settings, int size);

} // namespace kinlet
