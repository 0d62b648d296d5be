// The custom-text catalogue: every message, heading, label and report word, addressed by
// a code ("~MBLANK", "$PF"), with its current and default text, description, print flag
// and the count of times it was logged since the last file summary.
#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>

#include "core/Model.h"

namespace kinlet {

struct TCustomTextInfo {
    std::string CustomTextName;
    std::string CustomText;
    std::string DefaultCustomText;
    std::string CustomTextDescription;
    bool CustomTextPrint = true;
    bool DefaultCustomTextPrint = true;
    std::int64_t NumMessages = 0;
};

// Entries in definition order (the Report page lists them so); deque keeps references stable.
struct CustomTexts {
    std::deque<TCustomTextInfo> Entries;
    StringMap<int> Index;
};

// One row of the built-in table.
struct CustomTextRow {
    const char* code;
    const char* text;
    const char* description;
};
// The built-in table, in definition order.
std::span<const CustomTextRow> DefaultCustomTextRows();

// Empties the catalogue and defines every built-in row (print flag true).
void InitCustomTexts(CustomTexts& texts);
// Defines the texts of values only the GEDCOM 7.0 standard has ("~TSEXX"), as DefineCustomText
// does; the loader calls it when it reads a GEDCOM 7.0 file.
void DefineGedcom7Texts(CustomTexts& texts);
void DefineCustomText(CustomTexts& texts, std::string_view code, std::string_view text, bool print,
                      std::string_view description);
void SetCustomText(CustomTexts& texts, std::string_view code, std::string_view text, bool print);

TCustomTextInfo* FindCustomText(CustomTexts& texts, std::string_view code);
const TCustomTextInfo* FindCustomText(const CustomTexts& texts, std::string_view code);

// The current text; the code itself when the catalogue does not know it.
std::string CustomText(const CustomTexts& texts, std::string_view code);
// The default text; empty when unknown.
std::string DefaultCustomText(const CustomTexts& texts, std::string_view code);
// The current print flag; true when unknown.
bool CustomTextPrint(const CustomTexts& texts, std::string_view code);

// Resets every message counter (a new load).
void ResetMessageCounts(CustomTexts& texts);

} // namespace kinlet
