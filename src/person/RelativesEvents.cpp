// Relation codes, names and numbers of a section's relatives, and their events: the parents'
// families, the person's own families and the references made to the person, each turned into
// coded entries of the section's dated list (written out by person/FactLines.cpp).
#include "person/RelativesEvents.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "gedcom/Linking.h"
#include "person/DataProblems.h"
#include "person/PersonSection.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

constexpr char kNumberedMark = '+';

} // namespace

std::string RelationName(const CustomTexts& texts, std::string_view code) {
    if (!code.empty() && (code.front() == 'O' || code.front() == 'Y')) {
        return CustomText(texts, "$" + std::string(code.substr(0, 1))) + " " +
               CustomText(texts, "$" + std::string(code.substr(1)));
    }
    return CustomText(texts, "$" + std::string(code));
}

std::string RelationGroup(std::string_view code) {
    if (!code.empty() && (code.front() == 'O' || code.front() == 'Y')) code.remove_prefix(1);
    if (code.empty()) return {};
    switch (code.front()) {
    case 'S':
    case 'J':
        return "S";
    case 'P':
    case 'R':
        return std::string(code);
    default:
        return std::string(code.substr(0, 1));
    }
}

bool RegisterRelative(const ReportParts& parts, int person, std::string code) {
    const auto& indis = parts.model.Indis;
    if (person < 0 || person >= static_cast<int>(indis.size())) return false;
    const char sex = indis[static_cast<std::size_t>(person)].Sex;
    if (code != "I" && (sex == 'M' || sex == 'F')) code += sex;
    RelativeRegisters& registers = parts.section.Relatives;
    const auto known = registers.RelativeCodes.find(person);
    if (known != registers.RelativeCodes.end()) {
        if (known->second == "I" && code.find('H') != std::string::npos)
            WriteProblem(parts, "~PMREL", RelationName(parts.texts, code));
        return false;
    }
    ++registers.GroupCounts[RelationGroup(code)];
    registers.RelativeOrder.push_back(person);
    registers.RelativeCodes.emplace(person, std::move(code));
    return true;
}

void NameRelatives(const ReportParts& parts) {
    RelativeRegisters& registers = parts.section.Relatives;
    for (int person : registers.RelativeOrder) {
        const std::string& code = registers.RelativeCodes[person];
        std::string name = RelationName(parts.texts, code);
        const auto count = registers.GroupCounts.find(RelationGroup(code));
        if (count != registers.GroupCounts.end() && count->second >= 2) name += kNumberedMark;
        registers.RelativeNames[person] = std::move(name);
    }
    // From here on the counts are the running numbers of the groups.
    for (auto& [group, count] : registers.GroupCounts)
        count = 0;
}

std::string NumberedRelation(const ReportParts& parts, int person) {
    RelativeRegisters& registers = parts.section.Relatives;
    const auto named = registers.RelativeNames.find(person);
    if (named == registers.RelativeNames.end()) return {};
    std::string& name = named->second;
    if (name.empty() || name.back() != kNumberedMark) return name;
    const std::string& code = registers.RelativeCodes[person];
    int& running = registers.GroupCounts[RelationGroup(code)];
    // Numbers follow the writing order (date order) with the person's own place counted:
    // two older brothers and a younger one are 1, 2 and 4.
    const bool older = code.starts_with("OG");
    if (running == 0)
        running = code.starts_with("YG") ? 2 : 1;
    else if (!older)
        ++running;
    const int number = running;
    if (older) ++running;
    name.pop_back();
    name += ' ';
    name += std::to_string(number);
    return name;
}

