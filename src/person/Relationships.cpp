// The relationship walk with its own stack and its bounds, the words of a path, the
// "Relationships:" block and the survivor lists.
#include "person/Relationships.h"

#include <charconv>
#include <cstdint>
#include <vector>

#include "core/Host.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "names/Names.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "person/LinePen.h"
#include "person/PersonPieces.h"
#include "person/RelativesEvents.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

// Marks of TIndi::FirstAncestralLoop left by the loop search (report/Loops.h): 5 lies on a
// loop.
constexpr int kOnAncestralLoop = 5;

// One walk of the relationship walk's stack: a family walked down to its children, or a person
// walked up to the parents.
struct WalkFrame {
    // Selects the step that Run takes for this frame: StepDown when true, StepUp when false.
    bool down = true;
    int subject = -1;   // the family walked down, or the person walked up
    int depth = 0;      // the letters of the path before this walk's own step
    int excluded = -1;  // down: the child whose line leads here, not walked again
    int next = -1;      // down: the next CHIL link; up: the next FAMC link
    int inner = -1;     // down: the next FAMS link of the child; up: the next SPOU link
    int reached = -1;   // down: the child being walked; up: the parent just walked up, whose
                        // other partners follow
    int family = -1;    // up: the parents' family being walked
    bool first = false; // up: that family is the person's first child link
};

// A depth-first walk that uses its own stack instead of recursion. Each person it reaches gets a
// line "root path" appended to RelativePaths. A path grows by one letter per step and is capped at
// kLongestRelationshipPath letters. Each person and each family may be walked at most
// kRelationshipWalks times per root, which bounds repeated arrivals through different lines.
class RelationshipWalk : private ModelReader {
public:
    // The per-person and per-family arrays are sized once from the model. A stamp of the round
    // marks which entries belong to the current root.
    explicit RelationshipWalk(Model& model)
        : ModelReader(model), model_(model), personRound_(model.Indis.size(), 0),
          familyRound_(model.Fams.size(), 0), upWalks_(model.Indis.size(), 0),
          partnerWalks_(model.Indis.size(), 0), downWalks_(model.Fams.size(), 0) {}

    // Every entry from one root: the root's families downwards, then the root upwards.
    void FromRoot(int root) {
        // A new round makes the counts of earlier roots stale without clearing the arrays;
        // TouchPerson and DownWalks reset an entry the first time it is used this round.
        ++round_;
        rootText_ = std::to_string(root);
        rootText_ += ' ';
        path_.clear();
        // Each of the root's families is walked down and fully drained before the next one starts;
        // the upward walk from the root comes last.
        for (int link = Indi(root).FirstFAMS; link >= 0; link = FS(link).NextFAMS) {
            PushDown(FS(link).Family, 0, -1);
            Run();
        }
        PushUp(root, 0);
        Run();
    }

    // The total number of lines added over all roots of this walk.
    std::int64_t Entries() const { return entries_; }

private:
    // People marked as lying on an ancestral loop are never walked up and never listed as
    // children, so a loop cannot make the walk run forever.
    bool OnLoop(int person) const { return Indi(person).FirstAncestralLoop == kOnAncestralLoop; }

    // The counts of walks from this root; those of an earlier root read as 0.
    std::uint8_t& UpWalks(int person) {
        TouchPerson(person);
        return upWalks_[static_cast<std::size_t>(person)];
    }
    std::uint8_t& PartnerWalks(int person) {
        TouchPerson(person);
        return partnerWalks_[static_cast<std::size_t>(person)];
    }
    std::uint8_t& DownWalks(int family) {
        const auto at = static_cast<std::size_t>(family);
        if (familyRound_[at] != round_) {
            familyRound_[at] = round_;
            downWalks_[at] = 0;
        }
        return downWalks_[at];
    }
    // Resets both counters of a person the first time that person is touched in this round.
    void TouchPerson(int person) {
        const auto at = static_cast<std::size_t>(person);
        if (personRound_[at] == round_) return;
        personRound_[at] = round_;
        upWalks_[at] = 0;
        partnerWalks_[at] = 0;
    }

