// The name index, reference counting, record numbering and the name group writer.
#include "report/Indexes.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "core/Collation.h"
#include "core/Progress.h"
#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "names/Names.h"
#include "output/Output.h"
#include "output/SectionOrder.h"
#include "person/PersonPieces.h"
#include "person/ReportParts.h"
#include "report/SectionWriter.h"

namespace kinlet {

namespace {

// Separates the names held in a person's GedcomNames. IndexNames counts these separators and adds
// one, so a person whose GedcomNames holds two of them has names 1 to 3.
constexpr char kNameSeparator = '\x1E';

// Groups entries by their exact key. NameIndexKeys maps each key to its position in NameIndex, and
// a key seen before only gets the entry appended. Two appearances under "Smith" therefore land in
// one group, in the order they were added.
void AddNameEntry(ReportData& report, const std::string& key, const IndiReportIndi& entry) {
    // One lookup both finds and inserts. The placeholder 0 is replaced by the new group's position
    // before anything reads it.
    auto [it, added] = report.NameIndexKeys.try_emplace(key, 0);
    if (added) {
        it->second = static_cast<int>(report.NameIndex.size());
        TNameIndexData data;
        data.NameIndexed = key;
        report.NameIndex.push_back(std::move(data));
    }
    report.NameIndex[static_cast<std::size_t>(it->second)].XRefList.push_back(entry);
}

// Counts the references to records, following each record's own references the first time
// it is reached. An explicit stack: chains of records referring to records can be long.
class ReferenceCounter {
public:
    // Works directly on the model. Each arrival at a record raises its NumRefs and each reference
    // followed gets Referenced set, so the counts add up over every call on the same model.
    explicit ReferenceCounter(Model& model) : model_(model) {}

    // Marks every reference of a chain (FirstFromXRef) as shown and counts its target.
    void FollowChain(int xref) {
        // Every reference in the chain counts its target, so a chain that points at one record
        // twice adds two. The targets are collected first and then drained together.
        for (; xref >= 0; xref = model_.XRefs[static_cast<std::size_t>(xref)].NextFromXRef) {
            TXRef& reference = model_.XRefs[static_cast<std::size_t>(xref)];
            reference.Referenced = true;
            if (reference.ToStructCite >= 0) pending_.push_back(reference.ToStructCite);
        }
        Drain();
    }
    void CountRecord(int record) {
        pending_.push_back(record);
        Drain();
    }

private:
    // Takes records last in, first out. Out-of-range indexes, such as a reference with no target
    // record, are skipped.
    void Drain() {
        while (!pending_.empty()) {
            const int record = pending_.back();
            pending_.pop_back();
            if (record < 0 || record >= static_cast<int>(model_.Structures.size())) continue;
            TStructure0& structure = model_.Structures[static_cast<std::size_t>(record)];
            // Every arrival counts, but only the arrival that brings NumRefs to 1 follows the
            // record's own references, which ends cycles. Example: A refers to B and B to A. A
            // goes to 1 and pushes B, B goes to 1 and pushes A, and A goes to 2 and stops.
            if (++structure.NumRefs != 1) continue;
            for (int x = structure.FirstFromXRef; x >= 0;
                 x = model_.XRefs[static_cast<std::size_t>(x)].NextFromXRef) {
                TXRef& reference = model_.XRefs[static_cast<std::size_t>(x)];
                reference.Referenced = true;
                if (reference.ToStructCite >= 0) pending_.push_back(reference.ToStructCite);
            }
            // Reaching a structure also counts the structure it sits in, so a citation that is
            // shown keeps its containing record counted as well.
            if (structure.ContainingSIndex >= 0) pending_.push_back(structure.ContainingSIndex);
        }
    }

