// The checks after each file: three passes over the persons, families and other records that
// file added. Messages name records, not lines, so they are logged with line number 0. Chains
// are put in date order as an insertion sort would order them (gedcom/ChainOrder.h).
#include "gedcom/LinkChecks.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/CustomTexts.h"
#include "core/RecordKeys.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "gedcom/ChainOrder.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "gedcom/LoadParts.h"
#include "names/Names.h"
#include "organize/OrganizeTables.h"

namespace kinlet {

namespace {

using Kind = TIndiFamLink;

constexpr unsigned Bit(Kind kind) {
    return 1u << static_cast<unsigned>(kind);
}
constexpr unsigned kMaleSide = Bit(Kind::FAMS) | Bit(Kind::HUSB) | Bit(Kind::FAMS_HUSB);
bool Is(unsigned kinds, Kind kind) {
    return (kinds & Bit(kind)) != 0;
}

void LogRecordMessage(const LoadParts& parts, std::string_view text, std::string_view code) {
    LogMessage(parts.log, parts.texts, 0, {}, text, code);
}

// "I7@ John Smith": the rest of a person's mention after a tag and "@".
void AppendIdAndName(std::string& text, const LoadParts& parts, int person) {
    text += RecordId(parts.model.Indis[person].IndiKey);
    text += "@ ";
    text += DisplayName(parts.model, parts.texts, person, 1);
}

// "INDI @I7@ John Smith", as the messages name people.
void AppendPerson(std::string& text, const LoadParts& parts, int person) {
    text += "INDI @";
    AppendIdAndName(text, parts, person);
}

std::string FamilyLabel(const LoadParts& parts, int family) {
    std::string text = "FAM @";
    text += RecordId(parts.model.Fams[family].FamKey);
    text += '@';
    return text;
}

// "FAM @F1@, INDI @I1@ John Smith, INDI @I2@ ...": the family's spouses (or children) whose
// link is one of kinds, in chain order.
std::string SpouseListing(const LoadParts& parts, int family, unsigned kinds) {
    const Model& model = parts.model;
    std::string text = FamilyLabel(parts, family);
    for (int fs = model.Fams[family].FirstSPOU; fs >= 0; fs = model.FSs[fs].NextSPOU) {
        if (!Is(kinds, model.FSs[fs].LinkType)) continue;
        text += ", ";
        AppendPerson(text, parts, model.FSs[fs].Spouse);
    }
    return text;
}

std::string ChildListing(const LoadParts& parts, int family, Kind kind) {
    const Model& model = parts.model;
    std::string text = FamilyLabel(parts, family);
    for (int fc = model.Fams[family].FirstCHIL; fc >= 0; fc = model.FCs[fc].NextCHIL) {
        if (model.FCs[fc].LinkType != kind) continue;
        text += ", ";
        AppendPerson(text, parts, model.FCs[fc].Child);
    }
    return text;
}

std::string DisplayedDate(const LoadParts& parts, std::string_view date) {
    return DateText(date, DateTextMode::Gedcom, parts.texts);
}

// ---- Reordering a chain ----

// The links of a chain in the order OrderChain left them.
std::vector<int> LinksOf(const std::vector<ChainEntry>& entries) {
    std::vector<int> links;
    links.reserve(entries.size());
    for (const ChainEntry& entry : entries)
        links.push_back(entry.link);
    return links;
}

std::string_view UsableDate(const std::string& date) {
    return IsRealDate(date) ? std::string_view(date) : std::string_view();
}

// The date a family is ordered by: its marriage, else the first child's birth.
std::string_view FamilyDate(const Model& model, int family) {
    const TFam& fam = model.Fams[family];
    if (IsRealDate(fam.MarriageDate)) return fam.MarriageDate;
    for (int fc = fam.FirstCHIL; fc >= 0; fc = model.FCs[fc].NextCHIL) {
        const std::string& birth = model.Indis[model.FCs[fc].Child].Birthdate;
        if (IsRealDate(birth)) return birth;
    }
    return {};
}

std::string_view EarliestSpouseDeath(const Model& model, int family) {
    std::string_view earliest;
    for (int fs = model.Fams[family].FirstSPOU; fs >= 0; fs = model.FSs[fs].NextSPOU) {
        const std::string_view death = UsableDate(model.Indis[model.FSs[fs].Spouse].Deathdate);
        if (!death.empty() && (earliest.empty() || DateBefore(death, earliest))) earliest = death;
    }
    return earliest;
}

// ---- Pass 1: persons ----

// The dates a family is ordered by among a person's families, worked out once per family: a
// family with many spouses would otherwise be walked again for each of them.
class FamilyOrderDates {
public:
    explicit FamilyOrderDates(const Model& model)
        : model_(model), known_(model.Fams.size(), 0), date_(model.Fams.size()),
          death_(model.Fams.size()) {}
    // The marriage, else the first child's birth.
    std::string_view Date(int family) {
        Know(family);
        return date_[static_cast<std::size_t>(family)];
    }
    // The earliest death of a spouse.
    std::string_view SpouseDeath(int family) {
        Know(family);
        return death_[static_cast<std::size_t>(family)];
    }

private:
    void Know(int family) {
        const auto at = static_cast<std::size_t>(family);
        if (known_[at]) return;
        known_[at] = 1;
        date_[at] = FamilyDate(model_, family);
        death_[at] = EarliestSpouseDeath(model_, family);
    }

