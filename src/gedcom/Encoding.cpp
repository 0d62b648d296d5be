// GEDCOM's own conversions: the ANSEL table with its combining marks, and the per-value
// conversions of DecodeValue and AnselToUnicode.
#include "gedcom/Encoding.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>

#include "core/TextEncoding.h"

namespace kinlet {

namespace {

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
