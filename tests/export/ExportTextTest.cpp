// The text of exported files: each format's escapes, and bytes that are not UTF-8 shown as
// U+FFFD in the form the format can carry.
#include "export/ExportText.h"

#include <gtest/gtest.h>

namespace kinlet {
namespace {

TEST(ExportText, EscapesForEachFormat) {
    struct Case {
        std::string_view text;
        TextEscape escape;
        std::string_view expected;
    } cases[] = {
        {"Ren\xC3\xA9 & {Ann}", TextEscape::Rtf, "Ren\\u233? & \\{Ann\\}"},
        {"a\tb\nc", TextEscape::Rtf, "a\\tab b\\line c"},
        {"\xF0\x9F\x98\x80", TextEscape::Rtf, "\\u-10179?\\u-8704?"}, // a surrogate pair
        {"Ren\xC3\xA9 <b>&", TextEscape::Html, "Ren\xC3\xA9 &lt;b&gt;&amp;"},
        // A byte that starts no UTF-8 sequence: RTF stays plain ASCII, HTML gets the character.
        {"a\xFF"
         "b",
         TextEscape::Rtf, "a\\u-3?b"},
        {"a\xFF"
         "b",
         TextEscape::Html,
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExportText(c.text, c.escape), c.expected) << c.text;
}

} // namespace
} // namespace kinlet