namespace {

// A family of more children, or a person of more families, than any real family or person has
// is a placeholder (a file that puts unrelated people under one family or spouse): its children
// are not listed as siblings, half-siblings, stepsiblings or stepchildren in one another's
// sections, which would make the report grow with the square of their number.
constexpr int kMostChildren = 100;
constexpr int kMostFamilies = 100;

// Whether the chain that starts at first has more than limit links; walks at most limit + 1.
template <typename Next> bool LongerThan(int first, int limit, Next next) {
    int count = 0;
    for (int at = first; at >= 0; at = next(at))
        if (++count > limit) return true;
    return false;
}

// Whether the level-1 tag of a line group ("1 BIRT", "1 OBJE@ 12") begins with prefix.
bool GroupTagStarts(std::string_view group, std::string_view prefix) {
    return group.size() >= 2 + prefix.size() && group.substr(2, prefix.size()) == prefix;
}

// The level-1 tag of a line group.
std::string_view GroupTag(std::string_view group) {
    if (group.size() < 2) return {};
    group.remove_prefix(2);
    return group.substr(0, group.find_first_of(" @\r\n"));
}

std::string Number(int value) {
    return std::to_string(value);
}

std::string WithGroup(std::string code, std::string_view group) {
    code += '\r';
    code += group;
    return code;
}

// "zzz1" for the first family: a family's number after the dates of its events, so that the
// events of one family never go back in time and families keep their order.
std::string FamilyOrderMark(int k) {
    std::string mark = Number(k);
    if (mark.size() < 4) mark.insert(0, 4 - mark.size(), 'z');
    return mark;
}

// The relatives' events and references of one person's section.
class RelativesOfPerson : private ModelReader {
public:
    RelativesOfPerson(const ReportParts& parts, int person, std::string_view lifeStart,
                      std::string_view lifeEnd)
        : ModelReader(parts.model), parts_(parts), model_(parts.model),
          indi_(model_.Indis[static_cast<std::size_t>(person)]), start_(lifeStart), end_(lifeEnd) {}

    void AddAll() {
        AddReferences(FindStructure(model_, indi_.IndiKey));
        ParentsFamilies();
        OwnFamilies();
    }

private:
    bool LargeFamily(int family) const {
        return LongerThan(Fam(family).FirstCHIL, kMostChildren,
                          [&](int link) { return FC(link).NextCHIL; });
    }
    bool ManyFamilies(int person) const {
        return LongerThan(Indi(person).FirstFAMS, kMostFamilies,
                          [&](int link) { return FS(link).NextFAMS; });
    }
    bool HasAppearance(int person) const {
        return ValidPerson(person) && Indi(person).FirstReportIndi >= 0;
    }
    // A relative is taken once, and only when the report shows the relative.
    bool Take(int relative, std::string code) const {
        return HasAppearance(relative) && RegisterRelative(parts_, relative, std::move(code));
    }
    bool RegisteredAs(int relative, char letter) const {
        const auto& codes = parts_.section.Relatives.RelativeCodes;
        const auto found = codes.find(relative);
        return found != codes.end() && !found->second.empty() && found->second.front() == letter;
    }
    void Add(std::string_view category, std::string_view date, std::string_view code) const {
        AddEventLine(parts_, category, date, code);
    }
    void Death(int relative) const { AddRelativeDeath(parts_, relative, start_, end_); }
    bool BeforeLifeEnd(std::string_view date) const {
        return !IsRealDate(end_) || DateBefore(date, end_);
    }
    // The first line group of the family whose tag begins with prefix and whose date is a real
    // date before the end of the person's life.
    const LineGroups::Group* DatedGroupInLife(int family, std::string_view prefix) {
        for (const LineGroups::Group& group : Fam(family).EventLines) {
            if (GroupTagStarts(group.text, prefix) && IsRealDate(group.date) &&
                BeforeLifeEnd(group.date)) {
                found_ = group;
                return &found_;
            }
        }
        return nullptr;
    }

    // ---- References made to the person or a family by other people's and families' facts ----

    void AddReferences(int structure) {
        if (structure < 0) return;
        AddReferenceChain(structure);
        ReportData& report = parts_.report;
        if (report.FirstContained.size() != model_.Structures.size()) IndexContainedStructures();
        for (int inner = report.FirstContained[static_cast<std::size_t>(structure)]; inner >= 0;
             inner = report.NextContained[static_cast<std::size_t>(inner)])
            AddReferenceChain(inner);
    }

    void IndexContainedStructures() {
        ReportData& report = parts_.report;
        const std::size_t count = model_.Structures.size();
        report.FirstContained.assign(count, -1);
        report.NextContained.assign(count, -1);
        for (std::size_t i = count; i-- > 0;) {
            const int container = model_.Structures[i].ContainingSIndex;
            if (container < 0 || static_cast<std::size_t>(container) >= count) continue;
            report.NextContained[i] = report.FirstContained[static_cast<std::size_t>(container)];
            report.FirstContained[static_cast<std::size_t>(container)] = static_cast<int>(i);
        }
    }

