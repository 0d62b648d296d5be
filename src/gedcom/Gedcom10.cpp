// GEDCOM 1.0: two-letter tags mapped to modern ones, event lines gathered into BIRT, DEAT,
// MARR and DIV groups, "Surname, Given" names, and the families, which these files imply by
// the persons' parent, child and own-family lines, built at the end of the file.
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Model.h"
#include "core/RecordKeys.h"
#include "core/Utils.h"
#include "gedcom/LegacyFormats.h"
#include "gedcom/LineMessages.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "gedcom/LoadParts.h"

namespace kinlet {

namespace {

// Level-0 tags and the records they stand for.
struct RecordTagRow {
    std::string_view tag;
    std::string_view record;
};
constexpr RecordTagRow kRecordTags[] = {
    {"HH", "HEAD"},
    {"II", "INDI"},
    {"FI", "FAM"},
    {"ND", "TRLR"},
};

// Tags of deeper lines: the event group a line belongs to ("" for none) and the tag it is
// stored under ("" to keep its own).
struct LineTagRow {
    std::string_view tag;
    std::string_view group;
    std::string_view storedAs;
};
constexpr LineTagRow kLineTags[] = {
    {"BD", "BIRT", "DATE"}, {"TB", "BIRT", ""},     {"BP", "BIRT", "PLAC"}, {"DD", "DEAT", "DATE"},
    {"TD", "DEAT", ""},     {"DP", "DEAT", "PLAC"}, {"MD", "MARR", "DATE"}, {"PM", "MARR", "PLAC"},
    {"MS", "MARR", ""},     {"DE", "DIV", "DATE"},  {"ES", "DIV", ""},      {"PD", "DIV", ""},
    {"DB", "", "DATE"},     {"SX", "", "SEX"},
};

// Lines whose value is the id of another record; the lexer delivers it as a pointer.
constexpr std::string_view kReferenceTags[] = {"OF", "OC", "FY", "MY", "FA",
                                               "MO", "HU", "WF", "HO", "WO"};

template <typename Row> const Row* FindRow(std::span<const Row> rows, std::string_view tag) {
    for (const Row& row : rows)
        if (row.tag == tag) return &row;
    return nullptr;
}

bool IsReferenceTag(std::string_view tag) {
    for (std::string_view reference : kReferenceTags)
        if (reference == tag) return true;
    return false;
}

// What a person's lines say about families, as record keys.
struct PersonLinks {
    int index = -1;
    std::string key;
    std::string ownFamily;   // OF
    std::string father;      // FA, the first
    std::string mother;      // MO, the first
    std::string oldestChild; // OC
    std::string fathersNext; // FY: the father's next child
    std::string mothersNext; // MY: the mother's next child

    bool Empty() const {
        return ownFamily.empty() && father.empty() && mother.empty() && oldestChild.empty() &&
               fathersNext.empty() && mothersNext.empty();
    }
    // "father|mother": the parents as a pair; empty without either.
    std::string ParentPair() const {
        return father.empty() && mother.empty() ? std::string() : father + "|" + mother;
    }
};

// A family's spouses from its HU and WF lines (the first of each).
struct FamilySpouses {
    std::string husband;
    std::string wife;
};

class Gedcom10Format final : public LegacyFormat {
public:
    explicit Gedcom10Format(std::string_view fileNumber) : fileNumber_(fileNumber) {}

    LegacyPlacement ConvertLine(const LoadParts& parts, LoaderLine& line,
                                const LoaderRecord& record, LineMessages& messages) override;
    bool ContinuesGroup(int nextLevel, std::string_view nextTag) override;
    void EndRecord(const LoadParts& parts, const LoaderRecord& record) override;
    void EndFile(const LoadParts& parts) override;

private:
    std::string KeyOf(std::string_view id) const { return fileNumber_ + std::string(id); }
    void PersonLine(const LoadParts& parts, const LoaderLine& line, const LoaderRecord& record);
    void FamilyLine(const LoadParts& parts, const LoaderLine& line, const LoaderRecord& record,
                    LineMessages& messages);
    const PersonLinks* LinksOf(int person) const;
    void LinkOwnFamilies(const LoadParts& parts, const PersonLinks& person, LineMessages& messages);
    void MakeMissingFamilies(const LoadParts& parts, LineMessages& messages);
    void WalkChildren(const LoadParts& parts, const PersonLinks& person, LineMessages& messages);
    void LinkChild(const LoadParts& parts, int child, const PersonLinks* links,
                   LineMessages& messages);

    std::string fileNumber_;

    // The record being read.
    std::string groupTag_; // of the current level-1 group
    PersonLinks person_;
    FamilySpouses spouses_;

