// Applying the language file over freshly built catalogues: the texts of its "Tag" and
// "ReportOptions" sections replace the tag and custom texts they name, print flags unchanged.
// It is read into a store of its own, so the organize store is never disturbed.
#include "tools/LanguageFile.h"

#include <filesystem>
#include <string>

#include "core/CustomTexts.h"
#include "core/TagCatalogue.h"
#include "platform/SettingsStore.h"

namespace kinlet {

namespace {

// Name1, Text1, Name2, Text2 ...: the list ends at the first number without a name; a name
// without its text changes nothing.
template <typename Apply>
void ForEachNamedText(const SettingsStore& file, std::string_view section, Apply apply) {
    for (int n = 1;; ++n) {
        const std::string name = "Name" + std::to_string(n);
        if (!file.HasValue(section, name)) break;
        const std::string text = "Text" + std::to_string(n);
        if (file.HasValue(section, text))
            apply(file.ReadString(section, name, ""), file.ReadString(section, text, ""));
    }
}

} // namespace

void ApplyLanguageFile(const SettingsStore& settings, TagCatalogue& tags, CustomTexts& texts) {
    if (settings.ReadBool("File", "DefaultLanguageUseEnglish", true)) return;
    const std::string path = settings.ReadString("File", "DefaultLanguageFile", "");
    std::error_code missing;
    if (path.empty() || !std::filesystem::is_regular_file(path, missing)) return;
    SettingsStore language;
    if (!language.LoadFile(path)) return; // an unreadable file leaves the defaults

    ForEachNamedText(language, "Tag", [&](const std::string& tag, const std::string& text) {
        SetTagInfo(tags, tag, text, TagPrint(tags, tag), true);
    });
    ForEachNamedText(language, "ReportOptions",
                     [&](const std::string& code, const std::string& text) {
                         SetCustomText(texts, code, text, CustomTextPrint(texts, code));
                     });
}

void RebuildCatalogues(const SettingsStore& settings, TagCatalogue& tags, CustomTexts& texts) {
    InitTagCatalogue(tags);
    InitCustomTexts(texts);
    ApplyLanguageFile(settings, tags, texts);
}

} // namespace kinlet