    void AddReferenceChain(int structure) {
        constexpr char kField = '\x1D';
        for (int x = model_.Structures[static_cast<std::size_t>(structure)].FirstToXRef; x >= 0;
             x = model_.XRefs[static_cast<std::size_t>(x)].NextToXRef) {
            const TXRef& ref = model_.XRefs[static_cast<std::size_t>(x)];
            if (!ref.Referenced) continue;
            std::string code = "$r";
            if (ref.FromTag.starts_with("ASSO\x1D")) {
                const std::string_view relation = GetField(ref.FromTag, kField, 3);
                if (relation.empty()) {
                    code += "ASSO";
                } else {
                    code += kField;
                    code += relation;
                    code += kField;
                }
            } else {
                code += ref.XRefTag;
                const std::string_view tag = GetField(ref.FromTag, kField, 1);
                if (!tag.empty() && tag != ref.XRefTag) {
                    code += " ~";
                    code += tag;
                }
            }
            if (ref.FromType == 'I')
                code += " i" + Number(ref.FromIndex);
            else if (ref.FromType == 'F')
                code += " f" + Number(ref.FromIndex);
            else
                break; // references from records are listed in the records' own sections
            if (ref.FromPlaceCIndex != -1) code += " p" + Number(ref.FromPlaceCIndex);
            code += " d" + ref.FromDate;
            Add("E", ref.FromDate, code);
        }
    }

    // ---- The families in which the person is a child ----

    void ParentsFamilies() {
        const std::string& birth = indi_.Birthdate;
        std::string running = birth;
        handled_.clear();
        for (int link = indi_.FirstFAMC; link >= 0; link = FC(link).NextFAMC) {
            const int family = FC(link).Parents;
            if (!ValidFamily(family)) continue;
            handled_.push_back(family);
            if (handled_.size() == 1)
                Add("B", birth, "$p" + Number(link));
            else
                Add("E", running, "$p" + Number(link));
            const bool large = LargeFamily(family);
            if (!large) OlderSiblings(family, link);
            ParentsMarriage(family, running);
            if (!large) YoungerSiblings(link, running);
            ParentsDivorce(family);
            std::string stepMarriage;
            for (int spouse = Fam(family).FirstSPOU; spouse >= 0; spouse = FS(spouse).NextSPOU)
                Parent(family, spouse, running, stepMarriage);
            if (!stepMarriage.empty()) running = stepMarriage;
        }
    }

    void OlderSiblings(int family, int personLink) {
        for (int link = Fam(family).FirstCHIL; link >= 0 && link != personLink;
             link = FC(link).NextCHIL) {
            const int sibling = FC(link).Child;
            if (!Take(sibling, "OG")) continue;
            Add("B", indi_.Birthdate, "$s" + Number(sibling));
            Death(sibling);
        }
    }

    // The parents' marriage when it took place after the person's birth.
    void ParentsMarriage(int family, std::string& running) {
        const TFam& fam = Fam(family);
        const std::string& birth = indi_.Birthdate;
        if (!IsRealDate(fam.MarriageDate) || !IsRealDate(birth) ||
            DateBefore(fam.MarriageDate, birth) || !BeforeLifeEnd(fam.MarriageDate) ||
            fam.FirstSPOU < 0)
            return;
        for (const LineGroups::Group& group : fam.EventLines) {
            if (!GroupTagStarts(group.text, "MARR")) continue;
            Add("E", group.date, WithGroup("$f" + Number(fam.FirstSPOU), group.text));
            if (IsRealDate(group.date)) running = group.date;
            return;
        }
    }

    // The siblings after the person, up to the first one born after the person's death.
    void YoungerSiblings(int personLink, std::string& running) {
        const std::string& death = indi_.Deathdate;
        for (int link = FC(personLink).NextCHIL; link >= 0; link = FC(link).NextCHIL) {
            const int sibling = FC(link).Child;
            if (!ValidPerson(sibling)) continue;
            const std::string& born = Indi(sibling).Birthdate;
            if (IsRealDate(born) && IsRealDate(death) && DateBefore(death, born)) break;
            if (!Take(sibling, "YG")) continue;
            AddRelativeBirth(parts_, sibling, running, -1, -1);
            Death(sibling);
            if (IsRealDate(born)) running = born;
        }
    }

