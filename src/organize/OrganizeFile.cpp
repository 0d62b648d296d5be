// Moving the organize settings between the four tables and the store in both directions, the
// defaults they reset to, the snapshot taken after Apply, .klt files on disk, and the tags and
// report options tables against the tag and custom-text catalogues.
#include "organize/OrganizeFile.h"

#include <algorithm>
#include <filesystem>

#include "core/CustomTexts.h"
#include "core/Host.h"
#include "core/ProcessLevel.h"
#include "core/TagCatalogue.h"
#include "core/Utils.h"
#include "organize/OrganizeTables.h"
#include "output/ReportOptions.h"

namespace kinlet {

namespace {

// Moves the organize settings between the in-memory tables and a SettingsStore, section by
// section. The tables are the GEDCOM files, families, tags, report options, and the back/forward
// and instant-organize histories. The Set functions delete their section and mostly write only
// values that differ from the defaults the Load functions fall back to, so a missing key reads
// back as its default. LoadGroups and SetGroups dispatch on a group name, where empty means every
// group, and LoadSetOrganizeInfo runs them against organize.KinletFile. The same store backs the
// .klt files on disk and the Apply snapshot. After a load, SaveChangedTagAndCustomTextInfo pushes
// the tables into the tag and custom-text catalogues.
constexpr std::string_view kBackHist = "BackHist";
constexpr std::string_view kForwardHist = "ForwardHist";
constexpr std::string_view kInstantOrgHist = "InstantOrgHist";
constexpr std::string_view kGedcomFiles = "GEDCOM Files";
constexpr std::string_view kFamilies = "Families";
constexpr std::string_view kTag = "Tag";
constexpr std::string_view kReportOptions = "ReportOptions";

// The groups of the report options table, in table order.
struct OptionGroup {
    std::string_view caption;
    std::string_view tag;
    bool checkBoxes; // whether its children show a check box (print or not)
};
// Row order matters: LoadCustomTextList adds these as rows 0..4, and OptionGroupOf's results index
// them directly.
constexpr OptionGroup kOptionGroups[] = {
    {"Contents", "+Contents", true},
    {"Extra Info", "+ExtraInfo", true},
    {"Possible Data Problems", "+PossibleProblems", true},
    {"Relatives for Life Events", "+Relatives", false},
    {"Text to Display", "+TextToDisplay", false},
};
constexpr int kRelativesGroup = 3;
constexpr int kTextToDisplayGroup = 4;

// The group a custom text is listed under; -1 for the log messages, which are not listed.
int OptionGroupOf(std::string_view key) {
    // A "$" prefix marks a relatives text. Otherwise the second character decides:
    // "~HEAD..."-style keys with 'H' go to Contents, "~XMNAME" goes to Extra Info through 'X', 'P'
    // goes to possible problems, 'M' is unlisted, and any other, such as "~NONAME1", goes to Text
    // to Display.
    if (key.starts_with("$")) return kRelativesGroup;
    if (key.size() < 2) return kTextToDisplayGroup;
    switch (key[1]) {
    case 'H':
        return 0;
    case 'X':
        return 1;
    case 'P':
        return 2;
    case 'M':
        return -1;
    default:
        return kTextToDisplayGroup;
    }
}

// Key("File", 3) gives "File3".
std::string Key(std::string_view name, int n) {
    return std::string(name) + std::to_string(n);
}

// Keys whose default is empty are written only when they hold something.
void WriteText(SettingsStore& store, std::string_view section, const std::string& name,
               const std::string& value, std::string_view fallback = {}) {
    // The fallback must match the default the matching Load function reads with, or the value
    // would not round-trip.
    if (value != fallback) store.WriteString(section, name, value);
}

bool IsGroupRow(const TreeRow& row) {
    return row.Cell(kOptTag).starts_with("+");
}

void SetTagRowText(const TagCatalogue& tags, TreeRow& row, std::string_view text) {
    row.SetCell(kTagText, text);
    // Bold marks a text that differs from the catalogue default. An empty text is never bold.
    row.SetCellBold(kTagText, !text.empty() && text != DefaultTagText(tags, row.Cell(kTagTag)));
}

void SetOptionRowText(const CustomTexts& texts, TreeRow& row, std::string_view text) {
    row.SetCell(kOptDisplayAs, text);
    row.SetCellBold(kOptDisplayAs,
                    !text.empty() && text != DefaultCustomText(texts, row.Cell(kOptTag)));
}

// Every row of the report options table that stands for a custom text, in table order.
template <typename List, typename Visit> void ForEachOptionRow(List& list, Visit visit) {
    // Only two levels are visited: the top rows and their direct children, with group rows
    // themselves skipped.
    for (int i = 0; i < list.Count(); ++i) {
        auto& group = list.Row(i);
        if (!IsGroupRow(group)) visit(group);
        for (auto& child : group.children)
            if (!IsGroupRow(child)) visit(child);
    }
}

// AncGen and DesGen: an integer outside 0..12 is pulled into it; anything else means All.
int GenerationIndex(const SettingsStore& store, std::string_view name) {
    // A missing key or a non-integer value, such as text, gives 12. Integers are clamped, so 15
    // reads as 12 and -3 as 0.
    const SettingsStore::Value* value = store.Find(kFamilies, name);
    const std::int64_t* n = value ? std::get_if<std::int64_t>(value) : nullptr;
    if (!n) return 12;
    return static_cast<int>(std::clamp<std::int64_t>(*n, 0, 12));
}

// ---- Set: memory to store ----

void SetBackForward(const OrganizeSettings& organize, SettingsStore& store) {
    // Deleting first keeps a shorter history from leaving stale higher keys behind. These keys
    // count from 0 ("Prev0"), unlike the other lists, which count from 1.
    store.DeleteSection(kBackHist);
    store.DeleteSection(kForwardHist);
    for (std::size_t i = 0; i < organize.BackHistory.size(); ++i)
        store.WriteString(kBackHist, Key("Prev", static_cast<int>(i)), organize.BackHistory[i]);
    for (std::size_t i = 0; i < organize.ForwardHistory.size(); ++i)
        store.WriteString(kForwardHist, Key("Next", static_cast<int>(i)),
                          organize.ForwardHistory[i]);
}

void SetInstantOrgHist(const OrganizeSettings& organize, SettingsStore& store) {
    store.DeleteSection(kInstantOrgHist);
    const auto& items = organize.InstantOrgHistory;
    if (items.empty()) return;
    // Count is written so LoadInstantOrgHist knows how many captions to read. An empty history
    // leaves the section deleted.
    store.WriteInteger(kInstantOrgHist, "Count", static_cast<std::int64_t>(items.size()));
    for (std::size_t k = 1; k <= items.size(); ++k)
        store.WriteString(kInstantOrgHist, Key("Caption", static_cast<int>(k)),
                          items[k - 1].caption);
}

void SetGedcomFiles(const OrganizeSettings& organize, SettingsStore& store) {
    store.DeleteSection(kGedcomFiles);
    int n = 0;
    for (const TreeRow& row : organize.GedcomElTree.Rows()) {
        // Hidden rows are skipped, and n counts only written rows, so the File keys stay
        // contiguous.
        if (row.hidden) continue;
        ++n;
        // The first key of a row is always written: a missing one ends the list.
        store.WriteString(kGedcomFiles, Key("File", n), row.Cell(kGedFile));
        WriteText(store, kGedcomFiles, Key("Path", n), row.Cell(kGedPath));
        WriteText(store, kGedcomFiles, Key("ID", n), row.Cell(kGedID));
        // PageNum defaults to the row's own number and DefaultID to the row's ID, the same
        // fallbacks LoadGedcomFiles uses.
        WriteText(store, kGedcomFiles, Key("PageNum", n), row.Cell(kGedPageNum), std::to_string(n));
        WriteText(store, kGedcomFiles, Key("DefaultID", n), row.Cell(kGedDefaultID),
                  row.Cell(kGedID));
        WriteText(store, kGedcomFiles, Key("CONC", n), row.Cell(kGedCONC));
        // Checked is written only when false, because the load default is true.
        if (!row.checked) store.WriteBool(kGedcomFiles, Key("Checked", n), false);
    }
}

void SetFamilies(const OrganizeSettings& organize, SettingsStore& store) {
    store.DeleteSection(kFamilies);
    const TreeList& families = organize.FamiliesList;
    const int count = families.Count();
    // The last two rows are the fixed RM and EE rows, stored as RMID and EEID. With 5 rows, rows
    // 0..2 become Family1..Family3.
    for (int i = 0; i + 2 < count; ++i) {
        const TreeRow& row = families.Row(i);
        const int n = i + 1;
        store.WriteString(kFamilies, Key("Family", n), row.Cell(kFamFamilyOf));
        WriteText(store, kFamilies, Key("GEDCOM", n), row.Cell(kFamGEDCOM));
        WriteText(store, kFamilies, Key("Num", n), row.Cell(kFamNum));
        WriteText(store, kFamilies, Key("ID", n), row.Cell(kFamID));
        WriteText(store, kFamilies, Key("DefaultID", n), row.Cell(kFamDefaultID));
        WriteText(store, kFamilies, Key("IndiID", n), row.Cell(kFamIndiID));
        if (!row.checked) store.WriteBool(kFamilies, Key("Checked", n), false);
        if (row.struckOut) store.WriteBool(kFamilies, Key("StrikedOut", n), true);
    }
    if (count >= 2) {
        const TreeRow& rm = families.Row(count - 2);
        const TreeRow& ee = families.Row(count - 1);
        WriteText(store, kFamilies, "RMID", rm.Cell(kFamID), "RM");
        if (!rm.checked) store.WriteBool(kFamilies, "RMChecked", false);
        WriteText(store, kFamilies, "EEID", ee.Cell(kFamID), "EE");
        if (!ee.checked) store.WriteBool(kFamilies, "EEChecked", false);
    }
    // 12 is the load default from GenerationIndex, so it is left unwritten.
    if (organize.AncGen != 12) store.WriteInteger(kFamilies, "AncGen", organize.AncGen);
    if (organize.DesGen != 12) store.WriteInteger(kFamilies, "DesGen", organize.DesGen);
    if (!organize.IncludeLiving) store.WriteBool(kFamilies, "IncludeLiving", false);
}

// A tag row is written when it differs from its defaults. Its print mark is written whenever
// it differs (with basis "Default" as it stands, with basis "None" as True for checked rows),
// so that reading the file gives every mark back.
void SetTags(const OrganizeParts& parts, SettingsStore& store) {
    const OrganizeSettings& organize = parts.organize;
    store.DeleteSection(kTag);
    // With basis "None", the load clears every mark first, so each checked row must record its
    // mark.
    const bool none = organize.TagsBasis == "None";
    if (none) store.WriteString(kTag, "TagsBasis", "None");
    int n = 0;
    for (const TreeRow& row : organize.TagsList.Rows()) {
        const TTagInfo* entry = FindTag(parts.tags, row.Cell(kTagTag));
        // Tags unknown to the catalogue are not saved.
        if (!entry) continue;
        const bool textDiffers = row.Cell(kTagText) != entry->DefaultTagText;
        // Rows without a check box never write a print mark.
        const bool printDiffers =
            row.showCheckBox && (none ? row.checked : row.checked != entry->DefaultTagPrint);
        if (!textDiffers && !printDiffers) continue;
        ++n;
        store.WriteString(kTag, Key("Name", n), entry->TagName);
        if (textDiffers) store.WriteString(kTag, Key("Text", n), row.Cell(kTagText));
        if (printDiffers) store.WriteBool(kTag, Key("Print", n), row.checked);
    }
}

void SetReportOptions(const OrganizeParts& parts, SettingsStore& store) {
    store.DeleteSection(kReportOptions);
    int n = 0;
    ForEachOptionRow(parts.organize.CustomTextList, [&](const TreeRow& row) {
        const TCustomTextInfo* entry = FindCustomText(parts.texts, row.Cell(kOptTag));
        if (!entry) return;
        const bool textDiffers = row.Cell(kOptDisplayAs) != entry->DefaultCustomText;
        // Unlike tags, the print mark is compared on every option row, including those without a
        // check box.
        const bool printDiffers = row.checked != entry->DefaultCustomTextPrint;
        if (!textDiffers && !printDiffers) return;
        ++n;
        store.WriteString(kReportOptions, Key("Name", n), entry->CustomTextName);
        if (textDiffers) store.WriteString(kReportOptions, Key("Text", n), row.Cell(kOptDisplayAs));
        if (printDiffers) store.WriteBool(kReportOptions, Key("Print", n), row.checked);
    });
}

// ---- Load: store to memory ----

void LoadBackForward(OrganizeSettings& organize, const SettingsStore& store) {
    organize.BackHistory.clear();
    organize.ForwardHistory.clear();
    // Reading stops at the first missing index, so a gap ends the list.
    for (int i = 0; store.HasValue(kBackHist, Key("Prev", i)); ++i)
        organize.BackHistory.push_back(store.ReadString(kBackHist, Key("Prev", i), ""));
    for (int i = 0; store.HasValue(kForwardHist, Key("Next", i)); ++i)
        organize.ForwardHistory.push_back(store.ReadString(kForwardHist, Key("Next", i), ""));
}

void LoadInstantOrgHist(OrganizeSettings& organize, const SettingsStore& store) {
    auto& items = organize.InstantOrgHistory;
    items.clear();
    // A negative count reads as 0. An odd count drops the last caption: 5 gives 4 items, with
    // items 1 and 3 shown and items 2 and 4 hidden.
    std::int64_t count = std::max<std::int64_t>(0, store.ReadInteger(kInstantOrgHist, "Count", 0));
    if (count % 2 == 1) --count; // captions come in pairs
    for (std::int64_t k = 1; k <= count; ++k) {
        MenuItem item;
        item.caption = store.ReadString(kInstantOrgHist, Key("Caption", static_cast<int>(k)), "");
        // Odd-numbered captions are menu entries. Even-numbered ones hold the person keys.
        item.enabled = (k - 1) % 2 == 0;
        item.visible = item.enabled; // the person keys are data, never shown
        items.push_back(std::move(item));
    }
    // Menu numbers are given afresh; numbers the file already carries are not doubled.
    int m = 0;
    for (MenuItem& item : items) {
        if (!item.visible || !item.enabled) continue;
        std::string& caption = item.caption;
        // Strips any stored "&N " prefixes, repeated ones included, so "&0 &1 Smith" becomes
        // "Smith" before it is renumbered.
        while (caption.size() >= 3 && caption[0] == '&' && caption[2] == ' ')
            caption.erase(0, 3);
        // Menu numbers start at &0 and count only the visible entries.
        caption = "&" + std::to_string(m++) + " " + caption;
    }
}

void LoadGedcomFiles(OrganizeSettings& organize, const SettingsStore& store) {
    TreeList& gedcoms = organize.GedcomElTree;
    gedcoms.BeginUpdate();
    gedcoms.Clear();
    int checkedSoFar = 0;
    for (int n = 1; store.HasValue(kGedcomFiles, Key("File", n)); ++n) {
        const std::string id = store.ReadString(kGedcomFiles, Key("ID", n), "");
        const bool checked = store.ReadBool(kGedcomFiles, Key("Checked", n), true);
        TreeRow& row = gedcoms.Add();
        row.showCheckBox = true;
        row.checkBoxEnabled = true;
        row.checked = checked;
        row.SetCell(kGedFile, store.ReadString(kGedcomFiles, Key("File", n), ""));
        row.SetCell(kGedPath, store.ReadString(kGedcomFiles, Key("Path", n), ""));
        // Num counts checked files only: checked, unchecked, checked show "1", "", "2".
        row.SetCell(kGedNum, checked ? std::to_string(++checkedSoFar) : "");
        row.SetCell(kGedID, id);
        row.SetCell(kGedPageNum,
                    store.ReadString(kGedcomFiles, Key("PageNum", n), std::to_string(n)));
        // Every loaded file starts with its auto-organize flag off.
        row.SetCell(kGedNeedToAutoOrg, "0");
        row.SetCell(kGedDefaultID, store.ReadString(kGedcomFiles, Key("DefaultID", n), id));
        row.SetCell(kGedCONC, store.ReadString(kGedcomFiles, Key("CONC", n), ""));
    }
    gedcoms.EndUpdate();
}

TreeRow& AddFixedFamilyRow(TreeList& families, std::string_view familyOf, std::string_view id,
                           std::string_view code, bool checked) {
    TreeRow& row = families.Add();
    row.showCheckBox = true;
    row.checkBoxEnabled = true;
    row.ownStyle = true;
    row.checked = checked;
    row.SetCell(kFamFamilyOf, familyOf);
    row.SetCell(kFamGEDCOM, "");
    row.SetCell(kFamNum, "");
    row.SetCell(kFamID, id);
    row.SetCell(kFamIndiID, code);
    return row;
}

void LoadFamilies(const OrganizeParts& parts, const SettingsStore& store) {
    OrganizeSettings& organize = parts.organize;
    TreeList& families = organize.FamiliesList;
    families.BeginUpdate();
    families.Clear();
    // Reading stops at the first missing FamilyN key.
    for (int n = 1; store.HasValue(kFamilies, Key("Family", n)); ++n) {
        const std::string id = store.ReadString(kFamilies, Key("ID", n), "");
        TreeRow& row = families.Add();
        row.showCheckBox = true;
        row.checkBoxEnabled = true;
        row.ownStyle = true;
        // Defaults match SetFamilies, which writes Checked only when false and StrikedOut only
        // when true.
        row.checked = store.ReadBool(kFamilies, Key("Checked", n), true);
        row.struckOut = store.ReadBool(kFamilies, Key("StrikedOut", n), false);
        row.SetCell(kFamFamilyOf, store.ReadString(kFamilies, Key("Family", n), ""));
        row.SetCell(kFamGEDCOM, store.ReadString(kFamilies, Key("GEDCOM", n), ""));
        row.SetCell(kFamNum, "");
        row.SetCell(kFamID, id);
        row.SetCell(kFamIndiID, store.ReadString(kFamilies, Key("IndiID", n), ""));
        row.SetCell(kFamDefaultID, store.ReadString(kFamilies, Key("DefaultID", n), id));
    }
    // The fixed RM and EE rows are always appended last, which SetFamilies relies on when it
    // writes the final two rows separately.
    AddFixedFamilyRow(families, CustomText(parts.texts, "~TOTREL"),
                      store.ReadString(kFamilies, "RMID", "RM"), "RM",
                      store.ReadBool(kFamilies, "RMChecked", true));
    AddFixedFamilyRow(families, CustomText(parts.texts, "~TELSE"),
                      store.ReadString(kFamilies, "EEID", "EE"), "EE",
                      store.ReadBool(kFamilies, "EEChecked", true));
    organize.AncGen = GenerationIndex(store, "AncGen");
    organize.DesGen = GenerationIndex(store, "DesGen");
    organize.IncludeLiving = store.ReadBool(kFamilies, "IncludeLiving", true);
    // Numbers are worked out afresh here rather than read, since SetFamilies writes no numbers.
    UpdateFamiliesListNumbers(families, parts.texts);
    families.EndUpdate();
}

void LoadTags(const OrganizeParts& parts, const SettingsStore& store, bool everyGroup) {
    // When loading everything, the table is first rebuilt from the catalogue. A Tags-only load
    // edits the table as it stands.
    if (everyGroup) LoadTagsList(parts.organize, parts.tags);
    // Any basis other than "Default", missing counts as Default, is treated as None.
    const bool useDefault = store.ReadString(kTag, "TagsBasis", "Default") == "Default";
    // Applying the basis resets every row's mark, sets TagsBasis and raises the pending level
    // before the stored differences are laid over it.
    if (useDefault)
        AllFactsCheckBoxClick(parts);
    else
        NoneFactsCheckBoxClick(parts);

    TreeList& list = parts.organize.TagsList;
    list.BeginUpdate();
    for (int n = 1; store.HasValue(kTag, Key("Name", n)); ++n) {
        const std::string name = store.ReadString(kTag, Key("Name", n), "");
        const TTagInfo* entry = FindTag(parts.tags, name);
        const std::string text =
            store.ReadString(kTag, Key("Text", n), entry ? entry->TagText : std::string());
        // With basis "None" every row was just cleared, and only checked rows carry a
        // print mark in the file: a row named for its text alone stays unchecked.
        const bool printFallback = !useDefault ? false : entry ? entry->TagPrint : true;
        const bool print = store.ReadBool(kTag, Key("Print", n), printFallback);
        // A stored tag with no row in the table gets a hidden row with zero counts, so saving
        // writes its setting back.
        const int found = list.FindRow(kTagTag, name);
        if (found >= 0) {
            TreeRow& row = list.Row(found);
            SetTagRowText(parts.tags, row, text);
            row.checked = print;
        } else {
            TreeRow& row = list.Add();
            row.hidden = true;
            row.showCheckBox = true;
            row.checkBoxEnabled = true;
            row.SetCell(kTagTag, name);
            SetTagRowText(parts.tags, row, text);
            row.checked = print;
            for (int column : {kTagRecords, kTagLinks, kTagFacts, kTagData, kTagTotal})
                row.SetCell(column, "0");
        }
    }
    list.Changed();
    list.EndUpdate();
    // The All/None boxes are recomputed from the final marks rather than left as the basis click
    // set them.
    FixDefaultNoneBoxes(parts.organize, parts.tags);
}

void LoadReportOptions(const OrganizeParts& parts, const SettingsStore& store, bool everyGroup) {
    // When loading everything, the table is first rebuilt from the catalogue.
    if (everyGroup) LoadCustomTextList(parts.organize, parts.texts);
    TreeList& list = parts.organize.CustomTextList;
    for (int n = 1; store.HasValue(kReportOptions, Key("Name", n)); ++n) {
        const std::string key = store.ReadString(kReportOptions, Key("Name", n), "");
        const TCustomTextInfo* entry = FindCustomText(parts.texts, key);
        // Names unknown to the custom-text catalogue are skipped, and keys without a row in the
        // table change nothing.
        if (!entry) continue;
        const std::string text =
            store.ReadString(kReportOptions, Key("Text", n), entry->CustomText);
        const bool print = store.ReadBool(kReportOptions, Key("Print", n), entry->CustomTextPrint);
        if (TreeRow* row = FindCustomTextRow(list, key)) {
            SetOptionRowText(parts.texts, *row, text);
            row->SetCell(kOptTag, key);
            row->checked = print;
        }
    }
    list.Changed();
}

bool IsKnownGroup(std::string_view section) {
    // Any other group name makes LoadSetOrganizeInfo do nothing.
    return section.empty() || section == "BackForward" || section == "InstantOrgHist" ||
           section == "Tags" || section == "ReportOptions";
}

void LoadGroups(const OrganizeParts& parts, const SettingsStore& store, std::string_view section) {
    const bool every = section.empty();
    if (every || section == "BackForward") LoadBackForward(parts.organize, store);
    if (every || section == "InstantOrgHist") LoadInstantOrgHist(parts.organize, store);
    // GEDCOM files and families load only as part of a full load, never on their own.
    if (every) {
        LoadGedcomFiles(parts.organize, store);
        LoadFamilies(parts, store);
    }
    if (every || section == "Tags") LoadTags(parts, store, every);
    if (every || section == "ReportOptions") LoadReportOptions(parts, store, every);
}

void SetGroups(const OrganizeParts& parts, SettingsStore& store, std::string_view section) {
    const bool every = section.empty();
    if (every || section == "BackForward") SetBackForward(parts.organize, store);
    if (every || section == "InstantOrgHist") SetInstantOrgHist(parts.organize, store);
    if (every) {
        SetGedcomFiles(parts.organize, store);
        SetFamilies(parts.organize, store);
    }
    if (every || section == "Tags") SetTags(parts, store);
    if (every || section == "ReportOptions") SetReportOptions(parts, store);
}

} // namespace

const std::vector<std::string>& OrganizeFileComments() {
    // These lines head every .klt file and the Apply snapshot.
    static const std::vector<std::string> kComments = {
        "; This is a Kinlet Organize file (.klt), for saving Kinlet Organize information.",
        "; Thanks for using Kinlet.",
        ";",
        "; Kinlet does not do extensive checks on the format of this file.",
        "; If you make any manual changes, please be careful, or you may introduce errors.",
    };
    return kComments;
}

TreeRow* FindCustomTextRow(TreeList& list, std::string_view key) {
    TreeRow* found = nullptr;
    ForEachOptionRow(list, [&](TreeRow& row) {
        // Only the first row with the key is returned. The search covers top rows and their direct
        // children only.
        if (!found && row.Cell(kOptTag) == key) found = &row;
    });
    return found;
}

void LoadSetOrganizeInfo(const OrganizeParts& parts, std::string_view loadOrSet,
                         std::string_view section) {
    // Calls with an unknown group name return early, before any work.
    if (!IsKnownGroup(section)) return;
    if (loadOrSet == "Load")
        LoadGroups(parts, parts.organize.KinletFile, section);
    else if (loadOrSet == "Set")
        SetGroups(parts, parts.organize.KinletFile, section);
}

void InitializeOrganizeFile(const OrganizeParts& parts) {
    OrganizeSettings& organize = parts.organize;
    // A reset asks for no processing of its own; the callers request what they need.
    const int pendingLevel = parts.pendingLevel;
    organize.OrganizeFileName.clear();
    // At least one filter must be on, or LoadTagsList would hide every tag row.
    if (!organize.ShowUsedCheckBox && !organize.ShowUnusedCheckBox)
        organize.ShowUsedCheckBox = true;
    // Loading from an empty store gives every group its defaults.
    LoadGroups(parts, SettingsStore(), "");

    TreeList& families = organize.FamiliesList;
    families.BeginUpdate();
    // The families table ends up with only the two fixed rows, at IDs RM and EE and both checked.
    families.Clear();
    AddFixedFamilyRow(families, CustomText(parts.texts, "~TOTREL"), "RM", "RM", true);
    AddFixedFamilyRow(families, CustomText(parts.texts, "~TELSE"), "EE", "EE", true);
    UpdateFamiliesListNumbers(families, parts.texts);
    families.EndUpdate();

    organize.ApplyEnabled = false;
    parts.commands.organizeApply = false;
    organize.BackHistory.clear();
    organize.ForwardHistory.clear();
    organize.TagsBasis = "Default";
    parts.pendingLevel = pendingLevel;
}

void SaveOrganizeInfoToStream(const OrganizeParts& parts) {
    SettingsStore& store = parts.organize.KinletFile;
    // Clearing first keeps keys from an earlier save out of the snapshot.
    store.Clear();
    SetGroups(parts, store, "");
    // The serialized text is the snapshot that LoadOrganizeInfoFromStream parses.
    parts.organize.OrganizeSnapshot = store.Serialize(OrganizeFileComments());
}

void LoadOrganizeInfoFromStream(const OrganizeParts& parts) {
    OrganizeSettings& organize = parts.organize;
    organize.KinletFile.Clear();
    organize.KinletFile.Parse(organize.OrganizeSnapshot);
    // Restoring the settings keeps the organize file that is open.
    const std::string openFile = organize.OrganizeFileName;
    // InitializeOrganizeFile clears OrganizeFileName, so the open file's name is kept in openFile
    // and put back after.
    InitializeOrganizeFile(parts);
    organize.OrganizeFileName = openFile;
    // The snapshot is laid over the defaults that InitializeOrganizeFile just set.
    LoadGroups(parts, organize.KinletFile, "");
}

void SaveChangedTagAndCustomTextInfo(const OrganizeParts& parts) {
    for (const TreeRow& row : parts.organize.TagsList.Rows()) {
        const std::string& tag = row.Cell(kTagTag);
        if (tag.empty()) continue;
        const TTagInfo* entry = FindTag(parts.tags, tag);
        // A tag missing from the catalogue is passed with KnownTag false.
        SetTagInfo(parts.tags, tag, row.Cell(kTagText), row.checked,
                   entry ? entry->KnownTag : false);
    }
    ForEachOptionRow(parts.organize.CustomTextList, [&](const TreeRow& row) {
        SetCustomText(parts.texts, row.Cell(kOptTag), row.Cell(kOptDisplayAs),
                      row.showCheckBox ? row.checked : true);
    });
    // The options cache is refreshed after the custom texts change.
    RefreshCustomTextCache(parts.options, parts.texts);
}

void LoadChangedTagAndCustomTextInfo(const OrganizeParts& parts) {
    TreeList& tagsList = parts.organize.TagsList;
    for (int i = 0; i < tagsList.Count(); ++i) {
        TreeRow& row = tagsList.Row(i);
        TTagInfo* entry = FindTag(parts.tags, row.Cell(kTagTag));
        if (!entry) continue;
        // Pulls each row's text from the catalogue, while the row's mark is copied into the
        // catalogue, so the marks flow the other way.
        SetTagRowText(parts.tags, row, entry->TagText);
        entry->TagPrint = row.checked;
    }
    tagsList.Changed();
    TreeList& options = parts.organize.CustomTextList;
    ForEachOptionRow(options, [&](TreeRow& row) {
        TCustomTextInfo* entry = FindCustomText(parts.texts, row.Cell(kOptTag));
        if (!entry) return;
        SetOptionRowText(parts.texts, row, entry->CustomText);
        entry->CustomTextPrint = row.checked;
    });
    options.Changed();
}

void LoadTagsList(OrganizeSettings& organize, const TagCatalogue& tags) {
    TreeList& list = organize.TagsList;
    list.BeginUpdate();
    list.Clear();
    for (const TTagInfo& e : tags.Entries) {
        TreeRow& row = list.Add();
        // A tag counts as used when any of its four counts is above 0.
        const bool used = e.NumRecords > 0 || e.NumPointers > 0 || e.NumFacts > 0 || e.NumData > 0;
        // Used tags follow the used filter and unused ones the unused filter.
        row.hidden = !(used ? organize.ShowUsedCheckBox : organize.ShowUnusedCheckBox);
        row.SetCell(kTagTag, e.TagName);
        row.SetCellBold(kTagTag, !e.KnownTag);
        SetTagRowText(tags, row, e.TagText);
        row.SetCell(kTagRecords, std::to_string(e.NumRecords));
        row.SetCell(kTagLinks, std::to_string(e.NumPointers));
        row.SetCell(kTagFacts, std::to_string(e.NumFacts));
        row.SetCell(kTagData, std::to_string(e.NumData));
        // The four counts are summed in 64 bits.
        row.SetCell(kTagTotal, std::to_string(static_cast<std::int64_t>(e.NumRecords) +
                                              e.NumPointers + e.NumFacts + e.NumData));
        // A tag without facts shows its print mark greyed: the mark is the user's setting and
        // must survive pushing the table back into the catalogue and saving it.
        row.showCheckBox = true;
        row.checkBoxEnabled = e.NumFacts > 0;
        row.checked = e.TagPrint;
    }
    list.EndUpdate();
}

void LoadCustomTextList(OrganizeSettings& organize, const CustomTexts& texts) {
    TreeList& list = organize.CustomTextList;
    list.BeginUpdate();
    list.Clear();
    for (const OptionGroup& group : kOptionGroups) {
        TreeRow& row = list.Add();
        row.SetCell(kOptItem, group.caption);
        row.SetCell(kOptDisplayAs, "");
        row.SetCell(kOptTag, group.tag);
        row.showCheckBox = false;
        row.editable = false;
    }
    for (const TCustomTextInfo& entry : texts.Entries) {
        // Log messages (group -1) get no row.
        const int group = OptionGroupOf(entry.CustomTextName);
        if (group < 0) continue;
        // The group index is the row index, since the group rows were added first in kOptionGroups
        // order.
        TreeRow& child = list.Row(group).children.emplace_back();
        child.SetCell(kOptItem, entry.CustomTextDescription);
        child.SetCell(kOptTag, entry.CustomTextName);
        SetOptionRowText(texts, child, entry.CustomText);
        child.showCheckBox = kOptionGroups[group].checkBoxes;
        child.checkBoxEnabled = true;
        child.checked = entry.CustomTextPrint;
    }
    list.ExpandAll();
    list.EndUpdate();
}

bool OpenOrganizeFile(const OrganizeParts& parts, const std::string& path, std::string* error) {
    std::error_code code;
    // A missing path, or a path that is a directory, is reported as "File not found."
    if (!std::filesystem::is_regular_file(path, code)) {
        if (error) *error = "File not found.";
        return false;
    }
    OrganizeSettings& organize = parts.organize;
    // A failed load returns at once, with the error filled in by LoadFile.
    if (!organize.KinletFile.LoadFile(path, error)) return false;
    organize.OrganizeFileName = path;
    LoadSetOrganizeInfo(parts, "Load", "");
    // The loaded tables are pushed into the tag and custom-text catalogues right away.
    SaveChangedTagAndCustomTextInfo(parts);
    // A freshly opened file counts as unchanged.
    parts.commands.save = false;
    UpdateGedcomNumbers(parts.organize, parts.texts);
    return true;
}

bool SaveOrganizeFile(const OrganizeParts& parts, const std::string& path, std::string* error) {
    LoadSetOrganizeInfo(parts, "Set", "");
    // On failure, save stays set, so the file still counts as unsaved.
    if (!parts.organize.KinletFile.SaveFile(path, OrganizeFileComments(), error)) return false;
    parts.commands.save = false;
    return true;
}

void RefreshOrganizeTablesAfterLoad(const OrganizeParts& parts) {
    LoadTagsList(parts.organize, parts.tags);
    LoadCustomTextList(parts.organize, parts.texts);
    // The rebuilt tables are written back into the catalogues before the boxes are recomputed.
    SaveChangedTagAndCustomTextInfo(parts);
    FixDefaultNoneBoxes(parts.organize, parts.tags);
}

// ---- Tags page ----

void AllFactsCheckBoxClick(const OrganizeParts& parts) {
    OrganizeSettings& organize = parts.organize;
    TreeList& list = organize.TagsList;
    for (int i = 0; i < list.Count(); ++i) {
        TreeRow& row = list.Row(i);
        if (TTagInfo* entry = FindTag(parts.tags, row.Cell(kTagTag))) {
            // Each known tag's mark returns to its catalogue default, and the catalogue's current
            // mark follows it.
            row.checked = entry->DefaultTagPrint;
            entry->TagPrint = row.checked;
        }
    }
    list.Changed();
    organize.AllFactsChecked = true;
    organize.AllFactsEnabled = false;
    organize.NoneFactsChecked = false;
    organize.NoneFactsEnabled = true;
    EnableApplyAndCancel(organize, parts.commands);
    // Changing print marks calls for at least report-level processing.
    RaiseProcessLevel(parts.pendingLevel, kLevelReport);
    organize.TagsBasis = "Default";
}

void NoneFactsCheckBoxClick(const OrganizeParts& parts) {
    OrganizeSettings& organize = parts.organize;
    TreeList& list = organize.TagsList;
    for (int i = 0; i < list.Count(); ++i)
        list.Row(i).checked = false;
    list.Changed();
    organize.NoneFactsChecked = true;
    organize.NoneFactsEnabled = false;
    organize.AllFactsChecked = false;
    organize.AllFactsEnabled = true;
    EnableApplyAndCancel(organize, parts.commands);
    RaiseProcessLevel(parts.pendingLevel, kLevelReport);
    organize.TagsBasis = "None";
}

void FixDefaultNoneBoxes(OrganizeSettings& organize, const TagCatalogue& tags) {
    bool anyBox = false;
    bool allDefault = true;
    bool noneChecked = true;
    for (const TreeRow& row : organize.TagsList.Rows()) {
        // Rows without a check box play no part in either box's state.
        if (!row.showCheckBox) continue;
        anyBox = true;
        const TTagInfo* entry = FindTag(tags, row.Cell(kTagTag));
        // Tags unknown to the catalogue never break allDefault.
        if (entry && row.checked != entry->DefaultTagPrint) allDefault = false;
        if (row.checked) noneChecked = false;
    }
    // With no check boxes at all, both boxes are off and disabled.
    if (!anyBox) {
        organize.AllFactsChecked = organize.AllFactsEnabled = false;
        organize.NoneFactsChecked = organize.NoneFactsEnabled = false;
        return;
    }
    // A checked box is disabled, since clicking it would change nothing. Both can be checked at
    // once when every default mark is off and nothing is checked.
    organize.AllFactsChecked = allDefault;
    organize.AllFactsEnabled = !allDefault;
    organize.NoneFactsChecked = noneChecked;
    organize.NoneFactsEnabled = !noneChecked;
}

} // namespace kinlet