    Model& model_;
    std::vector<int> pending_;
};

// With no space, find gives npos and the whole key is the type, so "zzzz" gives "zzzz".
std::string_view TypeOfKey(std::string_view key) {
    return key.substr(0, key.find(' '));
}

// The number prefix of a record type: S, P, R, N, O, U, Z, or the type itself ("_AWARD"
// gives "AWARD").
std::string NumberPrefix(std::string_view type) {
    struct PrefixRow {
        std::string_view type;
        std::string_view prefix;
    };
    // Each listed type maps to its one-letter prefix; the lookup is a linear pass over the rows.
    static constexpr PrefixRow kPrefixes[] = {
        {"SOUR", "S"}, {"PLAC", "P"}, {"REPO", "R"}, {"NOTE", "N"},
        {"OBJE", "O"}, {"SUBM", "U"}, {"zzzz", "Z"},
    };
    for (const PrefixRow& row : kPrefixes)
        if (row.type == type) return std::string(row.prefix);
    // The underscore is dropped only from types longer than two characters, so "_X" stays "_X".
    // Other types, such as "HEAD", keep their own name as the prefix.
    if (type.size() > 2 && type.front() == '_') return std::string(type.substr(1));
    return std::string(type);
}

// The order of the records in the report. A record's key is its type and title ("SOUR
// Census"); a citation's is its source's key followed by its own title, so that it sorts
// right after its source. Each record's key is collated once and shared with its citations;
// records then sort by that key, the record the key belongs to (two sources of the same
// title keep their citations apart), the record before its citations, and the citations'
// titles.
class RecordOrderBuilder {
public:
    // One record or citation to place; NumberRecords walks these in sorted order.
    struct Entry {
        int key = -1;  // index into the collated keys
        int head = -1; // the record the key belongs to; -1 for a citation without one
        bool citation = false;
        // The collated citation title. It stays empty when the title's sort key is empty, so such
        // citations sort before titled ones of the same record.
        std::string citationKey;
        // The structure's position in model.Structures. It is also the final tie-break, which
        // makes the order total.
        int index = -1;
    };

    // headKeys_ holds one slot per structure, -1 until HeadKey collates that record's key. Each
    // record is therefore collated at most once, however many citations share it.
    explicit RecordOrderBuilder(const Model& model)
        : model_(model), headKeys_(model.Structures.size(), -1) {}

    // Adds a structure; people, families and the citations inside them are left out.
    void Add(int index) {
        const TStructure0& record = model_.Structures[static_cast<std::size_t>(index)];
        Entry entry;
        entry.index = index;
        if (!record.IsCitation) {
            // Person and family records get no entry and hence no record number.
            if (IsPersonOrFamilyType(record.SType)) return;
            entry.key = HeadKey(index);
            entry.head = index;
        } else {
            const int parent = record.ContainingSIndex;
            const TStructure0* source =
                parent >= 0 && parent < static_cast<int>(model_.Structures.size())
                    ? &model_.Structures[static_cast<std::size_t>(parent)]
                    : nullptr;
            // A place citation with no container shares one "PLAC " key. Inside a place record it
            // takes that place's key and sorts with it. Inside any other record it is keyed by
            // that record's title read as a place.
            if (record.SType == "PLAC") {
                if (!source)
                    entry.key = TextKey("PLAC ");
                else if (source->SType == "PLAC")
                    entry.key = HeadKey(parent);
                else
                    entry.key = TextKey("PLAC " + PlaceSortKey(source->STitle));
            } else if (!source) {
                // Citations of other types with no container share the single "zzzz" key.
                entry.key = TextKey("zzzz");
            } else if (IsPersonOrFamilyType(source->SType) ||
                       (source->SType.empty() && (FindIndi(model_, source->SKey) >= 0 ||
                                                  FindFam(model_, source->SKey) >= 0))) {
                // Citations inside a person or family, or inside an untyped record whose key finds
                // a person or family, are left out, so NumberRecords never numbers them.
                return;
            } else {
                // Otherwise the citation takes its container's key, so it sorts beside that
                // record.
                entry.key = HeadKey(parent);
            }
            // head ties the citation to its container, also for place citations keyed by text, so
            // equal keys of different containers stay apart.
            entry.head = source ? parent : -1;
            entry.citation = true;
            const std::string title = SortKey(record.STitle);
            if (!title.empty()) entry.citationKey = CollationKey(title);
        }
        entries_.push_back(std::move(entry));
    }

