// Report planning: presumed deaths, the ancestor walk that finds the earliest ancestor couples,
// the depth-first listing of their descendants, the groups of the RM and EE rows, Instant
// Organize, and the two list builders. The ToDo, FamToDo and AncToDo marks make every person,
// family and ancestor family count once, so planning is linear apart from its sorts.
#include "report/Planning.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/Collation.h"
#include "core/RecordKeys.h"
#include "core/Utils.h"
#include "names/Names.h"
#include "organize/OrganizeTables.h"
#include "person/ReportParts.h"
#include "report/Indexes.h"
#include "report/SectionWriter.h"

namespace kinlet {

namespace {

// The heading types and their custom-text codes, which are also their section codes.
struct SectionTypeRow {
    std::string_view type;
    std::string_view code;
};
constexpr SectionTypeRow kSectionTypes[] = {
    {kOthersRelated, "~TOTREL"}, {kEveryoneElse, "~TELSE"},     {kEveryone, "~TEVERY"},
    {kUnconnected, "~TUNCON"},   {kNoOthersRelated, "~TNOREL"}, {kNoOneElse, "~TNOELSE"},
};

// The generation counts of the 13 choices of the A: and D: boxes.
constexpr std::array<int, 13> kGenerationChoices = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 15, kAllGenerations};

bool UsableDate(std::string_view date) {
    return !date.empty() && date.front() != '(';
}

// Calls visit(spouse) for each spouse link of the family, in spouse order.
template <typename Visit> void ForEachSpouse(const Model& model, int family, Visit visit) {
    for (int s = model.Fams[family].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU)
        visit(model.FSs[s].Spouse);
}

int FirstSpouse(const Model& model, int family) {
    const int link = model.Fams[family].FirstSPOU;
    return link >= 0 ? model.FSs[link].Spouse : -1;
}

bool HasSpouseOtherThan(const Model& model, int family, int person) {
    for (int s = model.Fams[family].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU)
        if (model.FSs[s].Spouse != person) return true;
    return false;
}

void SetFamilyOfLast(const ReportParts& parts, int family) {
    const int last = parts.report.Planning.CurrentReportIndi;
    if (last >= 0)
        parts.report.ReportIndis[static_cast<std::size_t>(last)].ReportIndiFamIndex = family;
}

// A family is listed with its children once; the appearance that lists it shows it.
void MarkFamilyListed(const ReportParts& parts, int family) {
    TFam& fam = parts.model.Fams[family];
    if (!fam.FamToDo) return;
    fam.FamToDo = false;
    const int current = parts.report.Planning.CurrentReportIndi;
    if (current < 0) return;
    TReportIndi& appearance = parts.report.ReportIndis[static_cast<std::size_t>(current)];
    if (appearance.ReportIndiFamIndex < 0) appearance.ReportIndiFamIndex = family;
}

// Families collected by a walk in "collect" mode, to be sorted by their sort names.
using FamilyCollection = std::vector<int>;

// The walk up from a person to the earliest ancestor couples: the person's own families are
// marked (and, at the top, made sections or collected), then each parent family still to do
// is climbed through each of its spouses, depth first. Lines of ancestry can be thousands of
// generations long, so the walk keeps its own stack instead of recursing.
struct AncestorWalk {
    const ReportParts& parts;
    FamilyCollection* collection; // nullptr: "section" mode
    int limit;

