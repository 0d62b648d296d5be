// The data types of the GEDCOM 7.0 standard as a table (name, shortest value, check) and the
// checks of their forms, each a short scan over the value written from the standard's grammar
// of the type (and, for language tags and media types, from the grammars it refers to).
#include "gedcom/Gedcom7Values.h"

#include <algorithm>
#include <array>

namespace kinlet {

namespace {

// clang-format off
// Every data type a payload of the standard has, except enumerations (Gedcom7Enumerations).
// The shortest value is 0 where the type allows the empty payload.
constexpr Gedcom7TypeRow kGedcom7Types[] = {
    {"Text", 0, ValueContent::None},
    {"Integer", 1, ValueContent::Integer7},
    {"Age", 0, ValueContent::Age7},
    {"Time", 1, ValueContent::Time7},
    {"Language", 1, ValueContent::Language7},
    {"MediaType", 1, ValueContent::MediaType7},
    {"Latitude", 1, ValueContent::Latitude7},
    {"Longitude", 1, ValueContent::Longitude7},
    {"TagDef", 1, ValueContent::TagDef7},
    {"URI", 1, ValueContent::Uri7},
    {"FilePath", 1, ValueContent::FilePath7},
    {"PersonalName", 1, ValueContent::PersonalName7},
    {"List:Text", 0, ValueContent::PlaceList7},
    {"DateValue", 0, ValueContent::DateValue7},
    {"DatePeriod", 0, ValueContent::DatePeriod7},
    {"DateExact", 1, ValueContent::DateExact7},
};
// clang-format on

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAlphaNumeric(char c) {
    return IsAlpha(c) || IsDigit(c);
}
bool IsHex(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A cursor over a value with the small steps the grammars are made of.
class Scan {
public:
    explicit Scan(std::string_view text) : t_(text) {}
    bool AtEnd() const { return at_ >= t_.size(); }
    bool Take(char c) {
        if (AtEnd() || t_[at_] != c) return false;
        ++at_;
        return true;
    }
    // Digits, as many as there are (at least one); their count in n.
    bool Digits(std::size_t& n) {
        const std::size_t from = at_;
        while (!AtEnd() && IsDigit(t_[at_]))
            ++at_;
        n = at_ - from;
        return n > 0;
    }
    bool Digits() {
        std::size_t n = 0;
        return Digits(n);
    }
    // Exactly two digits whose value is below 60.
    bool Sixty() {
        if (at_ + 2 > t_.size() || !IsDigit(t_[at_]) || !IsDigit(t_[at_ + 1])) return false;
        const bool below = t_[at_] < '6';
        at_ += 2;
        return below;
    }
    char Peek() const { return AtEnd() ? '\0' : t_[at_]; }
    std::string_view Rest() const { return t_.substr(at_); }

private:
    std::string_view t_;
    std::size_t at_ = 0;
};

// RFC 2045 token: ASCII other than space, controls and the specials ()<>@,;:\"/[]?=.
bool IsTokenCharacter(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= 32 || b >= 127) return false;
    return std::string_view("()<>@,;:\\\"/[]?=").find(c) == std::string_view::npos;
}

std::size_t TokenLength(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsTokenCharacter(text[n]))
        ++n;
    return n;
}

// "-"-separated subtags of a language tag, checked in the order BCP 47 gives them.
class LanguageTag {
public:
    explicit LanguageTag(std::string_view text) {
        for (std::size_t from = 0;;) {
            const std::size_t dash = text.find('-', from);
            const std::string_view part = text.substr(from, dash - from);
            if (count_ == parts_.size()) {
                overflow_ = true;
                return;
            }
            parts_[count_++] = part;
            if (dash == std::string_view::npos) return;
            from = dash + 1;
        }
    }

