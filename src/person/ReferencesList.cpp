// The references list of a record section.
#include "person/ReferencesList.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Collation.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "names/Names.h"
#include "output/Output.h"
#include "person/FactLines.h"
#include "person/LinePen.h"
#include "person/PersonPieces.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

// Sort key of one incoming reference, built once for each link of a structure's FirstToXRef chain
// and used to relink that chain in order.
struct ReferenceOrder {
    // Index into model.XRefs, kept so the sorted order can be written back as NextToXRef links.
    int xref = -1;
    std::string date; // a phrase after "\", no date as "\\": undated references come last
    // The FromType letter, compared as a char: on the same date, 'F' sorts before 'I' and 'I'
    // before 'S'.
    char origin = 'I';
    std::string name; // collation key of the referring person's surname and name
};

// The referring person's surname and name as a collation key, made once per person: the same
// people refer to many records.
const std::string& ReferrerKey(const ReportParts& parts, int person) {
    // The cache lives in parts.report and is rebuilt empty whenever the number of people changes,
    // so a key is never read for an index from a different person list.
    std::vector<std::string>& keys = parts.report.ReferrerKeys;
    if (keys.size() != parts.model.Indis.size()) {
        keys.clear();
        keys.resize(parts.model.Indis.size());
    }
    std::string& key = keys[static_cast<std::size_t>(person)];
    // An empty slot means "not computed yet". The upper-cased surname comes first and "\r"
    // separates it from the display name, so the surname decides the order before the name does.
    if (key.empty())
        key = CollationKey(ToUpper(Surname(parts.model, parts.texts, person, 1)) + "\r" +
                           DisplayName(parts.model, parts.texts, person, 1));
    return key;
}

// Collects every link of the structure's chain, sorts the links, and then rewrites the chain in
// place. Only the link order changes; no reference is added or dropped.
void SortIncomingReferences(const ReportParts& parts, int structure) {
    Model& model = parts.model;
    std::vector<ReferenceOrder> order;
    for (int x = model.Structures[static_cast<std::size_t>(structure)].FirstToXRef; x >= 0;
         x = model.XRefs[static_cast<std::size_t>(x)].NextToXRef) {
        const TXRef& ref = model.XRefs[static_cast<std::size_t>(x)];
        ReferenceOrder& entry = order.emplace_back();
        entry.xref = x;
        if (IsRealDate(ref.FromDate))
            entry.date = ref.FromDate;
        else
            entry.date = "\\" + (ref.FromDate.empty() ? std::string("\\") : ref.FromDate);
        entry.origin = ref.FromType;
        // Only people with an index inside model.Indis get a name key. Families, records and
        // out-of-range people keep an empty name, which sorts before any key within the same date
        // and origin.
        if (ref.FromType == 'I' && ref.FromIndex >= 0 &&
            ref.FromIndex < static_cast<int>(model.Indis.size()))
            entry.name = ReferrerKey(parts, ref.FromIndex);
    }
    // A stable sort keeps references with equal date, origin and name in their old chain order.
    std::stable_sort(order.begin(), order.end(),
                     [](const ReferenceOrder& a, const ReferenceOrder& b) {
                         if (a.date != b.date) return DateBefore(a.date, b.date);
                         if (a.origin != b.origin) return a.origin < b.origin;
                         return a.name < b.name;
                     });
    // Relinks from the back so each link points at its successor. For order [7, 3, 9]: 9 gets -1,
    // 3 gets 9, 7 gets 3, and 7 becomes the head.
    int next = -1;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        model.XRefs[static_cast<std::size_t>(it->xref)].NextToXRef = next;
        next = it->xref;
    }
    model.Structures[static_cast<std::size_t>(structure)].FirstToXRef = next;
}

// The label of the referring fact: its tag's label, or the TYPE of an EVEN or FACT.
std::string ReferenceLabel(const ReportParts& parts, const TXRef& ref) {
    // FromTag holds fields separated by '\x1D': field 1 is the tag and field 3 the TYPE. Without a
    // tag, the label comes from the reference's own XRefTag.
    const std::string_view tag = GetField(ref.FromTag, '\x1D', 1);
    if (tag.empty()) return TagLabel(parts, 1, ref.XRefTag, false, false);
    if (tag == "EVEN" || tag == "FACT") {
        const std::string_view type = GetField(ref.FromTag, '\x1D', 3);
        if (!type.empty()) return std::string(type);
    }
    return TagLabel(parts, 1, tag, false, false);
}

