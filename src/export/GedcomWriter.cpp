// The GEDCOM writer: the export's ids, the header, the records, and stored lines translated
// back into GEDCOM lines.
#include "export/GedcomWriter.h"

#include <charconv>
#include <deque>
#include <unordered_set>

#include "BuildInfo.h"
#include "core/RecordKeys.h"
#include "core/TextEncoding.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "export/ExportFile.h"

namespace kinlet {

namespace {

using namespace std::string_view_literals;

constexpr std::size_t kFlushSize = 1 << 16;
// A line may hold 255 characters with its CR LF (in UTF-16 units, as the reader counts).
constexpr std::size_t kMaxLineUnits = 253;
// An id holds at most 22 characters with its at signs.
constexpr std::size_t kMaxIdLength = 20;

// Record types written before the people, and after the families; then every other type of
// the report, except those that are no records of their own.
constexpr std::string_view kLeadingTypes[] = {"SUBM", "SUBN"};
constexpr std::string_view kTrailingTypes[] = {"NOTE", "OBJE", "SOUR", "REPO"};
constexpr std::string_view kNoRecordTypes[] = {"HEAD", "INDI", "FAM", "PLAC", "zzzz"};

// The reader stores second and later events under these tags plus a number ("ALT-BIRT-1");
// they go out under their own tag.
constexpr std::string_view kAltPrefixes[] = {"ALT-BIRT-", "ALT-DEAT-", "ALT-MARR-", "ALT-DIV-"};

constexpr std::string_view kInlineSourcePrefix = "Inline:";

bool IsDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

template <std::size_t N> bool IsOneOf(std::string_view text, const std::string_view (&list)[N]) {
    for (std::string_view entry : list)
        if (entry == text) return true;
    return false;
}

// "HEAD.SOUR" gives SOUR (the reader's prefix for header lines), "ALT-MARR-2" MARR.
std::string_view ExportTag(std::string_view tag) {
    if (tag.size() > 5 && tag.starts_with("HEAD.")) return tag.substr(5);
    for (std::string_view prefix : kAltPrefixes)
        if (tag.starts_with(prefix) && IsDigits(tag.substr(prefix.size())))
            return prefix.substr(4, prefix.size() - 5);
    return tag;
}

bool IsRecordType(std::string_view type) {
    return !type.empty() && !IsOneOf(type, kNoRecordTypes);
}

// A source written where it is cited ("1@Inline:Family Bible@"): it goes out inline again.
bool IsInlineSource(const TStructure0& record) {
    return record.SType == "SOUR" && RecordId(record.SKey).starts_with(kInlineSourcePrefix);
}

// A structure the export writes as a record of its own.
bool IsExportedRecord(const TStructure0& record) {
    return !record.IsCitation && record.NumRefs > 0 && IsRecordType(record.SType) &&
           !IsInlineSource(record);
}

// Letters, digits and underscores, short enough to stand between at signs.
bool IsSoundId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

// Whether the id (without at signs) is the id of an exported person or family: "I" or "F"
// and a number from 1 to the count.
bool IsPersonOrFamilyId(std::string_view id, std::size_t people, std::size_t families) {
    if (id.size() < 2 || (id[0] != 'I' && id[0] != 'F') || id[1] == '0') return false;
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(id.data() + 1, id.data() + id.size(), n);
    if (error != std::errc() || end != id.data() + id.size()) return false;
    return n <= (id[0] == 'I' ? people : families);
}

std::string NumberedId(char prefix, std::size_t n) {
    std::string id(1, '@');
    id += prefix;
    id += std::to_string(n);
    id += '@';
    return id;
}

// Calls visit for each link of a chain, from head on through next; no more steps than there
// are links, so that a chain closed into a circle cannot hold the export.
template <typename Link, typename Visit>
void ForEachLink(const std::vector<Link>& links, int head, int Link::*next, Visit visit) {
    std::size_t steps = 0;
    for (int at = head; at >= 0 && at < static_cast<int>(links.size()) && steps++ < links.size();
         at = links[static_cast<std::size_t>(at)].*next)
        visit(links[static_cast<std::size_t>(at)]);
}

// Whether a person is one the report placed.
bool InReport(const Model& model, int person) {
    return person >= 0 && person < static_cast<int>(model.Indis.size()) &&
           model.Indis[static_cast<std::size_t>(person)].FirstReportIndi != -1;
}

// The kinds of units a value is cut into for CONC lines: an escape ("@#DJULIAN@") or an at
// sign (written "@@") or a character, each never split.
std::size_t NextValueUnit(std::string_view value, std::size_t at, std::size_t& units) {
    if (value[at] == '@') {
        if (at + 1 < value.size() && value[at + 1] == '#') {
            const std::size_t close = value.find('@', at + 2);
            const std::size_t end = close == std::string_view::npos ? value.size() : close + 1;
            units = end - at;
            return end;
        }
        units = 2;
        return at + 1;
    }
    const std::size_t length = std::max<std::size_t>(FirstCharacterLength(value.substr(at)), 1);
    units = Utf16Length(value.substr(at, length));
    return at + length;
}

class GedcomWriter {
public:
    GedcomWriter(const GedcomExportParts& parts, std::ostream& out, GedcomExportKind kind)
        : model_(parts.model), report_(parts.report), texts_(parts.texts), out_(out), kind_(kind),
          ids_(BuildExportIds(parts)) {}