    // The earliest ancestor couples above person a, at generation g above the start.
    void From(int a, int g) {
        const Model& model = parts.model;
        // One person being climbed from: the parent family link reached and, while its
        // spouses are walked, the next spouse link.
        struct Frame {
            int person;
            int g;
            int parentLink;
            int spouseLink;
        };
        std::vector<Frame> frames;
        if (Visit(a, g)) frames.push_back({a, g, model.Indis[a].FirstFAMC, -1});
        while (!frames.empty()) {
            Frame& frame = frames.back();
            if (frame.spouseLink >= 0) {
                const int spouse = model.FSs[frame.spouseLink].Spouse;
                const int up = frame.g + 1;
                frame.spouseLink = model.FSs[frame.spouseLink].NextSPOU;
                if (Visit(spouse, up))
                    frames.push_back({spouse, up, model.Indis[spouse].FirstFAMC, -1});
                continue;
            }
            if (frame.parentLink < 0) {
                frames.pop_back();
                continue;
            }
            const int parents = model.FCs[frame.parentLink].Parents;
            frame.parentLink = model.FCs[frame.parentLink].NextFAMC;
            if (model.Fams[parents].AncToDo) frame.spouseLink = model.Fams[parents].FirstSPOU;
        }
    }

    // Marks the person's own families at generation g; answers whether to climb on from them.
    bool Visit(int a, int g) {
        Model& model = parts.model;
        const TIndi& person = model.Indis[a];
        if (person.FirstFAMS < 0 && person.FirstFAMC < 0) {
            if (IsIncluded(parts.organize, parts.model, a))
                AddReportSection(parts, 2, kDescendantsOf, a, g, -1);
            return false;
        }
        for (int fs = person.FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
            const int family = model.FSs[fs].Family;
            if (!model.Fams[family].AncToDo) continue;
            if (person.FirstFAMC < 0 || g >= limit) {
                if (collection)
                    collection->push_back(family);
                else if (IsIncluded(parts.organize, parts.model, a))
                    AddReportSection(parts, 2, kDescendantsOf, a, g, family);
            }
            model.Fams[family].AncToDo = false;
        }
        return g < limit;
    }
};

// The descendants of a family, depth first: each included child, then each of the child's
// families with the spouse, their children, and the spouse's other families with theirs.
// Lines of descent can be thousands of generations deep, so the walk keeps its own stack
// instead of recursing.
class DescendantList {
public:
    DescendantList(const ReportParts& parts, Host& host, int limit)
        : parts_(parts), host_(host), limit_(limit) {}

    // Lists the descendants of the family at the depth of its children.
    void Of(int family, int depth) {
        frames_.clear();
        StartFamily(family, depth, 0);
        while (!frames_.empty()) {
            switch (frames_.back().kind) {
            case Kind::Children:
                NextChild();
                break;
            case Kind::ChildFamilies:
                NextChildFamily();
                break;
            case Kind::SpouseFamilies:
                NextSpouseFamily();
                break;
            }
        }
    }

private:
    enum class Kind : std::uint8_t { Children, ChildFamilies, SpouseFamilies };
    struct Frame {
        Kind kind;
        int depth;    // the depth of the children (Children) or of the person
        int cursor;   // the next CHIL link (Children), FAMS link (the others)
        int counter;  // the child counter (Children, SpouseFamilies: one per spouse)
        int person;   // the child (ChildFamilies) or the child's spouse (SpouseFamilies)
        int childNum; // the child's number
        int family;   // the family whose spouses are walked (ChildFamilies), or shown
        int spouse;   // the next SPOU link of that family (ChildFamilies)
        int k;        // the child's families listed so far (ChildFamilies)
    };

    // The start of listing a family's children: marks it listed; a Children frame follows
    // unless the family was listed already or lies below the limit.
    void StartFamily(int family, int depth, int counter) {
        Model& model = parts_.model;
        if (!model.Fams[family].FamToDo) return;
        host_.ProcessPendingEvents();
        MarkFamilyListed(parts_, family);
        model.Fams[family].AncToDo = false;
        if (limit_ < depth) return;
        frames_.push_back(Frame{Kind::Children, depth, model.Fams[family].FirstCHIL, counter, -1, 0,
                                family, -1, 0});
    }

