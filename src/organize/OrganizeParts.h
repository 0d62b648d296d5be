// The parts of a session the organize operations read and write: the organize settings, the
// catalogues their Tags and Report pages edit (and the report options read from the texts),
// the model that names people, the host that shows warnings, the commands' states (Save, Apply
// and Cancel) and the pending process level that every change raises.
#pragma once

#include "organize/OrganizeSettings.h"

namespace kinlet {

class Host;
struct CommandStates;
struct CustomTexts;
struct Model;
struct ReportOptions;
struct TagCatalogue;

struct OrganizeParts {
    OrganizeSettings& organize;
    TagCatalogue& tags;
    CustomTexts& texts;
    ReportOptions& options;
    const Model& model;
    Host& host;
    CommandStates& commands;
    int& pendingLevel;
};

} // namespace kinlet