    void WriteFile() {
        buffer_ += "\xEF\xBB\xBF";
        WriteHeader();
        for (std::string_view type : kLeadingTypes)
            WriteRecordsOfType(type);
        WritePersons();
        WriteFamilies();
        for (std::string_view type : kTrailingTypes)
            WriteRecordsOfType(type);
        for (std::size_t t = 0; t < report_.RecordTypes.size(); ++t) {
            const std::string& type = report_.RecordTypes[t].Type;
            if (!IsOneOf(type, kLeadingTypes) && !IsOneOf(type, kTrailingTypes)) WriteRecordsAt(t);
        }
        Line(0, {}, "TRLR", {}, {});
        Flush();
        out_.flush();
    }

private:
    // What the header rules have seen of the lines they replace.
    struct HeaderState {
        bool charWritten = false;
        bool sourceWritten = false;
        bool gedcWritten = false;
    };

    // Where a pointer leads: an id, or a text that takes the pointer's place (a place, an
    // inline source); nothing when the target is not exported. subordinate: the lines that
    // stood under the pointer (a citation's PAGE, a place's MAP), stored from level 3 on.
    struct Target {
        std::string_view id;
        std::string_view text;
        std::string_view subordinate;
        bool Found() const { return !id.empty() || !text.empty(); }
    };

    bool Gedcom551() const { return kind_ == GedcomExportKind::Gedcom551; }

    // ---- Header ----

    // The first file's header: its lines from HeadLines up to the next file's "0 HEAD".
    void WriteHeader() {
        const std::vector<std::string>& lines = model_.HeadLines;
        std::size_t at = 0;
        while (at < lines.size() && !lines[at].starts_with("0 HEAD"))
            ++at;
        Line(0, {}, "HEAD", {}, {});
        HeaderState state;
        for (++at; at < lines.size() && !lines[at].starts_with("0 HEAD"); ++at)
            WriteExportLines(lines[at], 0, &state);
        if (!state.charWritten) Line(1, {}, "CHAR", "UTF-8", {});
        if (Gedcom551()) {
            if (!state.sourceWritten) WriteKinletSource();
            if (!state.gedcWritten) WriteGedc551();
        }
    }

    void WriteKinletSource() {
        Line(1, {}, "SOUR", "Kinlet", {});
        Line(2, {}, "VERS", kVersionNumber, {});
        Line(2, {}, "NAME", "Kinlet", {});
    }

    void WriteGedc551() {
        Line(1, {}, "GEDC", {}, {});
        Line(2, {}, "VERS", "5.5.1", {});
        Line(2, {}, "FORM", "LINEAGE-LINKED", {});
    }