    void NextChild() {
        Model& model = parts_.model;
        Frame& frame = frames_.back();
        while (frame.cursor >= 0 &&
               !IsIncluded(parts_.organize, parts_.model, model.FCs[frame.cursor].Child))
            frame.cursor = model.FCs[frame.cursor].NextCHIL;
        if (frame.cursor < 0) {
            // A spouse's counter runs on through the spouse's families.
            const int counter = frame.counter;
            frames_.pop_back();
            if (!frames_.empty() && frames_.back().kind == Kind::SpouseFamilies)
                frames_.back().counter = counter;
            return;
        }
        const int child = model.FCs[frame.cursor].Child;
        frame.cursor = model.FCs[frame.cursor].NextCHIL;
        const int childNum = ++frame.counter;
        const int depth = frame.depth;
        AddReportIndi(parts_, child, depth, 0, childNum);
        frames_.push_back(Frame{Kind::ChildFamilies, depth, model.Indis[child].FirstFAMS, 0, child,
                                childNum, -1, -1, 0});
    }

    // One step over a child's families: the next family with the spouse and children, or,
    // after its children, the next spouse whose other families follow.
    void NextChildFamily() {
        Model& model = parts_.model;
        Frame& frame = frames_.back();
        const int child = frame.person;
        if (frame.family >= 0) {
            while (frame.spouse >= 0 && model.FSs[frame.spouse].Spouse == child)
                frame.spouse = model.FSs[frame.spouse].NextSPOU;
            if (frame.spouse >= 0) {
                const int spouse = model.FSs[frame.spouse].Spouse;
                frame.spouse = model.FSs[frame.spouse].NextSPOU;
                const Frame next{Kind::SpouseFamilies,
                                 frame.depth,
                                 model.Indis[spouse].FirstFAMS,
                                 0,
                                 spouse,
                                 frame.childNum,
                                 frame.family,
                                 -1,
                                 0};
                frames_.push_back(next);
                return;
            }
            frame.family = -1;
        }
        while (frame.cursor >= 0) {
            const int link = frame.cursor;
            const int g = model.FSs[link].Family;
            frame.cursor = model.FSs[link].NextFAMS;
            model.Fams[g].AncToDo = false;
            if (!model.Fams[g].FamToDo) continue;
            const int k = ++frame.k;
            const int depth = frame.depth;
            const int childNum = frame.childNum;
            if (model.Fams[g].FirstSPOU < 0) {
                if (link != model.Indis[child].FirstFAMS)
                    AddReportIndi(parts_, child, depth, -2, childNum);
            } else {
                ForEachSpouse(model, g, [&](int spouse) {
                    if (spouse == child) return;
                    if (k > 1) AddReportIndi(parts_, child, depth, -2, childNum);
                    SetFamilyOfLast(parts_, g);
                    AddReportIndi(parts_, spouse, depth, k == 1 ? -1 : k, 0);
                    SetFamilyOfLast(parts_, g);
                });
            }
            // After the family's children, its other spouses' families.
            frame.family = g;
            frame.spouse = model.Fams[g].FirstSPOU;
            StartFamily(g, depth + 1, 0); // may invalidate frame
            return;
        }
        frames_.pop_back();
    }

    // One of the other families of a descendant's spouse, with its partner and children.
    void NextSpouseFamily() {
        Model& model = parts_.model;
        Frame& frame = frames_.back();
        const int spouse = frame.person;
        while (frame.cursor >= 0) {
            const int h = model.FSs[frame.cursor].Family;
            frame.cursor = model.FSs[frame.cursor].NextFAMS;
            if (h == frame.family || !model.Fams[h].FamToDo) continue;
            const int depth = frame.depth;
            const int childNum = frame.childNum;
            const int counter = frame.counter;
            bool partner = false;
            ForEachSpouse(model, h, [&](int t) {
                if (t == spouse) return;
                partner = true;
                AddReportIndi(parts_, spouse, depth, -3, childNum);
                SetFamilyOfLast(parts_, h);
                AddReportIndi(parts_, t, depth, -4, 0);
                SetFamilyOfLast(parts_, h);
            });
            if (!partner) AddReportIndi(parts_, spouse, depth, -3, childNum);
            StartFamily(h, depth + 1, counter); // may invalidate frame
            return;
        }
        frames_.pop_back();
    }

