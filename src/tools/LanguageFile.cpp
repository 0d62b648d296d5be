// Applying the language file. (Being built.)
#include "tools/LanguageFile.h"

#include "core/Session.h"

namespace kinlet {

void ApplyLanguageFile(Session&) {}

} // namespace kinlet