    // A header line that a rule replaces (its subordinate lines go with it); false for a
    // line that goes out as any other.
    bool ReplaceHeaderLine(int level, std::string_view tag, HeaderState& state) {
        // The loader's summary lines of the file ("1 ~TPATH ...").
        if (tag.starts_with('~') || tag.starts_with('*')) return true;
        if (level != 1) return false;
        if (tag == "CHAR"sv) {
            if (!state.charWritten) Line(1, {}, "CHAR", "UTF-8", {});
            state.charWritten = true;
            return true;
        }
        if (Gedcom551() && tag == "SOUR"sv) {
            if (!state.sourceWritten) WriteKinletSource();
            state.sourceWritten = true;
            return true;
        }
        if (Gedcom551() && tag == "GEDC"sv) {
            if (!state.gedcWritten) WriteGedc551();
            state.gedcWritten = true;
            return true;
        }
        return false;
    }

    // ---- People and families ----

    void WritePersons() {
        for (std::size_t i = 0; i < model_.Indis.size(); ++i) {
            const std::string& id = ids_.IndiIDs[i];
            if (id.empty()) continue;
            const TIndi& person = model_.Indis[i];
            Line(0, id, "INDI", {}, {});
            for (const LineGroups::Group& group : person.EventLines)
                WriteExportLines(group.text, 0, nullptr);
            ForEachLink(model_.FSs, person.FirstFAMS, &TFS::NextFAMS, [&](const TFS& link) {
                WriteLink("FAMS", FamilyId(link.Family), link.FamDetail);
            });
            ForEachLink(model_.FCs, person.FirstFAMC, &TFC::NextFAMC, [&](const TFC& link) {
                WriteLink("FAMC", FamilyId(link.Parents), link.FamDetail);
            });
        }
    }

    void WriteFamilies() {
        for (std::size_t f = 0; f < model_.Fams.size(); ++f) {
            const std::string& id = ids_.FamIDs[f];
            if (id.empty()) continue;
            const TFam& family = model_.Fams[f];
            Line(0, id, "FAM", {}, {});
            for (const LineGroups::Group& group : family.EventLines)
                WriteExportLines(group.text, 0, nullptr);
            ForEachLink(model_.FSs, family.FirstSPOU, &TFS::NextSPOU, [&](const TFS& link) {
                WriteLink(SpouseRole(family, link), PersonId(link.Spouse), link.SpouseDetail);
            });
            ForEachLink(model_.FCs, family.FirstCHIL, &TFC::NextCHIL, [&](const TFC& link) {
                WriteLink("CHIL", PersonId(link.Child), link.ChildDetail);
            });
        }
    }

    // A level-1 link line with the lines under it; nothing when the other end is not exported.
    void WriteLink(std::string_view tag, std::string_view id, std::string_view detail) {
        if (id.empty()) return;
        Line(1, {}, tag, {}, id);
        WriteExportLines(detail, 0, nullptr);
    }

    std::string_view PersonId(int person) const {
        if (person < 0 || person >= static_cast<int>(ids_.IndiIDs.size())) return {};
        return ids_.IndiIDs[static_cast<std::size_t>(person)];
    }

    std::string_view FamilyId(int family) const {
        if (family < 0 || family >= static_cast<int>(ids_.FamIDs.size())) return {};
        return ids_.FamIDs[static_cast<std::size_t>(family)];
    }

    // HUSB or WIFE as the spouse was linked. A link only the person made (FAMS) names no
    // role: the person's sex decides, else the role the family's other spouses leave free.
    std::string_view SpouseRole(const TFam& family, const TFS& link) const {
        switch (link.LinkType) {
        case TIndiFamLink::HUSB:
        case TIndiFamLink::FAMS_HUSB:
            return "HUSB";
        case TIndiFamLink::WIFE:
        case TIndiFamLink::FAMS_WIFE:
            return "WIFE";
        default:
            break;
        }
        const bool known = link.Spouse >= 0 && link.Spouse < static_cast<int>(model_.Indis.size());
        const char sex = known ? model_.Indis[static_cast<std::size_t>(link.Spouse)].Sex : ' ';
        if (sex == 'M' || sex == 'm') return "HUSB";
        if (sex == 'F' || sex == 'f') return "WIFE";
        bool husband = false;
        ForEachLink(model_.FSs, family.FirstSPOU, &TFS::NextSPOU, [&](const TFS& other) {
            husband = husband || other.LinkType == TIndiFamLink::HUSB ||
                      other.LinkType == TIndiFamLink::FAMS_HUSB;
        });
        if (husband) return "WIFE";
        return "HUSB";
    }

