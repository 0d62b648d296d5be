// A strict reader of JSON text for the tests of JSON output (kinlet-cli check --json): one
// value per call, as RFC 8259 writes it, and nothing else: no comments, no trailing commas,
// no control characters or broken UTF-8 in strings, no lone surrogates in "\u" escapes, no
// leading zeros or "+" in numbers. What it accepts, any JSON reader reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TextEncoding.h"

namespace kinlet::testing {

// Declared ahead so that JsonValue can hold a vector of members before JsonMember, which itself
// holds a JsonValue, is defined.
struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    // Value sets the kind before it descends. Fields that do not belong to the kind keep their
    // defaults, so "false" leaves boolean at false.
    Kind kind = Kind::Null;
    bool boolean = false;
    // Kept as text so that no precision is lost. For example, "-12" passes IsWholeNumber and Whole
    // gives -12, while "1e2" and "1.0" do not pass, because they contain 'e' or '.'.
    std::string number; // the number as written
    std::string text;   // a string's text, escapes read
    std::vector<JsonValue> items;
    std::vector<JsonMember> members; // in the order written

    // The member of an object by name; null when there is none.
    const JsonValue* Find(std::string_view name) const;
    bool IsWholeNumber() const {
        return kind == Kind::Number && number.find_first_of(".eE") == std::string::npos;
    }
    // Meant for use after IsWholeNumber; std::stoll throws on text it cannot read and on values
    // beyond the int64 range.
    std::int64_t Whole() const { return std::stoll(number); }
};

// A member of an object: its name and value (a struct of its own, so that the value type is
// complete wherever the list of members is used).
struct JsonMember {
    std::string name;
    JsonValue value;
};

// A linear scan that returns the first match, so when a name appears twice the later member can be
// reached only through members.
inline const JsonValue* JsonValue::Find(std::string_view name) const {
    for (const JsonMember& member : members)
        if (member.name == name) return &member.value;
    return nullptr;
}

