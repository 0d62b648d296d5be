// The one comparator of every list the user sees and every sorted log summary: an ICU
// collator for the user's locale (en_US when the locale is C or POSIX), case-insensitive
// unless asked otherwise. Composite keys whose fields are joined by U+001E or CR compare
// field by field, the separator sorting below every other character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

// The locale that sorting and the log's dates follow ("de_DE", "en_US").
std::string UserLocaleName();

// Negative, zero or positive as a sorts before, with or after b.
int CompareTexts(std::string_view a, std::string_view b, bool caseSensitive = false);

// A binary key whose byte order (std::string's <) is CompareTexts' order: for long lists,
// where each text is keyed once instead of collated at every comparison.
std::string CollationKey(std::string_view text, bool caseSensitive = false);

struct TextLess {
    bool caseSensitive = false;
    bool operator()(std::string_view a, std::string_view b) const {
        return CompareTexts(a, b, caseSensitive) < 0;
    }
};

// A list of texts sorted with the user's comparison; equal texts keep the order they were
// added in.
struct TTagOrder {
    bool CaseSensitive = false;
    std::vector<std::string> Strings;

    void Add(std::string text) { Strings.push_back(std::move(text)); }
    void Sort();
};

} // namespace kinlet