    const ReportParts& parts_;
    Host& host_;
    int limit_;
    std::vector<Frame> frames_;
};

// Fills every "DescendantsOf" section from index first on that has no appearance yet: the
// couple, then their descendants.
void FillDescendantsSections(const ReportParts& parts, Host& host, std::size_t first) {
    Model& model = parts.model;
    ReportData& report = parts.report;
    DescendantList list{parts, host, DesGenLimit(parts.organize)};
    for (std::size_t j = first; j < report.ReportSections.size(); ++j) {
        const TReportSection& section = report.ReportSections[j];
        if (section.SectionType != kDescendantsOf || section.FirstSectionReportIndi >= 0) continue;
        const int person = section.IndiIndex;
        const int family = section.FamIndex;
        report.Planning.CurrentSection = static_cast<int>(j);
        report.Planning.CurrentReportIndi = -1;
        if (family < 0) {
            AddReportIndi(parts, person, 0, 0, 0);
            continue;
        }
        model.Fams[family].AncToDo = false;
        AddReportIndi(parts, person, 0, 0, 0);
        if (HasSpouseOtherThan(model, family, person)) SetFamilyOfLast(parts, family);
        ForEachSpouse(model, family, [&](int spouse) {
            if (spouse == person) return;
            AddReportIndi(parts, spouse, 0, 1, 0);
            SetFamilyOfLast(parts, family);
        });
        list.Of(family, 1);
    }
}

// The collected families sorted by their sort names (equal names keep their order), each
// the subject of a "DescendantsOf" section about its first spouse.
void AddCollectedSections(const ReportParts& parts, const FamilyCollection& families) {
    std::vector<std::pair<std::string, int>> keyed;
    keyed.reserve(families.size());
    for (int family : families)
        if (FirstSpouse(parts.model, family) >= 0)
            keyed.emplace_back(CollationKey(FamilyNameKey(parts.model, parts.texts, family)),
                               family);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, family] : keyed)
        AddReportSection(parts, 2, kDescendantsOf, FirstSpouse(parts.model, family), 0, family);
}

// Whether the person's file takes part: its GEDCOM row is checked. The answer is kept for
// runs of people of the same file.
class GedcomChecked {
public:
    explicit GedcomChecked(const ReportParts& parts) : parts_(parts) {}
    bool operator()(int person) {
        const std::string& key = parts_.model.Indis[person].IndiKey;
        const std::string_view prefix = FileNumberOf(key);
        if (!known_ || prefix != prefix_) {
            prefix_ = prefix;
            checked_ = IsGCNumChecked(parts_.organize.GedcomElTree, prefix);
            known_ = true;
        }
        return checked_;
    }

private:
    const ReportParts& parts_;
    std::string prefix_;
    bool checked_ = false;
    bool known_ = false;
};

bool BothLimitsAll(const ReportParts& parts) {
    return AncGenLimit(parts.organize) == kAllGenerations &&
           DesGenLimit(parts.organize) == kAllGenerations;
}

std::string_view EveryoneType(std::string_view code) {
    return code == "EE" ? kEveryoneElse : kEveryone;
}

} // namespace

// ---- Section types ----

std::string_view SectionTypeCode(std::string_view sectionType) {
    for (const SectionTypeRow& row : kSectionTypes)
        if (row.type == sectionType) return row.code;
    return {};
}

// ---- Planning settings ----

int GenerationLimit(int choiceIndex) {
    const int index = std::clamp(choiceIndex, 0, static_cast<int>(kGenerationChoices.size()) - 1);
    return kGenerationChoices[static_cast<std::size_t>(index)];
}

int AncGenLimit(const OrganizeSettings& organize) {
    return GenerationLimit(organize.AncGen);
}