    // Collected from the whole file.
    std::vector<PersonLinks> persons_;              // in file order, those with any family line
    std::unordered_map<int, std::size_t> personAt_; // person index -> position in persons_
    StringMap<FamilySpouses> familySpouses_;        // family key -> its HU and WF
    StringMap<std::string> husbandsNext_;           // HO: family key -> the husband's next
    StringMap<std::string> wivesNext_;              // WO: family key -> the wife's next
    StringMap<std::string> familyOfPair_;           // "husband|wife" -> family key
    std::vector<std::string> pairs_;                // parent pairs with children, first seen first
    StringMap<std::vector<int>> children_;          // parent pair -> children in file order
};

LegacyPlacement Gedcom10Format::ConvertLine(const LoadParts& parts, LoaderLine& line,
                                            const LoaderRecord& record, LineMessages& messages) {
    LegacyPlacement placement;
    if (line.level == 0) {
        if (const RecordTagRow* row = FindRow<RecordTagRow>(kRecordTags, line.tag))
            line.tag.assign(row->record);
        groupTag_.clear();
        person_ = PersonLinks();
        spouses_ = FamilySpouses();
        return placement;
    }
    if (!line.pointer.empty() && IsReferenceTag(line.tag)) {
        line.value = std::move(line.pointer);
        line.pointer.clear();
    }
    if (line.level == 1 && !line.value.empty() && record.index >= 0) {
        if (record.type == "INDI")
            PersonLine(parts, line, record);
        else if (record.type == "FAM")
            FamilyLine(parts, line, record, messages);
    }

    const LineTagRow* row = FindRow<LineTagRow>(kLineTags, line.tag);
    if (row && !row->storedAs.empty()) line.tag.assign(row->storedAs);
    if (row && !row->group.empty()) {
        // An event line: it goes into a group of its event, started unless it is the current.
        if (groupTag_ != row->group) {
            groupTag_.assign(row->group);
            placement.startGroup = row->group;
        }
        line.level = 2;
    } else if (line.level == 1) {
        groupTag_ = line.tag;
    }
    ConvertLegacyValue(line, parts.texts, messages);
    return placement;
}

bool Gedcom10Format::ContinuesGroup(int nextLevel, std::string_view nextTag) {
    const LineTagRow* row =
        nextLevel == 1 ? FindRow<LineTagRow>(kLineTags, ToUpperAscii(nextTag)) : nullptr;
    if (row && !groupTag_.empty() && row->group == groupTag_) return true;
    // The loader ends the group: an event line after this starts its group anew.
    groupTag_.clear();
    return false;
}

void Gedcom10Format::PersonLine(const LoadParts& parts, const LoaderLine& line,
                                const LoaderRecord& record) {
    const std::string_view tag = line.tag;
    if (tag == "NM") {
        AddIndiName(parts.model, record.index, Gedcom10Name(line.value));
    } else if (tag == "OF") {
        person_.ownFamily = KeyOf(line.value);
    } else if (tag == "OC") {
        person_.oldestChild = KeyOf(line.value);
    } else if (tag == "FY") {
        person_.fathersNext = KeyOf(line.value);
    } else if (tag == "MY") {
        person_.mothersNext = KeyOf(line.value);
    } else if (tag == "FA") {
        if (person_.father.empty()) person_.father = KeyOf(line.value);
    } else if (tag == "MO") {
        if (person_.mother.empty()) person_.mother = KeyOf(line.value);
    }
}

void Gedcom10Format::FamilyLine(const LoadParts& parts, const LoaderLine& line,
                                const LoaderRecord& record, LineMessages& messages) {
    const std::string_view tag = line.tag;
    if (tag == "HU" || tag == "WF") {
        const bool husband = tag == "HU";
        const std::string key = KeyOf(line.value);
        LinkFamSpouse(parts.model, husband ? TIndiFamLink::HUSB : TIndiFamLink::WIFE, record.index,
                      key, messages);
        std::string& side = husband ? spouses_.husband : spouses_.wife;
        if (side.empty()) side = key;
    } else if (tag == "HO") {
        husbandsNext_[std::string(record.key)] = KeyOf(line.value);
    } else if (tag == "WO") {
        wivesNext_[std::string(record.key)] = KeyOf(line.value);
    }
}

void Gedcom10Format::EndRecord(const LoadParts&, const LoaderRecord& record) {
    if (record.index < 0) return;
    if (record.type == "INDI") {
        const std::string pair = person_.ParentPair();
        if (!pair.empty()) {
            auto [children, added] = children_.try_emplace(pair);
            if (added) pairs_.push_back(pair);
            children->second.push_back(record.index);
        }
        if (!person_.Empty() && !personAt_.contains(record.index)) {
            person_.index = record.index;
            person_.key.assign(record.key);
            personAt_.emplace(record.index, persons_.size());
            persons_.push_back(std::move(person_));
        }
    } else if (record.type == "FAM") {
        if (!spouses_.husband.empty() || !spouses_.wife.empty()) {
            // The first family of a couple is the one their children's lines lead to.
            familyOfPair_.try_emplace(spouses_.husband + "|" + spouses_.wife, record.key);
            familySpouses_.try_emplace(std::string(record.key), spouses_);
        }
    }
    person_ = PersonLinks();
    spouses_ = FamilySpouses();
}

const PersonLinks* Gedcom10Format::LinksOf(int person) const {
    const auto it = personAt_.find(person);
    return it == personAt_.end() ? nullptr : &persons_[it->second];
}

void Gedcom10Format::EndFile(const LoadParts& parts) {
    LogLineMessages messages(parts.log, parts.texts, 0);
    for (const PersonLinks& person : persons_)
        if (!person.ownFamily.empty()) LinkOwnFamilies(parts, person, messages);
    MakeMissingFamilies(parts, messages);
    for (const PersonLinks& person : persons_)
        if (!person.oldestChild.empty()) WalkChildren(parts, person, messages);
    // Children whose parents' lines name no child of theirs (no OC, or chains that miss
    // them) still belong to the family of their FA and MO lines.
    for (const std::string& pair : pairs_) {
        const auto family = familyOfPair_.find(pair);
        if (family == familyOfPair_.end()) continue;
        for (int child : children_[pair])
            LinkChild(parts, child, LinksOf(child), messages);
    }
}

// The person's own family, then the families after it on the person's chain of next
// families: the husband's (HO) when the person is the family's husband, the wife's (WO) when
// the wife; when the family names neither, the person's sex decides.
void Gedcom10Format::LinkOwnFamilies(const LoadParts& parts, const PersonLinks& person,
                                     LineMessages& messages) {
    Model& model = parts.model;
    if (FindFam(model, person.ownFamily) < 0) return;
    LinkOwnFamily(parts, person.index, person.ownFamily, messages);

    const StringMap<std::string>* chain = nullptr;
    const auto spouses = familySpouses_.find(person.ownFamily);
    const char sex = model.Indis[person.index].Sex;
    if (spouses != familySpouses_.end() && spouses->second.husband == person.key)
        chain = &husbandsNext_;
    else if (spouses != familySpouses_.end() && spouses->second.wife == person.key)
        chain = &wivesNext_;
    else if (sex == 'M')
        chain = &husbandsNext_;
    else if (sex == 'F')
        chain = &wivesNext_;
    if (!chain) return;

    std::unordered_set<std::string> visited{person.ownFamily};
    for (auto next = chain->find(person.ownFamily); next != chain->end();
         next = chain->find(next->second)) {
        if (!visited.insert(next->second).second || FindFam(model, next->second) < 0) break;
        LinkOwnFamily(parts, person.index, next->second, messages);
    }
}

// Parents whose children have no family record get one, keyed from the parents' ids.
void Gedcom10Format::MakeMissingFamilies(const LoadParts& parts, LineMessages& messages) {
    Model& model = parts.model;
    for (const std::string& pair : pairs_) {
        if (familyOfPair_.contains(pair)) continue;
        const std::size_t bar = pair.find('|');
        const std::string father = pair.substr(0, bar), mother = pair.substr(bar + 1);
        std::string key = fileNumber_;
        if (!father.empty()) {
            key += "@K";
            key += RecordId(father);
            if (!mother.empty()) {
                key += 'L';
                key += RecordId(mother);
            }
        } else {
            key += "@L";
            key += RecordId(mother);
        }
        key += '@';
        const int family = RegisterFam(model, key, true, messages);
        const std::string familyKey = model.Fams[family].FamKey;
        familyOfPair_.emplace(pair, familyKey);
        for (const auto& [parent, type] :
             {std::pair{father, TIndiFamLink::HUSB}, std::pair{mother, TIndiFamLink::WIFE}}) {
            if (parent.empty()) continue;
            const int person = FindIndi(model, parent);
            if (person < 0) continue;
            LinkFamSpouse(parts.model, type, family, parent, messages);
            LinkOwnFamily(parts, person, familyKey, messages);
        }
    }
}

// From the person's oldest child along the chain of next children: the father's chain (FY)
// links every child on it, the mother's (MY) only those without a father, whom no father's
// walk reaches.
void Gedcom10Format::WalkChildren(const LoadParts& parts, const PersonLinks& person,
                                  LineMessages& messages) {
    const Model& model = parts.model;
    int child = FindIndi(model, person.oldestChild);
    if (child < 0) return;
    const PersonLinks* first = LinksOf(child);
    const bool father = first && first->father == person.key;
    std::unordered_set<int> visited;
    while (child >= 0 && visited.insert(child).second) {
        const PersonLinks* links = LinksOf(child);
        if (father || !links || links->father.empty()) LinkChild(parts, child, links, messages);
        if (!links) break;
        const std::string& next = father ? links->fathersNext : links->mothersNext;
        child = next.empty() ? -1 : FindIndi(model, next);
    }
}

// The child goes into the family its own FA and MO lines lead to, if there is one.
void Gedcom10Format::LinkChild(const LoadParts& parts, int child, const PersonLinks* links,
                               LineMessages& messages) {
    if (!links) return;
    const std::string pair = links->ParentPair();
    if (pair.empty()) return;
    const auto key = familyOfPair_.find(pair);
    if (key == familyOfPair_.end()) return;
    const int family = FindFam(parts.model, key->second);
    if (family >= 0) LinkChildBothWays(parts, family, child, messages);
}

} // namespace

std::unique_ptr<LegacyFormat> MakeGedcom10Format(std::string_view fileNumber) {
    return std::make_unique<Gedcom10Format>(fileNumber);
}

} // namespace kinlet