    // ---- Other records ----

    void WriteRecordsOfType(std::string_view type) {
        for (std::size_t t = 0; t < report_.RecordTypes.size(); ++t)
            if (report_.RecordTypes[t].Type == type) WriteRecordsAt(t);
    }

    // The records of the t-th entry of RecordTypes, in the report's order.
    void WriteRecordsAt(std::size_t t) {
        const std::size_t first =
            static_cast<std::size_t>(std::max(report_.RecordTypes[t].First, 0));
        const std::size_t end =
            t + 1 < report_.RecordTypes.size()
                ? static_cast<std::size_t>(std::max(report_.RecordTypes[t + 1].First, 0))
                : report_.RecordOrder.size();
        for (std::size_t pos = first; pos < end && pos < report_.RecordOrder.size(); ++pos) {
            const int index = report_.RecordOrder[pos];
            if (index < 0 || index >= static_cast<int>(model_.Structures.size())) continue;
            const std::string& id = ids_.StructIDs[static_cast<std::size_t>(index)];
            if (id.empty()) continue;
            const TStructure0& record = model_.Structures[static_cast<std::size_t>(index)];
            Line(0, id, record.SType, record.TitleIsText ? std::string_view(record.STitle) : "",
                 {});
            for (const std::string& group : record.EventLines)
                WriteExportLines(group, 0, nullptr);
        }
    }

    // ---- Stored lines ----

    // Writes stored lines, their levels raised by shift. Pointers are translated; a line
    // whose pointer leads to nothing exported is left out with the lines under it.
    void WriteExportLines(std::string_view text, int shift, HeaderState* header) {
        if (text.empty()) return;
        if (depth_ >= parsed_.size()) parsed_.resize(depth_ + 1);
        StoredLine& line = parsed_[depth_];
        ++depth_;
        std::size_t cursor = 0;
        int skipBelow = -1; // lines deeper than this level are left out
        while (ParseStoredLine(text, cursor, line)) {
            if (skipBelow >= 0) {
                if (line.level > skipBelow) continue;
                skipBelow = -1;
            }
            const int level = line.level + shift;
            const std::string_view tag = ExportTag(line.tag);
            if (header && ReplaceHeaderLine(line.level, tag, *header)) {
                skipBelow = line.level;
                continue;
            }
            if (line.pointer.empty()) {
                if (tag == "DATE"sv && !line.value.empty())
                    Line(level, {}, tag, GedcomDate(line.value), {});
                else
                    Line(level, {}, tag, line.value, {});
                continue;
            }
            const Target target = Resolve(line.pointer);
            if (!target.Found()) {
                skipBelow = line.level;
                continue;
            }
            Line(level, {}, tag, target.text, target.id);
            // Stored from level 3 under a pointer of level 2.
            if (!target.subordinate.empty())
                WriteExportLines(target.subordinate, level - 2, nullptr);
        }
        --depth_;
    }