int DesGenLimit(const OrganizeSettings& organize) {
    return GenerationLimit(organize.DesGen);
}

bool IsIncluded(const OrganizeSettings& organize, const Model& model, int person) {
    return organize.IncludeLiving || model.Indis[person].Died;
}

// ---- Planning ----

void MarkPresumedDead(Model& model, std::string_view todayDate) {
    const int year = YearPlus(todayDate, 0);
    if (year <= 0) return;
    const std::string dead = std::to_string(year - 100);
    const std::string old = std::to_string(year - 85);
    // Undated parents above an old person are presumed dead too. Each person is climbed from
    // once: data with ancestral loops must not make the climb go round for ever.
    std::vector<char> climbed(model.Indis.size(), 0);
    std::vector<int> pending;
    auto climbFrom = [&](int start) {
        pending.push_back(start);
        while (!pending.empty()) {
            const int person = pending.back();
            pending.pop_back();
            if (climbed[static_cast<std::size_t>(person)]) continue;
            climbed[static_cast<std::size_t>(person)] = 1;
            for (int fc = model.Indis[person].FirstFAMC; fc >= 0; fc = model.FCs[fc].NextFAMC) {
                const int parents = model.FCs[fc].Parents;
                for (int s = model.Fams[parents].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
                    const int spouse = model.FSs[s].Spouse;
                    if (UsableDate(model.Indis[spouse].Birthdate)) continue;
                    model.Indis[spouse].Died = true;
                    pending.push_back(spouse);
                }
            }
        }
    };
    for (std::size_t i = 0; i < model.Indis.size(); ++i) {
        TIndi& person = model.Indis[i];
        if (!UsableDate(person.Birthdate)) continue;
        if (YearBefore(person.Birthdate, dead)) {
            person.Died = true;
            climbFrom(static_cast<int>(i));
        } else if (YearBefore(person.Birthdate, old)) {
            climbFrom(static_cast<int>(i));
        }
    }
}

void PlanRelativesOf(const ReportParts& parts, Host& host, std::string_view personKey) {
    const std::size_t first = parts.report.ReportSections.size();
    const int person = FindIndi(parts.model, personKey);
    if (person >= 0) {
        AddReportSection(parts, 1, kRelativesOf, person, 0, -1);
        AncestorWalk{parts, nullptr, AncGenLimit(parts.organize)}.From(person, 0);
    }
    FillDescendantsSections(parts, host, first);
}

void PlanOthersRelatedThroughMarriage(const ReportParts& parts, Host& host) {
    ReportData& report = parts.report;
    Model& model = parts.model;
    const std::size_t first = report.ReportSections.size();
    const int limit = AncGenLimit(parts.organize);
    FamilyCollection collection;
    AncestorWalk walk{parts, &collection, limit};
    bool noneYet = true;
    for (std::size_t i = 0; i < first; ++i) {
        const int ancGen = report.ReportSections[i].AncGen;
        for (int n = report.ReportSections[i].FirstSectionReportIndi;
             n >= 0 && n < static_cast<int>(report.ReportIndis.size()) &&
             report.ReportIndis[static_cast<std::size_t>(n)].ReportSection == static_cast<int>(i);
             ++n) {
            const TReportIndi appearance = report.ReportIndis[static_cast<std::size_t>(n)];
            if (appearance.IndiIndex < 0) {
                host.ShowMessageDialog("Warning", "Internal Error: ReportIndi.Loc is nil.");
                continue;
            }
            if (ancGen - appearance.Depth >= limit) continue;
            for (int fc = model.Indis[appearance.IndiIndex].FirstFAMC; fc >= 0;
                 fc = model.FCs[fc].NextFAMC) {
                const int parents = model.FCs[fc].Parents;
                if (!model.Fams[parents].FamToDo) continue;
                if (noneYet) {
                    AddReportSection(parts, 1, kOthersRelated, -1, 0, -1);
                    noneYet = false;
                }
                for (int s = model.Fams[parents].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU)
                    walk.From(model.FSs[s].Spouse, ancGen);
            }
        }
    }
    if (noneYet)
        AddReportSection(parts, 1, kNoOthersRelated, -1, 0, -1);
    else
        AddCollectedSections(parts, collection);
    FillDescendantsSections(parts, host, first);
}

