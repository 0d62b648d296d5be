// JSON strings and numbers: escapes, UTF-8 kept as it is, and broken UTF-8 repaired so that
// any text of a file gives valid JSON.
#include "core/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "support/JsonValue.h"

namespace kinlet {
namespace {

TEST(JsonText, StringsAreQuotedAndEscaped) {
    struct Case {
        std::string_view text;
        const char* json;
    } const cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\GEDCOM", R"("C:\\GEDCOM")"},
        {"one\r\ntwo\tthree", R"("one\r\ntwo\tthree")"},
        {"\b\f", R"("\b\f")"},
        {std::string_view("a\0b", 3), R"("a\u0000b")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""}, // DEL needs no escape
        {"/slash/", R"("/slash/")"},                // "/" may stand as it is
        // Well-formed UTF-8 stays as it is, four-byte sequences too.
        {"Jos\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3",
         "\"Jos\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xB3\""},
        // Each byte that starts no well-formed sequence becomes one U+FFFD.
        {"Ren\xE9", R"("Ren\ufffd")"},
        {"a\xE2\x82"
         "b",
         R"("a\ufffd\ufffdb")"},
        {"\xC0\xAF", R"("\ufffd\ufffd")"},           // an overlong "/"
        {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"}, // a surrogate
        {"end\xF0\x9F", R"("end\ufffd\ufffd")"},
    };
    for (const Case& c : cases) {
        std::string out = "[";
        AppendJsonString(out, c.text);
        EXPECT_EQ(out, "[" + std::string(c.json)) << c.json;
    }
}

TEST(JsonText, NumbersAreWholeDecimals) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {57, "57"},
        {1268736, "1268736"},
        {-3, "-3"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& [value, json] : cases) {
        std::string out;
        AppendJsonNumber(out, value);
        EXPECT_EQ(out, json);
    }
}

// What is written reads back as the text it came from, through the strict reader the tests of
// JSON output use.
TEST(JsonText, StringsReadBackAsWritten) {
    const std::string_view texts[] = {
        "",
        "Ann \"Nan\" Lee",
        "C:\\GEDCOM\\a.ged",
        std::string_view("\0\x01\x1f\r\n", 5),
        "Jos\xC3\xA9 \xF0\x9F\x8C\xB3",
        "{\"not\": [\"an object\"]}",
    };
    for (std::string_view text : texts) {
        std::string json;
        AppendJsonString(json, text);
        std::string error;
        const auto value = testing::JsonReader::Read(json, &error);
        ASSERT_TRUE(value) << json << ": " << error;
        EXPECT_EQ(value->kind, testing::JsonValue::Kind::String);
        EXPECT_EQ(value->text, text);
    }
}

// The reader the tests trust to say "valid JSON" refuses what a JSON reader would.
TEST(JsonText, TestReaderIsStrict) {
    const char* accepted[] = {
        R"({"file":"a.ged","line":null,"n":-0.5e+3,"ok":true,"list":[1,{"x":false}]})",
        R"( "\ud83c\udf33" )",
        "0",
    };
    for (const char* text : accepted)
        EXPECT_TRUE(testing::JsonReader::Read(text)) << text;
    const std::string rejected[] = {
        "",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({a:1})",
        R"(["a",])",
        "{\"a\":\"line\nend\"}", // a raw line end in a string
        "\"Ren\xE9\"",           // broken UTF-8
        R"("\ud83c")",           // a lone surrogate
        R"("\x41")",
        "01",
        "+1",
        "1.",
        "nul",
        R"({"a":1} {"b":2})",
        "'single'",
    };
    for (const std::string& text : rejected)
        EXPECT_FALSE(testing::JsonReader::Read(text)) << text;
}

} // namespace
} // namespace kinlet
