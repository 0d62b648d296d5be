// The section list and tree, the header, the table of contents and the heading sections.
#include "report/Contents.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "core/Collation.h"
#include "core/Progress.h"
#include "core/Utils.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "names/Names.h"
#include "output/Output.h"
#include "person/ReportParts.h"
#include "report/Indexes.h"
#include "report/Loops.h"
#include "report/Planning.h"
#include "report/SectionWriter.h"

namespace kinlet {

namespace {

// Every optional heading and header line is gated on CustomTextPrint for its code.
bool Printed(const ReportParts& parts, std::string_view code) {
    return CustomTextPrint(parts.texts, code);
}

// The number of different people above the person through the child links, each counted once
// however many lines lead to it; the walk keeps its own stack.
int DifferentAncestors(const Model& model, int person) {
    // An out-of-range person has no ancestors. The start person is marked seen, so a line leading
    // back to them is not counted.
    if (person < 0 || person >= static_cast<int>(model.Indis.size())) return 0;
    std::vector<char> seen(model.Indis.size(), 0);
    std::vector<int> pending = {person};
    seen[static_cast<std::size_t>(person)] = 1;
    int count = 0;
    while (!pending.empty()) {
        const int child = pending.back();
        pending.pop_back();
        // Each pending person's families as a child, through the FAMC chain, and each family's
        // spouses, through the SPOU chain, give the parents. A parent reached by two lines is
        // counted and walked only the first time: if both parents share a parent G, G counts once.
        for (int fc = model.Indis[static_cast<std::size_t>(child)].FirstFAMC; fc >= 0;
             fc = model.FCs[static_cast<std::size_t>(fc)].NextFAMC) {
            const int family = model.FCs[static_cast<std::size_t>(fc)].Parents;
            if (family < 0 || family >= static_cast<int>(model.Fams.size())) continue;
            for (int fs = model.Fams[static_cast<std::size_t>(family)].FirstSPOU; fs >= 0;
                 fs = model.FSs[static_cast<std::size_t>(fs)].NextSPOU) {
                const int parent = model.FSs[static_cast<std::size_t>(fs)].Spouse;
                if (parent < 0 || seen[static_cast<std::size_t>(parent)]) continue;
                seen[static_cast<std::size_t>(parent)] = 1;
                ++count;
                pending.push_back(parent);
            }
        }
    }
    return count;
}

// The section tree, built flat (each node knows its parent) and turned into nested rows at
// the end, so that no row is referred to while the rows around it still grow.
class TreeBuilder {
public:
    static constexpr int kRoot = -1;

    // Answers the node's index, which later calls pass as parent, so a parent always has a smaller
    // index than its children; Build relies on this order.
    int Add(int parent, int sectionPosition, bool hidden = false) {
        nodes_.push_back(Node{parent, sectionPosition, hidden});
        return static_cast<int>(nodes_.size()) - 1;
    }