void PlanEveryone(const ReportParts& parts, Host& host, std::string_view code, bool& noHeadingYet) {
    if (!BothLimitsAll(parts)) return;
    Model& model = parts.model;
    const std::size_t first = parts.report.ReportSections.size();
    FamilyCollection collection;
    AncestorWalk walk{parts, &collection, kAllGenerations};
    GedcomChecked checked(parts);
    noHeadingYet = true;
    for (std::size_t i = 0; i < model.Indis.size(); ++i) {
        const int x = static_cast<int>(i);
        const TIndi& person = model.Indis[i];
        if (!person.ToDo || !IsIncluded(parts.organize, parts.model, x) || !checked(x)) continue;
        bool connected = person.FirstFAMC >= 0;
        for (int fs = person.FirstFAMS; fs >= 0 && !connected; fs = model.FSs[fs].NextFAMS) {
            const int family = model.FSs[fs].Family;
            for (int fc = model.Fams[family].FirstCHIL; fc >= 0 && !connected;
                 fc = model.FCs[fc].NextCHIL)
                connected = IsIncluded(parts.organize, parts.model, model.FCs[fc].Child);
            const int firstLink = model.Fams[family].FirstSPOU;
            const int secondLink = firstLink >= 0 ? model.FSs[firstLink].NextSPOU : -1;
            if (!connected && secondLink >= 0)
                connected = IsIncluded(parts.organize, parts.model, model.FSs[firstLink].Spouse) &&
                            IsIncluded(parts.organize, parts.model, model.FSs[secondLink].Spouse);
        }
        if (!connected) continue;
        if (noHeadingYet) {
            AddReportSection(parts, 1, EveryoneType(code), -1, 0, -1);
            noHeadingYet = false;
        }
        walk.From(x, 1);
    }
    AddCollectedSections(parts, collection);
    FillDescendantsSections(parts, host, first);
}

void PlanUnconnected(const ReportParts& parts, std::string_view code, bool& noHeadingYet) {
    if (!BothLimitsAll(parts)) return;
    Model& model = parts.model;
    ReportData& report = parts.report;
    GedcomChecked checked(parts);
    std::vector<std::pair<std::string, int>> keyed;
    for (std::size_t i = 0; i < model.Indis.size(); ++i) {
        const int x = static_cast<int>(i);
        if (!model.Indis[i].ToDo || !IsIncluded(parts.organize, parts.model, x) || !checked(x))
            continue;
        keyed.emplace_back(CollationKey(MarriedSurname(parts.model, parts.texts, x, 1) + '\r' +
                                        DisplayName(parts.model, parts.texts, x, 1)),
                           x);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!keyed.empty()) {
        parts.report.Planning.CurrentFamilyNum = 0;
        parts.report.Planning.CurrentFamilyID = "XXX";
        if (noHeadingYet) AddReportSection(parts, 1, EveryoneType(code), -1, 0, -1);
        report.Planning.CurrentSection = AddReportSection(parts, 2, kUnconnected, -1, 0, -1);
        report.Planning.CurrentReportIndi = -1;
        noHeadingYet = false;
        for (const auto& [key, x] : keyed) {
            AddReportIndi(parts, x, 1, 0, 0);
            for (int fs = model.Indis[x].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS)
                MarkFamilyListed(parts, model.FSs[fs].Family);
        }
    }
    if (noHeadingYet && !report.ReportSections.empty())
        AddReportSection(parts, 1, kNoOneElse, -1, 0, -1);
}

// ---- The two list builders ----

