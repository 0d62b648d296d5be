// Text size names, hints, the stored setting and the change of the report's styles.
#include "mainwindow/TextSize.h"

#include <algorithm>
#include <array>

#include "platform/Document.h"
#include "platform/SettingsStore.h"

namespace kinlet {

namespace {

constexpr std::array<std::string_view, 5> kSizeNames = {"Smallest", "Smaller", "Medium", "Larger",
                                                        "Largest"};

// Keeps any size inside -2..2, so names and stored values never leave the table's range.
int Clamped(int size) {
    return std::clamp(size, kSmallestTextSize, kLargestTextSize);
}

} // namespace

int ReadTextSize(const SettingsStore& settings) {
    const std::int64_t size = settings.ReadInteger("View", "TextSize", 0);
    // Clamping in 64 bits before narrowing keeps a large stored value from wrapping: 9 reads as 2,
    // -40 as -2.
    return static_cast<int>(std::clamp<std::int64_t>(size, kSmallestTextSize, kLargestTextSize));
}

void WriteTextSize(SettingsStore& settings, int size) {
    settings.WriteInteger("View", "TextSize", Clamped(size));
}

std::string_view TextSizeName(int size) {
    // Offset by 2 into the names: -2 gives index 0, "Smallest"; 0 gives index 2, "Medium".
    return kSizeNames[static_cast<std::size_t>(Clamped(size) - kSmallestTextSize)];
}

int NextTextSize(int size) {
    // Any size at or past 2 wraps to -2; lower ones step up and are clamped, so -7 becomes -2 and
    // 1 becomes 2.
    return size >= kLargestTextSize ? kSmallestTextSize : Clamped(size + 1);
}

std::string TextSizeHint(int size) {
    return "Text Size is " + std::string(TextSizeName(size)) + "|Change Text Size to " +
           std::string(TextSizeName(NextTextSize(size)));
}

bool ChangeTextSize(StyleSheet& styles, SettingsStore& settings, int size) {
    size = Clamped(size);
    // Compared after clamping, so asking for 5 while at 2 changes nothing and stores nothing.
    if (size == styles.textSize) return false;
    SetTextSize(styles, size);
    WriteTextSize(settings, size);
    return true;
}

} // namespace kinlet