    const Model& model_;
    std::vector<char> known_;
    std::vector<std::string_view> date_, death_;
};

// A person's families by their dates. A family without a date stays where it is, unless a spouse
// of it died before the date of the family before it ("~MFAMSOR2" for each family it moves
// back past); dated families move silently.
void OrderFamilies(const LoadParts& parts, int person, FamilyOrderDates& dates,
                   std::vector<ChainEntry>& entries) {
    Model& model = parts.model;
    const TIndi& indi = model.Indis[person];
    if (indi.FirstFAMS < 0 || indi.FirstFAMS == indi.LastFAMS) return; // nothing to order
    entries.clear();
    for (int fs = indi.FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
        const int family = model.FSs[fs].Family;
        ChainEntry& entry = entries.emplace_back(ChainEntry{fs, dates.Date(family), {}});
        if (entry.date.empty()) entry.moveDate = dates.SpouseDeath(family);
    }
    const std::vector<ChainEntry> chain = entries;
    const auto step = [&](int reference, int at) {
        if (!LogWouldWrite(parts.log, parts.texts, "~MFAMSOR2")) return false;
        std::string text;
        AppendPerson(text, parts, person);
        text += " has FAMS @";
        text += RecordId(model.Fams[model.FSs[chain[reference].link].Family].FamKey);
        text += "@ married or child birth ";
        text += DisplayedDate(parts, chain[reference].date);
        text += " after a spouse of a following FAMS @";
        text += RecordId(model.Fams[model.FSs[chain[at].link].Family].FamKey);
        text += "@ died ";
        text += DisplayedDate(parts, chain[at].moveDate);
        LogRecordMessage(parts, text, "~MFAMSOR2");
        return true;
    };
    const std::int64_t counted = OrderChain(entries, {true, false}, step);
    CountMessages(parts.texts, "~MFAMSOR2", counted);
    ReorderFamilies(model, person, LinksOf(entries));
}

void CheckPerson(const LoadParts& parts, int person, FamilyOrderDates& dates,
                 std::vector<ChainEntry>& entries) {
    TIndi& indi = parts.model.Indis[person];
    if (!indi.ToDo) {
        std::string text = "INDI @";
        text += RecordId(indi.IndiKey);
        text += '@';
        indi.ToDo = true;
        LogRecordMessage(parts, text, "~MMISSID");
    }
    if (parts.model.Indis[person].GedcomNames == "//")
        AssumeSurname(parts.model, parts.texts, person);
    OrderFamilies(parts, person, dates, entries);
}

// ---- Pass 2: families ----

// A husband for a family that has no spouse at all, so that the report has someone to show
// it under: keyed after the family, linked both ways, named after the children.
void AddPlaceholderHusband(const LoadParts& parts, int family) {
    Model& model = parts.model;
    const std::string familyKey = model.Fams[family].FamKey;
    ++model.GeneratedIdCounter;
    std::string key(FileNumberOf(familyKey));
    key += '@';
    key += RecordId(familyKey);
    key += '-';
    key += std::to_string(model.GeneratedIdCounter);
    key += '@';
    LogLineMessages messages(parts.log, parts.texts, 0);
    const int person = RegisterIndi(model, key, true, messages);
    // A file may already hold this key; the new person keeps the one it was given.
    const std::string personKey = model.Indis[person].IndiKey;
    LinkFamSpouse(model, Kind::HUSB, family, personKey, messages);
    LinkIndiFAMS(model, parts.texts, person, familyKey, messages);
    AssumeSurname(parts.model, parts.texts, person);
}

void CheckSpouses(const LoadParts& parts, int family) {
    Model& model = parts.model;
    std::array<int, 8> count{};
    int husband = -1;
    int wife = -1;
    for (int fs = model.Fams[family].FirstSPOU; fs >= 0; fs = model.FSs[fs].NextSPOU) {
        const TFS& link = model.FSs[fs];
        ++count[static_cast<std::size_t>(link.LinkType)];
        if (husband < 0 && (link.LinkType == Kind::HUSB || link.LinkType == Kind::FAMS_HUSB))
            husband = link.Spouse;
        if (wife < 0 && (link.LinkType == Kind::WIFE || link.LinkType == Kind::FAMS_WIFE))
            wife = link.Spouse;
    }
    const auto n = [&count](Kind kind) { return count[static_cast<std::size_t>(kind)]; };

    if (model.Fams[family].FirstSPOU < 0) {
        AddPlaceholderHusband(parts, family);
        return;
    }
    const unsigned twoWay = Bit(Kind::FAMS_HUSB) | Bit(Kind::FAMS_WIFE);
    if (n(Kind::HUSB) + n(Kind::WIFE) + n(Kind::FAMS) > 2 ||
        n(Kind::FAMS_HUSB) + n(Kind::FAMS_WIFE) > 2) {
        LogRecordMessage(parts, SpouseListing(parts, family, twoWay), "~MMANYSPOU");
        return;
    }
    if (n(Kind::FAMS_HUSB) == 2) {
        LogRecordMessage(parts, SpouseListing(parts, family, Bit(Kind::FAMS_HUSB)), "~MMANYHUSB");
    } else if (n(Kind::FAMS_WIFE) == 2) {
        LogRecordMessage(parts, SpouseListing(parts, family, Bit(Kind::FAMS_WIFE)), "~MMANYWIFE");
    } else if (n(Kind::HUSB) + n(Kind::WIFE) > 0) {
        LogRecordMessage(parts, SpouseListing(parts, family, Bit(Kind::HUSB) | Bit(Kind::WIFE)),
                         "~MHUSBWIFE");
    }
    if (n(Kind::FAMS) > 0)
        LogRecordMessage(parts, SpouseListing(parts, family, Bit(Kind::FAMS)), "~MFAMS");

    if (husband < 0 || wife < 0) return;
    if (model.Indis[husband].Sex != 'F' || model.Indis[wife].Sex != 'M') return;
    std::string text = FamilyLabel(parts, family);
    text += " - HUSB @";
    AppendIdAndName(text, parts, husband);
    text += " - WIFE @";
    AppendIdAndName(text, parts, wife);
    LogRecordMessage(parts, text, "~MHUSWIF");
    // Only links both sides agree on change role; one-sided links stay as written.
    for (int fs = model.Fams[family].FirstSPOU; fs >= 0; fs = model.FSs[fs].NextSPOU) {
        Kind& kind = model.FSs[fs].LinkType;
        if (kind == Kind::FAMS_HUSB)
            kind = Kind::FAMS_WIFE;
        else if (kind == Kind::FAMS_WIFE)
            kind = Kind::FAMS_HUSB;
    }
}

// A family's children by birth; those without a birth date stay after the child before them.
// "~MCHILORD" for each child a child moves back past.
void OrderChildren(const LoadParts& parts, int family, std::vector<ChainEntry>& entries) {
    Model& model = parts.model;
    entries.clear();
    for (int fc = model.Fams[family].FirstCHIL; fc >= 0; fc = model.FCs[fc].NextCHIL)
        entries.push_back({fc, UsableDate(model.Indis[model.FCs[fc].Child].Birthdate), {}});
    if (entries.size() < 2) return;

    const std::vector<ChainEntry> chain = entries;
    const auto step = [&](int reference, int at) {
        if (!LogWouldWrite(parts.log, parts.texts, "~MCHILORD")) return false;
        const int referenceChild = model.FCs[chain[reference].link].Child;
        const int child = model.FCs[chain[at].link].Child;
        std::string text = FamilyLabel(parts, family);
        text += " CHIL @";
        AppendIdAndName(text, parts, referenceChild);
        text += ' ';
        text += DisplayedDate(parts, chain[reference].date);
        text += " is born after CHIL @";
        AppendIdAndName(text, parts, child);
        text += ' ';
        text += DisplayedDate(parts, chain[at].date);
        LogRecordMessage(parts, text, "~MCHILORD");
        return true;
    };
    const std::int64_t counted = OrderChain(entries, {false, true}, step);
    CountMessages(parts.texts, "~MCHILORD", counted);
    ReorderChildren(model, family, LinksOf(entries));
}

void CheckFamily(const LoadParts& parts, int family, std::vector<ChainEntry>& entries) {
    TFam& fam = parts.model.Fams[family];
    if (!fam.FamToDo) {
        fam.FamToDo = true;
        LogRecordMessage(parts, FamilyLabel(parts, family), "~MMISSID");
    }
    CheckSpouses(parts, family);

    const Model& model = parts.model;
    bool chil = false;
    bool famc = false;
    for (int fc = model.Fams[family].FirstCHIL; fc >= 0; fc = model.FCs[fc].NextCHIL) {
        chil = chil || model.FCs[fc].LinkType == Kind::CHIL;
        famc = famc || model.FCs[fc].LinkType == Kind::FAMC;
    }
    if (chil) LogRecordMessage(parts, ChildListing(parts, family, Kind::CHIL), "~MCHIL");
    if (famc) LogRecordMessage(parts, ChildListing(parts, family, Kind::FAMC), "~MFAMC");
    OrderChildren(parts, family, entries);
}

// ---- Pass 3: other records ----

// A record that was pointed to but never defined: a person or family pointed to from a
// line other than a link line, or an undefined record of its own.
void CheckStructure(const LoadParts& parts, const TreeList& gedcoms, int index) {
    Model& model = parts.model;
    TStructure0& structure = model.Structures[index];
    if (structure.ContainingSIndex != -1 || !structure.SType.empty()) return;
    if (FindIndi(model, structure.SKey) >= 0) {
        structure.SType = "INDI";
        return;
    }
    if (FindFam(model, structure.SKey) >= 0) {
        structure.SType = "FAM";
        return;
    }
    const std::string_view id = RecordId(structure.SKey);
    // An inline source ("1@Inline:Family Bible@") is a source written where it is cited, not
    // a reference to a record that is missing: it is listed with the sources, titled by its
    // own text.
    if (id.starts_with("Inline:")) {
        structure.SType = "SOUR";
        if (structure.STitle.empty()) structure.STitle = id.substr(7);
        return;
    }
    structure.STitle = CustomText(parts.texts, "~UNDEF") + " " +
                       GetGedcomID(gedcoms, FileNumberOf(structure.SKey)) + std::string(id);
    structure.SType = "zzzz";
    LogRecordMessage(parts, "@" + std::string(id) + "@", "~MMISSID");
}

// The first non-empty surname of the people on a chain whose link is one of kinds.
template <typename Link>
std::string FirstSurname(const Model& model, const CustomTexts& texts,
                         const std::vector<Link>& links, int head, int Link::*next,
                         int Link::*person, unsigned kinds) {
    for (int at = head; at >= 0; at = links[at].*next) {
        if (!Is(kinds, links[at].LinkType)) continue;
        std::string surname = Surname(model, texts, links[at].*person, 1);
        if (!surname.empty()) return surname;
    }
    return {};
}

} // namespace

void AssumeSurname(Model& model, const CustomTexts& texts, int IndiIndex) {
    const TIndi& indi = model.Indis[IndiIndex];
    std::string surname;
    if (indi.FirstFAMS >= 0 && Is(kMaleSide, model.FSs[indi.FirstFAMS].LinkType)) {
        const int family = model.FSs[indi.FirstFAMS].Family;
        surname = FirstSurname(model, texts, model.FCs, model.Fams[family].FirstCHIL,
                               &TFC::NextCHIL, &TFC::Child, ~0u);
    }
    if (surname.empty() && indi.FirstFAMC >= 0) {
        const int family = model.FCs[indi.FirstFAMC].Parents;
        surname = FirstSurname(model, texts, model.FSs, model.Fams[family].FirstSPOU,
                               &TFS::NextSPOU, &TFS::Spouse, kMaleSide);
    }
    AddIndiName(model, IndiIndex, "/" + surname + "/");
}

void CheckLinksAndOrder(const LoadParts& parts, const TreeList& gedcoms,
                        UncheckedRecords& unchecked) {
    Model& model = parts.model;
    std::vector<ChainEntry> entries; // reused by every walk
    {
        // The dates are views into the model, which the person pass does not grow.
        FamilyOrderDates dates(model);
        for (int person = unchecked.FirstIndi; person < static_cast<int>(model.Indis.size());
             ++person)
            CheckPerson(parts, person, dates, entries);
    }
    // Placeholder husbands made by the family pass are complete: no person pass sees them.
    for (int family = unchecked.FirstFam; family < static_cast<int>(model.Fams.size()); ++family)
        CheckFamily(parts, family, entries);
    for (int index = unchecked.FirstStructure; index < static_cast<int>(model.Structures.size());
         ++index)
        CheckStructure(parts, gedcoms, index);
    // The links of these people are final now.
    FindMarriedNameSources(model, unchecked.FirstIndi);
    unchecked.FirstIndi = static_cast<int>(model.Indis.size());
    unchecked.FirstFam = static_cast<int>(model.Fams.size());
    unchecked.FirstStructure = static_cast<int>(model.Structures.size());
}

} // namespace kinlet
