// One Kinlet session: the host, the user's settings, the catalogues, the loaded model, the
// organize settings, the state of runs, of the view and of the report. The front ends own one;
// the routines below the app take the parts of it they use, which the functions at the end
// of this file hand out.
#pragma once

#include "app/Process.h"
#include "app/RecentFiles.h"
#include "core/CustomTexts.h"
#include "core/Host.h"
#include "core/Model.h"
#include "core/Progress.h"
#include "core/TagCatalogue.h"
#include "gedcom/Grammar.h"
#include "gedcom/Loader.h"
#include "gedcom/LoadLog.h"
#include "gedcom/LoadParts.h"
#include "organize/OrganizeParts.h"
#include "output/Output.h"
#include "output/OutputState.h"
#include "output/ReportData.h"
#include "output/ReportOptions.h"
#include "person/ReportParts.h"
#include "person/SectionState.h"
#include "platform/Document.h"
#include "platform/SettingsStore.h"

namespace kinlet {

struct Session {
    // Builds the catalogues and the grammar and resets the organize settings. The user's
    // settings start empty; front ends load them (LoadUserSettings).
    explicit Session(Host& host);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Host& host;
    SettingsStore settings; // per-user settings
    TagCatalogue tags;
    CustomTexts texts;
    Model model;
    Grammar grammar;  // GEDCOM 5.5.1, which files of other versions are checked against too
    Grammar grammar7; // the GEDCOM 7.0 standard's, for files of versions 7.x: built by the
                      // loader when it first reads one
    OrganizeSettings organize;
    RunState run;
    ReportOptions options; // the custom texts the writers read, and today, once per run
    ViewState view;
    ProgressState progress;
    LoadLog log;
    ReportData report;
    OutputState output;
    PersonSectionState personSection; // the person section being written
    Document document;
    RecentFiles recentFiles;
    CommandStates commands;
};

// The parts that reading files writes records and messages into.
LoadParts LoadPartsOf(Session& session);
// What one file's load reads and writes, as the pipeline's load step hands it over.
FileLoad FileLoadOf(Session& session);
// The parts the organize operations read and write; edits raise the session's pending level.
OrganizeParts OrganizePartsOf(Session& session);
// Where the output primitives write: the view's document.
ReportOutput ReportOutputOf(Session& session);
// The parts the report's planners and writers read and write.
ReportParts ReportPartsOf(Session& session);
// The same parts writing into another document: sections the view measures before they join
// the report's document.
ReportParts ReportPartsWritingTo(Session& session, Document& document);

} // namespace kinlet
