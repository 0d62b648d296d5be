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
#include "core/Session.h"
#include "core/Utils.h"
#include "organize/OrganizeTables.h"
#include "person/Names.h"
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

void SetFamilyOfLast(Session& session, int family) {
    const int last = session.report.Planning.CurrentReportIndi;
    if (last >= 0)
        session.report.ReportIndis[static_cast<std::size_t>(last)].ReportIndiFamIndex = family;
}

// A family is listed with its children once; the appearance that lists it shows it.
void MarkFamilyListed(Session& session, int family) {
    TFam& fam = session.model.Fams[family];
    if (!fam.FamToDo) return;
    fam.FamToDo = false;
    const int current = session.report.Planning.CurrentReportIndi;
    if (current < 0) return;
    TReportIndi& appearance = session.report.ReportIndis[static_cast<std::size_t>(current)];
    if (appearance.ReportIndiFamIndex < 0) appearance.ReportIndiFamIndex = family;
}

// Families collected by a walk in "collect" mode, to be sorted by their sort names.
using FamilyCollection = std::vector<int>;

struct AncestorWalk {
    Session& session;
    FamilyCollection* collection; // nullptr: "section" mode
    int limit;

    // The earliest ancestor couples above person a, at generation g above the start.
    void From(int a, int g) {
        Model& model = session.model;
        const TIndi& person = model.Indis[a];
        if (person.FirstFAMS < 0 && person.FirstFAMC < 0) {
            if (IsIncluded(session, a)) AddReportSection(session, 2, kDescendantsOf, a, g, -1);
            return;
        }
        for (int fs = person.FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
            const int family = model.FSs[fs].Family;
            if (!model.Fams[family].AncToDo) continue;
            if (person.FirstFAMC < 0 || g >= limit) {
                if (collection)
                    collection->push_back(family);
                else if (IsIncluded(session, a))
                    AddReportSection(session, 2, kDescendantsOf, a, g, family);
            }
            model.Fams[family].AncToDo = false;
        }
        if (g >= limit) return;
        for (int fc = person.FirstFAMC; fc >= 0; fc = model.FCs[fc].NextFAMC) {
            const int parents = model.FCs[fc].Parents;
            if (!model.Fams[parents].AncToDo) continue;
            for (int s = model.Fams[parents].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU)
                From(model.FSs[s].Spouse, g + 1);
        }
    }
};

// The descendants of a family, depth first: each included child, then each of the child's
// families with the spouse, their children, and the spouse's other families with theirs.
// Lines of descent can be thousands of generations deep, so the walk keeps its own stack
// instead of recursing.
class DescendantList {
public:
    DescendantList(Session& session, int limit) : session_(session), limit_(limit) {}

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
        Model& model = session_.model;
        if (!model.Fams[family].FamToDo) return;
        session_.host.ProcessPendingEvents();
        MarkFamilyListed(session_, family);
        model.Fams[family].AncToDo = false;
        if (limit_ < depth) return;
        frames_.push_back(Frame{Kind::Children, depth, model.Fams[family].FirstCHIL, counter, -1, 0,
                                family, -1, 0});
    }

    void NextChild() {
        Model& model = session_.model;
        Frame& frame = frames_.back();
        while (frame.cursor >= 0 && !IsIncluded(session_, model.FCs[frame.cursor].Child))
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
        AddReportIndi(session_, child, depth, 0, childNum);
        frames_.push_back(Frame{Kind::ChildFamilies, depth, model.Indis[child].FirstFAMS, 0, child,
                                childNum, -1, -1, 0});
    }

    // One step over a child's families: the next family with the spouse and children, or,
    // after its children, the next spouse whose other families follow.
    void NextChildFamily() {
        Model& model = session_.model;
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
                    AddReportIndi(session_, child, depth, -2, childNum);
            } else {
                ForEachSpouse(model, g, [&](int spouse) {
                    if (spouse == child) return;
                    if (k > 1) AddReportIndi(session_, child, depth, -2, childNum);
                    SetFamilyOfLast(session_, g);
                    AddReportIndi(session_, spouse, depth, k == 1 ? -1 : k, 0);
                    SetFamilyOfLast(session_, g);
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
        Model& model = session_.model;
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
                AddReportIndi(session_, spouse, depth, -3, childNum);
                SetFamilyOfLast(session_, h);
                AddReportIndi(session_, t, depth, -4, 0);
                SetFamilyOfLast(session_, h);
            });
            if (!partner) AddReportIndi(session_, spouse, depth, -3, childNum);
            StartFamily(h, depth + 1, counter); // may invalidate frame
            return;
        }
        frames_.pop_back();
    }

    Session& session_;
    int limit_;
    std::vector<Frame> frames_;
};

