// Registration by key, the person-family link chains, pointer structures and their keys,
// cross-references and spouse look-ups. Runs once per record and link line of files with
// hundreds of thousands of persons: look-ups take string_views, nothing is copied twice.
#include "gedcom/Linking.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "core/CustomTexts.h"
#include "core/RecordKeys.h"
#include "core/Utils.h"
#include "gedcom/LineMessages.h"
#include "names/Names.h"

namespace kinlet {

namespace {

// "1@I7@" defined twice: "1@I7_dup_3@", with the run-wide counter raised.
std::string DuplicateKey(Model& model, std::string_view key) {
    // Raises the counter before using it, so every duplicate key gets a suffix no earlier
    // generated key has. Placeholder husband keys draw on the same counter. Fields are counted
    // from 1: with the counter going from 2 to 3, "1@I7@" yields field 1 "1" and field 2 "I7",
    // then "_dup_3".
    ++model.GeneratedIdCounter;
    std::string out(GetField(key, '@', 1));
    out += '@';
    out += GetField(key, '@', 2);
    out += "_dup_";
    out += std::to_string(model.GeneratedIdCounter);
    out += '@';
    return out;
}

void AppendNumber(std::string& out, int n) {
    // Sixteen bytes hold any int, since the longest, a negative one, needs 11. to_chars writes no
    // terminator, so only the span up to result.ptr is appended.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

// ---- Chains threaded through a vector of links by index ----

// One chain of links: the links, the record's two ends and the fields that thread it. Chains
// are read from first through next; last and prev keep appending and moving constant-time.
template <typename Link> struct Chain {
    // A Chain holds references into the model's vectors and records, so it must be built after any
    // emplace_back that could move them. NewSpouseLink and NewChildLink grow the link vector
    // before they build their chains.
    std::vector<Link>& links;
    int& first;
    int& last;
    // Each link sits on two chains at once, and next/prev pick which pair of its fields this chain
    // uses. A TFC is on a family's children chain and on a person's parents chain; a TFS is on a
    // family's spouses chain and on a person's families chain.
    int Link::*next;
    int Link::*prev;
};

Chain<TFC> ChildrenChain(Model& model, int family) {
    TFam& fam = model.Fams[family];
    return {model.FCs, fam.FirstCHIL, fam.LastCHIL, &TFC::NextCHIL, &TFC::PrevCHIL};
}
Chain<TFC> ParentsChain(Model& model, int person) {
    TIndi& indi = model.Indis[person];
    return {model.FCs, indi.FirstFAMC, indi.LastFAMC, &TFC::NextFAMC, &TFC::PrevFAMC};
}
Chain<TFS> SpousesChain(Model& model, int family) {
    TFam& fam = model.Fams[family];
    return {model.FSs, fam.FirstSPOU, fam.LastSPOU, &TFS::NextSPOU, &TFS::PrevSPOU};
}
Chain<TFS> FamiliesChain(Model& model, int person) {
    TIndi& indi = model.Indis[person];
    return {model.FSs, indi.FirstFAMS, indi.LastFAMS, &TFS::NextFAMS, &TFS::PrevFAMS};
}

template <typename Link> void Append(const Chain<Link>& chain, int index) {
    // The new link's next is always -1 and its prev the old tail. On an empty chain (last -1) it
    // also becomes the head. Example: chain 4→9 with 12 appended gives 12.prev=9, 9.next=12 and
    // last=12.
    Link& link = chain.links[index];
    link.*chain.next = -1;
    link.*chain.prev = chain.last;
    if (chain.last >= 0)
        chain.links[chain.last].*chain.next = index;
    else
        chain.first = index;
    chain.last = index;
}

template <typename Link> void Unlink(const Chain<Link>& chain, int index) {
    // The removed link keeps its own stale next/prev, so callers must Append it or overwrite both
    // fields before the chain is read again. Removing the head (prev -1) moves first to after;
    // removing the tail moves last to before.
    const int before = chain.links[index].*chain.prev;
    const int after = chain.links[index].*chain.next;
    if (before >= 0)
        chain.links[before].*chain.next = after;
    else
        chain.first = after;
    if (after >= 0)
        chain.links[after].*chain.prev = before;
    else
        chain.last = before;
}

template <typename Link> void MoveToTail(const Chain<Link>& chain, int index) {
    Unlink(chain, index);
    Append(chain, index);
}

// Threads the chain anew through the links in this order (every link of the chain once).
template <typename Link> void Rethread(const Chain<Link>& chain, const std::vector<int>& order) {
    // Resetting the two ends is enough: Append overwrites next and prev of every link it threads,
    // so the old thread is never read.
    chain.first = chain.last = -1;
    for (int index : order)
        Append(chain, index);
}

// The one link between two records, found on whichever of its two chains ends first: a
// family with thousands of children is never walked for each child that names it.
template <typename Link>
int FindLinkOnEitherChain(const std::vector<Link>& links, int a, int Link::*nextA,
                          int Link::*targetA, int recordB, int b, int Link::*nextB,
                          int Link::*targetB, int recordA) {
    // Steps once along each chain per round and stops as soon as either ends. The link, if it
    // exists, is on both chains, so running off one of them without a hit means there is none.
    // Example: a person with 2 FAMC links and a family with 3000 children take at most 2 rounds.
    while (a >= 0 && b >= 0) {
        if (links[a].*targetA == recordB) return a;
        if (links[b].*targetB == recordA) return b;
        a = links[a].*nextA;
        b = links[b].*nextB;
    }
    return -1;
}

// The link found between the two records, confirmed from this side: when the other side made
// it, confirm gives its confirmed kind, which it takes, and it moves to the tail of this side's
// chain. When this side made it already (confirm gives nothing), the line repeats a link:
// duplicate is set.
template <typename Link, typename Confirm>
int ConfirmLink(const Chain<Link>& chain, int found, Confirm confirm, bool& duplicate) {
    // Reset on every call, so a found link that gets confirmed never leaves an earlier true
    // behind.
    duplicate = false;
    if (found < 0) return -1;
    // The lambda returns nothing when the link's kind already comes from this side, or is already
    // confirmed; both mean this line repeats a link.
    const std::optional<TIndiFamLink> confirmed = confirm(chain.links[found].LinkType);
    if (!confirmed) {
        duplicate = true;
        return -1;
    }
    chain.links[found].LinkType = *confirmed;
    // The link was appended to this side's chain when the other side's line was read. Moving it to
    // the tail puts it where this side's own line order would have put it.
    MoveToTail(chain, found);
    return found;
}

int FamilyOf(Model& model, std::string_view familyKey, LineMessages& messages) {
    // A key not yet seen is registered as not defining: a forward reference stays FamToDo false
    // until its own record arrives, and CheckFamily reports ~MMISSID if it never does.
    const int family = FindFam(model, familyKey);
    return family >= 0 ? family : RegisterFam(model, familyKey, false, messages);
}

int PersonOf(Model& model, std::string_view personKey, LineMessages& messages) {
    const int person = FindIndi(model, personKey);
    return person >= 0 ? person : RegisterIndi(model, personKey, false, messages);
}

int NewSpouseLink(Model& model, TIndiFamLink type, int person, int family) {
    // The size before emplace_back is the index of the new link. The chains are built only after
    // the vector has grown, because the chain holds a reference into it.
    const int index = static_cast<int>(model.FSs.size());
    TFS& link = model.FSs.emplace_back();
    link.LinkType = type;
    link.Spouse = person;
    link.Family = family;
    Append(FamiliesChain(model, person), index);
    Append(SpousesChain(model, family), index);
    return index;
}

int NewChildLink(Model& model, TIndiFamLink type, int person, int family) {
    const int index = static_cast<int>(model.FCs.size());
    TFC& link = model.FCs.emplace_back();
    link.LinkType = type;
    link.Child = person;
    link.Parents = family;
    Append(ParentsChain(model, person), index);
    Append(ChildrenChain(model, family), index);
    return index;
}

void ReportPersonDuplicateLink(const Model& model, const CustomTexts& texts, int person,
                               LineMessages& messages) {
    std::string extra = "INDI @";
    extra += AfterFileNumber(model.Indis[person].IndiKey);
    extra += " for ";
    extra += DisplayName(model, texts, person, 1);
    messages.ReportMessage(extra, "~MDUPLINK");
}

void ReportFamilyDuplicateLink(const Model& model, int family, LineMessages& messages) {
    std::string extra = "FAM @";
    extra += AfterFileNumber(model.Fams[family].FamKey);
    messages.ReportMessage(extra, "~MDUPLINK");
}

void AppendDetail(std::string& detail, std::string_view text) {
    // Detail texts are joined with '\r', the same separator AppendSubordinateLine puts between
    // stored lines.
    if (!detail.empty()) detail += '\r';
    detail += text;
}

// The date of a MARR or DIV: the first wins, but a phrase gives way to a real date.
void SetFirstEventDate(std::string& present, std::string_view date) {
    // An empty date never replaces anything. A date in parentheses, a phrase, is replaced only by
    // a non-phrase. Example: "(about Easter)" followed by "1 JAN 1900" becomes "1 JAN 1900", and a
    // later "5 MAY 1901" then leaves it unchanged.
    if (date.empty()) return;
    if (present.empty() || (present.starts_with('(') && !date.starts_with('('))) present = date;
}

} // namespace

// ---- Registration ----

int RegisterIndi(Model& model, std::string_view key, bool defining, LineMessages& messages) {
    // Three outcomes when the key is known. A plain reference returns the record. The first
    // defining line marks it defined. A second definition reports ~MDUPREC and registers a fresh
    // "_dup_" key instead; if a file already holds that key and defines it too, the recursion
    // repeats with a higher counter.
    if (const int index = FindIndi(model, key); index >= 0) {
        if (!defining) return index;
        TIndi& indi = model.Indis[index];
        if (!indi.ToDo) {
            indi.ToDo = true;
            return index;
        }
        messages.ReportMessage({}, "~MDUPREC");
        return RegisterIndi(model, DuplicateKey(model, key), true, messages);
    }
    const int index = static_cast<int>(model.Indis.size());
    TIndi& indi = model.Indis.emplace_back();
    indi.IndiKey = key;
    indi.ToDo = defining;
    model.IndiKeys.Add(indi.IndiKey, index);
    return index;
}

int RegisterFam(Model& model, std::string_view key, bool defining, LineMessages& messages) {
    if (const int index = FindFam(model, key); index >= 0) {
        if (!defining) return index;
        TFam& family = model.Fams[index];
        if (!family.FamToDo) {
            family.FamToDo = true;
            return index;
        }
        messages.ReportMessage({}, "~MDUPREC");
        return RegisterFam(model, DuplicateKey(model, key), true, messages);
    }
    const int index = static_cast<int>(model.Fams.size());
    TFam& family = model.Fams.emplace_back();
    family.FamKey = key;
    family.FamToDo = defining;
    model.FamKeys.Add(family.FamKey, index);
    return index;
}

int RegisterStructure(Model& model, std::string_view key, std::string_view type,
                      LineMessages& messages, std::size_t citationAt) {
    // An empty type only looks the key up. An untyped structure, created by a forward reference,
    // takes the first type that defines it. A second typed definition is a duplicate, except for
    // places, which many lines share.
    if (const int index = FindStructure(model, key); index >= 0) {
        TStructure0& structure = model.Structures[index];
        if (type.empty()) return index;
        if (structure.SType.empty()) {
            structure.SType = type;
            return index;
        }
        if (type == "PLAC") return index; // places are shared
        messages.ReportMessage({}, "~MDUPREC");
        return RegisterStructure(model, DuplicateKey(model, key), {}, messages);
    }
    const int index = static_cast<int>(model.Structures.size());
    {
        TStructure0& structure = model.Structures.emplace_back();
        structure.SKey = key;
        structure.SType = type;
        model.StructureKeys.Add(structure.SKey, index);
    }
    // A citation key is its target's key followed by its subordinate lines. The citation points at
    // the target structure, which is registered with the same type if not yet seen, and it is
    // titled from its lines. Example: "1@S3@2 PAGE p. 12" with citationAt 5 targets "1@S3@" and
    // gets the title "p. 12".
    if (citationAt > 0 && citationAt < key.size()) {
        const std::string_view target = key.substr(0, citationAt);
        int containing = FindStructure(model, target);
        if (containing < 0) containing = RegisterStructure(model, target, type, messages);
        TStructure0& citation = model.Structures[index];
        citation.IsCitation = true;
        citation.ContainingSIndex = containing;
        citation.STitle = CitationTitle(key.substr(citationAt));
    } else if (type == "PLAC") {
        // The place text is everything between the file number's "@" and the final "@", so
        // that a place text holding "@" keeps it.
        model.Structures[index].STitle = RecordId(key);
    }
    return index;
}

void SetStructureTitle(Model& model, int index, std::string text) {
    model.Structures[index].STitle = std::move(text);
}

void AppendStructureTitle(Model& model, int index, std::string_view text) {
    model.Structures[index].STitle.append(text);
}

const std::string& StructureTitle(const Model& model, int index) {
    return model.Structures[index].STitle;
}

// ---- Keys of pointer structures ----

std::string PlaceKey(std::string_view placeText) {
    // Places carry file number 0, so the same place text gives the same key in every file.
    // Example: "Paris" becomes "0@Paris@"; the 3 reserved bytes are "0", "@" and "@".
    std::string key;
    key.reserve(placeText.size() + 3);
    key += "0@";
    key += placeText;
    key += '@';
    return key;
}

std::string InlineSourceKey(std::string_view fileNumber, std::string_view text) {
    // Example: file "1" and text "Family Bible" give "1@Inline:Family Bible@", the form
    // CheckStructure recognizes by its "Inline:" id.
    std::string key(fileNumber);
    key += "@Inline:";
    key += text;
    key += '@';
    return key;
}

void AppendSubordinateLine(std::string& lines, int level, std::string_view tag,
                           std::string_view value) {
    // Lines are separated by '\r' with none before the first. Example: level 2, tag PAGE, value
    // "p. 12" gives "2 PAGE p. 12"; an empty value drops its space too.
    if (!lines.empty()) lines += '\r';
    AppendNumber(lines, level);
    lines += ' ';
    lines += tag;
    if (!value.empty()) {
        lines += ' ';
        lines += value;
    }
}

void AppendSubordinatePointer(std::string& lines, int level, std::string_view tag, int index) {
    // A pointer line stores the structure's index, not its key. Example: level 3, tag NOTE, index
    // 42 gives "3 NOTE@ 42".
    if (!lines.empty()) lines += '\r';
    AppendNumber(lines, level);
    lines += ' ';
    lines += tag;
    lines += "@ ";
    AppendNumber(lines, index);
}

PointerKey MakePointerKey(std::string_view fileNumber, std::string_view tag,
                          std::string_view pointer, std::string_view subordinateLines) {
    PointerKey out;
    MakePointerKey(out, fileNumber, tag, pointer, subordinateLines);
    return out;
}

void MakePointerKey(PointerKey& out, std::string_view fileNumber, std::string_view tag,
                    std::string_view pointer, std::string_view subordinateLines) {
    // The key is the target key with the subordinate lines right after it, and targetLength marks
    // the split that RegisterPointerStructure passes on as citationAt. Example: file "1" with
    // pointer "@S3@" gives target "1@S3@" and targetLength 5. For PLAC the pointer "@Paris"
    // becomes "0@Paris@", equal to PlaceKey("Paris"); a pointer without a leading "@" gets one.
    out.key.clear();
    out.key.reserve(fileNumber.size() + pointer.size() + subordinateLines.size() + 2);
    if (tag == "PLAC") {
        // The line check made the place text a pointer, "@" + text: its key is PlaceKey.
        out.key += '0';
        if (!pointer.starts_with('@')) out.key += '@';
        out.key += pointer;
        out.key += '@';
    } else {
        out.key = fileNumber;
        out.key += pointer;
    }
    out.targetLength = out.key.size();
    out.key += subordinateLines;
}

int RegisterPointerStructure(Model& model, const PointerKey& key, std::string_view type,
                             LineMessages& messages) {
    // A citationAt of 0 tells RegisterStructure that the key is no citation.
    return RegisterStructure(model, key.key, type, messages,
                             key.IsCitation() ? key.targetLength : 0);
}

std::string CitationTitle(std::string_view lines) {
    // The rank of a tag is where its first four characters stand in this text.
    static constexpr std::string_view kRanked = " PAGE CALN ROLE RELA ";
    // The score is level times 1000000 plus rank, so a shallower line always beats a deeper one,
    // and rank only decides within a level. Ranks are the find position plus 1: PAGE 2, CALN 7,
    // ROLE 12, RELA 17; any other tag 999999. Example: "2 PAGE p. 12" scores 2000002 and "2 NOTE
    // x" 2999999, so PAGE wins. On a tie the strict "<" keeps the earlier line.
    constexpr long long kUnranked = 999999;
    std::size_t cursor = 0;
    StoredLine line;
    long long best = std::numeric_limits<long long>::max();
    std::string title;
    while (ParseStoredLine(lines, cursor, line)) {
        if (line.value.empty() || line.tag == "QUAY") continue;
        std::string_view tag = line.tag;
        // A dotted tag is ranked by its second field, e.g. "X.PAGE" as PAGE.
        if (tag.find('.') != std::string_view::npos) tag = GetField(tag, '.', 2);
        const std::size_t at =
            tag.empty() ? std::string_view::npos : kRanked.find(tag.substr(0, 4));
        const long long score =
            line.level * 1000000LL + (at == std::string_view::npos ? kUnranked : at + 1);
        if (score < best) {
            best = score;
            title = line.value; // with its CONC lines joined
        }
    }
    // A lone "Y" is an event flag, not a title, so the citation stays untitled.
    if (title == "Y") return {};
    // A value starting with "http" keeps only what follows its last "/". When the "/" is the last
    // character, the whole value stays.
    if (title.starts_with("http")) {
        const std::size_t slash = title.rfind('/');
        if (slash != std::string::npos && slash + 1 < title.size()) title.erase(0, slash + 1);
    }
    return title;
}

// ---- Line groups and first values ----

void AddIndiGroup(Model& model, int index, std::string_view firstDate, std::string_view text) {
    // Empty group texts are dropped, so a record gets no empty entries.
    if (!text.empty()) model.Indis[static_cast<std::size_t>(index)].EventLines.Add(firstDate, text);
}

void AddFamGroup(Model& model, int index, std::string_view firstDate, std::string_view text) {
    if (!text.empty()) model.Fams[static_cast<std::size_t>(index)].EventLines.Add(firstDate, text);
}

void AddIndiGroups(Model& model, int index, LineGroups& groups) {
    // Clearing after the append lets the caller reuse the same groups buffer for the next record.
    model.Indis[static_cast<std::size_t>(index)].EventLines.Append(groups);
    groups.Clear();
}

void AddFamGroups(Model& model, int index, LineGroups& groups) {
    model.Fams[static_cast<std::size_t>(index)].EventLines.Append(groups);
    groups.Clear();
}

void AddStructureGroup(Model& model, int index, std::string_view text) {
    if (!text.empty()) model.Structures[index].EventLines.emplace_back(text);
}

void AddIndiName(Model& model, int index, std::string_view value) {
    std::string& names = model.Indis[index].GedcomNames;
    // "//" stands for no name at all, as CheckPerson tests, so the first real name replaces it.
    // Later names are joined with '\x1E'. Example: "//", then "John /Smith/", then "Jack /Smith/"
    // gives "John /Smith/\x1EJack /Smith/".
    if (names == "//") {
        names = value;
    } else {
        names += '\x1E';
        names += value;
    }
}

void SetSex(Model& model, int index, std::string_view value) {
    TIndi& indi = model.Indis[index];
    // A blank ' ' means unset. The first non-empty value wins, and only its first character is
    // kept.
    if (indi.Sex == ' ' && !value.empty()) indi.Sex = value.front();
}

void SetBirthdate(Model& model, int index, std::string_view date) {
    std::string& birth = model.Indis[index].Birthdate;
    // The first birth date given is kept; later ones are ignored, as for the death date below.
    if (birth.empty()) birth = date;
}

void SetDeathdate(Model& model, int index, std::string_view date) {
    std::string& death = model.Indis[index].Deathdate;
    if (death.empty()) death = date;
}

void SetBirthplace(Model& model, int index, int structure) {
    int& place = model.Indis[index].BirthplaceCIndex;
    // A negative index means no birthplace yet; the first place wins.
    if (place < 0) place = structure;
}

void SetDied(Model& model, int index) {
    model.Indis[index].Died = true;
}

void SetMarriageDate(Model& model, int index, std::string_view date) {
    SetFirstEventDate(model.Fams[index].MarriageDate, date);
}

void SetDivorceDate(Model& model, int index, std::string_view date) {
    SetFirstEventDate(model.Fams[index].DivorceDate, date);
}

void SetMarried(Model& model, int index, bool flag) {
    model.Fams[index].Married = flag;
}

void SetUseMarriedName(Model& model, int index, bool flag) {
    model.Fams[index].UseMarriedName = flag;
}

// ---- Links ----

int LinkIndiFAMS(Model& model, const CustomTexts& texts, int person, std::string_view familyKey,
                 LineMessages& messages) {
    // A FAMS line of the person. If the family already named the person as HUSB or WIFE, that link
    // becomes two-way and moves to the tail of the person's chain. A repeated FAMS reports
    // ~MDUPLINK and returns -1, which SetLinkDetail ignores. Otherwise a new one-sided FAMS link
    // is made.
    const int family = FamilyOf(model, familyKey, messages);
    bool duplicate = false;
    const int found = ConfirmLink(
        FamiliesChain(model, person), FindSpouseLink(model, person, family),
        [](TIndiFamLink kind) -> std::optional<TIndiFamLink> {
            if (kind == TIndiFamLink::HUSB) return TIndiFamLink::FAMS_HUSB;
            if (kind == TIndiFamLink::WIFE) return TIndiFamLink::FAMS_WIFE;
            return std::nullopt;
        },
        duplicate);
    if (duplicate) ReportPersonDuplicateLink(model, texts, person, messages);
    if (found >= 0 || duplicate) return found;
    return NewSpouseLink(model, TIndiFamLink::FAMS, person, family);
}

int LinkIndiFAMC(Model& model, const CustomTexts& texts, int person, std::string_view familyKey,
                 LineMessages& messages) {
    // The same for a FAMC line: a family's earlier CHIL link becomes FAMC_CHIL, and a second FAMC
    // to the same family is a duplicate.
    const int family = FamilyOf(model, familyKey, messages);
    bool duplicate = false;
    const int found = ConfirmLink(
        ParentsChain(model, person), FindChildLink(model, person, family),
        [](TIndiFamLink kind) -> std::optional<TIndiFamLink> {
            if (kind == TIndiFamLink::CHIL) return TIndiFamLink::FAMC_CHIL;
            return std::nullopt;
        },
        duplicate);
    if (duplicate) ReportPersonDuplicateLink(model, texts, person, messages);
    if (found >= 0 || duplicate) return found;
    return NewChildLink(model, TIndiFamLink::FAMC, person, family);
}

int LinkFamCHIL(Model& model, int family, std::string_view personKey, LineMessages& messages) {
    // A CHIL line of the family confirms an earlier FAMC of the child and moves it to the tail of
    // the family's children chain.
    const int person = PersonOf(model, personKey, messages);
    bool duplicate = false;
    const int found = ConfirmLink(
        ChildrenChain(model, family), FindChildLink(model, person, family),
        [](TIndiFamLink kind) -> std::optional<TIndiFamLink> {
            if (kind == TIndiFamLink::FAMC) return TIndiFamLink::FAMC_CHIL;
            return std::nullopt;
        },
        duplicate);
    if (duplicate) ReportFamilyDuplicateLink(model, family, messages);
    if (found >= 0 || duplicate) return found;
    return NewChildLink(model, TIndiFamLink::CHIL, person, family);
}

int LinkFamSpouse(Model& model, TIndiFamLink type, int family, std::string_view personKey,
                  LineMessages& messages) {
    const int person = PersonOf(model, personKey, messages);
    bool duplicate = false;
    // Confirming a person's earlier FAMS takes the role this line gives: HUSB becomes FAMS_HUSB,
    // and any other type becomes FAMS_WIFE. A new link keeps type as given.
    const int found = ConfirmLink(
        SpousesChain(model, family), FindSpouseLink(model, person, family),
        [type](TIndiFamLink kind) -> std::optional<TIndiFamLink> {
            if (kind != TIndiFamLink::FAMS) return std::nullopt;
            return type == TIndiFamLink::HUSB ? TIndiFamLink::FAMS_HUSB : TIndiFamLink::FAMS_WIFE;
        },
        duplicate);
    if (duplicate) ReportFamilyDuplicateLink(model, family, messages);
    if (found >= 0 || duplicate) return found;
    return NewSpouseLink(model, type, person, family);
}

int FindChildLink(const Model& model, int child, int family) {
    // Looks on the child's FAMC chain for Parents == family and on the family's CHIL chain for
    // Child == child, whichever finds it first.
    return FindLinkOnEitherChain(model.FCs, model.Indis[child].FirstFAMC, &TFC::NextFAMC,
                                 &TFC::Parents, family, model.Fams[family].FirstCHIL,
                                 &TFC::NextCHIL, &TFC::Child, child);
}

int FindSpouseLink(const Model& model, int person, int family) {
    return FindLinkOnEitherChain(model.FSs, model.Indis[person].FirstFAMS, &TFS::NextFAMS,
                                 &TFS::Family, family, model.Fams[family].FirstSPOU, &TFS::NextSPOU,
                                 &TFS::Spouse, person);
}

void ReorderChildren(Model& model, int family, const std::vector<int>& links) {
    Rethread(ChildrenChain(model, family), links);
}

void ReorderFamilies(Model& model, int person, const std::vector<int>& links) {
    Rethread(FamiliesChain(model, person), links);
}

void MoveChildBefore(Model& model, int link, int before) {
    // before must be another link on the same family's children chain. Example: A,B,C with C moved
    // before A unlinks C, sets C.next=A and C.prev=-1, makes C the head and sets A.prev=C, giving
    // C,A,B.
    const Chain<TFC> chain = ChildrenChain(model, model.FCs[link].Parents);
    Unlink(chain, link);
    TFC& moved = model.FCs[link];
    moved.NextCHIL = before;
    moved.PrevCHIL = model.FCs[before].PrevCHIL;
    if (moved.PrevCHIL >= 0)
        model.FCs[moved.PrevCHIL].NextCHIL = link;
    else
        chain.first = link;
    model.FCs[before].PrevCHIL = link;
}

void SetLinkDetail(Model& model, std::string_view tag, int link, std::string_view text) {
    if (link < 0) return;
    // The tag picks the side whose detail grows: FAMS and FAMC the person's side, CHIL and
    // HUSB/WIFE the family's side. Any other tag is ignored.
    if (tag == "FAMS")
        AppendDetail(model.FSs[link].FamDetail, text);
    else if (tag == "FAMC")
        AppendDetail(model.FCs[link].FamDetail, text);
    else if (tag == "CHIL")
        AppendDetail(model.FCs[link].ChildDetail, text);
    else if (tag == "HUSB" || tag == "WIFE")
        AppendDetail(model.FSs[link].SpouseDetail, text);
}

// ---- Cross-references ----

int AddXRef(Model& model, int target, std::string_view tag, char fromType, int fromIndex,
            std::string_view fromTag, std::string_view fromDate, int fromPlace) {
    int* fromHead = nullptr;
    // 'I' means a person and 'F' a family; any other fromType is taken as a structure index.
    switch (fromType) {
    case 'I':
        fromHead = &model.Indis[fromIndex].FirstFromXRef;
        break;
    case 'F':
        fromHead = &model.Fams[fromIndex].FirstFromXRef;
        break;
    default:
        fromHead = &model.Structures[fromIndex].FirstFromXRef;
        break;
    }
    int& toHead = model.Structures[target].FirstToXRef;
    const int index = static_cast<int>(model.XRefs.size());
    TXRef& xref = model.XRefs.emplace_back();
    xref.XRefTag = tag;
    xref.FromType = fromType;
    xref.FromIndex = fromIndex;
    xref.FromTag = fromTag;
    xref.FromDate = fromDate;
    xref.FromPlaceCIndex = fromPlace;
    xref.ToStructCite = target;
    // The new cross-reference is pushed on the front of two singly threaded lists, the source's
    // from-list and the target's to-list, so both lists read newest first.
    xref.NextFromXRef = *fromHead;
    xref.NextToXRef = toHead;
    *fromHead = index;
    toHead = index;
    return index;
}

// ---- Spouses ----

void SpousesOf(const Model& model, std::string_view personKey, std::vector<std::string>& list) {
    // An unknown key leaves the list empty. Keys come in the order of the person's families and
    // then of each family's spouses. The person is skipped, and a spouse shared by several
    // families is listed once.
    list.clear();
    const int person = FindIndi(model, personKey);
    if (person < 0) return;
    for (int fs = model.Indis[person].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
        const TFam& family = model.Fams[model.FSs[fs].Family];
        for (int s = family.FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
            const int spouse = model.FSs[s].Spouse;
            if (spouse == person) continue;
            const std::string& key = model.Indis[spouse].IndiKey;
            if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
        }
    }
}

void NextSpouse(const Model& model, std::string_view personKey, std::string& spouseKey) {
    std::vector<std::string> spouses;
    SpousesOf(model, personKey, spouses);
    auto next = spouses.begin();
    // Steps through the spouses in SpousesOf order. Example with spouses [A,B]: "" gives A, A
    // gives B, and B gives "". A key not in the list, or a person without spouses, also gives "".
    if (!spouseKey.empty()) {
        next = std::find(spouses.begin(), spouses.end(), spouseKey);
        if (next != spouses.end()) ++next;
    }
    spouseKey = next == spouses.end() ? std::string() : *next;
}

int OtherSpouse(const Model& model, int link) {
    const TFS& own = model.FSs[link];
    // Returns the first spouse on the family's chain who is not this link's own person, or -1 when
    // there is none. In a family with three spouses the later ones are never returned.
    for (int s = model.Fams[own.Family].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU)
        if (model.FSs[s].Spouse != own.Spouse) return model.FSs[s].Spouse;
    return -1;
}

} // namespace kinlet