    bool Valid() {
        if (overflow_ || count_ == 0) return false;
        for (std::size_t i = 0; i < count_; ++i)
            if (!Alphanumeric(parts_[i], 1, 8)) return false;
        if (IsX(parts_[0])) return PrivateUse();
        // language: 2 or 3 letters with up to three 3-letter extensions. The grammar also
        // allows 4 to 8 letters, but those are reserved and none is registered: "English" is a
        // language's name, not its tag.
        if (!Alphabetic(parts_[0], 2, 3)) return false;
        next_ = 1;
        for (int extlang = 0; extlang < 3 && Next(Alphabetic, 3, 3); ++extlang) {
        }
        Next(Alphabetic, 4, 4);                                      // script
        if (!Next(Alphabetic, 2, 2)) Next(Numeric, 3, 3);            // region
        while (Next(Alphanumeric, 5, 8) || NextVariantWithDigit()) { // variants
        }
        while (next_ < count_ && parts_[next_].size() == 1 && !IsX(parts_[next_])) { // extensions
            ++next_;
            if (!Next(Alphanumeric, 2, 8)) return false;
            while (Next(Alphanumeric, 2, 8)) {
            }
        }
        if (next_ < count_ && IsX(parts_[next_])) return PrivateUse();
        return next_ == count_;
    }

private:
    using Test = bool (*)(std::string_view, std::size_t, std::size_t);
    static bool All(std::string_view part, std::size_t low, std::size_t high, bool (*ok)(char)) {
        return part.size() >= low && part.size() <= high &&
               std::all_of(part.begin(), part.end(), ok);
    }
    static bool Alphabetic(std::string_view p, std::size_t low, std::size_t high) {
        return All(p, low, high, IsAlpha);
    }
    static bool Numeric(std::string_view p, std::size_t low, std::size_t high) {
        return All(p, low, high, IsDigit);
    }
    static bool Alphanumeric(std::string_view p, std::size_t low, std::size_t high) {
        return All(p, low, high, IsAlphaNumeric);
    }
    static bool IsX(std::string_view p) { return p == "x" || p == "X"; }

    bool Next(Test test, std::size_t low, std::size_t high) {
        if (next_ >= count_ || !test(parts_[next_], low, high)) return false;
        ++next_;
        return true;
    }
    // A variant of four characters begins with a digit ("1901").
    bool NextVariantWithDigit() {
        if (next_ >= count_ || parts_[next_].size() != 4 || !IsDigit(parts_[next_][0]))
            return false;
        ++next_;
        return true;
    }
    // "x" and at least one subtag of 1 to 8 letters and digits: the rest of the tag.
    bool PrivateUse() const { return next_ + 1 < count_; }

    std::array<std::string_view, 16> parts_{};
    std::size_t count_ = 0;
    std::size_t next_ = 0;
    bool overflow_ = false;
};

// Tags registered before language tags had their present form, valid as written.
constexpr std::string_view kGrandfathered[] = {
    "en-GB-oed", "i-ami",     "i-bnn",     "i-default",  "i-enochian",  "i-hak",  "i-klingon",
    "i-lux",     "i-mingo",   "i-navajo",  "i-pwn",      "i-tao",       "i-tay",  "i-tsu",
    "sgn-BE-FR", "sgn-BE-NL", "sgn-CH-DE", "art-lojban", "cel-gaulish", "no-bok", "no-nyn",
    "zh-guoyu",  "zh-hakka",  "zh-min",    "zh-min-nan", "zh-xiang",
};

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) {
                   return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
               };
               return lower(x) == lower(y);
           });
}

// Latitude and longitude: the hemisphere letter, whole degrees up to the limit, and a fraction.
bool IsCoordinate(std::string_view text, std::string_view hemispheres, int limit) {
    if (text.size() < 2 || hemispheres.find(text[0]) == std::string_view::npos) return false;
    Scan scan(text.substr(1));
    std::size_t digits = 0;
    const std::string_view whole = scan.Rest();
    if (!scan.Digits(digits) || digits > 3) return false;
    // Up to two digits, or three beginning with 0 or 1 for longitudes.
    int degrees = 0;
    for (std::size_t i = 0; i < digits; ++i)
        degrees = degrees * 10 + (whole[i] - '0');
    if (digits == 3 && limit == 90) return false;
    if (degrees > limit) return false;
    if (scan.Take('.') && !scan.Digits()) return false;
    return scan.AtEnd();
}

} // namespace

