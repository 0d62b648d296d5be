// The text module: the one Windows-1252 table, the UTF-8 well-formedness rule that the
// repairing and the strict readers share, UTF-16 decoding, and the whole-text decoders.
#include "core/TextEncoding.h"

#include <algorithm>

namespace kinlet {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 80 to 9F; 00 to 7F and A0 to FF are the code points of the same number.
// The five bytes the code page leaves undefined map to the control characters of the same
// number, so that every byte survives a round trip.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

// Continuation bytes are 80 to BF, the bytes whose top two bits are 10.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0 when there is none; then `bad` gets
// the length of its maximal ill-formed start (at least 1), the unit one U+FFFD replaces.
std::size_t WellFormedLength(std::string_view text, std::size_t at, std::size_t& bad) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    // ASCII needs no checks and leaves bad untouched.
    if (b0 < 0x80) return 1;
    std::size_t need;
    unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
    // The lead byte fixes how many continuation bytes follow and, for E0, ED, F0 and F4, a
    // narrower range for the second byte; C0, C1, F5 to FF and a stray continuation byte start
    // nothing, so each is bad by itself.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        need = 1;
    } else if (b0 == 0xE0) {
        need = 2, lo = 0xA0; // no overlong forms
    } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
        need = 2;
    } else if (b0 == 0xED) {
        need = 2, hi = 0x9F; // no surrogates
    } else if (b0 == 0xF0) {
        need = 3, lo = 0x90;
    } else if (b0 >= 0xF1 && b0 <= 0xF3) {
        need = 3;
    } else if (b0 == 0xF4) {
        need = 3, hi = 0x8F; // nothing past U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    std::size_t i = at + 1;
    for (std::size_t k = 0; k < need; ++k, ++i) {
        if (i >= text.size()) break;
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < lo || b > hi) break;
        // Only the second byte has special bounds; every later byte may be any continuation byte.
        lo = 0x80, hi = 0xBF;
        if (k + 1 == need) return need + 1;
    }
    // bad counts the lead and every continuation byte that passed before the failure: for
    // "\xE2\x82" "b" the 'b' fails at k = 1, so bad is 2 and one U+FFFD stands for both bytes.
    bad = i - at;
    return 0;
}

char32_t DecodeWellFormed(std::string_view text, std::size_t at, std::size_t length) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (length == 1) return b0;
    // 0x7F >> length keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four. C3 A9 gives (0xC3 & 0x1F) << 6 | 0x29 = 0xE9.
    char32_t cp = b0 & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    return cp;
}

} // namespace

// ---- UTF-8 code points ----

void AppendUtf8(std::string& out, char32_t cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    // Each branch writes the shortest form for the code point's range, with six payload bits in
    // each continuation byte.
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
        // Skipping only the bad bytes lets the next call start at the byte that broke the
        // sequence, so the 'b' of "\xE2\x82" "b" is read again as itself.
        at += bad;
        return kReplacement;
    }
    const char32_t cp = DecodeWellFormed(text, at, length);
    at += length;
    return cp;
}

std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& codePoint) {
    std::size_t bad = 0;
    const std::size_t length = WellFormedLength(text, at, bad);
    // On a 0 result codePoint keeps whatever it held; the caller decides how many U+FFFD to write.
    if (length != 0) codePoint = DecodeWellFormed(text, at, length);
    return length;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    // ASCII runs are skipped in bulk so that only high bytes get the full check, and the first
    // ill-formed sequence ends the test.
    while ((at = NextHighByte(bytes, at)) < bytes.size()) {
        std::size_t bad = 0;
        const std::size_t length = WellFormedLength(bytes, at, bad);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// ---- Lengths and positions ----

std::size_t Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (unsigned char c : utf8) {
        if (!IsContinuation(c)) ++units; // each lead byte starts a code point
        if (c >= 0xF0) ++units;          // code points above U+FFFF take two units
    }
    return units;
}

std::size_t FirstCharacterLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text.front());
    // A continuation byte read as a lead (80 to BF) counts 1, and the min keeps a cut-short last
    // character inside the text.
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size());
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string_view FirstCharacters(std::string_view text, std::size_t n) {
    std::size_t at = 0;
    // Each step takes one byte and then every continuation byte after it: n = 2 on "é€x" (C3 A9 E2
    // 82 AC 78) stops after five bytes, and n = 0 gives "".
    for (std::size_t count = 0; at < text.size() && count < n; ++count) {
        ++at;
        while (at < text.size() && IsContinuation(static_cast<unsigned char>(text[at])))
            ++at;
    }
    return text.substr(0, at);
}

std::size_t CodePointStart(std::string_view text, std::size_t at) {
    // Positions 0 and size() never move, so a cut at the end stays there; any other position steps
    // back over continuation bytes only.
    while (at > 0 && at < text.size() && IsContinuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

// ---- Whole texts ----

void AppendWindows1252(std::string& out, std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // ASCII stretches are copied as they are; each high byte is then mapped on its own.
        const std::size_t high = NextHighByte(bytes, at);
        out.append(bytes.data() + at, high - at);
        if (high == bytes.size()) break;
        const auto b = static_cast<unsigned char>(bytes[high]);
        // Bytes 80 to 9F look up the table at b - 0x80; A0 to FF are the code point of the same
        // number, so E9 becomes U+00E9, written C3 A9.
        AppendUtf8(out, b < 0xA0 ? char32_t{kWindows1252High[b - 0x80]} : char32_t{b});
        at = high + 1;
    }
}

void AppendUtf8Repaired(std::string& out, std::string_view bytes) {
    std::size_t at = 0;
    std::size_t run = 0; // start of the well-formed stretch not yet copied
    // Well-formed bytes are not copied one by one: run marks where the pending stretch began, and
    // that stretch is flushed only before a U+FFFD and at the end.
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
        // Each unit is two bytes in the chosen order; an odd last byte falls outside units and
        // gets its U+FFFD after the loop.
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char32_t u = unit(i);
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
                   unit(i + 1) <= 0xDFFF) {
            // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000
            // + (0x3D << 10) + 0x200 = 0x1F600, and the loop then skips the low unit.
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, u); // a lone surrogate becomes U+FFFD
        }
    }
    if (bytes.size() % 2 != 0) AppendUtf8(out, kReplacement);
}

void AppendDecoded(std::string& out, std::string_view bytes, TextEncoding encoding) {
    // There is no default case, so a value outside the four enumerators appends nothing.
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
        // NextCodePoint moves at past the whole sequence, or only past its broken start, which
        // reads as U+FFFD and so becomes '?'.
        const char32_t cp = NextCodePoint(text, at);
        char byte = '?';
        if (cp >= 0xA0 && cp <= 0xFF) {
            byte = static_cast<char>(cp);
        } else {
            // The 32 table entries are searched one by one; a code point found there becomes 0x80
            // plus its index, the reverse of AppendWindows1252.
            for (int i = 0; i < 32; ++i)
                if (kWindows1252High[i] == cp) byte = static_cast<char>(0x80 + i);
        }
        out += byte;
    }
}

} // namespace kinlet