    char SexLetter(int person, char male, char female, char unknown) const {
        const char sex = Indi(person).Sex;
        return sex == 'M' ? male : sex == 'F' ? female : unknown;
    }
    // The first spouse of the family, or the next one when the first is the person.
    int OtherSpouse(int family, int person) const {
        const int first = Fam(family).FirstSPOU;
        if (first < 0) return -1;
        if (FS(first).Spouse != person) return FS(first).Spouse;
        const int second = FS(first).NextSPOU;
        return second < 0 ? -1 : FS(second).Spouse;
    }

    // For example, root 12 with path "FS" appends "12 FS\n" to the person's RelativePaths.
    void Add(int person) {
        std::string& paths = model_.Indis[static_cast<std::size_t>(person)].RelativePaths;
        paths += rootText_;
        paths += path_;
        paths += '\n';
        ++entries_;
    }
    // The entry of the path so far with a spouse letter after it.
    void AddSpouse(int person, char letter) {
        path_ += letter;
        Add(person);
        path_.pop_back();
    }

    void PushDown(int family, int depth, int excluded) {
        // depth + 1 is the length of the path once a child's letter is added, so a family whose
        // children would exceed the cap is not walked.
        if (!ValidFamily(family) || depth + 1 > kLongestRelationshipPath) return;
        std::uint8_t& walks = DownWalks(family);
        // The counter is a uint8_t and is never raised past kRelationshipWalks, so it cannot wrap.
        if (walks >= kRelationshipWalks) return;
        ++walks;
        WalkFrame frame;
        frame.down = true;
        frame.subject = family;
        frame.depth = depth;
        frame.excluded = excluded;
        frame.next = Fam(family).FirstCHIL;
        stack_.push_back(frame);
    }

    void PushUp(int person, int depth) {
        // A person whose parents' letter would exceed the cap, or who lies on a loop, is not
        // walked up.
        if (!ValidPerson(person) || OnLoop(person) || depth + 1 > kLongestRelationshipPath) return;
        std::uint8_t& walks = UpWalks(person);
        if (walks >= kRelationshipWalks) return;
        ++walks;
        WalkFrame frame;
        frame.down = false;
        frame.subject = person;
        frame.depth = depth;
        frame.next = Indi(person).FirstFAMC;
        stack_.push_back(frame);
    }

    // Each step either advances the top frame or pops it. Frames pushed during a step are on top,
    // so they are drained before their parent frame resumes, which makes the walk depth-first.
    void Run() {
        while (!stack_.empty()) {
            if (stack_.back().down)
                StepDown();
            else
                StepUp();
        }
    }

    // One step down a family: the next child, or the next family of the current child with
    // its other spouse. The path holds the frame's prefix, and the child's letter after it.
    void StepDown() {
        WalkFrame& frame = stack_.back();
        const int depth = frame.depth;
        // A negative inner means no child is in progress, so the next child link is taken.
        if (frame.inner < 0) {
            if (frame.next < 0) {
                stack_.pop_back();
                return;
            }
            const int child = FC(frame.next).Child;
            frame.next = FC(frame.next).NextCHIL;
            if (!ValidPerson(child) || child == frame.excluded || OnLoop(child)) return;
            // Truncating to depth drops the letters left over from the previous child's branch
            // before this child's letter is appended.
            path_.resize(static_cast<std::size_t>(depth));
            path_ += SexLetter(child, 'S', 'D', 'C');
            Add(child);
            // The child's own families are then walked one per step through inner.
            frame.reached = child;
            frame.inner = Indi(child).FirstFAMS;
            return;
        }
        const int family = FS(frame.inner).Family;
        const int child = frame.reached;
        frame.inner = FS(frame.inner).NextFAMS;
        if (!ValidFamily(family)) return;
        // Keeps the child's letter at position depth, so the spouse and grandchildren extend this
        // child's path.
        path_.resize(static_cast<std::size_t>(depth) + 1);
        const int spouse = OtherSpouse(family, child);
        // The spouse letter needs room for depth + 2 letters. In a married family it is h, w or z
        // by sex; otherwise it is n.
        if (spouse >= 0 && depth + 2 <= kLongestRelationshipPath)
            AddSpouse(spouse, Fam(family).Married ? SexLetter(spouse, 'h', 'w', 'z') : 'n');
        // Walks the child's family at depth + 1, so a son's daughter gets "SD".
        PushDown(family, depth + 1, child);
    }

