// The language file: an organize-format file whose "Tag" and "ReportOptions" sections
// translate tag texts and report texts over the built-in defaults.
#pragma once

namespace kinlet {

class SettingsStore;
struct CustomTexts;
struct TagCatalogue;

// Applies the language file the user's settings name to the catalogues, unless English is
// chosen.
void ApplyLanguageFile(const SettingsStore& settings, TagCatalogue& tags, CustomTexts& texts);
// Rebuilds the tag and custom-text catalogues from their defaults and applies the language
// file the settings name.
void RebuildCatalogues(const SettingsStore& settings, TagCatalogue& tags, CustomTexts& texts);

} // namespace kinlet
