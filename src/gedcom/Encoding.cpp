// Character encodings: the Windows-1252 and ANSEL tables, UTF-8 and UTF-16 decoding with
// repair, and the per-value conversions of DecodeValue and AnselToUnicode.
#include "gedcom/Encoding.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include <cstdint>
#include <cstring>

namespace kinlet {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 80 to 9F. The five bytes the code page leaves undefined map to the
// control characters of the same number, so that every byte survives a round trip.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// ANSEL characters A0 to FF, one row per high digit as in the ANSEL table. E0 to FF are
// combining marks, written before their base letter.
// clang-format off
constexpr char16_t kAnsel[96] = {
    /* A_ */ 0xFFFD, 0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0xFFFD,
    /* B_ */ 0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, 0x0131, 0x00A3, 0x00F0, 0xFFFD, 0x01A1, 0x01B0, 0x25A1, 0x25A0,
    /* C_ */ 0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x0065, 0x006F, 0x00DF,
    /* D_ */ 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD,
    /* E_ */ 0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307, 0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
    /* F_ */ 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326, 0x031C, 0x032E, 0xFE22, 0xFE23, 0x0338, 0xFFFD, 0x0313, 0xFFFD,
};
// clang-format on

// Length of the well-formed UTF-8 sequence at `at`, or 0 when there is none; then `bad` gets
// the length of its maximal ill-formed start (at least 1), the unit one U+FFFD replaces.
std::size_t WellFormedLength(std::string_view text, std::size_t at, std::size_t& bad) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 < 0x80) return 1;
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 == 0xE0) {
        need = 2, lo = 0xA0;
    } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
        need = 2;
    } else if (b0 == 0xED) {
        need = 2, hi = 0x9F; // no surrogates
    } else if (b0 == 0xF0) {
        need = 3, lo = 0x90;
    } else if (b0 >= 0xF1 && b0 <= 0xF3) {
        need = 3;
    } else if (b0 == 0xF4) {
        need = 3, hi = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    std::size_t i = at + 1;
    for (std::size_t k = 0; k < need; ++k, ++i) {
        if (i >= text.size()) break;
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < lo || b > hi) break;
        lo = 0x80, hi = 0xBF;
        if (k + 1 == need) return need + 1;
    }
    bad = i - at;
    return 0;
}

char32_t DecodeWellFormed(std::string_view text, std::size_t at, std::size_t length) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (length == 1) return b0;
    char32_t cp = b0 & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return cp;
}

// Index of the first byte at or after `at` that is 0x80 or above; size() when none.
std::size_t NextHighByte(std::string_view bytes, std::size_t at) {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    while (at + 8 <= n) {
        std::uint64_t word;
        std::memcpy(&word, p + at, 8);
        if (word & 0x8080808080808080ULL) break;
        at += 8;
    }
    while (at < n && static_cast<unsigned char>(p[at]) < 0x80)
        ++at;
    return at;
}

const icu::Normalizer2* NfcNormalizer() {
    static const icu::Normalizer2* const normalizer = [] {
        UErrorCode status = U_ZERO_ERROR;
        const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
        return U_SUCCESS(status) ? nfc : nullptr;
    }();
    return normalizer;
}

void NormalizeNfc(std::string& text) {
    const icu::Normalizer2* nfc = NfcNormalizer();
    if (!nfc || IsAscii(text)) return;
    UErrorCode status = U_ZERO_ERROR;
    const icu::StringPiece piece(text.data(), static_cast<int32_t>(text.size()));
    if (nfc->isNormalizedUTF8(piece, status) && U_SUCCESS(status)) return;
    status = U_ZERO_ERROR;
    std::string normalized;
    icu::StringByteSink<std::string> sink(&normalized);
    nfc->normalizeUTF8(0, piece, sink, nullptr, status);
    if (U_SUCCESS(status)) text.swap(normalized);
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    std::size_t bad = 0;
    const std::size_t length = WellFormedLength(text, at, bad);
    if (length == 0) {
        at += bad;
        return kReplacement;
    }
    const char32_t cp = DecodeWellFormed(text, at, length);
    at += length;
    return cp;
}