    // One step up from a person: the next parents' family (walked down to the brothers and
    // sisters first), the next parent in it, or, back from a parent's own walk, the parent's
    // partners in other families.
    void StepUp() {
        WalkFrame& frame = stack_.back();
        const int depth = frame.depth;
        // A non-negative reached means this frame is resumed after the parent's own upward walk
        // has drained. The parent's partners from other families are listed now, limited by
        // PartnerWalks.
        if (frame.reached >= 0) {
            const int parent = frame.reached;
            const int family = frame.family;
            frame.reached = -1;
            std::uint8_t& walks = PartnerWalks(parent);
            if (walks >= kRelationshipWalks || depth + 2 > kLongestRelationshipPath) return;
            ++walks;
            // Keeps the parent's letter, so a partner of the father gets "Fw", for example.
            path_.resize(static_cast<std::size_t>(depth) + 1);
            for (int link = Indi(parent).FirstFAMS; link >= 0; link = FS(link).NextFAMS) {
                const int other = FS(link).Family;
                if (other == family || !ValidFamily(other)) continue;
                const int partner = OtherSpouse(other, parent);
                // A parent's other partner is a wife, husband or spouse whatever the family's
                // marriage flag; the children of that family are not walked.
                if (partner >= 0) AddSpouse(partner, SexLetter(partner, 'h', 'w', 'z'));
            }
            return;
        }
        // Iterates the spouses of the current parents' family. Parents of the first child link get
        // F, M or P; parents of any other link get f, m or p.
        if (frame.inner >= 0) {
            const int parent = FS(frame.inner).Spouse;
            frame.inner = FS(frame.inner).NextSPOU;
            if (!ValidPerson(parent)) return;
            path_.resize(static_cast<std::size_t>(depth));
            // The letter replaces the 'R' or 'r' at this position, so the parent's path is, for
            // example, "F" and not "RF".
            path_ +=
                frame.first ? SexLetter(parent, 'F', 'M', 'P') : SexLetter(parent, 'f', 'm', 'p');
            Add(parent);
            frame.reached = parent;
            // Walks the parent up one generation deeper; afterwards reached makes this frame list
            // the parent's other partners.
            PushUp(parent, depth + 1);
            return;
        }
        if (frame.next < 0) {
            stack_.pop_back();
            return;
        }
        // The next child link of the person names the next parents' family to walk.
        const int person = frame.subject;
        const int link = frame.next;
        frame.next = FC(link).NextFAMC;
        const int family = FC(link).Parents;
        if (!ValidFamily(family)) return;
        frame.first = link == Indi(person).FirstFAMC;
        frame.family = family;
        frame.inner = Fam(family).FirstSPOU;
        path_.resize(static_cast<std::size_t>(depth));
        // 'R' marks the first parents' family and 'r' any other. Siblings are walked first through
        // PushDown and get paths like "RS"; the person is excluded, so they are not listed as
        // their own sibling.
        path_ += frame.first ? 'R' : 'r';
        PushDown(family, depth + 1, person);
    }

    Model& model_;
    int round_ = 0;
    std::vector<int> personRound_;
    std::vector<int> familyRound_;
    std::vector<std::uint8_t> upWalks_;
    std::vector<std::uint8_t> partnerWalks_;
    std::vector<std::uint8_t> downWalks_;
    std::vector<WalkFrame> stack_;
    std::string path_;
    std::string rootText_;
    std::int64_t entries_ = 0;
};

// The word of a difference of generations: "", "grand", "great-grand", "great(3)-grand".
std::string Generations(int k) {
    // Generations 0 and 1 give no word. For example, 5 gives "great(3)-grand".
    switch (k) {
    case 0:
    case 1:
        return {};
    case 2:
        return "grand";
    case 3:
        return "great-grand";
    case 4:
        return "great-great-grand";
    default:
        return "great(" + std::to_string(k - 2) + ")-grand";
    }
}

// 'R' and 'r' count as a step up, so "RS" (up 1, down 1) reads as a sibling and "FRS" (up 2, down
// 1) as an uncle or aunt.
bool IsUp(char letter) {
    return std::string_view("FMPRfmpr").find(letter) != std::string_view::npos;
}
bool IsDown(char letter) {
    return letter == 'S' || letter == 'D' || letter == 'C';
}
bool IsSpouse(char letter) {
    return letter == 'h' || letter == 'w' || letter == 'z' || letter == 'n';
}