class JsonReader {
public:
    // The value that is the whole text (whitespace around it allowed); nullopt, with what is
    // wrong and where in `error`, when the text is not exactly one JSON value.
    static std::optional<JsonValue> Read(std::string_view text, std::string* error = nullptr) {
        // Read is the only way in, so each reader parses one text from byte 0 with an empty error.
        JsonReader reader(text);
        JsonValue value;
        reader.SkipSpace();
        if (reader.Value(value, 0)) {
            reader.SkipSpace();
            // Input such as "1 2" stops here and reports "text after the value at byte 2".
            if (reader.at_ == text.size()) return value;
            reader.Fail("text after the value");
        }
        if (error) *error = reader.error_ + " at byte " + std::to_string(reader.at_);
        return std::nullopt;
    }

private:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // Only the first message is kept. An inner failure, such as "unterminated string" inside a
    // member name, is not replaced by the outer "expected a member name", and at_ still marks
    // where parsing stopped.
    bool Fail(const char* what) {
        if (error_.empty()) error_ = what;
        return false;
    }
    bool AtEnd() const { return at_ >= text_.size(); }
    // At the end this gives '\0', which matches no case in Value. Empty text therefore reaches
    // Number and fails with "expected a value".
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r'))
            ++at_;
    }
    bool Literal(std::string_view word) {
        // substr shortens at the end of the text, so a word cut off there fails to match instead
        // of reading past the end.
        if (text_.substr(at_, word.size()) != word) return Fail("unknown word");
        at_ += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        // The top value is read at depth 0 and every contained value one level deeper, so 65
        // nested containers are accepted and one more fails.
        if (depth > 64) return Fail("nested too deeply");
        switch (Peek()) {
        case '{':
            return Object(value, depth);
        case '[':
            return Array(value, depth);
        case '"':
            value.kind = JsonValue::Kind::String;
            return String(value.text);
        case 't':
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
            return Literal("true");
        case 'f':
            value.kind = JsonValue::Kind::Bool;
            return Literal("false");
        case 'n':
            value.kind = JsonValue::Kind::Null;
            return Literal("null");
        default:
            value.kind = JsonValue::Kind::Number;
            return Number(value.number);
        }
    }

    bool Object(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        ++at_; // {
        SkipSpace();
        // The comma operator moves past the '}' and then answers true.
        if (Peek() == '}') return ++at_, true;
        while (true) {
            std::string name;
            // String skips its first byte without checking it, so each caller checks for '"'
            // first.
            if (Peek() != '"' || !String(name)) return Fail("expected a member name");
            SkipSpace();
            if (Peek() != ':') return Fail("expected ':'");
            ++at_;
            SkipSpace();
            JsonValue member;
            if (!Value(member, depth + 1)) return false;
            value.members.push_back(JsonMember{std::move(name), std::move(member)});
            SkipSpace();
            if (Peek() == '}') return ++at_, true;
            if (Peek() != ',') return Fail("expected ',' or '}'");
            ++at_;
            SkipSpace();
        }
    }

    bool Array(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++at_; // [
        SkipSpace();
        if (Peek() == ']') return ++at_, true;
        while (true) {
            JsonValue item;
            if (!Value(item, depth + 1)) return false;
            value.items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ']') return ++at_, true;
            if (Peek() != ',') return Fail("expected ',' or ']'");
            ++at_;
            SkipSpace();
        }
    }

    // Answers false when there is no digit, which lets each caller insist on at least one.
    bool Digits() {
        const std::size_t start = at_;
        while (!AtEnd() && Peek() >= '0' && Peek() <= '9')
            ++at_;
        return at_ > start;
    }

    bool Number(std::string& number) {
        const std::size_t start = at_;
        if (Peek() == '-') ++at_;
        // A leading zero takes only that one digit. In "[01]" the number is "0", and Array then
        // fails on '1' with "expected ',' or ']'".
        if (Peek() == '0') {
            ++at_;
        } else if (!Digits()) {
            return Fail("expected a value");
        }
        if (Peek() == '.') {
            ++at_;
            if (!Digits()) return Fail("expected digits after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!Digits()) return Fail("expected digits in the exponent");
        }
        // The text is stored exactly as written, including the sign and the exponent.
        number.assign(text_.substr(start, at_ - start));
        return true;
    }

    bool Hex4(char32_t& unit) {
        unit = 0;
        // at_ moves on with each digit. At the end, Peek's '\0' is not a hex digit, so a short
        // escape fails.
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = Peek();
            unit <<= 4;
            if (c >= '0' && c <= '9')
                unit |= static_cast<char32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                unit |= static_cast<char32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                unit |= static_cast<char32_t>(c - 'A' + 10);
            else
                return Fail("expected four hex digits");
        }
        return true;
    }

    bool String(std::string& out) {
        ++at_; // "
        while (true) {
            if (AtEnd()) return Fail("unterminated string");
            // Read as unsigned so that bytes of 0x80 and above compare as large values even where
            // char is signed.
            const auto byte = static_cast<unsigned char>(Peek());
            if (byte == '"') return ++at_, true;
            if (byte < 0x20) return Fail("control character in a string");
            if (byte >= 0x80) {
                char32_t codePoint = 0;
                // A length of 0 means the bytes do not form a valid sequence. Otherwise the bytes
                // are copied unchanged.
                const std::size_t length = DecodeUtf8(text_, at_, codePoint);
                if (length == 0) return Fail("broken UTF-8 in a string");
                out.append(text_.substr(at_, length));
                at_ += length;
                continue;
            }
            ++at_;
            if (byte != '\\') {
                out += static_cast<char>(byte);
                continue;
            }
            // A backslash at the very end reads '\0' here and fails as "unknown escape".
            const char escape = Peek();
            ++at_;
            switch (escape) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t unit = 0;
                if (!Hex4(unit)) return false;
                // A low surrogate is accepted only directly after a high one, which the branch
                // below reads.
                if (unit >= 0xDC00 && unit <= 0xDFFF) return Fail("lone low surrogate");
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    char32_t low = 0;
                    if (text_.substr(at_, 2) != "\\u") return Fail("lone high surrogate");
                    at_ += 2;
                    if (!Hex4(low)) return false;
                    if (low < 0xDC00 || low > 0xDFFF) return Fail("lone high surrogate");
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, unit);
                break;
            }
            default:
                return Fail("unknown escape");
            }
        }
    }

    // A view into the caller's text, which Read keeps alive for the reader's whole life.
    std::string_view text_;
    // The byte offset of the next unread byte; on failure, it is the position given in the error.
    std::size_t at_ = 0;
    std::string error_;
};

} // namespace kinlet::testing