    Target Resolve(std::string_view pointer) const {
        Target target;
        std::size_t index = 0;
        const auto [end, error] =
            std::from_chars(pointer.data(), pointer.data() + pointer.size(), index);
        if (error != std::errc() || index >= model_.Structures.size()) return target;
        const TStructure0& pointed = model_.Structures[index];
        std::size_t to = index;
        if (pointed.ContainingSIndex >= 0 &&
            pointed.ContainingSIndex < static_cast<int>(model_.Structures.size())) {
            // A citation: the record it points into, and the lines under the pointer.
            to = static_cast<std::size_t>(pointed.ContainingSIndex);
            const std::string& containing = model_.Structures[to].SKey;
            target.subordinate = pointed.SKey.starts_with(containing)
                                     ? std::string_view(pointed.SKey).substr(containing.size())
                                     : FieldsFrom(pointed.SKey, '@', 3);
        }
        const TStructure0& record = model_.Structures[to];
        if (record.SType == "PLAC") {
            target.text = RecordId(record.SKey);
        } else if (record.SType == "INDI") {
            const int person = FindIndi(model_, record.SKey);
            if (person >= 0) target.id = ids_.IndiIDs[static_cast<std::size_t>(person)];
        } else if (record.SType == "FAM") {
            target.id = FamilyId(FindFam(model_, record.SKey));
        } else if (IsInlineSource(record)) {
            target.text = RecordId(record.SKey).substr(kInlineSourcePrefix.size());
        } else {
            target.id = ids_.StructIDs[to];
        }
        return target;
    }

    // A stored date in GEDCOM words, when those read back as the same date; a value the reader
    // kept as it was written goes out as it is.
    std::string GedcomDate(std::string_view value) const {
        std::string words = DateText(value, DateTextMode::Gedcom, texts_);
        if (SortDateOf(words, texts_) == value) return words;
        return std::string(value);
    }

    // ---- Output lines ----

    // level, xref, tag, value, pointer, joined by single spaces, each present only when not
    // empty. For 5.5.1 a value too long for one line goes on in CONC lines.
    void Line(int level, std::string_view xref, std::string_view tag, std::string_view value,
              std::string_view pointer) {
        if (!Gedcom551() || value.empty()) {
            LineStart(level, xref, tag);
            AppendValue(value);
            if (!pointer.empty()) {
                buffer_ += ' ';
                buffer_ += pointer;
            }
            LineEnd();
            return;
        }
        const int continuationLevel = tag == "CONC"sv || tag == "CONT"sv ? level : level + 1;
        std::size_t start = 0;
        bool first = true;
        while (true) {
            const std::string_view lineTag = first ? tag : "CONC"sv;
            const std::string_view lineXref = first ? xref : std::string_view();
            const int lineLevel = first ? level : continuationLevel;
            const std::size_t used = std::to_string(lineLevel).size() + 1 +
                                     (lineXref.empty() ? 0 : Utf16Length(lineXref) + 1) +
                                     Utf16Length(lineTag) + 1 +
                                     (first && !pointer.empty() ? pointer.size() + 1 : 0);
            const std::size_t room = used < kMaxLineUnits ? kMaxLineUnits - used : 1;
            const std::size_t cut = CutPoint(value, start, room);
            LineStart(lineLevel, lineXref, lineTag);
            AppendValue(value.substr(start, cut - start));
            if (first && !pointer.empty()) {
                buffer_ += ' ';
                buffer_ += pointer;
            }
            LineEnd();
            if (cut >= value.size()) return;
            start = cut;
            first = false;
        }
    }

    // Where the piece of value from start that fits in room units ends: after whole units,
    // and, where the piece leaves room to choose, not beside a space (readers that trim
    // continuation lines would lose it). At least one unit.
    std::size_t CutPoint(std::string_view value, std::size_t start, std::size_t room) {
        cuts_.clear();
        std::size_t used = 0;
        std::size_t at = start;
        while (at < value.size()) {
            std::size_t units = 0;
            const std::size_t next = NextValueUnit(value, at, units);
            if (used + units > room && at > start) break;
            used += units;
            at = next;
            cuts_.push_back(at);
        }
        if (at >= value.size()) return value.size();
        for (std::size_t i = cuts_.size(); i-- > cuts_.size() / 2;) {
            const std::size_t cut = cuts_[i];
            if (value[cut - 1] != ' ' && value[cut] != ' ') return cut;
        }
        return at;
    }

    void LineStart(int level, std::string_view xref, std::string_view tag) {
        char digits[12];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, level);
        buffer_.append(digits, end);
        if (!xref.empty()) {
            buffer_ += ' ';
            buffer_ += xref;
        }
        buffer_ += ' ';
        buffer_ += tag;
    }