// Fills every "DescendantsOf" section from index first on that has no appearance yet: the
// couple, then their descendants.
void FillDescendantsSections(Session& session, std::size_t first) {
    Model& model = session.model;
    ReportData& report = session.report;
    DescendantList list{session, DesGenLimit(session)};
    for (std::size_t j = first; j < report.ReportSections.size(); ++j) {
        const TReportSection& section = report.ReportSections[j];
        if (section.SectionType != kDescendantsOf || section.FirstSectionReportIndi >= 0) continue;
        const int person = section.IndiIndex;
        const int family = section.FamIndex;
        report.Planning.CurrentSection = static_cast<int>(j);
        report.Planning.CurrentReportIndi = -1;
        if (family < 0) {
            AddReportIndi(session, person, 0, 0, 0);
            continue;
        }
        model.Fams[family].AncToDo = false;
        AddReportIndi(session, person, 0, 0, 0);
        if (HasSpouseOtherThan(model, family, person)) SetFamilyOfLast(session, family);
        ForEachSpouse(model, family, [&](int spouse) {
            if (spouse == person) return;
            AddReportIndi(session, spouse, 0, 1, 0);
            SetFamilyOfLast(session, family);
        });
        list.Of(family, 1);
    }
}

// The collected families sorted by their sort names (equal names keep their order), each
// the subject of a "DescendantsOf" section about its first spouse.
void AddCollectedSections(Session& session, const FamilyCollection& families) {
    std::vector<std::pair<std::string, int>> keyed;
    keyed.reserve(families.size());
    for (int family : families)
        if (FirstSpouse(session.model, family) >= 0)
            keyed.emplace_back(CollationKey(FamilyNameKey(session, family)), family);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, family] : keyed)
        AddReportSection(session, 2, kDescendantsOf, FirstSpouse(session.model, family), 0, family);
}

// Whether the person's file takes part: its GEDCOM row is checked. The answer is kept for
// runs of people of the same file.
class GedcomChecked {
public:
    explicit GedcomChecked(const Session& session) : session_(session) {}
    bool operator()(int person) {
        const std::string& key = session_.model.Indis[person].IndiKey;
        const std::string_view prefix = std::string_view(key).substr(0, key.find('@'));
        if (!known_ || prefix != prefix_) {
            prefix_ = prefix;
            checked_ = IsGCNumChecked(session_, prefix);
            known_ = true;
        }
        return checked_;
    }

private:
    const Session& session_;
    std::string prefix_;
    bool checked_ = false;
    bool known_ = false;
};

