// One Kinlet session: the host, the user's settings, the catalogues, the loaded model, the
// organize settings and the state of runs and of the report. Every routine of the core
// works on the parts of one Session it needs; a test builds a fresh one.
#pragma once

#include "core/CustomTexts.h"
#include "core/Host.h"
#include "core/Model.h"
#include "core/Process.h"
#include "core/Progress.h"
#include "core/TagCatalogue.h"
#include "gedcom/Grammar.h"
#include "gedcom/LoadLog.h"
#include "mainwindow/RecentFiles.h"
#include "organize/OrganizeSettings.h"
#include "person/SectionState.h"
#include "platform/Document.h"
#include "platform/SettingsStore.h"
#include "report/OutputState.h"

namespace kinlet {

struct Session {
    // Builds the catalogues, the model's lists and the grammar, and resets the organize
    // settings. The user's settings start empty; front ends load them (LoadUserSettings).
    explicit Session(Host& host);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Host& host;
    SettingsStore settings; // per-user settings
    TagCatalogue tags;
    CustomTexts texts;
    Model model;
    Grammar grammar;
    OrganizeSettings organize;
    RunState run;
    ProgressState progress;
    LoadLog log;
    ReportData report;
    OutputState output;
    PersonSectionState personSection; // the person section being written
    Document document;
    RecentFiles recentFiles;
    CommandStates commands;
};

// Reads the per-user settings file and what depends on it (language file, recent files).
void LoadUserSettings(Session& session);
// Writes the per-user settings file; false with the reason when it cannot be written.
bool SaveUserSettings(Session& session, std::string* error = nullptr);

// Rebuilds the tag and custom-text catalogues from their defaults and applies the language
// file the settings name.
void RebuildCatalogues(Session& session);

} // namespace kinlet