    void ParentsDivorce(int family) {
        const TFam& fam = Fam(family);
        if (fam.FirstSPOU < 0) return;
        for (const LineGroups::Group& group : fam.EventLines) {
            if (!GroupTagStarts(group.text, "DIV") && !GroupTagStarts(group.text, "ANUL")) continue;
            if (!IsRealDate(group.date) || !DateBefore(indi_.Birthdate, group.date) ||
                !BeforeLifeEnd(group.date))
                continue;
            Add("E", group.date, WithGroup("$f" + Number(fam.FirstSPOU), group.text));
            return;
        }
    }

    // A parent, and the parent's other families: a later marriage gives a stepparent and the
    // stepparent's children of earlier marriages, every other family half-siblings. The
    // families in which the person is a child and that were written before are passed over:
    // their children are the person's siblings. A family in which the person is a child and
    // that comes later is not: the person met there again as a half-sibling is the
    // "~PMREL" data problem.
    void Parent(int family, int parentLink, const std::string& running, std::string& stepMarriage) {
        const int parent = FS(parentLink).Spouse;
        if (!Take(parent, "P")) return;
        Death(parent);
        if (ManyFamilies(parent)) return;
        bool later = false;
        for (int link = Indi(parent).FirstFAMS; link >= 0; link = FS(link).NextFAMS) {
            const int other = FS(link).Family;
            if (link == parentLink) {
                later = true;
                continue;
            }
            if (!ValidFamily(other) || other == family ||
                std::find(handled_.begin(), handled_.end(), other) != handled_.end())
                continue;
            const TFam& fam = Fam(other);
            int stepparent = -1;
            // A parent's marriage after the person's death made no stepparent of the person.
            if (later && fam.Married && !AfterDeath(fam.MarriageDate)) {
                stepparent = OtherSpouse(model_, link);
                if (stepparent >= 0 && Take(stepparent, "R")) {
                    if (IsRealDate(fam.DivorceDate))
                        parts_.section.Relatives.DivorceDates[stepparent] = fam.DivorceDate;
                    else
                        Death(stepparent);
                    if (IsRealDate(fam.MarriageDate)) stepMarriage = fam.MarriageDate;
                } else {
                    stepparent = -1;
                }
                for (const LineGroups::Group& group : fam.EventLines) {
                    if (!GroupTagStarts(group.text, "MARR")) continue;
                    if (BeforeLifeEnd(group.date))
                        Add("E", group.date, WithGroup("$f" + Number(link), group.text));
                    break;
                }
            }
            if (!LargeFamily(other)) HalfSiblings(other, running);
            if (stepparent >= 0) StepSiblings(stepparent, other);
        }
    }

    // Whether a date is after the person's death, both real.
    bool AfterDeath(std::string_view date) const {
        return IsRealDate(date) && IsRealDate(indi_.Deathdate) && DateBefore(indi_.Deathdate, date);
    }

    // Whether the child is born after the person: both birth dates real, the person's first.
    bool BornAfterPerson(int child) const {
        const std::string& birth = indi_.Birthdate;
        const std::string& born = Indi(child).Birthdate;
        return IsRealDate(birth) && IsRealDate(born) && DateBefore(birth, born);
    }

    void HalfSiblings(int family, std::string running) {
        const std::string& birth = indi_.Birthdate;
        for (int link = Fam(family).FirstCHIL; link >= 0; link = FC(link).NextCHIL) {
            const int child = FC(link).Child;
            if (!ValidPerson(child)) continue;
            const std::string& died = Indi(child).Deathdate;
            if (IsRealDate(died) && IsRealDate(birth) && DateBefore(died, birth)) continue;
            // One born after the person's death is no sibling the person had, as with the
            // younger brothers and sisters.
            if (AfterDeath(Indi(child).Birthdate)) continue;
            if (BornAfterPerson(child)) {
                if (!Take(child, "YH")) continue;
                AddRelativeBirth(parts_, child, running, -1, family);
            } else {
                if (!Take(child, "OH")) continue;
                Add("B", running, "$t" + Number(child) + " " + Number(family) + " X");
            }
            Death(child);
        }
    }