    void Build(TreeList& tree) {
        const std::size_t count = nodes_.size();
        std::vector<TreeRow> rows(count);
        // Counting each node's children first lets every row reserve its children vector once.
        std::vector<int> children(count, 0);
        for (const Node& node : nodes_)
            if (node.parent >= 0) ++children[static_cast<std::size_t>(node.parent)];
        for (std::size_t i = 0; i < count; ++i) {
            rows[i].tag = nodes_[i].tag;
            rows[i].hidden = nodes_[i].hidden;
            rows[i].children.reserve(static_cast<std::size_t>(children[i]));
        }
        // A node's children all come after it: from the last node back, each row is complete
        // when it is moved into its parent. Children arrive last first and are turned round.
        std::vector<TreeRow> top;
        // Example: nodes 0 (top), 1 and 2 (both under 0). i=2 and then i=1 push [2,1] into row 0,
        // and i=0 reverses that to [1,2] before moving row 0 into top.
        for (std::size_t i = count; i-- > 0;) {
            std::reverse(rows[i].children.begin(), rows[i].children.end());
            const int parent = nodes_[i].parent;
            if (parent >= 0)
                rows[static_cast<std::size_t>(parent)].children.push_back(std::move(rows[i]));
            else
                top.push_back(std::move(rows[i]));
        }
        // Clear and the adds happen inside one update, so observers hear one change rather than
        // one per top row.
        tree.BeginUpdate();
        tree.Clear();
        // top was filled last first, so reading it backwards restores node order.
        for (auto it = top.rbegin(); it != top.rend(); ++it)
            tree.Add() = std::move(*it);
        tree.EndUpdate();
    }

private:
    struct Node {
        int parent;
        int tag;
        bool hidden;
    };
    std::vector<Node> nodes_;
};

// Whether the two are spouses in a family of theirs. The families of whichever of the two has
// fewer are looked through, each for the other on whichever chain ends first.
bool IsSpouseOf(const Model& model, int head, int person) {
    // A person is never their own spouse here. The two FAMS chains are stepped together until one
    // ends; the side that ended has no more families than the other, and head is taken when both
    // end together.
    if (person == head) return false;
    int a = model.Indis[head].FirstFAMS, b = model.Indis[person].FirstFAMS;
    while (a >= 0 && b >= 0) {
        a = model.FSs[a].NextFAMS;
        b = model.FSs[b].NextFAMS;
    }
    const int fewer = a < 0 ? head : person;
    const int other = fewer == head ? person : head;
    // Each family of the shorter side is checked for a spouse link of the other person; a result
    // of 0 or more is a match.
    for (int fs = model.Indis[fewer].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS)
        if (FindSpouseLink(model, other, model.FSs[fs].Family) >= 0) return true;
    return false;
}

// Walks the chosen people (the persons of the "RelativesOf" sections): each person either
// joins the group of the last group head as a spouse, or begins a new group.
template <typename Visit> void ForEachMainPerson(const ReportParts& parts, Visit visit) {
    // head is the last person who began a group; a spouse never becomes head. Example: A, then B a
    // spouse of A, then C who is not, gives visit(A,false,true), visit(B,true,false),
    // visit(C,false,false).
    int head = -1;
    for (const TReportSection& section : parts.report.ReportSections) {
        if (section.SectionType != kRelativesOf || section.IndiIndex < 0) continue;
        const int person = section.IndiIndex;
        const bool spouse = head >= 0 && IsSpouseOf(parts.model, head, person);
        visit(person, spouse, head < 0);
        if (!spouse) head = person;
    }
}

const TRecordType* FindRecordType(const ReportData& report, std::string_view type) {
    for (const TRecordType& recordType : report.RecordTypes)
        if (recordType.Type == type) return &recordType;
    return nullptr;
}

// The positions in RecordOrder of the records of one type.
std::pair<int, int> RecordRange(const ReportData& report, const TRecordType& type) {
    // type must be an element of report.RecordTypes, since its index comes from pointer
    // arithmetic. Each type's records lie together in RecordOrder, so a range ends at the next
    // type's First, and the last type's range ends at the end of RecordOrder.
    const auto index = static_cast<std::size_t>(&type - report.RecordTypes.data());
    const int end = index + 1 < report.RecordTypes.size()
                        ? report.RecordTypes[index + 1].First
                        : static_cast<int>(report.RecordOrder.size());
    return {type.First, end};
}

bool IsHiddenType(const ReportData& report, std::string_view type) {
    const TRecordType* recordType = FindRecordType(report, type);
    return recordType && recordType->Hidden;
}

std::string_view GroupOf(std::string_view number) {
    // The part of a record number before its first '-', or the whole number when it has none; e.g.
    // "12-3" gives "12".
    return number.substr(0, number.find('-'));
}

class SectionListBuilder {
public:
    SectionListBuilder(const ReportParts& parts, ProgressState& progress, Host& host, int w)
        : parts_(parts), report_(parts.report), progress_(progress), host_(host), w_(w) {}