std::string_view ByLetter(char letter, std::string_view forFather, std::string_view forMother,
                          std::string_view otherwise) {
    if (letter == 'F' || letter == 'f') return forFather;
    if (letter == 'M' || letter == 'm') return forMother;
    return otherwise;
}
std::string_view ByChild(char letter, std::string_view daughter, std::string_view son,
                         std::string_view otherwise) {
    return letter == 'D' ? daughter : letter == 'S' ? son : otherwise;
}

// "1st cousin", "2nd cousin", "4th cousin", "11th cousin", "21st cousin": the English ordinal
// of degree - 1.
std::string CousinWord(int degree) {
    // For example, degree 12 gives n = 11, and lastTwo = 11 keeps "th", so the result is "11th
    // cousin"; degree 22 gives n = 21, so "21st cousin".
    const int n = degree - 1;
    const int lastTwo = n % 100;
    std::string_view suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + std::string(suffix) + " cousin";
}

// ---- Survivor lists ----

struct SurvivorLists {
    std::vector<int> spouses, children, grandchildren, parents, siblings;
    bool Empty() const {
        return spouses.empty() && children.empty() && grandchildren.empty() && parents.empty() &&
               siblings.empty();
    }
};

// Writes one "survived by" or "predeceased by" paragraph from lists that have already been sorted.
// separator_ carries the punctuation from one group to the next.
class SurvivorWriter {
public:
    SurvivorWriter(const ReportParts& parts, std::string_view death)
        : parts_(parts), death_(death) {}

    void Write(std::string_view kind, const SurvivorLists& lists) {
        if (lists.Empty()) return;
        const OutputState& out = parts_.output;
        // The heading is the custom text "~XSURVIV" for kind "S" and "~XPREDEC" otherwise. The
        // first item after it is preceded by a single space.
        ReportAddText(parts_, CustomText(parts_.texts, kind == "S" ? "~XSURVIV" : "~XPREDEC"),
                      tsNormal, out.IndentLevel + 2, out.CurTag);
        separator_ = " ";
        const bool survivors = kind == "S";
        for (int spouse : lists.spouses)
            Named(spouse, NicknameName(parts_.model, parts_.texts, spouse));
        Counted(lists.children, "C", "C2", survivors);
        Counted(lists.grandchildren, "G1", "G2", survivors);
        for (int parent : lists.parents)
            Named(parent, CallName(parts_.model, parts_.texts, parent));
        Counted(lists.siblings, "S1", "S2", survivors);
    }

private:
    void Text(std::string_view text, int style) const {
        ReportAddText(parts_, text, style, -1, parts_.output.CurTag);
    }
    std::string Relation(int person) const {
        const auto& codes = parts_.section.Relatives.RelativeCodes;
        const auto found = codes.find(person);
        // A person without a registered relative code is passed to RelationName with an empty
        // code.
        return RelationName(parts_.texts, found == codes.end() ? std::string() : found->second);
    }
    // "husband: John", "father: Ed Jones".
    void Named(int person, const std::string& name) {
        Text(separator_ + Relation(person) + ": ", tsNormal);
        LinePen(parts_, -1).PersonJump(person, name);
        separator_ = ", ";
    }
    // "2 children: Ann (Bob Smith), Carl"; a survivor's spouse as of the death in brackets.
    void Counted(const std::vector<int>& people, std::string_view one, std::string_view many,
                 bool withSpouse) {
        if (people.empty()) return;
        const CustomTexts& texts = parts_.texts;
        // For example, "1 " plus the singular name, or "3 " plus the plural name. After the count,
        // ": " comes before the first name and ", " before each of the others.
        Text(separator_ + (people.size() == 1
                               ? "1 " + RelationName(texts, one)
                               : std::to_string(people.size()) + " " + RelationName(texts, many)),
             tsNormal);
        separator_ = ": ";
        for (int person : people) {
            Text(separator_, tsNormal);
            LinePen(parts_, -1).PersonJump(person, NicknameName(parts_.model, texts, person));
            if (withSpouse) {
                // Only survivors get their spouse, taken as of the death date.
                const int spouse = SpouseAsOf(parts_.model, person, death_);
                if (spouse >= 0)
                    Text(" (" + CallName(parts_.model, texts, spouse) + ")",
                         parts_.output.StyleBase);
            }
            separator_ = ", ";
        }
    }

