// The parts of a session the report's planners and writers read and write: where the output
// goes (the output state, the document and the report data, as the output primitives take
// them), the model, the catalogues, the report options of the run, the organize settings, the
// working state of the person section being written, and the user's settings and the load log,
// which the report's header and file sections name.
#pragma once

#include "core/CustomTexts.h"
#include "core/TagCatalogue.h"
#include "gedcom/LoadLog.h"
#include "organize/OrganizeSettings.h"
#include "output/Output.h"
#include "output/ReportOptions.h"
#include "person/SectionState.h"

namespace kinlet {

class SettingsStore;

struct ReportParts : ReportOutput {
    Model& model;
    const TagCatalogue& tags;
    CustomTexts& texts;
    const ReportOptions& options;
    const OrganizeSettings& organize;
    PersonSectionState& section;
    const SettingsStore& settings;
    LoadLog& log;
};

} // namespace kinlet