std::span<const Gedcom7TypeRow> Gedcom7TypeRows() {
    return kGedcom7Types;
}

bool IsGedcom7Integer(std::string_view text) {
    Scan scan(text);
    return scan.Digits() && scan.AtEnd();
}

bool IsGedcom7Age(std::string_view text) {
    if (text.empty()) return true;
    Scan scan(text);
    if (scan.Take('<') || scan.Take('>')) {
        if (!scan.Take(' ')) return false;
    }
    // Years, months, weeks and days, in this order, each at most once, one space between.
    constexpr std::string_view kUnits = "ymwd";
    std::size_t unit = 0;
    bool any = false;
    while (true) {
        if (!scan.Digits()) return false;
        const std::size_t found = kUnits.find(scan.Peek(), unit);
        if (scan.Peek() == '\0' || found == std::string_view::npos) return false;
        scan.Take(scan.Peek());
        unit = found + 1;
        any = true;
        if (scan.AtEnd()) return any;
        if (!scan.Take(' ')) return false;
    }
}

bool IsGedcom7Time(std::string_view text) {
    Scan scan(text);
    const std::string_view hour = scan.Rest();
    std::size_t digits = 0;
    if (!scan.Digits(digits) || digits > 2) return false;
    if (digits == 2 && (hour[0] > '2' || (hour[0] == '2' && hour[1] > '3'))) return false;
    if (!scan.Take(':') || !scan.Sixty()) return false;
    if (scan.Take(':')) {
        if (!scan.Sixty()) return false;
        if (scan.Take('.') && !scan.Digits()) return false;
    }
    scan.Take('Z');
    return scan.AtEnd();
}

bool IsLanguageTag(std::string_view text) {
    for (const std::string_view old : kGrandfathered)
        if (EqualsIgnoringAsciiCase(text, old)) return true;
    return LanguageTag(text).Valid();
}

bool IsMediaType(std::string_view text) {
    // type "/" subtype, then parameters: OWS ";" OWS [token "=" (token / quoted-string)].
    std::size_t n = TokenLength(text);
    if (n == 0 || n >= text.size() || text[n] != '/') return false;
    text.remove_prefix(n + 1);
    n = TokenLength(text);
    if (n == 0) return false;
    text.remove_prefix(n);
    const auto skipSpaces = [&text] {
        while (!text.empty() && (text[0] == ' ' || text[0] == '\t'))
            text.remove_prefix(1);
    };
    while (true) {
        skipSpaces();
        if (text.empty()) return true;
        if (text[0] != ';') return false;
        text.remove_prefix(1);
        skipSpaces();
        if (text.empty() || text[0] == ';') continue;
        n = TokenLength(text);
        if (n == 0 || n >= text.size() || text[n] != '=') return false;
        text.remove_prefix(n + 1);
        if (!text.empty() && text[0] == '"') {
            std::size_t at = 1;
            while (at < text.size() && text[at] != '"')
                at += text[at] == '\\' ? 2 : 1;
            if (at >= text.size()) return false;
            text.remove_prefix(at + 1);
        } else {
            n = TokenLength(text);
            if (n == 0) return false;
            text.remove_prefix(n);
        }
    }
}

bool IsGedcom7Latitude(std::string_view text) {
    return IsCoordinate(text, "NS", 90);
}

bool IsGedcom7Longitude(std::string_view text) {
    return IsCoordinate(text, "EW", 180);
}

bool IsExtensionTag(std::string_view text) {
    if (text.size() < 2 || text[0] != '_') return false;
    return std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_'; });
}

bool IsUriReference(std::string_view text) {
    // Letters, digits, the unreserved and reserved characters, and "%" with two hex digits.
    constexpr std::string_view kMarks = "-._~:/?#[]@!$&'()*+,;=";
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
            i += 2;
        } else if (!IsAlphaNumeric(c) && kMarks.find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

bool IsTagDefinition(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos) return false;
    return IsExtensionTag(text.substr(0, space)) && IsUriReference(text.substr(space + 1));
}