// The record a reference comes from, as a link to its section. A file's header is no
// numbered record: it links to the file's own header section when the report has one, and is
// otherwise named in plain text.
void ReferringRecord(const ReportParts& parts, LinePen& pen, int structure) {
    const TStructure0& record = parts.model.Structures[static_cast<std::size_t>(structure)];
    const int base = parts.output.StyleBase;
    // The section code of an ordinary record is "S" plus its structure index.
    std::string target = "S" + std::to_string(structure);
    if (record.SType == "HEAD") {
        // A header's section is keyed by the part of SKey that GetField returns as field 1 when
        // split at '@'.
        target = "HEAD!" + std::string(GetField(record.SKey, '@', 1));
        if (!parts.report.SectionPos.contains(target)) {
            pen.Text(StructureJumpTitle(parts, structure), base);
            return;
        }
    }
    pen.Jump(target, StructureJumpTitle(parts, structure), base + tsJump);
}

} // namespace

// Writes nothing for an index outside model.Structures. The chain is sorted only once per
// structure; XRefsSorted remembers that, so later calls just walk the chain.
void ReferencesList(const ReportParts& parts, int structure) {
    Model& model = parts.model;
    if (structure < 0 || structure >= static_cast<int>(model.Structures.size())) return;
    if (!model.Structures[static_cast<std::size_t>(structure)].XRefsSorted) {
        SortIncomingReferences(parts, structure);
        model.Structures[static_cast<std::size_t>(structure)].XRefsSorted = true;
    }
    OutputState& out = parts.output;
    const int sectionBase = out.StyleBase;
    // The custom text "$PS" with a colon is the prefix used when a birth reference also names the
    // referring person's parents.
    const std::string parents = CustomText(parts.texts, "$PS") + ":";
    bool first = true;
    // A view into the model's FromDate of the previous reference. Because the chain is sorted by
    // date, equal dates are next to each other and share one date heading.
    std::string_view lastDate;
    for (int x = model.Structures[static_cast<std::size_t>(structure)].FirstToXRef; x >= 0;
         x = model.XRefs[static_cast<std::size_t>(x)].NextToXRef) {
        const TXRef& ref = model.XRefs[static_cast<std::size_t>(x)];
        // A reference from a fact the report does not show is itself a hidden line.
        out.StyleBase = ref.Referenced ? sectionBase : tsNormal + kHiddenStyleOffset;
        if (first || ref.FromDate != lastDate) {
            // Date headings go at IndentLevel + 2, and the entries under them one level deeper
            // (para).
            ReportAddText(parts, DateText(ref.FromDate, DateTextMode::Report, parts.texts),
                          out.StyleBase, out.IndentLevel + 2, out.CurTag);
            lastDate = ref.FromDate;
            first = false;
        }
        const std::string label = ReferenceLabel(parts, ref);
        const std::string prefix = label.empty() ? std::string() : label + ":";
        const int para = out.IndentLevel + 3;
        if (ref.FromType == 'I' && ref.FromIndex >= 0 &&
            ref.FromIndex < static_cast<int>(model.Indis.size())) {
            // A referring person is named as of the reference's date, with age, status and the
            // spouse's given name.
            PersonAsOf(parts, ref.FromIndex, prefix, ref.FromDate,
                       kAsOfName | kAsOfAge | kAsOfStatus | kAsOfSpouseGiven, para);
            const std::string_view tag = GetField(ref.FromTag, '\x1D', 1);
            const int parentsLink = model.Indis[static_cast<std::size_t>(ref.FromIndex)].FirstFAMC;
            // A birth, or an alternative birth, also names the parents' family from the person's
            // first child link. It is skipped when the person has no FAMC link.
            if ((tag == "BIRT" || tag.starts_with("ALT-BIRT-")) && parentsLink >= 0) {
                ReportAddText(parts, ", ", out.StyleBase, -1, out.CurTag);
                FamilyAsOf(parts, -1, model.FCs[static_cast<std::size_t>(parentsLink)].Parents,
                           parents, "", ref.FromDate);
            }
        } else if (ref.FromType == 'F' && ref.FromIndex >= 0 &&
                   ref.FromIndex < static_cast<int>(model.Fams.size())) {
            // A family reference passes the referring tag on to FamilyAsOf along with the label
            // prefix.
            FamilyAsOf(parts, -1, ref.FromIndex, prefix, GetField(ref.FromTag, '\x1D', 1),
                       ref.FromDate, para);
        } else if (ref.FromType == 'S' && ref.FromIndex >= 0 &&
                   ref.FromIndex < static_cast<int>(model.Structures.size())) {
            LinePen pen(parts, para);
            if (!label.empty()) pen.Text(label + ": ", out.StyleBase);
            ReferringRecord(parts, pen, ref.FromIndex);
        }
    }
    // The loop changes StyleBase for each reference, so the section's style is restored for
    // whatever is written next.
    out.StyleBase = sectionBase;
}

} // namespace kinlet