    // The entries in report order.
    std::vector<Entry>& Sort() {
        // The keys are ranked first. byKey lists key indexes in collated order, and equal collated
        // strings get the same dense rank: collated "b", "a", "b" give ranks 1, 0, 1. The entry
        // sort then compares integers instead of collation strings.
        std::vector<int> byKey(keys_.size());
        for (std::size_t i = 0; i < byKey.size(); ++i)
            byKey[i] = static_cast<int>(i);
        std::sort(byKey.begin(), byKey.end(), [this](int a, int b) {
            return keys_[static_cast<std::size_t>(a)].collated <
                   keys_[static_cast<std::size_t>(b)].collated;
        });
        int rank = -1;
        for (std::size_t i = 0; i < byKey.size(); ++i) {
            Key& key = keys_[static_cast<std::size_t>(byKey[i])];
            if (i == 0 || key.collated != keys_[static_cast<std::size_t>(byKey[i - 1])].collated)
                ++rank;
            key.rank = rank;
        }
        // Tuple order: key rank, then the container, then the record (citation false) before its
        // citations, then the citation title, then the structure index. At equal rank, a citation
        // with head -1 comes before any record.
        std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
            const int ra = keys_[static_cast<std::size_t>(a.key)].rank;
            const int rb = keys_[static_cast<std::size_t>(b.key)].rank;
            return std::tie(ra, a.head, a.citation, a.citationKey, a.index) <
                   std::tie(rb, b.head, b.citation, b.citationKey, b.index);
        });
        // Returns the builder's own vector, which is valid only while the builder lives.
        return entries_;
    }

    // The record type of an entry: its key up to the first space.
    const std::string& TypeOf(const Entry& entry) const {
        // For a citation this is the type of the key it shares, such as "SOUR" for a citation
        // inside a source, so NumberRecords files it in that type's row.
        return keys_[static_cast<std::size_t>(entry.key)].type;
    }

private:
    struct Key {
        std::string collated;
        std::string type;
        int rank = 0;
    };

    static bool IsPersonOrFamilyType(std::string_view type) {
        return type == "INDI" || type == "FAM";
    }

    // Every call adds a new key and collates its text once. Reuse comes only from the headKeys_
    // and textKeys_ memos.
    int NewKey(const std::string& text) {
        keys_.push_back(Key{CollationKey(text), std::string(TypeOfKey(text)), 0});
        return static_cast<int>(keys_.size()) - 1;
    }

    // A record's own key: "PLAC " + the place's sort key, type + " " + title, or "zzzz " +
    // the record's key for a record without a type.
    int HeadKey(int index) {
        // A reference into the memo, so the new key index is stored as soon as it is assigned.
        int& key = headKeys_[static_cast<std::size_t>(index)];
        if (key >= 0) return key;
        const TStructure0& record = model_.Structures[static_cast<std::size_t>(index)];
        // Places sort by PlaceSortKey of their title; records without a type are keyed by their
        // SKey.
        if (record.SType == "PLAC")
            key = NewKey("PLAC " + PlaceSortKey(record.STitle));
        else if (!record.SType.empty())
            key = NewKey(record.SType + " " + record.STitle);
        else
            key = NewKey("zzzz " + record.SKey);
        return key;
    }

    // Memoised by the raw text, so every citation keyed by the same text shares one collated key.
    int TextKey(const std::string& text) {
        const auto found = textKeys_.find(text);
        if (found != textKeys_.end()) return found->second;
        const int key = NewKey(text);
        textKeys_.emplace(text, key);
        return key;
    }

    const Model& model_;
    std::vector<int> headKeys_;
    StringMap<int> textKeys_;
    std::vector<Key> keys_;
    std::vector<Entry> entries_;
};

// The leading character of the text, with its byte length taken from FirstCharacterLength; empty
// text gives empty.
std::string_view FirstCharacter(std::string_view text) {
    return text.substr(0, FirstCharacterLength(text));
}

