// The per-user settings of the front ends: read at start-up with what depends on them (the
// language file over the catalogues, the tag and report tables, the recent files), and written
// back when the app closes.
#pragma once

#include <string>

namespace kinlet {

struct Session;

// Reads the per-user settings file and what depends on it (language file, recent files).
void LoadUserSettings(Session& session);
// Writes the per-user settings file; false with the reason when it cannot be written.
[[nodiscard]] bool SaveUserSettings(Session& session, std::string* error = nullptr);

} // namespace kinlet
