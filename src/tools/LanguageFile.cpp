// Applying the language file over freshly built catalogues: the texts of its "Tag" and
// "ReportOptions" sections replace the tag and custom texts they name, print flags unchanged.
// It is read into a store of its own, so the organize store is never disturbed.
#include "tools/LanguageFile.h"

#include <filesystem>
#include <string>

#include "core/Session.h"

namespace kinlet {

void ApplyLanguageFile(Session& session) {
    const SettingsStore& settings = session.settings;
    if (settings.ReadBool("File", "DefaultLanguageUseEnglish", true)) return;
    const std::string path = settings.ReadString("File", "DefaultLanguageFile", "");
    std::error_code missing;
    if (path.empty() || !std::filesystem::is_regular_file(path, missing)) return;
    SettingsStore language;
    if (!language.LoadFile(path)) return; // an unreadable file leaves the defaults

    // Each list ends at the first number without a name.
    for (int n = 1;; ++n) {
        const std::string name = "Name" + std::to_string(n);
        if (!language.HasValue("Tag", name)) break;
        const std::string textKey = "Text" + std::to_string(n);
        if (!language.HasValue("Tag", textKey)) continue;
        const std::string tag = language.ReadString("Tag", name, "");
        SetTagInfo(session.tags, tag, language.ReadString("Tag", textKey, ""),
                   TagPrint(session.tags, tag), true);
    }
    for (int n = 1;; ++n) {
        const std::string name = "Name" + std::to_string(n);
        if (!language.HasValue("ReportOptions", name)) break;
        const std::string textKey = "Text" + std::to_string(n);
        if (!language.HasValue("ReportOptions", textKey)) continue;
        const std::string code = language.ReadString("ReportOptions", name, "");
        SetCustomText(session.texts, code, language.ReadString("ReportOptions", textKey, ""),
                      CustomTextPrint(session.texts, code));
    }
}

} // namespace kinlet
