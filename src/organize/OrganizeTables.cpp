// Table operations of the GEDCOM and families tables: adding and removing rows, numbering
// with the two forms of the RM and EE rows, default IDs, moves, look-ups by file number, and
// the checks that end an in-place edit of an ID or CONC cell.
#include "organize/OrganizeTables.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "core/CustomTexts.h"
#include "core/Host.h"
#include "core/Model.h"
#include "core/ProcessLevel.h"
#include "core/RecordKeys.h"
#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "names/Names.h"

namespace kinlet {

namespace {

// SetIdWarnings shows this when an edited GEDCOM or family ID contains a space, before the spaces
// become underscores.
constexpr std::string_view kSpacesWarning =
    "Spaces are not allowed in IDs. They are being converted to underscores.";

// Drops every space rather than replacing it, so "my tree.ged" becomes "mytree.ged" and "De la
// Cruz" becomes "DelaCruz" before the first three characters are taken for an ID.
std::string WithoutSpaces(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// A decimal number made of digits only; -1 when the text is not one.
std::int64_t DecimalOrMinusOne(std::string_view text) {
    // Eighteen digits always fit in int64, so longer texts are refused and cannot overflow. Empty
    // text is not a number.
    if (text.empty() || text.size() > 18) return -1;
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a leading minus for a signed type, so the sign test refuses "-3". The
    // end-pointer test refuses trailing text such as "12a". "007" gives 7.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text[0] == '-' ||
        text[0] == '+')
        return -1;
    return value;
}

// The number an ID holds after a base of baseCharacters characters: 0 for the base itself, -1
// when the rest is not a number, nothing when the ID starts otherwise.
std::optional<std::int64_t> IdNumber(std::string_view id, std::string_view base,
                                     std::size_t baseCharacters) {
    // With base "SMI", "SMI12" gives 12, "SMI" gives 0, "SMIX" gives -1 and "ABC4" gives nothing.
    // So only IDs that start with this base can raise the highest number.
    const std::string_view head = FirstCharacters(id, baseCharacters);
    if (head != base) return std::nullopt;
    const std::string_view rest = id.substr(head.size());
    return rest.empty() ? 0 : DecimalOrMinusOne(rest);
}

// The base itself when no ID holds it (best -1); base + "2" when one holds it bare (best 0);
// otherwise base + one more than the highest number that follows it.
std::string IdAfter(const std::string& base, std::int64_t best) {
    // With base "SMI", best -1 gives "SMI", best 0 gives "SMI2" and best 7 gives "SMI8". The
    // second holder of a bare base is numbered 2, never 1.
    if (best == -1) return base;
    if (best == 0) return base + "2";
    return base + std::to_string(best + 1);
}

// The next free ID of a base among the rows above n. The rest of an ID is counted after the
// base's own characters, so a base shorter than three characters ("AB" for ab.ged) still
// numbers AB, AB2, AB3.
std::string NextFreeId(const std::string& base, const TreeList& rows, int n, int idColumn,
                       bool skipHidden) {
    const std::size_t baseCharacters = CharacterCount(base);
    std::int64_t best = -1;
    // Only rows above n are read, so a row's default depends on the rows before it and not on
    // those after it.
    const int limit = std::min(n, rows.Count());
    for (int i = 0; i < limit; ++i) {
        const TreeRow& row = rows.Row(i);
        // Hidden GEDCOM rows are removed files, so their IDs are free again. Family rows pass
        // false, so every row counts.
        if (skipHidden && row.hidden) continue;
        if (const auto value = IdNumber(row.Cell(idColumn), base, baseCharacters))
            best = std::max(best, *value);
    }
    // Rows "SMI" and "SMI3" above give best 3 and so "SMI4". A row "SMIX" gives -1 and changes
    // nothing.
    return IdAfter(base, best);
}

// NextFreeId for family rows added one after another before the RM row: the highest number
// after each ID start is kept per start length as rows are added, so that the rows above are
// read once, not once for every row added.
class FamilyIds {
public:
    // above is the row count above RM when adding starts. New rows are inserted at or below that
    // index, so rows 0 to above-1 stay the original ones.
    FamilyIds(const TreeList& families, int above) : families_(families), above_(above) {}

