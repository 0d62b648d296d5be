// Instant Organize over the families table, followed by a reload.
#include "mainwindow/InstantOrganize.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/Session.h"
#include "mainwindow/OpenFiles.h"
#include "mainwindow/ProcessingControl.h"
#include "organize/OrganizeFile.h"
#include "organize/OrganizeTables.h"
#include "report/SectionWriter.h"

namespace kinlet {

namespace {

// At most this many caption and keys pairs stay in the history, so at most 20 menu items;
// UpdateInstantOrgHistory cuts to this only after dropping pairs whose people are gone, so those
// pairs never count against the limit.
constexpr std::size_t kHistoryPairs = 10;

// The caption without its menu numbers ("&1 ", "&10 ").
std::string_view Unnumbered(std::string_view caption) {
    // Strips one numbering prefix on each pass, so a caption numbered twice loses both prefixes:
    // "&1 &3 Ann" becomes "&3 Ann" and then "Ann". Text such as "&A x" or "&12" with no space
    // after the digits is returned unchanged.
    for (;;) {
        std::size_t digits = 1;
        while (digits < caption.size() && std::isdigit(static_cast<unsigned char>(caption[digits])))
            ++digits;
        // The empty check must come before caption[0] is read. The digits scan starts at index 1,
        // so digits == 1 means no digit follows the '&'.
        if (caption.empty() || caption[0] != '&' || digits == 1 || digits >= caption.size() ||
            caption[digits] != ' ')
            return caption;
        // For "&10 Ann", digits is 3 (the '&' and two digits), so 4 characters go, the space
        // included, leaving "Ann".
        caption.remove_prefix(digits + 1);
    }
}

// Compares without regard to letter case, byte by byte. Casting to unsigned char keeps tolower
// defined for bytes above 127.
bool SameKeys(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The history goes into the organize file at once, without saving anything else, and into the
// snapshot a later Cancel goes back to.
void StoreInstantOrgHistory(Session& session) {
    OrganizeSettings& organize = session.organize;
    const OrganizeParts parts = OrganizePartsOf(session);
    // The session's store is moved aside, so each LoadSetOrganizeInfo call below works on a store
    // holding only the disk file or only the snapshot. The session's store is put back at the end,
    // unchanged.
    SettingsStore kept = std::move(organize.KinletFile);
    if (!organize.OrganizeFileName.empty()) {
        organize.KinletFile = SettingsStore();
        std::string error;
        // The comma operator runs the history write only after a successful load, and the save's
        // result then decides. A failed load or a failed save both give the one error dialog, with
        // whichever message that step left in error.
        if (!organize.KinletFile.LoadFile(organize.OrganizeFileName, &error) ||
            (LoadSetOrganizeInfo(parts, "Set", "InstantOrgHist"),
             !organize.KinletFile.SaveFile(organize.OrganizeFileName, OrganizeFileComments(),
                                           &error)))
            session.host.ShowMessageDialog("Error", "Could not save " + organize.OrganizeFileName +
                                                        ":\r\n" + error);
    }
    // This runs even without an organize file, so the snapshot a later Cancel restores always
    // carries the new history.
    organize.KinletFile = SettingsStore();
    organize.KinletFile.Parse(organize.OrganizeSnapshot);
    LoadSetOrganizeInfo(parts, "Set", "InstantOrgHist");
    organize.OrganizeSnapshot = organize.KinletFile.Serialize(OrganizeFileComments());
    organize.KinletFile = std::move(kept);
}

void RecordInstantOrg(Session& session, const std::string& caption, const std::string& keys) {
    auto& history = session.organize.InstantOrgHistory;
    // Walks the pairs from the last one down; history[i - 1] holds a pair's keys. Erasing from the
    // back leaves the indices still to visit valid. Every pair whose keys match is removed,
    // ignoring case. A trailing odd item is skipped (a size of 5 starts at i = 4).
    for (std::size_t i = history.size() / 2 * 2; i >= 2; i -= 2)
        if (SameKeys(history[i - 1].caption, keys))
            history.erase(history.begin() + static_cast<std::ptrdiff_t>(i - 2),
                          history.begin() + static_cast<std::ptrdiff_t>(i));
    // With an empty caption the old pair is only removed. Otherwise the new pair goes in at
    // position 0, the newest.
    if (!caption.empty())
        history.insert(history.begin(),
                       {MenuItem{caption, true, true}, MenuItem{keys, false, false}});
    // The history is tidied (limit, numbering) before it is stored, so the file gets the tidied
    // list.
    UpdateInstantOrgHistory(session);
    StoreInstantOrgHistory(session);
}

// The caption and keys are copies: the run empties the target they may come from.
bool RunInstantOrganize(Session& session, std::string caption, std::string keys) {
    // If the save question is cancelled, nothing runs and the history is left untouched.
    if (!SavePrevOrganizeFile(session)) return false;
    // The reload flag is set and the pair is recorded whether or not the run added anyone.
    const bool ran = InstantOrganize(session, keys);
    session.commands.reload = true;
    RecordInstantOrg(session, caption, keys);
    session.host.CommandStatesChanged(session.commands);
    return ran;
}

} // namespace

bool InstantOrganize(Session& session, std::string_view keys) {
    const auto [firstKey, secondKey] = SplitPersonKeys(keys);
    // An unknown first person returns false before the table is touched, and no dialog is shown.
    if (FindIndi(session.model, firstKey) < 0) return false;

    TreeList& families = session.organize.FamiliesList;
    families.BeginUpdate();
    // The last two rows stay, and every row above them is saved and then deleted from the bottom
    // up. With 7 rows, rows 0 to 4 are saved and removed, and rows 5 and 6 remain. With fewer than
    // 2 rows, nothing is removed.
    const int kept = std::max(0, families.Count() - 2);
    std::vector<TreeRow> removed(families.Rows().begin(), families.Rows().begin() + kept);
    for (int row = kept - 1; row >= 0; --row)
        families.Delete(row);
    const OrganizeParts parts = OrganizePartsOf(session);
    bool added = AddToOrganizeFamiliesList(parts, firstKey);
    // The second person is tried even when the first was added; added is true if either succeeds.
    if (!secondKey.empty() && AddToOrganizeFamiliesList(parts, secondKey)) added = true;
    // The saved rows go back in at indices 0 to n-1, above the two rows that stayed, in their
    // original order.
    if (!added) {
        // Nothing could be put first: the families stay as they were.
        for (std::size_t row = 0; row < removed.size(); ++row)
            families.Insert(static_cast<int>(row)) = std::move(removed[row]);
    }
    if (added) {
        // Only the chosen people: the related-through-marriage and everyone-else rows go off.
        for (int row = std::max(0, families.Count() - 2); row < families.Count(); ++row)
            families.Row(row).checked = false;
        UpdateFamiliesListNumbers(families, session.texts);
    }
    // Closes the BeginUpdate on both paths, before any dialog is shown.
    families.EndUpdate();
    if (!added) {
        session.host.ShowMessageDialog("Warning", "Could not find the person desired.");
        return false;
    }
    // Makes the same processing request that OpenFiles and ReloadAction make before running.
    RequestProcessing(session, 4);
    RunProcessing(session);
    return true;
}

InstantOrgTarget InstantOrgTargetOf(Session& session, std::string_view sectionCode) {
    // The target is empty when there is no code, when the report has no sections, or when the
    // section names no one.
    if (sectionCode.empty() || session.report.Sections.empty()) return {};
    const ReportParts parts = ReportPartsOf(session);
    std::string caption = SectionPersonNames(parts, sectionCode);
    if (caption.empty()) return {};
    return {std::string(sectionCode), std::move(caption)};
}

bool InstantOrganizeCommand(Session& session, const InstantOrgTarget& target) {
    // Keys are looked up from the section at run time; the target stores only the section code and
    // caption.
    if (StillProcessing(session)) return false;
    if (target.section.empty() || target.caption.empty()) return false;
    return RunInstantOrganize(session, target.caption,
                              SectionPersonKeys(ReportPartsOf(session), target.section));
}

bool InstantOrganizeFromHistory(Session& session, int pair) {
    if (StillProcessing(session)) return false;
    const auto& history = session.organize.InstantOrgHistory;
    const std::size_t at = static_cast<std::size_t>(pair) * 2;
    // pair < 0 is checked in the same test as the index, so a negative pair never indexes. A pair
    // whose caption is disabled (no checked file has its people) is refused.
    if (pair < 0 || at + 1 >= history.size() || !history[at].enabled) return false;
    // Copied, because the run rewrites the history it comes from.
    const std::string keys = history[at + 1].caption;
    // The pair comes back with the names the files give its people now.
    return RunInstantOrganize(session, PersonKeysNames(ReportPartsOf(session), keys), keys);
}

void UpdateInstantOrgHistory(Session& session) {
    auto& history = session.organize.InstantOrgHistory;
    const TreeList& gedcoms = session.organize.GedcomElTree;
    const ReportParts parts = ReportPartsOf(session);
    // Drops a torn trailing item, so every index below falls on a caption and keys pair.
    if (history.size() % 2) history.pop_back();
    for (std::size_t i = history.size(); i >= 2; i -= 2) {
        MenuItem& caption = history[i - 2];
        MenuItem& data = history[i - 1];
        data.visible = false;
        data.enabled = false;
        // Pairs whose keys now yield no names are erased. The loop walks backwards, so the erase
        // leaves the pairs still to visit in place.
        if (PersonKeysNames(parts, data.caption).empty()) {
            history.erase(history.begin() + static_cast<std::ptrdiff_t>(i - 2),
                          history.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const auto [first, second] = SplitPersonKeys(data.caption);
        bool usable = false;
        for (const std::string_view key : {first, second}) {
            if (key.empty()) continue;
            const int row = FindGedcomItem(gedcoms, key);
            // A key counts only when its file row is both checked and not hidden (removed); either
            // of the two keys is enough.
            if (row >= 0 && gedcoms.Row(row).checked && !gedcoms.Row(row).hidden) usable = true;
        }
        caption.enabled = caption.visible = usable;
        // Old numbering is stripped here, so the loop below can number afresh without stacking
        // prefixes.
        caption.caption = std::string(Unnumbered(caption.caption));
    }
    if (history.size() > 2 * kHistoryPairs) history.resize(2 * kHistoryPairs);
    // Only usable pairs get numbers, and the numbers run on without gaps. For the pairs usable,
    // unusable, usable the captions get "&1 ", nothing, and "&2 ".
    int number = 0;
    for (std::size_t i = 0; i < history.size(); i += 2)
        if (history[i].enabled && history[i].visible)
            history[i].caption = "&" + std::to_string(++number) + " " + history[i].caption;
}

std::string InstantOrgHistoryHint(Session& session, int pair) {
    const auto& history = session.organize.InstantOrgHistory;
    const std::size_t at = static_cast<std::size_t>(pair) * 2;
    if (pair < 0 || at + 1 >= history.size()) return {};
    const std::string names = PersonKeysNames(ReportPartsOf(session), history[at + 1].caption);
    // The hint shows only when the caption, without its number, is exactly the names the files
    // give now. For "&2 Ann and Bob" that match gives "File has: Ann and Bob".
    return !names.empty() && Unnumbered(history[at].caption) == names ? "File has: " + names
                                                                      : std::string();
}

} // namespace kinlet
