// The user's comparison of texts: one ICU collator per case sensitivity, created on first use
// and never changed afterwards, with the field-by-field rule for composite keys.
#include "core/Collation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace kinlet {

namespace {

bool IsFieldSeparator(char c) {
    return c == '\x1E' || c == '\r';
}

// The next field of a composite key; false when the text is used up.
bool NextField(std::string_view& rest, bool& more, std::string_view& field) {
    if (!more) return false;
    const auto at = std::find_if(rest.begin(), rest.end(), IsFieldSeparator);
    field = rest.substr(0, static_cast<std::size_t>(at - rest.begin()));
    more = at != rest.end();
    rest.remove_prefix(field.size() + (more ? 1 : 0));
    return true;
}

icu::Locale UserLocale() {
    const icu::Locale& locale = icu::Locale::getDefault();
    const std::string_view language = locale.getLanguage();
    const std::string_view variant = locale.getVariant();
    // The C and POSIX locales reach ICU as en_US_POSIX, whose collation is plain code order.
    if (language.empty() || language == "c" || variant == "POSIX") return icu::Locale("en", "US");
    return locale;
}

struct Collators {
    std::unique_ptr<icu::Collator> insensitive;
    std::unique_ptr<icu::Collator> sensitive;

    Collators() {
        const icu::Locale locale = UserLocale();
        insensitive = Make(locale, icu::Collator::SECONDARY);
        sensitive = Make(locale, icu::Collator::TERTIARY);
    }

    static std::unique_ptr<icu::Collator> Make(const icu::Locale& locale,
                                               icu::Collator::ECollationStrength strength) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) return nullptr;
        collator->setStrength(strength);
        return collator;
    }
};

// Created once and only read afterwards (ICU's const collation calls are thread-safe).
const icu::Collator* UserCollator(bool caseSensitive) {
    static const Collators collators;
    return caseSensitive ? collators.sensitive.get() : collators.insensitive.get();
}

int CompareField(const icu::Collator* collator, std::string_view a, std::string_view b) {
    if (collator) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = collator->compareUTF8(
            icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
            icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
        if (U_SUCCESS(status)) return result;
    }
    return a.compare(b); // without collation data: code point order
}

} // namespace

std::string UserLocaleName() {
    return UserLocale().getName();
}

int CompareTexts(std::string_view a, std::string_view b, bool caseSensitive) {
    const icu::Collator* collator = UserCollator(caseSensitive);
    bool moreA = true, moreB = true;
    std::string_view fieldA, fieldB;
    for (;;) {
        const bool hasA = NextField(a, moreA, fieldA);
        const bool hasB = NextField(b, moreB, fieldB);
        if (!hasA || !hasB) return hasA ? 1 : hasB ? -1 : 0;
        if (const int order = CompareField(collator, fieldA, fieldB); order != 0) return order;
    }
}

std::string CollationKey(std::string_view text, bool caseSensitive) {
    const icu::Collator* collator = UserCollator(caseSensitive);
    std::string key;
    std::vector<uint8_t> buffer(64);
    bool more = true;
    std::string_view field;
    while (NextField(text, more, field)) {
        if (!collator) {
            // Field bytes then a 0 byte keep the field-by-field order without collation data.
            key.append(field);
            key.push_back('\0');
            continue;
        }
        const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
            icu::StringPiece(field.data(), static_cast<int32_t>(field.size())));
        int32_t length =
            collator->getSortKey(unicode, buffer.data(), static_cast<int32_t>(buffer.size()));
        if (length > static_cast<int32_t>(buffer.size())) {
            buffer.resize(static_cast<std::size_t>(length));
            length = collator->getSortKey(unicode, buffer.data(), length);
        }
        // Each field's key ends in its 0 byte, lower than any byte inside a key: a shorter
        // field, and a key with fewer fields, sort first.
        key.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
    }
    return key;
}

void TTagOrder::Sort() {
    const TextLess less{CaseSensitive};
    std::stable_sort(Strings.begin(), Strings.end(), less);
}

} // namespace kinlet
