// The organize settings: which GEDCOM files are read and how, which families come first,
// tag and report-option texts, generation limits, living people and the navigation
// histories. They live in four TreeList tables and a few values, and on disk in a .klt file.
#pragma once

#include <string>
#include <vector>

#include "platform/SettingsStore.h"
#include "platform/TreeList.h"

namespace kinlet {

// Column indexes of the GEDCOM table.
enum GedcomColumn : int {
    kGedFile = 0,
    kGedPath = 1,
    kGedNum = 2,
    kGedID = 3,
    kGedPageNum = 4,
    kGedNeedToAutoOrg = 5,
    kGedDefaultID = 6,
    kGedCONC = 7,
    kGedDataProblems = 8,
    kGedGedcomProblems = 9,
};

// Column indexes of the families table.
enum FamilyColumn : int {
    kFamFamilyOf = 0,
    kFamGEDCOM = 1,
    kFamNum = 2,
    kFamID = 3,
    kFamIndiID = 4,
    kFamDefaultID = 5,
};

// Column indexes of the tags table.
enum TagColumn : int {
    kTagTag = 0,
    kTagText = 1,
    kTagRecords = 2,
    kTagLinks = 3,
    kTagFacts = 4,
    kTagData = 5,
    kTagTotal = 6,
};

// Column indexes of the report options table.
enum CustomTextColumn : int {
    kOptItem = 0,
    kOptDisplayAs = 1,
    kOptTag = 2,
};

// One entry of a history menu.
struct MenuItem {
    std::string caption;
    bool enabled = true;
    bool visible = true;
};

struct OrganizeSettings {
    OrganizeSettings();

    TreeList GedcomElTree;
    TreeList FamiliesList;
    TreeList TagsList;
    TreeList CustomTextList;

    int AncGen = 12; // index into the generation choices; 12 = All
    int DesGen = 12;
    bool IncludeLiving = true;
    std::string TagsBasis = "Default";

    // Back and forward histories: menu items alternating caption and section code.
    std::vector<std::string> BackHistory;
    std::vector<std::string> ForwardHistory;
    // Instant Organize history: alternating caption (enabled) and person keys (disabled).
    std::vector<MenuItem> InstantOrgHistory;

    std::string OrganizeFileName; // the open organize file, empty when none
    SettingsStore KinletFile;     // the store the organize file is read into and written from
    std::string OrganizeSnapshot; // settings as at the last Apply or opening

    // Tags page switches: which rows the tags table shows.
    bool ShowUsedCheckBox = true;
    bool ShowUnusedCheckBox = false;
    // Tags page boxes "All" (every print mark at its default) and "None" (nothing printed).
    bool AllFactsChecked = false;
    bool AllFactsEnabled = false;
    bool NoneFactsChecked = false;
    bool NoneFactsEnabled = false;

    // Organize window state the pipeline and the table operations update.
    bool ApplyEnabled = false; // Apply and Cancel
    bool AddFamilyEnabled = false;
};

} // namespace kinlet