bool IsFilePath(std::string_view text) {
    // A URL string: no spaces, controls, backslashes or characters URLs never hold as they
    // stand; "%" with two hex digits; any character beyond ASCII.
    constexpr std::string_view kNever = " \"<>\\^`{|}";
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 32 || b == 127 || kNever.find(text[i]) != std::string_view::npos) return false;
        if (text[i] == '%') {
            if (i + 2 >= text.size() || !IsHex(text[i + 1]) || !IsHex(text[i + 2])) return false;
            i += 2;
        }
    }
    return true;
}

bool IsGedcom7PersonalName(std::string_view text) {
    // No tab; no slash, or two around the surname.
    if (text.empty() || text.find('\t') != std::string_view::npos) return false;
    const auto slashes = std::count(text.begin(), text.end(), '/');
    return slashes == 0 || slashes == 2;
}

bool IsEnumerationValue(std::string_view text, std::string_view values) {
    if (IsExtensionTag(text)) return true;
    for (std::size_t from = 0; from <= values.size();) {
        const std::size_t comma = values.find(',', from);
        if (values.substr(from, comma - from) == text) return true;
        if (comma == std::string_view::npos) return false;
        from = comma + 1;
    }
    return false;
}

bool IsEnumerationList(std::string_view text, std::string_view values) {
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        std::string_view item = text.substr(from, comma - from);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (!IsEnumerationValue(item, values)) return false;
        if (comma == std::string_view::npos) return true;
        from = comma + 1;
    }
}

bool HasGedcom7Form(ValueContent content, std::string_view value, std::string_view values) {
    switch (content) {
    case ValueContent::Integer7:
        return IsGedcom7Integer(value);
    case ValueContent::Age7:
        return IsGedcom7Age(value);
    case ValueContent::Time7:
        return IsGedcom7Time(value);
    case ValueContent::Language7:
        return IsLanguageTag(value);
    case ValueContent::MediaType7:
        return IsMediaType(value);
    case ValueContent::Latitude7:
        return IsGedcom7Latitude(value);
    case ValueContent::Longitude7:
        return IsGedcom7Longitude(value);
    case ValueContent::TagDef7:
        return IsTagDefinition(value);
    case ValueContent::Uri7:
        return IsUriReference(value);
    case ValueContent::FilePath7:
        return IsFilePath(value);
    case ValueContent::PersonalName7:
        return IsGedcom7PersonalName(value);
    case ValueContent::Enum7:
        return IsEnumerationValue(value, values);
    case ValueContent::EnumList7:
        return IsEnumerationList(value, values);
    default:
        return true;
    }
}

std::string_view Gedcom7FormExample(ValueContent content) {
    switch (content) {
    case ValueContent::Integer7:
        return "A whole number such as 3.";
    case ValueContent::Age7:
        return "An age such as > 2y 3m or 8w 2d.";
    case ValueContent::Time7:
        return "A time such as 14:05 or 09:30:15Z.";
    case ValueContent::Language7:
        return "A language tag such as en, de-CH or zh-Hant.";
    case ValueContent::MediaType7:
        return "A media type such as image/jpeg.";
    case ValueContent::Latitude7:
        return "A latitude such as N18.150944.";
    case ValueContent::Longitude7:
        return "A longitude such as E168.150944.";
    case ValueContent::TagDef7:
        return "An extension tag and its URI such as _SKYPEID "
               "http://xmlns.com/foaf/0.1/skypeID.";
    case ValueContent::Uri7:
        return "A URI such as https://www.familysearch.org/.";
    case ValueContent::FilePath7:
        return "A file name or URL such as media/photo.jpg.";
    case ValueContent::PersonalName7:
        return "A name with the surname between two slashes such as John /Smith/.";
    default:
        return {};
    }
}

} // namespace kinlet