    // " " + the value, its at signs doubled except where one opens an escape ("@#DJULIAN@"),
    // which the reader keeps as it is; a line break in a value would end the line, so it
    // becomes a space.
    void AppendValue(std::string_view value) {
        if (value.empty()) return;
        buffer_ += ' ';
        std::size_t at = 0;
        while (at < value.size()) {
            const std::size_t special = value.find_first_of("@\r\n", at);
            if (special == std::string_view::npos) {
                buffer_.append(value.substr(at));
                return;
            }
            buffer_.append(value.substr(at, special - at));
            at = special;
            if (value[at] != '@') {
                buffer_ += ' ';
                ++at;
            } else if (at + 1 < value.size() && value[at + 1] == '#') {
                const std::size_t close = value.find('@', at + 2);
                const std::size_t end = close == std::string_view::npos ? value.size() : close + 1;
                buffer_.append(value.substr(at, end - at));
                at = end;
            } else {
                buffer_ += "@@";
                ++at;
            }
        }
    }

    void LineEnd() {
        buffer_ += "\r\n";
        if (buffer_.size() >= kFlushSize) Flush();
    }

    void Flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

    const Model& model_;
    const ReportData& report_;
    const CustomTexts& texts_;
    std::ostream& out_;
    GedcomExportKind kind_;
    GedcomExportIds ids_;
    std::string buffer_;
    std::deque<StoredLine> parsed_; // one per depth of WriteExportLines; grows without moving
    std::size_t depth_ = 0;
    std::vector<std::size_t> cuts_;
};

} // namespace

GedcomExportIds BuildExportIds(const GedcomExportParts& parts) {
    const Model& model = parts.model;
    GedcomExportIds ids;
    ids.IndiIDs.resize(model.Indis.size());
    std::size_t people = 0;
    for (std::size_t i = 0; i < model.Indis.size(); ++i)
        if (model.Indis[i].FirstReportIndi != -1) ids.IndiIDs[i] = NumberedId('I', ++people);

    ids.FamIDs.resize(model.Fams.size());
    std::size_t families = 0;
    for (std::size_t f = 0; f < model.Fams.size(); ++f) {
        const int first = model.Fams[f].FirstSPOU;
        if (first < 0 || first >= static_cast<int>(model.FSs.size())) continue;
        const TFS& link = model.FSs[static_cast<std::size_t>(first)];
        if (!InReport(model, link.Spouse)) continue;
        const int second = link.NextSPOU;
        if (second >= 0 && second < static_cast<int>(model.FSs.size()) &&
            !InReport(model, model.FSs[static_cast<std::size_t>(second)].Spouse))
            continue;
        ids.FamIDs[f] = NumberedId('F', ++families);
    }

    ids.StructIDs.resize(model.Structures.size());
    std::unordered_set<std::string> taken;
    std::size_t fallback = 0;
    for (const int index : parts.report.RecordOrder) {
        if (index < 0 || index >= static_cast<int>(model.Structures.size())) continue;
        const TStructure0& record = model.Structures[static_cast<std::size_t>(index)];
        if (!IsExportedRecord(record)) continue;
        std::string id = record.SNum;
        if (!IsSoundId(id) || IsPersonOrFamilyId(id, people, families) || taken.contains(id)) {
            do {
                id = "X" + std::to_string(++fallback);
            } while (taken.contains(id));
        }
        taken.insert(id);
        ids.StructIDs[static_cast<std::size_t>(index)] = "@" + id + "@";
    }
    return ids;
}

void WriteGedcom(const GedcomExportParts& parts, std::ostream& out, GedcomExportKind kind) {
    GedcomWriter(parts, out, kind).WriteFile();
}

bool WriteGedcomFile(const GedcomExportParts& parts, const std::string& path, GedcomExportKind kind,
                     std::string* error) {
    ExportFile file;
    if (!file.Open(path, error)) return false;
    WriteGedcom(parts, file.Stream(), kind);
    return file.Commit(error);
}

} // namespace kinlet