// Orders a name group once, when it is first written: by display name, the person, and the
// person's first appearance before the others.
void SortNameGroup(const ReportParts& parts, TNameIndexData& group) {
    // Each entry's key is the display name of the name it stands for, then the person's index,
    // then " 0" for a primary appearance or " 1" otherwise. So "John Smith 12 0" sorts before
    // "John Smith 12 1". An entry without an appearance (ReportIndiNum below 0) counts as not
    // primary.
    std::vector<std::pair<std::string, IndiReportIndi>> keyed;
    keyed.reserve(group.XRefList.size());
    for (const IndiReportIndi& entry : group.XRefList) {
        const bool primary =
            entry.ReportIndiNum >= 0 &&
            parts.report.ReportIndis[static_cast<std::size_t>(entry.ReportIndiNum)].PrimaryRef;
        keyed.emplace_back(
            CollationKey(DisplayName(parts.model, parts.texts, entry.IndiIndex, entry.NameNum) +
                         " " + std::to_string(entry.IndiIndex) + (primary ? " 0" : " 1")),
            entry);
    }
    // Equal keys keep the order they were added in. The sorted entries are copied back, and
    // IsSorted stops later writes from sorting again.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        group.XRefList[i] = keyed[i].second;
    group.IsSorted = true;
}

} // namespace

// For each of the person's names, adds the surname, or the ~NONAME2 text when there is none. It
// then adds each spouse surname that name is known by, one entry per surname.
void IndexNames(const ReportParts& parts, int person, int appearance) {
    const Model& model = parts.model;
    ReportData& report = parts.report;
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    const int names = CharCount(indi.GedcomNames, kNameSeparator) + 1;
    std::vector<std::string> used;
    for (int n = 1; n <= names; ++n) {
        const IndiReportIndi entry{person, n, appearance};
        // The duplicate check runs per name. Two names with the same surname each get an entry,
        // each with its own NameNum.
        used.clear();
        std::string key = Surname(parts.model, parts.texts, person, n);
        if (key.empty()) key = CustomText(parts.texts, "~NONAME2");
        AddNameEntry(report, key, entry);
        used.push_back(std::move(key));
        ForEachMarriedNameSpouse(model, person, [&](int spouse, bool) {
            // A spouse without a surname gives none: no "???" entry for a name that has none.
            std::string married = SurnameGiven(parts.model, parts.texts, spouse);
            // A spouse surname equal to one already added for this name, such as the person's own,
            // is skipped.
            if (married.empty() || std::find(used.begin(), used.end(), married) != used.end())
                return;
            AddNameEntry(report, married, entry);
            used.push_back(std::move(married));
        });
    }
}

// Counts from the primary appearances, then from the families shown, then from the file headers.
// Every call adds to the counts already in the model.
void CountReferences(const ReportParts& parts, ProgressState& progress, Host& host,
                     int progressUnits) {
    Model& model = parts.model;
    const ReportData& report = parts.report;
    ReferenceCounter counter(model);
    const auto total = static_cast<std::int64_t>(report.ReportSections.size());
    if (progressUnits > 0) StartByteProgress(progress, host, "", progressUnits, total);
    for (std::size_t j = 0; j < report.ReportSections.size(); ++j) {
        // The progress check runs once every 1024 sections.
        if (progressUnits > 0 && (j & 1023) == 0 &&
            ByteProgressDue(progress, static_cast<std::int64_t>(j)))
            SetByteProgress(progress, host, static_cast<std::int64_t>(j));
        // A section's appearances are contiguous. The walk starts at FirstSectionReportIndi and
        // stops at the first appearance that belongs to another section, or at the end.
        for (int n = report.ReportSections[j].FirstSectionReportIndi;
             n >= 0 && n < static_cast<int>(report.ReportIndis.size()) &&
             report.ReportIndis[static_cast<std::size_t>(n)].ReportSection == static_cast<int>(j);
             ++n) {
            const TReportIndi& appearance = report.ReportIndis[static_cast<std::size_t>(n)];
            // Only a primary appearance follows the person's references, so a person's references
            // are counted once per primary appearance. A family's references are followed each
            // time the family is shown.
            if (appearance.IndiIndex >= 0 && appearance.PrimaryRef)
                counter.FollowChain(
                    model.Indis[static_cast<std::size_t>(appearance.IndiIndex)].FirstFromXRef);
            if (appearance.ReportIndiFamIndex >= 0)
                counter.FollowChain(
                    model.Fams[static_cast<std::size_t>(appearance.ReportIndiFamIndex)]
                        .FirstFromXRef);
        }
    }
    // Each file row with a page number counts the header structure keyed by that number followed
    // by "@HEAD@".
    for (const TreeRow& row : parts.organize.GedcomElTree.Rows()) {
        const std::string& fileNumber = row.Cell(kGedPageNum);
        if (fileNumber.empty()) continue;
        const int header = FindStructure(model, fileNumber + "@HEAD@");
        if (header >= 0) counter.CountRecord(header);
    }
}

