// The language file: an organize-format file whose "Tag" and "ReportOptions" sections
// translate tag texts and report texts over the built-in defaults.
#pragma once

namespace kinlet {

struct Session;

// Applies the language file the user's settings name, unless English is chosen.
void ApplyLanguageFile(Session& session);

} // namespace kinlet