    const ReportParts& parts_;
    std::string_view death_;
    std::string separator_;
};

} // namespace

// Clears every person's RelativePaths, then walks from each checked, not struck-out row of the
// families list whose key names a person. The keys "RM", "E" and "EE" are skipped. Returns the
// number of lines added.
std::int64_t DetermineRelationships(const ReportParts& parts, Host& host) {
    Model& model = parts.model;
    for (TIndi& indi : model.Indis)
        indi.RelativePaths.clear();
    RelationshipWalk walk(model);
    for (const TreeRow& row : parts.organize.FamiliesList.Rows()) {
        if (!row.checked || row.struckOut) continue;
        const std::string& key = row.Cell(kFamIndiID);
        if (key == "RM" || key == "E" || key == "EE") continue;
        const int root = FindIndi(model, key);
        if (root < 0) continue;
        // Gives the host a chance to handle pending events before each root's walk.
        host.ProcessPendingEvents();
        walk.FromRoot(root);
    }
    return walk.Entries();
}

// Counts up and down letters, then words the path. For "FRSS" (up 2, down 2) the result is "1st
// cousin". For "FFRSS" (up 3, down 2) it is "father's 1st cousin". Any lowercase parent or family
// letter adds "non-biological ".
std::string RelationshipWords(std::string_view path) {
    int up = 0;
    int down = 0;
    bool biological = true;
    for (char letter : path) {
        if (IsUp(letter)) ++up;
        if (IsDown(letter)) ++down;
        if (letter == 'f' || letter == 'm' || letter == 'p' || letter == 'r') biological = false;
    }
    const char spouse = !path.empty() && IsSpouse(path.back()) ? path.back() : 0;
    // When there is a trailing spouse letter, the letter before it decides the relative's word.
    // For an empty path the subtraction wraps around, and last becomes 0.
    const std::size_t lastAt = path.size() - (spouse ? 2 : 1);
    const char last = lastAt < path.size() ? path[lastAt] : 0;

    std::string words = biological ? "" : "non-biological ";
    // With at least two steps each way it is a cousin. An excess of upward steps is put in front
    // as the ancestor's generation; an excess of downward steps is put after as the descendant's
    // generation.
    if (up >= 2 && down >= 2) {
        if (up > down) {
            words += Generations(up - down);
            words += ByLetter(path[static_cast<std::size_t>(up - down - 1)], "father's ",
                              "mother's ", "parent's ");
        }
        words += CousinWord(std::min(up, down));
        if (down > up) {
            words += "'s " + Generations(down - up);
            words += ByChild(last, "daughter", "son", "child");
        }
    } else {
        words += Generations(up > down ? up - down : down - up);
        if (down == 0)
            words += ByLetter(last, "father", "mother", "parent");
        else if (up == 0)
            words += ByChild(last, "daughter", "son", "child");
        else if (up == 1 && down == 1)
            words += ByChild(last, "sister", "brother", "sibling");
        else if (down == 1)
            words += ByChild(last, "aunt", "uncle", "uncle/aunt");
        else
            words += ByChild(last, "niece", "nephew", "nephew/niece");
    }
    // For example, "Sw" gives "son's wife ".
    switch (spouse) {
    case 'h':
        words += "'s husband ";
        break;
    case 'n':
        words += "'s partner ";
        break;
    case 'w':
        words += "'s wife ";
        break;
    case 'z':
        words += "'s spouse ";
        break;
    default:
        break;
    }
    return words;
}

// Writes one line per entry of the person's RelativePaths: the root's name, then "'s", the words
// and the path letters. Entries whose root index is out of range are skipped.
void WriteRelationships(const ReportParts& parts, int person) {
    const Model& model = parts.model;
    if (person < 0 || person >= static_cast<int>(model.Indis.size())) return;
    const std::string& paths = model.Indis[static_cast<std::size_t>(person)].RelativePaths;
    if (paths.empty()) return;
    const OutputState& out = parts.output;
    const int base = out.StyleBase;
    ReportAddText(parts, "Relationships:", base, out.IndentLevel + 2, out.CurTag);
    ForEachRelationship(paths, [&](const RelationshipEntry& entry) {
        if (entry.root < 0 || entry.root >= static_cast<int>(model.Indis.size())) return;
        ReportAddText(parts, "", base, out.IndentLevel + 3, out.CurTag);
        PersonAsOf(parts, entry.root, "", "", kAsOfName);
        std::string text = "'s " + RelationshipWords(entry.path) + " Path: ";
        text += entry.path;
        ReportAddText(parts, text, base, -1, out.CurTag);
    });
}

