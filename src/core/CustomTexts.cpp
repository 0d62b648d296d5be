// Definition, lookup and overlay of custom texts.
#include "core/CustomTexts.h"

namespace kinlet {

void InitCustomTexts(CustomTexts& texts) {
    texts.Entries.clear();
    texts.Index.clear();
    texts.Index.reserve(512);
    // Each row is defined with print true; a code that appears twice keeps the first row's current
    // text, and the later row only replaces its default and description.
    for (const CustomTextRow& row : DefaultCustomTextRows())
        DefineCustomText(texts, row.code, row.text, true, row.description);
}

TCustomTextInfo* FindCustomText(CustomTexts& texts, std::string_view code) {
    auto it = texts.Index.find(code);
    // Index holds each code's position in Entries; the deque keeps the returned pointer valid when
    // later entries are added.
    return it == texts.Index.end() ? nullptr : &texts.Entries[it->second];
}

const TCustomTextInfo* FindCustomText(const CustomTexts& texts, std::string_view code) {
    auto it = texts.Index.find(code);
    return it == texts.Index.end() ? nullptr : &texts.Entries[it->second];
}

static TCustomTextInfo& AddCustomText(CustomTexts& texts, std::string_view code) {
    // The position is recorded before the entry is added, as the current size: with 3 entries the
    // new code maps to 3, the slot emplace_back then fills.
    texts.Index.emplace(std::string(code), static_cast<int>(texts.Entries.size()));
    TCustomTextInfo& entry = texts.Entries.emplace_back();
    entry.CustomTextName = code;
    return entry;
}

void DefineCustomText(CustomTexts& texts, std::string_view code, std::string_view text, bool print,
                      std::string_view description) {
    // A known code gets new defaults and description only, so a current text or print flag set
    // earlier by SetCustomText survives.
    if (TCustomTextInfo* entry = FindCustomText(texts, code)) {
        entry->DefaultCustomText = text;
        entry->DefaultCustomTextPrint = print;
        entry->CustomTextDescription = description;
        return;
    }
    TCustomTextInfo& entry = AddCustomText(texts, code);
    entry.CustomText = text;
    entry.DefaultCustomText = text;
    entry.CustomTextPrint = print;
    entry.DefaultCustomTextPrint = print;
    entry.CustomTextDescription = description;
}

void SetCustomText(CustomTexts& texts, std::string_view code, std::string_view text, bool print) {
    if (TCustomTextInfo* entry = FindCustomText(texts, code)) {
        entry->CustomText = text;
        entry->CustomTextPrint = print;
        return;
    }
    // An unknown code gets a new entry whose default is the text given, with default print true
    // whatever print was passed.
    TCustomTextInfo& entry = AddCustomText(texts, code);
    entry.CustomText = text;
    entry.DefaultCustomText = text;
    entry.CustomTextPrint = print;
    entry.DefaultCustomTextPrint = true;
    entry.CustomTextDescription = "XXX";
}

std::string CustomText(const CustomTexts& texts, std::string_view code) {
    const TCustomTextInfo* entry = FindCustomText(texts, code);
    return entry ? entry->CustomText : std::string(code);
}

std::string DefaultCustomText(const CustomTexts& texts, std::string_view code) {
    const TCustomTextInfo* entry = FindCustomText(texts, code);
    return entry ? entry->DefaultCustomText : std::string();
}

bool CustomTextPrint(const CustomTexts& texts, std::string_view code) {
    const TCustomTextInfo* entry = FindCustomText(texts, code);
    return entry ? entry->CustomTextPrint : true;
}

void ResetMessageCounts(CustomTexts& texts) {
    // Only the counters change; texts and print flags stay.
    for (TCustomTextInfo& entry : texts.Entries)
        entry.NumMessages = 0;
}

} // namespace kinlet