bool IsAscii(std::string_view bytes) {
    return NextHighByte(bytes, 0) == bytes.size();
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    while ((at = NextHighByte(bytes, at)) < bytes.size()) {
        std::size_t bad = 0;
        const std::size_t length = WellFormedLength(bytes, at, bad);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

void AppendWindows1252(std::string& out, std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t high = NextHighByte(bytes, at);
        out.append(bytes.data() + at, high - at);
        if (high == bytes.size()) break;
        const auto b = static_cast<unsigned char>(bytes[high]);
        AppendUtf8(out, b < 0xA0 ? char32_t{kWindows1252High[b - 0x80]} : char32_t{b});
        at = high + 1;
    }
}

void AppendUtf8Repaired(std::string& out, std::string_view bytes) {
    std::size_t at = 0;
    std::size_t run = 0; // start of the well-formed stretch not yet copied
    while ((at = NextHighByte(bytes, at)) < bytes.size()) {
        std::size_t bad = 0;
        const std::size_t length = WellFormedLength(bytes, at, bad);
        if (length != 0) {
            at += length;
            continue;
        }
        out.append(bytes.data() + run, at - run);
        AppendUtf8(out, kReplacement);
        at += bad;
        run = at;
    }
    out.append(bytes.data() + run, bytes.size() - run);
}

void AppendUtf16(std::string& out, std::string_view bytes, bool bigEndian) {
    const std::size_t units = bytes.size() / 2;
    auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[2 * i]);
        const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
                   unit(i + 1) <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u); // a lone surrogate becomes U+FFFD
        }
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
}

void AppendDecoded(std::string& out, std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Windows1252:
        AppendWindows1252(out, bytes);
        break;
    case TextEncoding::Utf8:
        AppendUtf8Repaired(out, bytes);
        break;
    case TextEncoding::Utf16LE:
        AppendUtf16(out, bytes, false);
        break;
    case TextEncoding::Utf16BE:
        AppendUtf16(out, bytes, true);
        break;
    }
}

void AppendAsWindows1252(std::string& out, std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t high = NextHighByte(text, at);
        out.append(text.data() + at, high - at);
        if (high == text.size()) break;
        at = high;
        const char32_t cp = NextCodePoint(text, at);
        char byte = '?';
        if (cp >= 0xA0 && cp <= 0xFF) {
            byte = static_cast<char>(cp);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kWindows1252High[i] == cp) byte = static_cast<char>(0x80 + i);
        }
        out += byte;
    }
}

void AnselToUnicode(std::string_view text, std::string& out) {
    out.clear();
    if (IsAscii(text)) {
        out.assign(text);
        return;
    }
    out.reserve(text.size() + 8);
    char32_t pending = 0; // the combining mark waiting for its base character
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t high = NextHighByte(text, at);
        if (high > at) {
            // A run of ASCII: its first character takes the pending mark after it.
            if (pending) {
                out += text[at++];
                AppendUtf8(out, pending);
                pending = 0;
            }
            out.append(text.data() + at, high - at);
            at = high;
            continue;
        }
        const char32_t c = NextCodePoint(text, at);
        if (c < 0xA0) {
            AppendUtf8(out, c);
            if (pending) AppendUtf8(out, pending);
            pending = 0;
        } else if (c < 0xE0) {
            AppendUtf8(out, kAnsel[c - 0xA0]);
            if (pending) AppendUtf8(out, pending);
            pending = 0;
        } else if (c <= 0xFF) {
            pending = kAnsel[c - 0xA0]; // an earlier pending mark is lost
        } else {
            AppendUtf8(out, c);
            pending = 0;
        }
    }
    NormalizeNfc(out);
}

void AnselToUnicode(std::string& value) {
    std::string out;
    AnselToUnicode(value, out);
    value.swap(out);
}

DecodeProblem DecodeValue(DecodingMode mode, std::string_view value, std::string& buffer,
                          std::string_view& result) {
    result = value;
    if (value.empty()) return DecodeProblem::None;
    switch (mode) {
    case DecodingMode::None:
        return DecodeProblem::None;
    case DecodingMode::Ansel:
        if (IsAscii(value)) return DecodeProblem::None;
        AnselToUnicode(value, buffer);
        result = buffer;
        return DecodeProblem::None;
    case DecodingMode::Utf8WithoutMark:
        if (IsAscii(value)) return DecodeProblem::None;
        buffer.clear();
        AppendAsWindows1252(buffer, value);
        if (IsValidUtf8(buffer)) {
            result = buffer;
            return DecodeProblem::None;
        }
        buffer.clear();
        result = {};
        return DecodeProblem::Utf8Failed;
    case DecodingMode::UnicodeWithoutMark:
        result = value.substr(0, value.find('\0'));
        return result.empty() ? DecodeProblem::UnicodeFailed : DecodeProblem::None;
    }
    return DecodeProblem::None;
}

DecodeProblem DecodeValue(DecodingMode mode, std::string& value) {
    std::string buffer;
    std::string_view result;
    const DecodeProblem problem = DecodeValue(mode, value, buffer, result);
    if (!result.empty() && result.data() == buffer.data()) {
        value.swap(buffer);
    } else {
        value.resize(result.empty() ? 0 : result.size()); // itself, a prefix of it, or empty
    }
    return problem;
}

} // namespace kinlet