    void Build() {
        // All four outputs are cleared first, so a rebuild starts empty.
        report_.Sections.clear();
        report_.ContentsCodes.clear();
        report_.SectionIndex.clear();
        report_.SectionPos.clear();

        // Order of Sections: header H, contents T, the planned sections, the "~HA" headings, the
        // name index, the records, loops, file headers, submitters, submissions and B last.
        Add("H", TreeBuilder::kRoot);
        if (Printed(parts_, "~HTOFC")) Add("T", TreeBuilder::kRoot);
        ReportSections();
        for (std::string_view heading : {"~HANAME", "~HAPLAC"})
            if (Printed(parts_, heading)) AddWithContents(heading, TreeBuilder::kRoot);
        ShowProgress(progress_, host_, "", w_ + 1);
        NameIndex();
        Records();
        Loops();
        FileHeaders();
        if (Printed(parts_, "~HSUBM")) RecordsOfType("SUBM");
        if (Printed(parts_, "~HSUBN")) RecordsOfType("SUBN");
        Add("B", TreeBuilder::kRoot);
        // The tree is built once every item exists; positions are taken last from the finished
        // Sections.
        tree_.Build(report_.SectionTree);
        ShowProgress(progress_, host_, "", 1);
        Positions();
    }

private:
    // Adds a code to Sections with a tree item under parent (no item when parent is
    // kNoItem); answers the item.
    static constexpr int kNoItem = -2;
    // position is the code's index in Sections, and it becomes the tree item's tag.
    int Add(std::string_view code, int parent, bool hidden = false) {
        const int position = static_cast<int>(report_.Sections.size());
        report_.Sections.emplace_back(code);
        return parent == kNoItem ? kNoItem : tree_.Add(parent, position, hidden);
    }
    // Codes added here are also listed in the table of contents, in the order they are added.
    int AddWithContents(std::string_view code, int parent, bool hidden = false) {
        report_.ContentsCodes.emplace_back(code);
        return Add(code, parent, hidden);
    }

    void ReportSections() {
        auto& sections = report_.ReportSections;
        const auto& appearances = report_.ReportIndis;
        // stack[l] holds the current tree item at depth l. Entry 0 is the root and entries 1 and 2
        // are the two section levels. An appearance at Depth d sits at d+2 under the item at d+1,
        // so MaxDepth+3 entries reach d = MaxDepth. All entries start as the root.
        std::vector<int> stack(static_cast<std::size_t>(report_.Planning.MaxDepth) + 3,
                               TreeBuilder::kRoot);
        StartByteProgress(progress_, host_, "", 5 * (w_ + 1),
                          static_cast<std::int64_t>(sections.size()));
        int relativesOf = -1; // the chosen person's section the family lines belong to
        for (std::size_t j = 0; j < sections.size(); ++j) {
            // Progress is set on every 1024th section, starting with the first.
            if ((j & 1023) == 0) SetByteProgress(progress_, host_, static_cast<std::int64_t>(j));
            TReportSection& section = sections[j];
            const bool family =
                section.SectionType == kRelativesOf || section.SectionType == kDescendantsOf;
            // Family sections get a code unique to their position, e.g. section 7 gives "R7".
            // Other types use their type code and fall back to the same form when it is empty.
            std::string code = family ? "R" + std::to_string(j)
                                      : std::string(SectionTypeCode(section.SectionType));
            if (code.empty()) code = "R" + std::to_string(j);
            // When two sections share a type code, the first keeps it in SectionIndex.
            report_.SectionIndex.try_emplace(code, static_cast<int>(j));
            // Levels outside 1..2 are clamped, so a level-2 section hangs under the item of the
            // last level-1 section.
            const int level = std::clamp(section.Level, 1, 2);
            // Each level-1 section resets which chosen person's section later family lines count
            // toward; level-2 sections keep it.
            if (level == 1)
                relativesOf = section.SectionType == kRelativesOf ? static_cast<int>(j) : -1;
            if (section.SectionType == kRelativesOf)
                section.NumAncestors = DifferentAncestors(parts_.model, section.IndiIndex);
            stack[static_cast<std::size_t>(level)] =
                AddWithContents(code, stack[static_cast<std::size_t>(level - 1)]);

            int mainLine = 0, mainLineItems = 0, others = 0;
            // A section's appearances are one run starting at FirstSectionReportIndi. The walk
            // stops at the first appearance of another section or at the end.
            for (int n = section.FirstSectionReportIndi;
                 n >= 0 && n < static_cast<int>(appearances.size()) &&
                 appearances[static_cast<std::size_t>(n)].ReportSection == static_cast<int>(j);
                 ++n) {
                const TReportIndi& a = appearances[static_cast<std::size_t>(n)];
                // SpouseNum 0, -2 or -3 marks a main-line appearance; any other value does not.
                const bool main = a.SpouseNum == 0 || a.SpouseNum == -2 || a.SpouseNum == -3;
                const std::string appearanceCode = "I" + std::to_string(n);
                if (main) ++mainLine;
                // Depth-0 appearances and those too deep for stack get no tree item but still take
                // a place in Sections as "I" plus their index. Only non-main appearances off depth
                // 0 count as others.
                if (main && a.Depth != 0 && a.Depth + 2 < static_cast<int>(stack.size())) {
                    ++mainLineItems;
                    stack[static_cast<std::size_t>(a.Depth + 2)] =
                        Add(appearanceCode, stack[static_cast<std::size_t>(a.Depth + 1)]);
                } else {
                    if (!main && a.Depth != 0) ++others;
                    Add(appearanceCode, kNoItem);
                }
            }
            // A family line with 5 main-line items and 2 others sets NumRelDes 5 and NumOther 2 on
            // itself, and adds both to its chosen person's section.
            if (section.SectionType == kDescendantsOf) {
                section.NumRelDes = mainLineItems;
                section.NumOther = others;
                // A chosen person's heading counts the people of the family lines under it.
                if (relativesOf >= 0) {
                    sections[static_cast<std::size_t>(relativesOf)].NumRelDes += mainLineItems;
                    sections[static_cast<std::size_t>(relativesOf)].NumOther += others;
                }
            } else if (section.SectionType == kUnconnected) {
                // Unconnected sections count every main-line appearance, depth 0 included; any
                // other type reports that count as NumOther.
                section.NumRelDes = mainLine;
                section.NumOther = others;
            } else {
                section.NumOther = mainLine;
            }
        }
    }