    // The stepparent's children of the families before the one shared with the parent, as of
    // the stepparent's marriage to the parent.
    void StepSiblings(int stepparent, int shared) {
        if (ManyFamilies(stepparent)) return;
        const std::string& married = Fam(shared).MarriageDate;
        for (int link = Indi(stepparent).FirstFAMS; link >= 0; link = FS(link).NextFAMS) {
            const int family = FS(link).Family;
            if (family == shared) break;
            if (!ValidFamily(family) || LargeFamily(family)) continue;
            for (int c = Fam(family).FirstCHIL; c >= 0; c = FC(c).NextCHIL) {
                const int child = FC(c).Child;
                if (!ValidPerson(child) || !Take(child, BornAfterPerson(child) ? "YV" : "OV"))
                    continue;
                // A stepparent comes from a later marriage of the parent: every stepsibling is
                // met at that marriage, after the person's birth.
                Add("E", married, "$u" + Number(child) + " " + Number(family) + " " + married);
                Death(child);
            }
        }
    }

    // ---- The person's own families ----

    void OwnFamilies() {
        std::string latest; // the latest family event date so far
        int k = 0;
        for (int link = indi_.FirstFAMS; link >= 0; link = FS(link).NextFAMS) {
            const int family = FS(link).Family;
            ++k;
            if (!ValidFamily(family)) continue;
            const TFam& fam = Fam(family);
            const std::string mark = FamilyOrderMark(k);
            const int spouse = OtherSpouse(model_, link);
            if (spouse >= 0) Take(spouse, fam.Married ? "S" : "J");
            if (DateBefore(latest, fam.MarriageDate)) latest = fam.MarriageDate;
            FamilyEvents(family, link, spouse, mark, latest);
            AddReferences(FindStructure(model_, fam.FamKey));
            if (spouse >= 0) StepChildren(family, link, spouse);
            if (!fam.Married && RegisteredAs(spouse, 'J')) {
                const TFS& own = FS(link);
                std::string code = "$i" + Number(spouse);
                if (!own.SpouseDetail.empty() || !own.FamDetail.empty()) code += "x" + Number(link);
                Add("E", fam.MarriageDate, code);
            }
            std::string running = fam.MarriageDate;
            for (int c = fam.FirstCHIL; c >= 0; c = FC(c).NextCHIL) {
                const int child = FC(c).Child;
                if (!Take(child, "C")) continue;
                AddRelativeBirth(parts_, child, running, link, -1);
                Death(child);
            }
            if (HasAppearance(spouse)) {
                if (IsRealDate(fam.DivorceDate))
                    parts_.section.Relatives.DivorceDates[spouse] = fam.DivorceDate;
                else
                    Death(spouse);
            }
            ChildrensMarriages(family);
        }
    }

    // The family's own events, each dated no earlier than the events of the families before.
    void FamilyEvents(int family, int link, int spouse, const std::string& mark,
                      std::string& latest) {
        const std::string ownCode = "$w" + Number(link);
        for (const LineGroups::Group& group : Fam(family).EventLines) {
            std::string date(group.date);
            if (!date.empty()) {
                if (DateBefore(latest, date)) latest = date;
                date = latest + mark;
            }
            const std::string_view tag = GroupTag(group.text);
            if (tag == "MARR") {
                Add("E", date,
                    WithGroup(spouse >= 0 ? "$m" + Number(spouse) : ownCode, group.text));
            } else if (tag == "NOTE") {
                Add("N", mark, WithGroup(ownCode, group.text));
            } else if (tag == "OBJE") {
                Add("O" + ObjectSortKey(group.text), "", WithGroup(ownCode, group.text));
            } else if (tag == "SOUR") {
                Add("S", "", WithGroup(ownCode, group.text));
            } else if (tag == "DIV" || tag == "DIVO") {
                Add("E", date + "zz", WithGroup(ownCode, group.text));
            } else if (tag == "CHAN") {
                Add("Z", "", WithGroup(ownCode, group.text));
            } else {
                Add("E", date + "z", WithGroup(ownCode, group.text));
            }
        }
    }