// Progress runs over two passes. Adding entries reports i/2 and numbering reports (total + pos)/2,
// so the bar moves from 0 to about total once in all.
void NumberRecords(const ReportParts& parts, ProgressState& progress, Host& host,
                   int progressUnits) {
    Model& model = parts.model;
    ReportData& report = parts.report;
    const auto total = static_cast<std::int64_t>(model.Structures.size());
    if (progressUnits > 0) StartByteProgress(progress, host, "", progressUnits, total);

    RecordOrderBuilder order(model);
    for (std::size_t i = 0; i < model.Structures.size(); ++i) {
        if (progressUnits > 0 && (i & 1023) == 0 &&
            ByteProgressDue(progress, static_cast<std::int64_t>(i) / 2))
            SetByteProgress(progress, host, static_cast<std::int64_t>(i) / 2);
        order.Add(static_cast<int>(i));
    }
    // entries refers into order, which stays alive to the end of this function.
    const std::vector<RecordOrderBuilder::Entry>& entries = order.Sort();

    report.RecordOrder.clear();
    report.RecordTypes.clear();
    report.RecordOrder.reserve(entries.size());
    std::string prefix;
    std::string parentNumber;
    int referenced = 0, hidden = 0, citations = 0, hiddenCitations = 0;
    for (std::size_t pos = 0; pos < entries.size(); ++pos) {
        const RecordOrderBuilder::Entry& entry = entries[pos];
        const std::string& type = order.TypeOf(entry);
        // A new type row starts whenever the type differs from the previous entry's. Its counters
        // restart, so numbers run per row, and the row begins Hidden until a visible number
        // appears.
        if (report.RecordTypes.empty() || report.RecordTypes.back().Type != type) {
            report.RecordTypes.push_back(TRecordType{type, static_cast<int>(pos), true});
            referenced = hidden = 0;
            prefix = NumberPrefix(type);
        }
        TStructure0& record = model.Structures[static_cast<std::size_t>(entry.index)];
        if (!entry.citation) {
            // A header is numbered "F" plus a field of its key, and is counted as referenced
            // however often it was reached.
            if (type == "HEAD") {
                record.SNum = "F" + std::string(GetField(record.SKey, '@', 1));
                record.NumRefs = 1;
            } else if (record.NumRefs > 0) {
                // Referenced and unreferenced records count separately, giving S1, hS1, S2.
                record.SNum = prefix + std::to_string(++referenced);
            } else {
                record.SNum = "h" + prefix + std::to_string(++hidden);
            }
            // Citations follow their record in the sorted order and take the number of the last
            // record before them, giving S2-1 and S2-h1.
            parentNumber = record.SNum;
            citations = hiddenCitations = 0;
        } else if (record.NumRefs > 0) {
            record.SNum = parentNumber + "-" + std::to_string(++citations);
        } else {
            record.SNum = parentNumber + "-h" + std::to_string(++hiddenCitations);
        }
        // A row stays Hidden only while every number in it is hidden.
        if (!IsHiddenRecordNumber(record.SNum)) report.RecordTypes.back().Hidden = false;
        report.RecordOrder.push_back(entry.index);
        if (progressUnits > 0 && (pos & 1023) == 0 &&
            ByteProgressDue(progress, (total + static_cast<std::int64_t>(pos)) / 2))
            SetByteProgress(progress, host, (total + static_cast<std::int64_t>(pos)) / 2);
    }
}