    // Gives what NextFreeId would give over the original rows plus every ID passed to Add so far,
    // so two Smiths added one after another get "SMI" and "SMI2".
    std::string Next(const std::string& base) {
        const std::size_t baseCharacters = CharacterCount(base);
        const StringMap<std::int64_t>& best = StartsOfLength(baseCharacters);
        const auto found = best.find(base);
        return IdAfter(base, found == best.end() ? -1 : found->second);
    }
    // A row with this ID now stands above the next one.
    void Add(const std::string& id) {
        // The ID is kept so that a start length first asked for later still sees it; maps already
        // built are updated in place.
        added_.push_back(id);
        for (auto& [length, best] : byLength_)
            Record(best, id, length);
    }

private:
    static void Record(StringMap<std::int64_t>& best, std::string_view id, std::size_t length) {
        const std::string_view start = FirstCharacters(id, length);
        // An ID with fewer characters than length cannot hold a start of that length, so it is
        // skipped.
        if (CharacterCount(start) != length) return; // shorter than any base of this length
        // start is the ID's own head, so IdNumber returns a value here, though that value is -1
        // when the rest is not numeric.
        const auto value = IdNumber(id, start, length);
        // Keeps the highest number for each start, so "SMI" then "SMI4" leaves the entry at 4.
        const auto [at, inserted] = best.try_emplace(std::string(start), *value);
        if (!inserted) at->second = std::max(at->second, *value);
    }
    // The map for a start length is built only on first use, from the original rows above and then
    // the added IDs; later calls reuse it.
    const StringMap<std::int64_t>& StartsOfLength(std::size_t length) {
        for (const auto& [known, best] : byLength_)
            if (known == length) return best;
        StringMap<std::int64_t>& best = byLength_.emplace_back(length, StringMap<std::int64_t>{}).second;
        for (int i = 0; i < std::min(above_, families_.Count()); ++i)
            Record(best, families_.Row(i).Cell(kFamID), length);
        for (const std::string& id : added_)
            Record(best, id, length);
        return best;
    }