    // The natural sort key of the number of the object a group points to.
    std::string ObjectSortKey(std::string_view group) const {
        StoredLine line;
        std::size_t cursor = 0;
        if (!ParseStoredLine(group, cursor, line) || line.pointer.empty()) return {};
        const int object = std::atoi(std::string(line.pointer).c_str());
        if (object < 0 || object >= static_cast<int>(model_.Structures.size())) return {};
        return SortKey(model_.Structures[static_cast<std::size_t>(object)].SNum);
    }

    // The spouse's children of the spouse's earlier families, as of this family's first event.
    void StepChildren(int family, int link, int spouse) {
        if (ManyFamilies(spouse)) return;
        std::string_view firstEvent;
        for (const LineGroups::Group& group : Fam(family).EventLines) {
            if (group.date.empty()) continue;
            firstEvent = group.date;
            break;
        }
        for (int earlier = Indi(spouse).FirstFAMS; earlier >= 0; earlier = FS(earlier).NextFAMS) {
            const int other = FS(earlier).Family;
            if (other == family) break;
            if (!ValidFamily(other) || LargeFamily(other)) continue;
            for (int c = Fam(other).FirstCHIL; c >= 0; c = FC(c).NextCHIL) {
                const int child = FC(c).Child;
                if (Take(child, "T"))
                    Add("E", firstEvent, "$t" + Number(child) + " " + Number(link));
            }
        }
    }

    void ChildrensMarriages(int family) {
        for (int c = Fam(family).FirstCHIL; c >= 0; c = FC(c).NextCHIL) {
            const int child = FC(c).Child;
            if (!HasAppearance(child)) continue;
            for (int link = Indi(child).FirstFAMS; link >= 0; link = FS(link).NextFAMS) {
                const int own = FS(link).Family;
                if (!ValidFamily(own)) continue;
                if (const LineGroups::Group* marriage = DatedGroupInLife(own, "MARR"))
                    Add("E", marriage->date, WithGroup("$f" + Number(link), marriage->text));
            }
        }
    }

    const ReportParts& parts_;
    const Model& model_;
    const TIndi& indi_;
    const std::string_view start_;
    const std::string_view end_;
    std::vector<int> handled_; // the parents' families written so far
    LineGroups::Group found_;
};

} // namespace

void AddRelativeBirth(const ReportParts& parts, int relative, std::string& running, int link,
                      int family) {
    const TIndi& indi = parts.model.Indis[static_cast<std::size_t>(relative)];
    const std::string_view end = parts.section.LifeEnd;
    std::string code = "$i" + Number(relative);
    const std::string bare = code;
    if (link >= 0)
        code += "w" + Number(link);
    else if (family >= 0)
        code += "y" + Number(family);
    bool hasBirth = false;
    for (const LineGroups::Group& group : indi.EventLines) {
        const bool birth = GroupTagStarts(group.text, "BIRT");
        if (!birth && !GroupTagStarts(group.text, "ADOP")) continue;
        hasBirth = hasBirth || birth;
        if (IsRealDate(group.date)) running = group.date;
        if (!IsRealDate(group.date) || !IsRealDate(end) || DateBefore(group.date, end))
            AddEventLine(parts, "E", running, WithGroup(code, group.text));
    }
    if (!hasBirth) AddEventLine(parts, "E", running, bare);
}

void AddRelativeDeath(const ReportParts& parts, int relative, std::string_view lifeStart,
                      std::string_view lifeEnd) {
    const TIndi& indi = parts.model.Indis[static_cast<std::size_t>(relative)];
    if (!IsRealDate(lifeStart) || !IsRealDate(lifeEnd) || !IsRealDate(indi.Deathdate) ||
        DateBefore(indi.Deathdate, lifeStart) || DateBefore(lifeEnd, indi.Deathdate))
        return;
    for (const LineGroups::Group& group : indi.EventLines) {
        if (!GroupTagStarts(group.text, "DEAT")) continue;
        AddEventLine(parts, "E", group.date, WithGroup("$i" + Number(relative), group.text));
        return;
    }
}

void AddRelativesEvents(const ReportParts& parts, int person, std::string_view lifeStart,
                        std::string_view lifeEnd) {
    if (person < 0 || person >= static_cast<int>(parts.model.Indis.size())) return;
    RelativesOfPerson(parts, person, lifeStart, lifeEnd).AddAll();
}

} // namespace kinlet