bool BothLimitsAll(const Session& session) {
    return AncGenLimit(session) == kAllGenerations && DesGenLimit(session) == kAllGenerations;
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

std::string_view SectionTypeOfCode(std::string_view code) {
    for (const SectionTypeRow& row : kSectionTypes)
        if (row.code == code) return row.type;
    return {};
}

// ---- Planning settings ----

int GenerationLimit(int choiceIndex) {
    const int index = std::clamp(choiceIndex, 0, static_cast<int>(kGenerationChoices.size()) - 1);
    return kGenerationChoices[static_cast<std::size_t>(index)];
}

int AncGenLimit(const Session& session) {
    return GenerationLimit(session.organize.AncGen);
}

int DesGenLimit(const Session& session) {
    return GenerationLimit(session.organize.DesGen);
}

bool IsIncluded(const Session& session, int person) {
    return session.organize.IncludeLiving || session.model.Indis[person].Died;
}

// ---- Planning ----

void MarkPresumedDead(Session& session) {
    Model& model = session.model;
    const int year = YearPlus(session.run.TodayDate, 0);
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

void PlanRelativesOf(Session& session, std::string_view personKey) {
    const std::size_t first = session.report.ReportSections.size();
    const int person = FindIndi(session.model, personKey);
    if (person >= 0) {
        AddReportSection(session, 1, kRelativesOf, person, 0, -1);
        AncestorWalk{session, nullptr, AncGenLimit(session)}.From(person, 0);
    }
    FillDescendantsSections(session, first);
}

void PlanOthersRelatedThroughMarriage(Session& session) {
    ReportData& report = session.report;
    Model& model = session.model;
    const std::size_t first = report.ReportSections.size();
    const int limit = AncGenLimit(session);
    FamilyCollection collection;
    AncestorWalk walk{session, &collection, limit};
    bool noneYet = true;
    for (std::size_t i = 0; i < first; ++i) {
        const int ancGen = report.ReportSections[i].AncGen;
        for (int n = report.ReportSections[i].FirstSectionReportIndi;
             n >= 0 && n < static_cast<int>(report.ReportIndis.size()) &&
             report.ReportIndis[static_cast<std::size_t>(n)].ReportSection == static_cast<int>(i);
             ++n) {
            const TReportIndi appearance = report.ReportIndis[static_cast<std::size_t>(n)];
            if (appearance.IndiIndex < 0) {
                session.host.ShowMessageDialog("Warning", "Internal Error: ReportIndi.Loc is nil.");
                continue;
            }
            if (ancGen - appearance.Depth >= limit) continue;
            for (int fc = model.Indis[appearance.IndiIndex].FirstFAMC; fc >= 0;
                 fc = model.FCs[fc].NextFAMC) {
                const int parents = model.FCs[fc].Parents;
                if (!model.Fams[parents].FamToDo) continue;
                if (noneYet) {
                    AddReportSection(session, 1, kOthersRelated, -1, 0, -1);
                    noneYet = false;
                }
                for (int s = model.Fams[parents].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU)
                    walk.From(model.FSs[s].Spouse, ancGen);
            }
        }
    }
    if (noneYet)
        AddReportSection(session, 1, kNoOthersRelated, -1, 0, -1);
    else
        AddCollectedSections(session, collection);
    FillDescendantsSections(session, first);
}

void PlanEveryone(Session& session, std::string_view code, bool& noHeadingYet) {
    if (!BothLimitsAll(session)) return;
    Model& model = session.model;
    const std::size_t first = session.report.ReportSections.size();
    FamilyCollection collection;
    AncestorWalk walk{session, &collection, kAllGenerations};
    GedcomChecked checked(session);
    noHeadingYet = true;
    for (std::size_t i = 0; i < model.Indis.size(); ++i) {
        const int x = static_cast<int>(i);
        const TIndi& person = model.Indis[i];
        if (!person.ToDo || !IsIncluded(session, x) || !checked(x)) continue;
        bool connected = person.FirstFAMC >= 0;
        for (int fs = person.FirstFAMS; fs >= 0 && !connected; fs = model.FSs[fs].NextFAMS) {
            const int family = model.FSs[fs].Family;
            for (int fc = model.Fams[family].FirstCHIL; fc >= 0 && !connected;
                 fc = model.FCs[fc].NextCHIL)
                connected = IsIncluded(session, model.FCs[fc].Child);
            const int firstLink = model.Fams[family].FirstSPOU;
            const int secondLink = firstLink >= 0 ? model.FSs[firstLink].NextSPOU : -1;
            if (!connected && secondLink >= 0)
                connected = IsIncluded(session, model.FSs[firstLink].Spouse) &&
                            IsIncluded(session, model.FSs[secondLink].Spouse);
        }
        if (!connected) continue;
        if (noHeadingYet) {
            AddReportSection(session, 1, EveryoneType(code), -1, 0, -1);
            noHeadingYet = false;
        }
        walk.From(x, 1);
    }
    AddCollectedSections(session, collection);
    FillDescendantsSections(session, first);
}

void PlanUnconnected(Session& session, std::string_view code, bool& noHeadingYet) {
    if (!BothLimitsAll(session)) return;
    Model& model = session.model;
    ReportData& report = session.report;
    GedcomChecked checked(session);
    std::vector<std::pair<std::string, int>> keyed;
    for (std::size_t i = 0; i < model.Indis.size(); ++i) {
        const int x = static_cast<int>(i);
        if (!model.Indis[i].ToDo || !IsIncluded(session, x) || !checked(x)) continue;
        keyed.emplace_back(
            CollationKey(MarriedSurname(session, x, 1) + '\r' + DisplayName(session, x, 1)), x);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!keyed.empty()) {
        session.run.CurrentFamilyNum = 0;
        session.run.CurrentFamilyID = "XXX";
        if (noHeadingYet) AddReportSection(session, 1, EveryoneType(code), -1, 0, -1);
        report.Planning.CurrentSection = AddReportSection(session, 2, kUnconnected, -1, 0, -1);
        report.Planning.CurrentReportIndi = -1;
        noHeadingYet = false;
        for (const auto& [key, x] : keyed) {
            AddReportIndi(session, x, 1, 0, 0);
            for (int fs = model.Indis[x].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS)
                MarkFamilyListed(session, model.FSs[fs].Family);
        }
    }
    if (noHeadingYet && !report.ReportSections.empty())
        AddReportSection(session, 1, kNoOneElse, -1, 0, -1);
}

bool InstantOrganize(Session& session, std::string_view keys) {
    const auto [firstKey, secondKey] = SplitPersonKeys(keys);
    if (FindIndi(session.model, firstKey) < 0) return false;

    TreeList& families = session.organize.FamiliesList;
    families.BeginUpdate();
    const int kept = std::max(0, families.Count() - 2);
    std::vector<TreeRow> removed(families.Rows().begin(), families.Rows().begin() + kept);
    for (int row = kept - 1; row >= 0; --row)
        families.Delete(row);
    bool added = AddToOrganizeFamiliesList(session, firstKey);
    if (!secondKey.empty() && AddToOrganizeFamiliesList(session, secondKey)) added = true;
    if (!added) {
        // Nothing could be put first: the families stay as they were.
        for (std::size_t row = 0; row < removed.size(); ++row)
            families.Insert(static_cast<int>(row)) = std::move(removed[row]);
    }
    families.EndUpdate();
    if (!added) {
        session.host.ShowMessageDialog("Warning", "Could not find the person desired.");
        return false;
    }
    RequestProcessing(session, 4);
    RunProcessing(session);
    return true;
}

// ---- The two list builders ----

int AddReportSection(Session& session, int level, std::string_view sectionType, int person,
                     int ancGen, int family) {
    ReportData& report = session.report;
    TReportSection section;
    section.SectionType = sectionType;
    section.SectionID = level == 2 ? session.run.CurrentFamilyID + "-" : std::string();
    section.Title = SectionTitle(session, sectionType, person, family);
    section.AncGen = ancGen;
    section.FamNum = session.run.CurrentFamilyNum;
    section.FamID = session.run.CurrentFamilyID;
    section.Level = level;
    section.IndiIndex = person;
    section.FamIndex = family;
    report.ReportSections.push_back(std::move(section));
    report.Planning.DesNumCounter = 0;
    return static_cast<int>(report.ReportSections.size()) - 1;
}

void AddReportIndi(Session& session, int person, int depth, int role, int childNum) {
    ReportData& report = session.report;
    TPlanningState& plan = report.Planning;
    Model& model = session.model;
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

    IndexNames(session, person, n);
}

std::string SectionTitle(const Session& session, std::string_view sectionType, int person,
                         int family) {
    const CustomTexts& texts = session.texts;
    const Model& model = session.model;
    if (sectionType == kRelativesOf)
        return CustomText(texts, "~TFAM") + " " + (person >= 0 ? MarkedName(session, person) : "");
    if (sectionType == kDescendantsOf) {
        std::string title = CustomText(texts, "~TDES") + " ";
        const std::string andText = " " + CustomText(texts, "~WAND") + " ";
        if (person >= 0) {
            title += MarkedName(session, person);
            if (family >= 0) {
                for (int s = model.Fams[family].FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
                    if (model.FSs[s].Spouse == person) continue;
                    title += andText + MarkedName(session, model.FSs[s].Spouse);
                    break;
                }
            }
        } else if (family >= 0) {
            int named = 0;
            for (int s = model.Fams[family].FirstSPOU; s >= 0 && named < 2;
                 s = model.FSs[s].NextSPOU, ++named) {
                if (named > 0) title += andText;
                title += MarkedName(session, model.FSs[s].Spouse);
            }
        }
        return title;
    }
    const std::string_view code = SectionTypeCode(sectionType);
    return CustomText(texts, code.empty() ? sectionType : code);
}

} // namespace kinlet
