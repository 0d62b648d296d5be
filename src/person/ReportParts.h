// The parts of a session the report's planners and writers read and write: where the output
// goes (the output state, the document and the report data, as the output primitives take
// them), the model, the catalogues, the report options of the run, the organize settings, the
// working state of the person section being written, the user's settings and the load log,
// which the report's header and file sections name, and the figures of the last run (its time,
// memory and redline flag), which the trailer shows.
#pragma once

#include "core/CustomTexts.h"
#include "core/Progress.h"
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
    const ProgressState& progress;
    const bool& redline; // memory or swap passed the critical mark during the last run
};

} // namespace kinlet