    const TreeList& families_;
    int above_;
    std::vector<std::string> added_;
    // One map per start length in characters, each map going from a start to the highest number
    // found after it.
    std::vector<std::pair<std::size_t, StringMap<std::int64_t>>> byLength_;
};

// The code treats the last two rows as RM and EE, so only rows below count - 2 count as ordinary.
// With two rows or fewer, no row is ordinary.
bool IsOrdinaryFamilyRow(const TreeList& families, int row) {
    return row >= 0 && row < families.Count() - 2;
}

void SetIdWarnings(Host& host, std::string& id, std::string_view emptyWarning,
                   std::string_view capsWarning, const std::string& defaultId) {
    // A text with a space is never empty, so only one of these two warnings can show. The caps
    // check runs on the result, so "smi 2" ends as "SMI_2" after two warnings; an empty ID gets
    // defaultId before that check.
    if (!id.empty() && id.find(' ') != std::string::npos) {
        host.ShowMessageDialog("Warning", kSpacesWarning);
        std::replace(id.begin(), id.end(), ' ', '_');
    } else if (id.empty()) {
        host.ShowMessageDialog("Warning", emptyWarning);
        id = defaultId;
    }
    const std::string upper = ToUpper(id);
    if (upper != id) {
        id = upper;
        host.ShowMessageDialog("Warning", capsWarning);
    }
}

// The 1-based row position of a file number, or -1.
int RowOfFileNumber(const TreeList& gedcoms, std::string_view fileNumber) {
    // With three or more rows, "1" gives row 0 and "3" gives row 2. "0", signs, non-digits and
    // numbers past the last row give -1. Hidden rows keep their positions and are counted.
    const std::int64_t n = DecimalOrMinusOne(fileNumber);
    return n >= 1 && n <= gedcoms.Count() ? static_cast<int>(n - 1) : -1;
}

} // namespace

// Sets both the organize window's flag and the command state, so the Apply command and the window
// agree.
void EnableApplyAndCancel(OrganizeSettings& organize, CommandStates& commands) {
    organize.ApplyEnabled = true;
    commands.organizeApply = true;
}

namespace {

// The end of every edit: Apply and Cancel are enabled and the next run redoes level's work.
void EditDone(const OrganizeParts& parts, int level) {
    // Levels passed here are kLevelPlan for order changes and GEDCOM IDs, kLevelLoad when files
    // must be read again, and kLevelReport for family IDs.
    EnableApplyAndCancel(parts.organize, parts.commands);
    RaiseProcessLevel(parts.pendingLevel, level);
}

} // namespace

// "my tree.ged" gives "mytree.ged", then "myt" and the base "MYT". "ab.ged" gives "ab.", which is
// cut at the dot to "AB". The result is the first free ID of that base among the visible rows
// above n.
std::string DefaultGedcomID(const TreeList& gedcoms, int n, std::string_view path) {
    const std::string name = WithoutSpaces(FileNameOf(path));
    const std::string_view base = FirstCharacters(name, 3);
    const std::string cut(base.substr(0, base.find('.')));
    return NextFreeId(ToUpper(cut), gedcoms, n, kGedID, true);
}

namespace {

// What a person's family ID starts with: the first three letters of the surname, in capitals.
std::string FamilyIdBase(const Model& model, const CustomTexts& texts, std::string_view personKey) {
    // An unknown key or an empty surname falls back to the "~NONAME2" custom text, which is used
    // as it is: not cut and not put in capitals.
    std::string base;
    const int person = FindIndi(model, personKey);
    if (person >= 0)
        base = ToUpper(FirstCharacters(WithoutSpaces(Surname(model, texts, person, 1)), 3));
    if (base.empty()) base = CustomText(texts, "~NONAME2");
    return base;
}

} // namespace

std::string DefaultFamilyID(const TreeList& families, const Model& model, const CustomTexts& texts,
                            int n, std::string_view personKey) {
    // Hidden rows are not skipped here, so every family row above n counts.
    return NextFreeId(FamilyIdBase(model, texts, personKey), families, n, kFamID, false);
}

std::string GedcomRowPath(const TreeRow& row) {
    // A separator is added only when the folder lacks one, and an empty folder gives the bare file
    // name. For example, "/home/a" and "b.ged" give "/home/a/b.ged".
    std::string path = row.Cell(kGedPath);
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + FileNameOf(row.Cell(kGedFile));
}

bool AddGedcom(TreeList& gedcoms, std::string_view path) {
    // Only visible rows block a path, compared as exact text, so a removed file can be added again
    // as a new row.
    for (const TreeRow& row : gedcoms.Rows())
        if (!row.hidden && GedcomRowPath(row) == path) return false;
    const int before = gedcoms.Count();
    // The ID is computed before the row exists, from the visible rows, so a second "smith.ged"
    // from another folder gets "SMI2".
    const std::string id = DefaultGedcomID(gedcoms, before, path);
    gedcoms.BeginUpdate();
    TreeRow& row = gedcoms.Add();
    row.showCheckBox = true;
    row.checkBoxEnabled = true;
    row.checked = true;
    row.SetCell(kGedFile, FileNameOf(path));
    row.SetCell(kGedPath, FolderOf(path));
    // Num starts as the row's index; AddGedcomFiles then calls UpdateGedcomNumbers, which numbers
    // the checked rows from 1.
    row.SetCell(kGedNum, std::to_string(before));
    row.SetCell(kGedID, id);
    row.SetCell(kGedPageNum, "");
    row.SetCell(kGedNeedToAutoOrg, "0");
    // DefaultID keeps the ID given when the row was added, alongside the editable ID.
    row.SetCell(kGedDefaultID, id);
    row.SetCell(kGedCONC, "");
    row.SetCell(kGedDataProblems, "0");
    row.SetCell(kGedGedcomProblems, "0");
    gedcoms.SetFocused(before);
    gedcoms.EndUpdate();
    return true;
}

void UpdateGedcomNumbers(OrganizeSettings& organize, const CustomTexts& texts) {
    TreeList& gedcoms = organize.GedcomElTree;
    TreeList& families = organize.FamiliesList;
    gedcoms.BeginUpdate();
    families.BeginUpdate();
    // Checked, visible rows are numbered 1, 2, and so on in table order; unchecked or hidden rows
    // get an empty Num.
    int c = 0;
    for (int i = 0; i < gedcoms.Count(); ++i) {
        TreeRow& row = gedcoms.Row(i);
        row.SetCell(kGedNum, row.checked && !row.hidden ? std::to_string(++c) : "");
    }
    for (const TreeRow& gedcom : gedcoms.Rows()) {
        // A family belongs to a file when its person key starts with the file's page number
        // followed by "@". Families of unchecked files are struck out, which keeps them out of the
        // family numbering.
        const std::string prefix = gedcom.Cell(kGedPageNum) + "@";
        for (int i = 0; i < families.Count(); ++i) {
            TreeRow& family = families.Row(i);
            if (!family.Cell(kFamIndiID).starts_with(prefix)) continue;
            family.ownStyle = true;
            family.struckOut = !gedcom.checked;
        }
    }
    // This must follow the striking above, because family numbers skip struck rows.
    UpdateFamiliesListNumbers(families, texts);
    gedcoms.Changed();
    families.EndUpdate();
    gedcoms.EndUpdate();
}

void UpdateFamiliesListNumbers(TreeList& families, const CustomTexts& texts) {
    const int count = families.Count();
    // rm is the RM row's index. With fewer than two rows there is no RM and EE pair, and every row
    // is numbered plainly.
    const int rm = count >= 2 ? count - 2 : -1;
    families.BeginUpdate();
    int c = 0;
    for (int i = 0; i < count; ++i) {
        // The RM row is settled before it is numbered, using c, the count of numbered rows above
        // it.
        if (i == rm) {
            // The EE row stands for everyone else while a family above has a number, and for
            // everyone while none has. Other EE IDs are the user's and stay.
            TreeRow& rmRow = families.Row(rm);
            TreeRow& ee = families.Row(count - 1);
            const std::string every = CustomText(texts, "~TEVERY");
            const std::string others = CustomText(texts, "~TELSE");
            // With ordinary rows numbered 1 and 2, RM is not struck and takes 3 if checked, and EE
            // takes the next number. With none numbered, RM is struck and blank, and EE, in its
            // "E" form, takes 1.
            if (c > 0) {
                rmRow.struckOut = false;
                if (ee.Cell(kFamFamilyOf) == every) ee.SetCell(kFamFamilyOf, others);
                if (ee.Cell(kFamIndiID) == "E") {
                    ee.SetCell(kFamIndiID, "EE");
                    if (ee.Cell(kFamID) == "E") ee.SetCell(kFamID, "EE");
                }
            } else {
                rmRow.ownStyle = true;
                rmRow.struckOut = true;
                if (ee.Cell(kFamFamilyOf) == others) ee.SetCell(kFamFamilyOf, every);
                if (ee.Cell(kFamIndiID) == "EE") {
                    ee.SetCell(kFamIndiID, "E");
                    if (ee.Cell(kFamID) == "EE") ee.SetCell(kFamID, "E");
                }
            }
        }
        TreeRow& row = families.Row(i);
        // Unchecked or struck rows, including RM when it is struck, get an empty Num.
        row.SetCell(kFamNum, row.checked && !row.struckOut ? std::to_string(++c) : "");
    }
    families.Changed();
    families.EndUpdate();
}

std::string GetGedcomID(const TreeList& gedcoms, std::string_view fileNumber) {
    // With one file or none, IDs carry no file prefix, and "0" means no file. Otherwise the result
    // is the file's ID plus a dash, such as "SMI-", or empty for an unknown number.
    if (gedcoms.Count() <= 1 || fileNumber == "0") return {};
    const int row = RowOfFileNumber(gedcoms, fileNumber);
    return row < 0 ? std::string() : gedcoms.Row(row).Cell(kGedID) + "-";
}

bool IsGCNumChecked(const TreeList& gedcoms, std::string_view fileNumber) {
    const int row = RowOfFileNumber(gedcoms, fileNumber);
    // An unknown file number counts as unchecked.
    return row >= 0 && gedcoms.Row(row).checked;
}

int FindGedcomItem(const TreeList& gedcoms, std::string_view personKey) {
    // Only keys with an "@" carry a file part. Their file number is matched against the PageNum
    // column, and a removed file gives -1.
    if (personKey.empty() || personKey.find('@') == std::string_view::npos) return -1;
    const int row = gedcoms.FindRow(kGedPageNum, FileNumberOf(personKey));
    if (row < 0 || gedcoms.Row(row).hidden) return -1;
    return row;
}

int AddToOrganizeFamiliesList(const OrganizeParts& parts, const std::vector<std::string>& keys) {
    TreeList& families = parts.organize.FamiliesList;
    // Evaluated again on each insert because the count grows. New rows go just above RM, so they
    // keep the order of keys; with fewer than two rows they go at the end.
    const auto rowsAbove = [&families] {
        return families.Count() >= 2 ? families.Count() - 2 : families.Count();
    };
    // Holds every row's key, RM and EE included, and gains each added key, so a key repeated in
    // keys is added only once.
    StringMap<char> listed; // the people the table has a row for
    for (const TreeRow& row : families.Rows())
        listed.try_emplace(row.Cell(kFamIndiID), 1);
    FamilyIds ids(families, rowsAbove());
    int added = 0;
    families.BeginUpdate();
    for (const std::string& personKey : keys) {
        const int gedcom = FindGedcomItem(parts.organize.GedcomElTree, personKey);
        std::string gedcomId;
        // A person whose file is not listed, or whose file is unchecked, starts struck out and so
        // gets no number.
        bool struck = true;
        if (gedcom >= 0) {
            const TreeRow& g = parts.organize.GedcomElTree.Row(gedcom);
            gedcomId = g.Cell(kGedID);
            struck = !g.checked;
        }
        if (listed.contains(personKey)) continue;
        // A key that names nobody loaded has no family to put first.
        const int person = FindIndi(parts.model, personKey);
        if (person < 0) continue;

        // FamilyIds numbers against the original rows and the rows already added in this call.
        const std::string id = ids.Next(FamilyIdBase(parts.model, parts.texts, personKey));
        TreeRow& row = families.Insert(rowsAbove());
        row.showCheckBox = true;
        row.checkBoxEnabled = true;
        row.checked = true;
        row.ownStyle = true;
        row.struckOut = struck;
        row.SetCell(kFamFamilyOf, DisplayName(parts.model, parts.texts, person, 1));
        row.SetCell(kFamGEDCOM, gedcomId);
        row.SetCell(kFamNum, ""); // numbered with the others below
        row.SetCell(kFamID, id);
        row.SetCell(kFamIndiID, personKey);
        row.SetCell(kFamDefaultID, id);
        ids.Add(id);
        listed.try_emplace(personKey, 1);
        ++added;
    }
    // Numbering and marking the change happen only when a row was added. The return value is the
    // number of rows added.
    if (added > 0) UpdateFamiliesListNumbers(families, parts.texts);
    families.EndUpdate();
    if (added > 0) EditDone(parts, kLevelPlan);
    return added;
}

bool AddToOrganizeFamiliesList(const OrganizeParts& parts, std::string_view personKey) {
    // True when the person was added; false when the person was already listed or is unknown.
    return AddToOrganizeFamiliesList(parts, std::vector<std::string>{std::string(personKey)}) > 0;
}

void DeleteFromOrganizeFamiliesList(const OrganizeParts& parts, int row) {
    TreeList& families = parts.organize.FamiliesList;
    // RM, EE and out-of-range rows are ignored without a message; RemoveFamily gives the messages.
    if (!IsOrdinaryFamilyRow(families, row)) return;
    families.BeginUpdate();
    families.Delete(row);
    UpdateFamiliesListNumbers(families, parts.texts);
    // RM and EE remain after an ordinary row is deleted, so focus moves to the row that took its
    // place, which is RM when the last ordinary row went.
    if (row < families.Count()) families.SetFocused(row);
    families.EndUpdate();
    EditDone(parts, kLevelPlan);
}

void MoveGedcomRow(const OrganizeParts& parts, int from, int to) {
    TreeList& gedcoms = parts.organize.GedcomElTree;
    // Out-of-range or equal positions do nothing. Any row, hidden or not, can be moved.
    if (from < 0 || to < 0 || from >= gedcoms.Count() || to >= gedcoms.Count() || from == to)
        return;
    gedcoms.BeginUpdate();
    gedcoms.Move(from, to);
    gedcoms.SetFocused(to);
    // Numbers follow table order, so both tables are renumbered after the move.
    UpdateGedcomNumbers(parts.organize, parts.texts);
    gedcoms.EndUpdate();
    EditDone(parts, kLevelPlan);
}

void MoveFamilyRow(const OrganizeParts& parts, int from, int to) {
    TreeList& families = parts.organize.FamiliesList;
    // Both ends must be ordinary rows, so RM and EE stay last.
    if (!IsOrdinaryFamilyRow(families, from) || !IsOrdinaryFamilyRow(families, to) || from == to)
        return;
    families.BeginUpdate();
    families.Move(from, to);
    families.SetFocused(to);
    UpdateFamiliesListNumbers(families, parts.texts);
    families.EndUpdate();
    EditDone(parts, kLevelPlan);
}

bool AddGedcomFiles(const OrganizeParts& parts, const std::vector<std::string>& paths) {
    std::string refused;
    bool added = false;
    for (const std::string& path : paths) {
        // A refused path is one already listed. The names are gathered, separated by commas, for a
        // single warning.
        if (AddGedcom(parts.organize.GedcomElTree, path)) {
            added = true;
        } else {
            if (!refused.empty()) refused += ", ";
            refused += FileNameOf(path);
        }
    }
    // Renumbering and marking the change run even when nothing was added.
    UpdateGedcomNumbers(parts.organize, parts.texts);
    if (!refused.empty())
        parts.host.ShowMessageDialog(
            "Warning", "Some files were already included and were not added again:\r\n" + refused);
    // Only a reload reads newly added files.
    EditDone(parts, kLevelLoad);
    return added;
}

void RemoveGedcom(const OrganizeParts& parts, int row) {
    TreeList& gedcoms = parts.organize.GedcomElTree;
    TreeList& families = parts.organize.FamiliesList;
    if (row < 0 || row >= gedcoms.Count()) return;
    const std::string& page = gedcoms.Row(row).Cell(kGedPageNum);
    families.BeginUpdate();
    if (!page.empty()) {
        // The loop walks from the last ordinary row down, so deletions do not shift rows still to
        // be visited, and RM and EE are never examined. A file with no page number removes no
        // families.
        for (int i = families.Count() - 3; i >= 0; --i) {
            const std::string& key = families.Row(i).Cell(kFamIndiID);
            if (FileNumberOf(key) == page) families.Delete(i);
        }
    }
    UpdateFamiliesListNumbers(families, parts.texts);
    families.EndUpdate();
    // The row is hidden, not deleted, so the other rows keep the positions that GetGedcomID and
    // IsGCNumChecked read as file numbers. Its ID stops blocking defaults, and its path can be
    // added again.
    gedcoms.Row(row).hidden = true;
    UpdateGedcomNumbers(parts.organize, parts.texts);
    EditDone(parts, kLevelLoad);
}

void RemoveFamily(const OrganizeParts& parts, int row) {
    const TreeList& families = parts.organize.FamiliesList;
    const int count = families.Count();
    // With fewer than two rows neither warning applies, and DeleteFromOrganizeFamiliesList ignores
    // the row.
    if (row == count - 2 && count >= 2) {
        parts.host.ShowMessageDialog("Warning", "Cannot remove \"Related Through Marriage\"");
    } else if (row == count - 1 && count >= 2) {
        parts.host.ShowMessageDialog("Warning", "Cannot remove \"Everyone Else\".");
    } else {
        DeleteFromOrganizeFamiliesList(parts, row);
    }
}

std::string AcceptGedcomIdEdit(const OrganizeParts& parts, int row, std::string_view newText) {
    TreeList& gedcoms = parts.organize.GedcomElTree;
    if (row < 0 || row >= gedcoms.Count()) return {};
    TreeRow& r = gedcoms.Row(row);
    // An unchanged text returns at once and does not enable Apply.
    if (r.Cell(kGedID) == newText) return r.Cell(kGedID);
    std::string id(newText);
    r.SetCell(kGedID, id);
    EditDone(parts, kLevelPlan);
    // The default is computed with the edited row already empty and every row counted, so it can
    // differ from the ID the row got when it was added.
    const std::string fallback =
        id.empty() ? DefaultGedcomID(gedcoms, gedcoms.Count(), r.Cell(kGedFile)) : "";
    SetIdWarnings(parts.host, id, "Every GEDCOM must have an ID.  A default ID will be assigned.",
                  "The GEDCOM ID must be all caps. It will be converted to caps", fallback);
    TreeRow& edited = gedcoms.Row(row);
    edited.SetCell(kGedID, id);
    // The families of this file show its ID in their GEDCOM column.
    const std::string& page = edited.Cell(kGedPageNum);
    if (!page.empty()) {
        TreeList& families = parts.organize.FamiliesList;
        for (int i = 0; i + 2 < families.Count(); ++i)
            if (families.Row(i).Cell(kFamIndiID).starts_with(page + "@"))
                families.Row(i).SetCell(kFamGEDCOM, id);
        families.Changed();
    }
    gedcoms.Changed();
    // Returns the ID as stored after the corrections; for example, "smi x" gives "SMI_X".
    return id;
}

std::string AcceptGedcomConcEdit(const OrganizeParts& parts, int row, std::string_view newText) {
    TreeList& gedcoms = parts.organize.GedcomElTree;
    if (row < 0 || row >= gedcoms.Count()) return {};
    TreeRow& r = gedcoms.Row(row);
    if (r.Cell(kGedCONC) == newText) return r.Cell(kGedCONC);
    r.SetCell(kGedCONC, newText);
    // CONC changes how files are read, so a reload is requested.
    EditDone(parts, kLevelLoad);
    // Only "0", "1" and empty are accepted. A value such as "2" is stored, warned about and then
    // cleared to empty, and empty is what is returned.
    if (newText != "0" && newText != "1" && !newText.empty()) {
        parts.host.ShowMessageDialog(
            "Warning", "The CONC tag must be \"0\" or \"1\" or \"\"\r\n"
                       "It specifies the number of spaces between concatenated lines.\r\n\r\n"
                       "It is being set to \"\" to tell Kinlet to guess it.");
        gedcoms.Row(row).SetCell(kGedCONC, "");
    }
    gedcoms.Changed();
    return gedcoms.Row(row).Cell(kGedCONC);
}

std::string AcceptFamilyIdEdit(const OrganizeParts& parts, int row, std::string_view newText) {
    TreeList& families = parts.organize.FamiliesList;
    const int count = families.Count();
    if (row < 0 || row >= count) return {};
    TreeRow& r = families.Row(row);
    if (r.Cell(kFamID) == newText) return r.Cell(kFamID);
    std::string id(newText);
    r.SetCell(kFamID, id);
    // A family ID only changes the report, so only the report level is requested.
    EditDone(parts, kLevelReport);
    std::string fallback;
    if (id.empty()) {
        // An emptied EE ID becomes "EE" and an emptied RM ID "RM". An ordinary row gets the next
        // free ID of its person's base among all rows, so clearing a Smith row when "SMI" is used
        // elsewhere gives "SMI2".
        fallback = row == count - 1   ? "EE"
                   : row == count - 2 ? "RM"
                                      : DefaultFamilyID(families, parts.model, parts.texts, count,
                                                        r.Cell(kFamIndiID));
    }
    SetIdWarnings(parts.host, id, "Every family must have an ID.  A default ID will be assigned.",
                  "The Family ID must be all caps. It will be converted to caps", fallback);
    families.Row(row).SetCell(kFamID, id);
    families.Changed();
    return id;
}

bool GedcomIdBold(const TreeList& gedcoms, int row) {
    if (row < 0 || row >= gedcoms.Count()) return false;
    const TreeRow& r = gedcoms.Row(row);
    const std::string& id = r.Cell(kGedID);
    // An ID is bold when it differs from the default that the rows above would give. An empty ID
    // is not bold.
    return !id.empty() && id != DefaultGedcomID(gedcoms, row, r.Cell(kGedFile));
}

bool FamilyIdBold(const TreeList& families, const Model& model, const CustomTexts& texts, int row) {
    const int count = families.Count();
    if (row < 0 || row >= count) return false;
    const std::string& id = families.Row(row).Cell(kFamID);
    if (id.empty()) return false;
    // RM is bold unless its ID is "RM", and EE unless its ID is "E" or "EE". Other rows are
    // compared with their default from the rows above.
    if (row == count - 2) return id != "RM";
    if (row == count - 1) return id != "E" && id != "EE";
    return id != DefaultFamilyID(families, model, texts, row, families.Row(row).Cell(kFamIndiID));
}

} // namespace kinlet