void WriteSurvivorLists(const ReportParts& parts, int person) {
    const Model& model = parts.model;
    const std::string& death = model.Indis[static_cast<std::size_t>(person)].Deathdate;
    // Without a real death date nobody can be sorted into survivors and predeceased, so nothing is
    // written.
    if (!IsRealDate(death)) return;
    parts.output.StyleBase = 0;
    const RelativeRegisters& registers = parts.section.Relatives;
    // A relative without a real death date counts as having survived the person.
    auto diedAfter = [&](int relative) {
        const std::string& died = model.Indis[static_cast<std::size_t>(relative)].Deathdate;
        return !IsRealDate(died) || DateBefore(death, died);
    };
    SurvivorLists survived;
    SurvivorLists predeceased;
    auto into = [&](bool after) -> SurvivorLists& { return after ? survived : predeceased; };
    // The walk starts at the second entry of RelativeOrder. Relatives without a code are skipped.
    for (std::size_t i = 1; i < registers.RelativeOrder.size(); ++i) {
        const int relative = registers.RelativeOrder[i];
        const auto code = registers.RelativeCodes.find(relative);
        if (code == registers.RelativeCodes.end() || code->second.empty()) continue;
        const auto divorced = registers.DivorceDates.find(relative);
        // The first letter of the code chooses the group: C and T are children, S and J spouses, O
        // and Y siblings, P and R parents.
        switch (code->second.front()) {
        case 'C':
        case 'T':
            into(diedAfter(relative)).children.push_back(relative);
            for (int link = model.Indis[static_cast<std::size_t>(relative)].FirstFAMS; link >= 0;
                 link = model.FSs[static_cast<std::size_t>(link)].NextFAMS) {
                const TFam& family = model.Fams[static_cast<std::size_t>(
                    model.FSs[static_cast<std::size_t>(link)].Family)];
                for (int c = family.FirstCHIL; c >= 0;
                     c = model.FCs[static_cast<std::size_t>(c)].NextCHIL) {
                    const int grandchild = model.FCs[static_cast<std::size_t>(c)].Child;
                    const std::string& born =
                        model.Indis[static_cast<std::size_t>(grandchild)].Birthdate;
                    if (!IsRealDate(born)) continue;
                    // Stops at the first grandchild born after the death, so this assumes the
                    // child links are in birth order. Grandchildren without a real birth date are
                    // skipped.
                    if (DateBefore(death, born)) break; // born after the death, and those after
                    into(diedAfter(grandchild)).grandchildren.push_back(grandchild);
                }
            }
            break;
        case 'S':
        case 'J':
            // Divorced spouses are left out of both lists.
            if (divorced != registers.DivorceDates.end()) break;
            if (diedAfter(relative))
                survived.spouses.assign(1, relative); // the one registered last
            else
                predeceased.spouses.push_back(relative);
            break;
        case 'O':
        case 'Y':
            into(diedAfter(relative)).siblings.push_back(relative);
            break;
        case 'P':
        case 'R': {
            // A stepparent divorced from the parent before the person died is no longer one.
            if (code->second.front() == 'R' && divorced != registers.DivorceDates.end() &&
                !DateBefore(death, divorced->second))
                break;
            const std::string& died = model.Indis[static_cast<std::size_t>(relative)].Deathdate;
            // Unlike the other groups, a parent without a real death date is counted as
            // predeceased.
            into(IsRealDate(died) && DateBefore(death, died)).parents.push_back(relative);
            break;
        }
        default:
            break;
        }
    }
    SurvivorWriter writer(parts, death);
    // Each paragraph is written only when its custom text is enabled for printing.
    if (CustomTextPrint(parts.texts, "~XSURVIV")) writer.Write("S", survived);
    if (CustomTextPrint(parts.texts, "~XPREDEC")) writer.Write("P", predeceased);
}

} // namespace kinlet