int AddReportSection(const ReportParts& parts, int level, std::string_view sectionType, int person,
                     int ancGen, int family) {
    ReportData& report = parts.report;
    TReportSection section;
    section.SectionType = sectionType;
    section.SectionID = level == 2 ? parts.report.Planning.CurrentFamilyID + "-" : std::string();
    section.Title = SectionTitle(parts, sectionType, person, family);
    section.AncGen = ancGen;
    section.FamNum = parts.report.Planning.CurrentFamilyNum;
    section.FamID = parts.report.Planning.CurrentFamilyID;
    section.Level = level;
    section.IndiIndex = person;
    section.FamIndex = family;
    report.ReportSections.push_back(std::move(section));
    report.Planning.DesNumCounter = 0;
    return static_cast<int>(report.ReportSections.size()) - 1;
}

void AddReportIndi(const ReportParts& parts, int person, int depth, int role, int childNum) {
    ReportData& report = parts.report;
    TPlanningState& plan = report.Planning;
    Model& model = parts.model;
    if (person < 0 || person >= static_cast<int>(model.Indis.size()) || plan.CurrentSection < 0)
        return;
    TReportSection& section = report.ReportSections[static_cast<std::size_t>(plan.CurrentSection)];
    if (role == 0 || role == -2 || role == -3) {
        ++plan.DesNumCounter;
        if (section.FirstDesNum == 0) section.FirstDesNum = plan.DesNumCounter;
    }
    TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    TReportIndi appearance;
    appearance.IndiIndex = person;
    appearance.Depth = depth;
    appearance.SpouseNum = role;
    appearance.ChildNum = childNum;
    appearance.DesNum = plan.DesNumCounter;
    appearance.PrimaryRef = indi.ToDo;
    indi.ToDo = false;
    appearance.ReportSection = plan.CurrentSection;
    const int n = static_cast<int>(report.ReportIndis.size());
    report.ReportIndis.push_back(appearance);
    plan.MaxDepth = std::max(plan.MaxDepth, depth);
    if (section.FirstSectionReportIndi < 0) section.FirstSectionReportIndi = n;
    plan.CurrentReportIndi = n;

    if (plan.LastReportIndi.size() < model.Indis.size())
        plan.LastReportIndi.resize(model.Indis.size(), -1);
    int& last = plan.LastReportIndi[static_cast<std::size_t>(person)];
    if (indi.FirstReportIndi < 0 || last < 0)
        indi.FirstReportIndi = n;
    else
        report.ReportIndis[static_cast<std::size_t>(last)].NextIndiReportIndi = n;
    last = n;

    IndexNames(parts, person, n);
}

std::string SectionTitle(const ReportParts& parts, std::string_view sectionType, int person,
                         int family) {
    const CustomTexts& texts = parts.texts;
    const Model& model = parts.model;
    if (sectionType == kRelativesOf)
        return CustomText(texts, "~TFAM") + " " +
               (person >= 0 ? MarkedName(parts.model, parts.texts, person) : "");
    if (sectionType == kDescendantsOf) {
        std::string title = CustomText(texts, "~TDES") + " ";
        const std::string andText = " " + CustomText(texts, "~WAND") + " ";
        if (person >= 0) {
            title += MarkedName(parts.model, parts.texts, person);
            if (family >= 0) {
                for (int s = model.Fams[family].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
                    if (model.FSs[s].Spouse == person) continue;
                    title += andText + MarkedName(parts.model, parts.texts, model.FSs[s].Spouse);
                    break;
                }
            }
        } else if (family >= 0) {
            int named = 0;
            for (int s = model.Fams[family].FirstSPOU; s >= 0 && named < 2;
                 s = model.FSs[s].NextSPOU, ++named) {
                if (named > 0) title += andText;
                title += MarkedName(parts.model, parts.texts, model.FSs[s].Spouse);
            }
        }
        return title;
    }
    const std::string_view code = SectionTypeCode(sectionType);
    return CustomText(texts, code.empty() ? sectionType : code);
}

} // namespace kinlet