    void NameIndex() {
        if (!Printed(parts_, "~HNAME") || report_.NameIndex.empty()) return;
        const int heading = AddWithContents("~HNAME", TreeBuilder::kRoot);
        std::vector<std::pair<std::string, const std::string*>> names;
        names.reserve(report_.NameIndex.size());
        // Keys are built from the uppercased name, a separator and the name as written.
        // stable_sort keeps index order for entries with equal keys.
        for (const TNameIndexData& entry : report_.NameIndex)
            names.emplace_back(
                CollationKey(ToUpper(entry.NameIndexed) + '\x1E' + entry.NameIndexed),
                &entry.NameIndexed);
        std::stable_sort(names.begin(), names.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Each name becomes an "N+" code under the name index heading, e.g. "N+Smith"; the
        // pointers are read while NameIndex is unchanged.
        for (const auto& [key, name] : names)
            Add("N+" + *name, heading);
    }

    void Records() {
        // One progress run covers all records, and recordsDone_ counts across every RecordsOfType
        // call that follows.
        StartByteProgress(progress_, host_, "", 10 * (w_ + 1),
                          static_cast<std::int64_t>(report_.RecordOrder.size()));
        recordsDone_ = 0;
        const std::pair<std::string_view, std::string_view> kParts[] = {
            {"NOTE", "~HNOTE"}, {"OBJE", "~HOBJE"}, {"PLAC", "~HPLAC"},
            {"REPO", "~HREPO"}, {"SOUR", "~HSOUR"},
        };
        for (const auto& [type, heading] : kParts)
            if (Printed(parts_, heading)) RecordsOfType(type);
        // Other record types are listed only when ~HDETA is printed and their own tag is printed.
        // Types in kNotOther are left to their own headings or to none.
        if (Printed(parts_, "~HDETA")) {
            static constexpr std::string_view kNotOther[] = {"HEAD", "SUBM", "SUBN", "INDI",
                                                             "FAM",  "NOTE", "OBJE", "PLAC",
                                                             "SOUR", "REPO", "zzzz"};
            for (const TRecordType& type : report_.RecordTypes) {
                if (std::find(std::begin(kNotOther), std::end(kNotOther), type.Type) !=
                    std::end(kNotOther))
                    continue;
                if (TagPrint(parts_.tags, type.Type)) RecordsOfType(type.Type);
            }
        }
        // zzzz records are always listed, last among these records.
        RecordsOfType("zzzz");
    }

    void RecordsOfType(std::string_view type) {
        // HEAD records never get a record heading here.
        if (type == "HEAD") return;
        const TRecordType* recordType = FindRecordType(report_, type);
        if (!recordType) return;
        const auto [first, end] = RecordRange(report_, *recordType);
        // A type with no records gets no heading.
        if (first >= end) return;
        // The heading code is "~H" plus the type, e.g. "~HNOTE", and it is hidden in the tree when
        // the type is hidden.
        const int heading =
            AddWithContents("~H" + std::string(type), TreeBuilder::kRoot, recordType->Hidden);
        std::string_view previousGroup;
        int groupItem = heading;
        for (int pos = first; pos < end; ++pos) {
            if ((++recordsDone_ & 1023) == 0) SetByteProgress(progress_, host_, recordsDone_);
            const int index = report_.RecordOrder[static_cast<std::size_t>(pos)];
            const std::string& number =
                parts_.model.Structures[static_cast<std::size_t>(index)].SNum;
            const std::string_view group = GroupOf(number);
            const std::string code = "S" + std::to_string(index);
            // Hiding is decided per record from its number.
            const bool hidden = IsHiddenRecordNumber(number);
            // The first record of a run with the same group hangs under the heading, and the rest
            // of that run hang under it. Numbers 12-1, 12-2 and 13 put 12-1 and 13 under the
            // heading and 12-2 under 12-1.
            if (pos == first || group != previousGroup) {
                groupItem = Add(code, heading, hidden);
                previousGroup = group;
            } else {
                Add(code, groupItem, hidden);
            }
        }
    }

    void Loops() {
        // One "L+k" item per loop, numbered from 1; the "L" heading stays out of the table of
        // contents.
        const int loops = AncestralLoopCount(parts_);
        if (loops <= 0 || !Printed(parts_, "~HLOOPS")) return;
        const int heading = Add("L", TreeBuilder::kRoot);
        for (int k = 1; k <= loops; ++k)
            Add("L+" + std::to_string(k), heading);
    }

    void FileHeaders() {
        if (!Printed(parts_, "~HHEAD")) return;
        const int heading = Add("~HHEAD", TreeBuilder::kRoot);
        std::vector<std::pair<int, std::string>> files;
        // The pairs are swapped so that sorting goes by first line, then by file number. Each file
        // gets a code such as "HEAD!" plus its number.
        for (const auto& [fileNumber, firstLine] : parts_.model.HeadLineFiles)
            files.emplace_back(firstLine, fileNumber);
        std::sort(files.begin(), files.end());
        for (const auto& [firstLine, fileNumber] : files)
            Add("HEAD!" + fileNumber, heading);
    }

    // A code met again keeps its first position; planning never makes one.
    void Positions() {
        // SectionPos maps each code to its index in Sections; a clash is logged with the index and
        // the code.
        auto& positions = report_.SectionPos;
        positions.reserve(report_.Sections.size());
        for (std::size_t k = 0; k < report_.Sections.size(); ++k) {
            const std::string& code = report_.Sections[k];
            if (!positions.try_emplace(code, static_cast<int>(k)).second)
                LogMessage(parts_.log, parts_.texts, 0, "",
                           "L2: I2,Value=" + std::to_string(k) + "," + code, "~MINTPARS");
        }
    }

    const ReportParts& parts_;
    ReportData& report_;
    ProgressState& progress_;
    Host& host_;
    int w_;
    TreeBuilder tree_;
    std::int64_t recordsDone_ = 0;
};

void Line(const ReportParts& parts, std::string_view text, int style, int para) {
    ReportAddText(parts, text, style, para, parts.output.CurTag);
}

// A chosen person's name in the header: a link when the person is in the report.
void HeaderPersonLink(const ReportParts& parts, int person) {
    // A person with a FirstReportIndi of 0 or more appears in the report and gets the jump styles;
    // otherwise the plain subheading styles are used.
    const bool placed = parts.model.Indis[static_cast<std::size_t>(person)].FirstReportIndi >= 0;
    ReportAddPersonLink(parts, parts.model, parts.texts, person,
                        placed ? tsSubHeadingJump : tsSubheading,
                        placed ? tsSubHeadingBoldJump : tsSubheadingBold);
}

void MainPeopleLines(const ReportParts& parts) {
    // The ~HLINE3FOR prefix goes only before the first group; later groups get a comma and an
    // empty prefix line. A, spouse B, then C writes prefix, A, the and-text, B, the comma, then C.
    const std::string andText = " " + CustomText(parts.texts, "~WAND") + " ";
    std::string prefix = CustomText(parts.texts, "~HLINE3FOR") + " ";
    ForEachMainPerson(parts, [&](int person, bool spouse, bool firstGroup) {
        if (spouse) {
            Line(parts, andText, tsSubheading, 0);
        } else {
            if (!firstGroup) Line(parts, ",", tsSubheading, -1);
            Line(parts, prefix, tsSubheading, 0);
            prefix.clear();
        }
        HeaderPersonLink(parts, person);
    });
}

// The submitter record whose title is the user's name, or -1.
int UserSubmitter(const ReportParts& parts, std::string_view name) {
    // Searches the SUBM records in RecordOrder for a title equal to name; answers -1 also when
    // there is no SUBM type.
    const ReportData& report = parts.report;
    const TRecordType* submitters = FindRecordType(report, "SUBM");
    if (!submitters) return -1;
    const auto [first, end] = RecordRange(report, *submitters);
    for (int pos = first; pos < end; ++pos) {
        const int index = report.RecordOrder[static_cast<std::size_t>(pos)];
        if (parts.model.Structures[static_cast<std::size_t>(index)].STitle == name) return index;
    }
    return -1;
}

bool LogWasWritten(const ReportParts& parts) {
    // With the error-code overload a bad path does not throw, and any error reads as not written.
    std::error_code error;
    return !parts.log.path.empty() && std::filesystem::is_regular_file(parts.log.path, error);
}

} // namespace

void BuildSections(const ReportParts& parts, ProgressState& progress, Host& host, int w) {
    SectionListBuilder(parts, progress, host, w).Build();
}

void GenerateReport(const ReportParts& parts, ProgressState& progress, Host& host, int w) {
    BuildSections(parts, progress, host, w);
}

void WriteHeader(const ReportParts& parts) {
    const CustomTexts& texts = parts.texts;
    SetLocation(parts, "H");
    Line(parts, "", tsHeading, 0);
    if (Printed(parts, "~HLINE1")) Line(parts, CustomText(texts, "~HLINE1"), tsHeadingBold, 0);
    if (Printed(parts, "~HLINE2")) Line(parts, CustomText(texts, "~HLINE2"), tsSubheading, 0);
    if (Printed(parts, "~HLINE3FOR")) MainPeopleLines(parts);
    if (Printed(parts, "~HLINE4")) Line(parts, CustomText(texts, "~HLINE4"), tsSubheading, 0);

    // Each generation or living limit that applies adds its own line; one blank line follows only
    // when at least one was written.
    bool limits = false;
    const int ancestors = AncGenLimit(parts.organize);
    const int descendants = DesGenLimit(parts.organize);
    if (ancestors != kAllGenerations) {
        Line(parts, "Showing " + CountText(ancestors, "Ancestor Generation"), tsSubheading, 0);
        limits = true;
    }
    if (descendants != kAllGenerations) {
        Line(parts, "Showing " + CountText(descendants, "Descendant Generation"), tsSubheading, 0);
        limits = true;
    }
    if (!parts.organize.IncludeLiving) {
        Line(parts, "Living People Are Excluded", tsSubheading, 0);
        limits = true;
    }
    if (limits) Line(parts, "", tsSubheading, 0);

    if (Printed(parts, "~HLINE5PREP")) {
        const std::string name = UserNameForHeader(parts.settings);
        const std::string text = CustomText(texts, "~HLINE5PREP") + " ";
        // The name jumps to the submitter heading only when a submitter record has exactly that
        // title; otherwise it follows the prefix as plain text.
        if (!name.empty() && UserSubmitter(parts, name) >= 0) {
            Line(parts, text, tsSubheading, 0);
            SetJump(parts, "~HSUBM");
            Line(parts, name, tsSubHeadingBoldJump, -1);
            SetJump(parts, "");
        } else {
            Line(parts, text + name, tsSubheading, 0);
        }
    }
    if (Printed(parts, "~HLINE6DATE"))
        Line(parts, CustomText(texts, "~HLINE6DATE") + " " + parts.options.TodayText, tsSubheading,
             0);
    if (Printed(parts, "~HLINE7")) {
        Line(parts, CustomText(texts, "~HLINE7"), tsSubheading, 0);
        Line(parts, CustomText(texts, "~HLINE7"), tsSubheading, 0);
    }
}

void WriteContents(const ReportParts& parts) {
    if (!Printed(parts, "~HTOFC")) return;
    const ReportData& report = parts.report;
    SetLocation(parts, "T");
    Line(parts, "", tsHeading, 0);
    Line(parts, CustomText(parts.texts, "~HTOFC"), tsHeadingBold, 0);
    for (const std::string& code : report.ContentsCodes) {
        // Heading codes get a blank line and a jump to themselves. A "~H" heading of a hidden
        // record type is skipped unless hidden facts are shown.
        if (code.starts_with('~')) {
            if (!parts.output.ShowHiddenFacts && code.starts_with("~H") &&
                IsHiddenType(report, std::string_view(code).substr(2)))
                continue;
            Line(parts, "", tsSubheading, 1);
            SetJump(parts, code);
            Line(parts, SectionTitleText(parts, code), tsSubHeadingJump, 1);
            SetJump(parts, "");
            continue;
        }
        // Other codes are looked up as planned sections, and one missing from SectionIndex is
        // skipped. Level-1 sections are set off by a blank line. Others are written at level 2,
        // followed by their SectionID and FirstDesNum outside the jump.
        const auto found = report.SectionIndex.find(code);
        if (found == report.SectionIndex.end()) continue;
        const TReportSection& section =
            report.ReportSections[static_cast<std::size_t>(found->second)];
        SetJump(parts, code);
        if (section.Level == 1) {
            Line(parts, "", tsSubheading, 1);
            ReportAddMarked(parts, section.Title, tsSubHeadingJump, tsSubHeadingBoldJump, 1);
        } else {
            ReportAddMarked(parts, section.Title, tsJump, tsBoldJump, 2);
            SetJump(parts, "");
            Line(parts, " " + section.SectionID + std::to_string(section.FirstDesNum), tsNormal,
                 -1);
        }
        SetJump(parts, "");
    }
    ReportAddSeparator(parts, parts.output.CurTag);
}

void WriteHeading(const ReportParts& parts, std::string_view code) {
    const ReportData& report = parts.report;
    int titleStyle = tsHeadingBold;
    // A heading of a hidden record type, "~HHEAD" excepted, is left out unless hidden facts are
    // shown; then it takes the hidden variant of the bold heading style.
    if (code.starts_with("~H") && code != "~HHEAD" && IsHiddenType(report, code.substr(2))) {
        if (!parts.output.ShowHiddenFacts) return;
        titleStyle = tsHeadingBold + kHiddenStyleOffset;
    }
    SetLocation(parts, code);
    Line(parts, "", tsHeading, 0);
    Line(parts, SectionTitleText(parts, code), titleStyle, 0);

    // Codes not starting "~T" get only their extra lines and return. "~T" codes are looked up as
    // planned sections and show their counts.
    if (!code.starts_with("~T")) {
        if (code == "~HHEAD") {
            Line(parts, "", tsNormal, 0);
            if (LogWasWritten(parts)) {
                Line(parts, CustomText(parts.texts, "~TSEELOG") + ":", tsNormal, 0);
            } else {
                Line(parts,
                     "The log file normally has the full details, but Kinlet could not create "
                     "the log file this time.",
                     tsNormal, 0);
                Line(parts,
                     "Maybe you had the log file opened for editing in another program? If so, "
                     "close it and try again:",
                     tsNormal, 0);
            }
            // The log path line follows either message.
            Line(parts, parts.log.path, tsFileJump, 0);
        } else if (code == "~HNAME") {
            Line(parts, "* = earliest ancestor, i.e. parents are not included", tsNormal, 0);
        } else if (code == "~HANAME" || code == "~HAPLAC") {
            ReportAddSeparator(parts, parts.output.CurTag);
        }
        return;
    }
    const auto found = report.SectionIndex.find(code);
    if (found != report.SectionIndex.end()) {
        const TReportSection& section =
            report.ReportSections[static_cast<std::size_t>(found->second)];
        // ~TUNCON writes e.g. "Entries: 4" and then ".  Others: 2"; other "~T" sections show only
        // their Others count.
        if (code == "~TUNCON") {
            Line(parts, "Entries: " + std::to_string(section.NumRelDes), tsNormal, 0);
            Line(parts, ".  Others: " + std::to_string(section.NumOther), tsNormal, -1);
        } else {
            Line(parts, "Others: " + std::to_string(section.NumOther), tsNormal, 0);
        }
    }
    if (code == "~TNOELSE" || code == "~TNOREL") ReportAddSeparator(parts, parts.output.CurTag);
}

std::string MainPeopleText(const ReportParts& parts) {
    const std::string andText = " " + CustomText(parts.texts, "~WAND") + " ";
    std::string text;
    ForEachMainPerson(parts, [&](int person, bool spouse, bool firstGroup) {
        // Names come from DisplayName. With A, spouse B, then C, the text is A's name, the
        // and-text, B's name, the separator, then C's name.
        if (spouse)
            text += andText;
        else if (!firstGroup)
            text += '\x1D';
        text += DisplayName(parts.model, parts.texts, person, 1);
    });
    return text;
}

std::string UserNameForHeader(const SettingsStore& settings) {
    return settings.ReadString("File", "UserName", "");
}

} // namespace kinlet
