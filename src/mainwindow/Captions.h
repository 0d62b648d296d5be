// The window captions and the print job title, which name the open organize file or else
// the GEDCOM files that are open.
#pragma once

#include <string>

namespace kinlet {

struct Session;

// "family.klt - Kinlet", "a.ged, b.ged - Kinlet", or "Kinlet" when nothing is open.
std::string MainWindowCaption(const Session& session);
// "family.klt - Organize", or "Organize".
std::string OrganizeWindowCaption(const Session& session);
// "Kinlet - family.klt", "Kinlet - a.ged, b.ged", or "Kinlet".
std::string PrintTitle(const Session& session);

} // namespace kinlet