// Hidden numbers start with h or carry -h: "hS1" and "S2-h1" are hidden, "S2-1" is not.
bool IsHiddenRecordNumber(std::string_view number) {
    return number.starts_with('h') || number.find("-h") != std::string_view::npos;
}

std::string AppearanceRefText(const ReportParts& parts, int appearance) {
    const ReportData& report = parts.report;
    // Out-of-range appearances, such as -1, give empty text.
    if (appearance < 0 || appearance >= static_cast<int>(report.ReportIndis.size())) return {};
    const TReportIndi& a = report.ReportIndis[static_cast<std::size_t>(appearance)];
    const std::string& id =
        report.ReportSections[static_cast<std::size_t>(a.ReportSection)].SectionID;
    return id + std::to_string(a.DesNum);
}

void WriteNameGroup(const ReportParts& parts, std::string_view code) {
    ReportData& report = parts.report;
    // The surname after the two-character "N+" prefix; a shorter code gives empty.
    const std::string_view name = code.substr(std::min<std::size_t>(2, code.size()));
    const int position = SectionPosition(parts, code);
    std::string_view previousName;
    bool hasPrevious = false;
    // Looks at the section before this one; only a name group ("N+") counts as a previous name.
    if (position > 0) {
        const std::string& previous = report.Sections[static_cast<std::size_t>(position - 1)];
        if (previous != "~HNAME" && previous.starts_with("N+")) {
            previousName = std::string_view(previous).substr(2);
            hasPrevious = true;
        }
    }

    SetLocation(parts, code);
    // A blank paragraph opens the first group and each new first letter. After "N+Adams",
    // "N+Baker" gets one, and "N+Brown" after it gets none.
    if (!hasPrevious || FirstCharacter(previousName) != FirstCharacter(name))
        ReportAddText(parts, "", tsNormal, 1, parts.output.CurTag);
    ReportAddText(parts, name, tsBold, 1, parts.output.CurTag);

    // A surname with no group writes its heading only.
    auto found = report.NameIndexKeys.find(name);
    if (found != report.NameIndexKeys.end()) {
        TNameIndexData& group = report.NameIndex[static_cast<std::size_t>(found->second)];
        if (!group.IsSorted) SortNameGroup(parts, group);
        int previousPerson = -1;
        for (const IndiReportIndi& entry : group.XRefList) {
            const std::string reference = AppearanceRefText(parts, entry.ReportIndiNum);
            // Further appearances of the person just written go on the same line, as
            // comma-separated links to "I" plus the appearance number.
            if (entry.IndiIndex == previousPerson) {
                ReportAddText(parts, ", ", tsNormal, -1, parts.output.CurTag);
                SetJump(parts, "I" + std::to_string(entry.ReportIndiNum));
                ReportAddText(parts, reference, tsJump, -1, parts.output.CurTag);
                SetJump(parts, "");
                continue;
            }
            previousPerson = entry.IndiIndex;
            // A person with no child-to-family link (FirstFAMC below 0) is marked with "*"; others
            // get spaces of the same width.
            const bool earliest =
                parts.model.Indis[static_cast<std::size_t>(entry.IndiIndex)].FirstFAMC < 0;
            ReportAddText(parts, earliest ? "  * " : "    ", tsNormal, 1, parts.output.CurTag);
            ReportAddPersonLink(parts, parts.model, parts.texts, entry.IndiIndex, tsJump,
                                tsBoldJump);
            LifeSpanPiece(parts, entry.IndiIndex);
            ReportAddText(parts, "  " + reference, tsNormal, -1, parts.output.CurTag);
        }
    }

    // The group ends with a separator when the next section is a heading or the trailer.
    if (NextIsHeadingOrTrailer(report, code)) ReportAddSeparator(parts, parts.output.CurTag);
}

} // namespace kinlet
