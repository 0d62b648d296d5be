// Event and fact lines: the entries of a person's dated list, the label-and-value writer of
// stored lines and the writer of pointer targets.
#include "person/FactLines.h"

#include <algorithm>
#include <charconv>

#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "gedcom/Linking.h"
#include "names/Names.h"
#include "output/Output.h"
#include "person/DataProblems.h"
#include "person/LinePen.h"
#include "person/PersonPieces.h"
#include "person/RelativesEvents.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

// Written in place of a pointer that does not resolve to a structure, or to a tag with no
// definition, so the problem stays visible in the report.
constexpr std::string_view kInternalError = " +++Internal Error -fix this- ";

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// Tags whose value "Y" reads as the "~TKNOWN" text.
bool IsConfirmable(std::string_view tag) {
    return IsOneOf(tag, {"BIRT", "CHR", "DEAT", "MARR", "DIV"});
}

// Bounds check applied before every index parsed from stored text is used on a model list.
template <typename Index> bool ValidIndex(int index, const std::vector<Index>& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// A decimal index at the front of text; -1 when there is none. The digits are removed.
int TakeNumber(std::string_view& text) {
    // from_chars accepts no leading space or '+'. On no digits, overflow or a negative number the
    // text is left as it was and -1 is returned.
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || value < 0) return -1;
    // For "12 5" the value is 12 and text becomes " 5", ready for the next field.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// The whole text must be the number: "12" gives 12, while "12x", "" and "-3" give -1.
int ParseIndex(std::string_view text) {
    const int value = TakeNumber(text);
    return text.empty() ? value : -1;
}

// -1 continues the current paragraph; the item takes the current navigation tag.
void WriteText(const ReportParts& parts, std::string_view text, int style) {
    ReportAddText(parts, text, style, -1, parts.output.CurTag);
}

int Base(const ReportParts& parts) {
    return parts.output.StyleBase;
}

// The paragraph a stored line starts, or -1 when it continues the current one.
int LineParagraph(int indent, int level, std::string_view tag) {
    // With indent 2: level 1 opens paragraph 4, a level-2 NOTE 5, a level-2 CONT 6; a level-2 DATE
    // or PLAC and every level-3 line continue. Level 0 or below opens 3.
    if (tag.starts_with("HEAD.")) return -1;
    if (level <= 0) return indent + 1;
    if (level == 1) return indent + 2;
    if (level == 2) {
        if (tag == "DATE" || tag == "PLAC") return -1;
        return tag == "CONT" ? indent + 4 : indent + 3;
    }
    return -1;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains from is not
    // scanned again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Removes every run from open to the next close, both included.
void RemoveRuns(std::string& text, std::string_view open, std::string_view close) {
    // After an erase the next search starts at the same position, because the rest of the text has
    // moved there. An opener with no closer ends the loop and is kept.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        const std::size_t end = text.find(close, at + open.size());
        if (end == std::string::npos) break;
        text.erase(at, end + close.size() - at);
    }
}

// Notes copied from web pages carry their markup escaped twice: anchors go, links keep their
// text, quotes come back.
void CleanTextValue(std::string& text) {
    ReplaceAll(text, "&#039;", "'");
    // Anchors with an id are removed whole, since they enclose no text. The opening part of a link
    // is removed up to its closing quote and bracket, which keeps the link text.
    RemoveRuns(text, "&amp;lt;a id=", "&amp;gt;&amp;lt;/a&amp;gt;");
    RemoveRuns(text, "&amp;lt;a href=\"", "\"&amp;gt;");
    // The closing tags of links are removed separately, after their openers.
    ReplaceAll(text, "&amp;lt;/a&amp;gt;", "");
}

bool EndsAddress(char c) {
    return c == '"' || c == '\'' || c == ')' || c == ']' || c == '}' || c == '>';
}

// One paragraph of a text value, its web and mail addresses written as links.
void WriteLinkedText(const ReportParts& parts, LinePen& pen, std::string_view text) {
    // Each round takes the earliest of these starts at or after from.
    static constexpr std::string_view kStarts[] = {"http://", "https://", "ftp://",
                                                   "mailto:", "www."};
    const int base = Base(parts);
    std::size_t from = 0;
    for (;;) {
        std::size_t at = std::string_view::npos;
        std::string_view start;
        for (std::string_view candidate : kStarts) {
            const std::size_t found = text.find(candidate, from);
            if (found < at) {
                at = found;
                start = candidate;
            }
        }
        if (at == std::string_view::npos) {
            pen.Text(text.substr(from), base);
            return;
        }
        // The plain text before the address is written in the base style.
        pen.Text(text.substr(from, at - from), base);
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        while (end > at + start.size() && EndsAddress(text[end - 1]))
            --end;
        const std::string_view address = text.substr(at, end - at);
        // For a mailto link only the part after "mailto:" takes the e-mail jump style; other
        // addresses take the file jump style whole.
        if (start == "mailto:") {
            pen.Text(start, base);
            pen.Text(address.substr(start.size()), base + tsEMailJump);
        } else {
            pen.Text(address, base + tsFileJump);
        }
        from = end;
    }
}

// A text value: split into paragraphs at vertical tabs and escaped line breaks.
void WriteTextValue(const ReportParts& parts, LinePen& pen, std::string_view tag,
                    std::string_view value, int level, int para) {
    // A doubly escaped line break, as in CleanTextValue.
    static constexpr std::string_view kBreak = "&amp;lt;br&amp;gt;";
    std::string cleaned;
    // Only TEXT values carry web markup to clean; the cleaned copy must outlive value, which then
    // points into it.
    if (tag == "TEXT") {
        cleaned = value;
        CleanTextValue(cleaned);
        value = cleaned;
    }
    // Later paragraphs use the caller's paragraph, or, when the line continues (-1), the one its
    // level would open: IndentLevel 2 and level 1 give 4.
    const int nextPara = para >= 0 ? para : parts.output.IndentLevel + std::max(level, 0) + 1;
    bool first = true;
    while (true) {
        const std::size_t tab = value.find('\v');
        const std::size_t br = value.find(kBreak);
        const std::size_t end = std::min(tab, br);
        // The first piece continues whatever the pen already opened; each later piece opens its
        // own paragraph.
        if (!first) pen.Open(nextPara);
        WriteLinkedText(parts, pen, value.substr(0, end));
        pen.Start();
        first = false;
        if (end == std::string_view::npos) return;
        // Skips one character for a vertical tab or the whole escaped break. min picks whichever
        // separator comes first.
        value.remove_prefix(end + (end == tab ? 1 : kBreak.size()));
    }
}

// "john/@/example/./com": an address in an HTML file that harvesters do not read.
std::string HiddenAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos) return std::string(address);
    std::string out(address.substr(0, at));
    out += "/@/";
    const std::string_view domain = address.substr(at + 1);
    const std::size_t dot = domain.find('.');
    if (dot == std::string_view::npos) return out + std::string(domain);
    out += domain.substr(0, dot);
    out += "/./";
    out += domain.substr(dot + 1);
    return out;
}

// "John Henry /Smith/ Jr." as "John Henry Smith Jr.".
std::string NameWithoutSlashes(std::string_view name) {
    std::string out;
    // The three '/'-separated pieces are trimmed, empty ones skipped and the rest joined by single
    // spaces.
    for (int piece = 1; piece <= 3; ++piece) {
        const std::string_view part = TrimSpaces(GetField(name, '/', piece));
        if (part.empty()) continue;
        if (!out.empty()) out += ' ';
        out += part;
    }
    return out;
}

// ---- Line groups ----

// Who an entry's line group is about, when it is a relative's entry.
struct GroupSubject {
    char kind = 0;        // 0: the person's own group; else the entry's letter (i, f, m, w)
    int relative = -1;    // the relative the entry names
    int second = -1;      // the other spouse of a family entry, named when registered
    int family = -1;      // the family of a family entry
    int halfFamily = -1;  // a half-sibling's family ("y")
    int eventSpouse = -1; // the spouse of the person's own family the entry belongs to
    bool partner = false; // the name starts a paragraph of its own ("x")
};

// Collects the subordinate lines of a group other than its first DATE and PLAC, ordered as
// other details, notes, objects, sources; a deeper line stays right after the line it belongs
// to, as does a continuation line.
class SubLineList {
public:
    // The line and order buffers belong to the section state and are reused between groups;
    // clearing them here keeps lines of an earlier group out.
    explicit SubLineList(const ReportParts& parts)
        : parts_(parts), lines_(parts.section.SubLines), order_(parts.section.SubLineOrder) {
        lines_.Clear();
        anchors_.clear();
    }

    // A continuation (empty tag, not the first line) belongs to the line before it. A line deeper
    // than level 2 belongs to the latest line of level 2 or less. Both take the owner's sort key
    // and anchor, so sorting keeps them after that owner.
    void Add(const StoredLine& line) {
        TLineInfo& info = lines_.Add();
        const std::size_t index = lines_.Size() - 1;
        const bool continuation = line.tag.empty() && index > 0;
        const bool child = line.level > 2 && lastTopLevel_ != kNone;
        if (continuation || child) {
            const std::size_t owner = continuation ? index - 1 : lastTopLevel_;
            const TLineInfo& before = lines_[owner];
            info.LineSort = before.LineSort;
            anchors_.push_back(anchors_[owner]);
            // A continuation repeats the level, tag and pointer of the line before it, so
            // WriteTagAndValue treats it as more of that line.
            if (continuation) {
                const TLineInfo& previous = lines_[index - 1];
                info.ILevel = previous.ILevel;
                info.Tag = previous.Tag;
                info.OptLink = previous.OptLink;
            } else {
                info.ILevel = line.level;
                info.Tag = line.tag;
                info.OptLink = line.pointer;
            }
        } else {
            info.ILevel = line.level;
            info.Tag = line.tag;
            info.OptLink = line.pointer;
            info.LineSort = SortOf(line);
            anchors_.push_back(index);
            // Only lines of level 2 or less become owners. A deep line with no owner yet anchors
            // to itself.
            if (line.level <= 2) lastTopLevel_ = index;
        }
        info.OptVal = line.value;
    }

    // Sorting is by key, then by the owning line's position, then by original position, so a group
    // keeps its own order and stays together. The keys "C" < "N" < "O" < "S" give other details,
    // notes, objects and sources in that order.
    void Write() {
        order_.resize(lines_.Size());
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = i;
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
            const int byKey = lines_[a].LineSort.compare(lines_[b].LineSort);
            if (byKey != 0) return byKey < 0;
            if (anchors_[a] != anchors_[b]) return anchors_[a] < anchors_[b];
            return a < b;
        });
        for (std::size_t i : order_) {
            const TLineInfo& line = lines_[i];
            WriteTagAndValue(parts_, line.ILevel, line.Tag, line.OptVal, line.OptLink);
        }
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // A pointer line sorts by the SortKey of its target's SNum. An unresolvable pointer gets the
    // empty key, which sorts before every letter key.
    std::string SortOf(const StoredLine& line) const {
        if (!line.pointer.empty()) {
            const int target = ParseIndex(line.pointer);
            const auto& structures = parts_.model.Structures;
            return ValidIndex(target, structures)
                       ? SortKey(structures[static_cast<std::size_t>(target)].SNum)
                       : std::string();
        }
        if (line.tag == "NOTE") return "N";
        if (line.tag == "OBJE") return "O";
        if (line.tag == "SOUR") return "S";
        return "C";
    }

    const ReportParts& parts_;
    ReusedList<TLineInfo>& lines_;
    std::vector<std::size_t>& order_;
    std::vector<std::size_t> anchors_;
    std::size_t lastTopLevel_ = kNone;
};

// nullptr for an index outside Indis; callers use it both as a check and to reach the person.
const TIndi* IndiAt(const ReportParts& parts, int person) {
    return ValidIndex(person, parts.model.Indis)
               ? &parts.model.Indis[static_cast<std::size_t>(person)]
               : nullptr;
}

// Empty when the person has no code in this section; callers test its first letter ("S", "J").
std::string RelativeCode(const ReportParts& parts, int person) {
    const auto& codes = parts.section.Relatives.RelativeCodes;
    const auto found = codes.find(person);
    return found == codes.end() ? std::string() : found->second;
}

// "daughter", "son" or "child" by the person's sex.
std::string ChildWord(const ReportParts& parts, int person) {
    const TIndi* indi = IndiAt(parts, person);
    const char sex = indi ? indi->Sex : ' ';
    return RelationName(parts.texts, sex == 'F' ? "CF" : sex == 'M' ? "CM" : "C");
}

// The relative (and the other spouse of a couple) by relation name, for a line group entry.
void WriteRelativePiece(const ReportParts& parts, const GroupSubject& subject, std::string_view tag,
                        std::string_view date) {
    const int base = Base(parts);
    LinePen pen(parts, -1);
    // A partner's name opens its own paragraph; other relatives continue the line with the "~WTO"
    // text for 'm' entries or the "~WOF" text otherwise.
    if (subject.partner)
        pen.Open(parts.output.IndentLevel + 2);
    else
        WriteText(parts, " " + CustomText(parts.texts, subject.kind == 'm' ? "~WTO" : "~WOF") + " ",
                  base);
    // The relative's and the other spouse's numbered relations, each capitalized and joined by ",
    // "; an empty one is left out.
    std::string names = Capitalize(NumberedRelation(parts, subject.relative));
    if (subject.second >= 0) {
        const std::string second = NumberedRelation(parts, subject.second);
        if (!second.empty()) names += (names.empty() ? "" : ", ") + Capitalize(second);
    }
    if (!names.empty()) pen.Text(names + ": ", base);
    // Family entries show the family as of the event date and nothing more.
    if (subject.kind == 'f') {
        FamilyAsOf(parts, subject.relative, subject.family, "", tag, date, pen.Para());
        return;
    }
    // A birth shows the relative by name only. A half-sibling adds, in brackets, the child word
    // and the family it was born into.
    if (tag == "BIRT") {
        PersonAsOf(parts, subject.relative, "", date, kAsOfName, pen.Para());
        if (subject.halfFamily >= 0) {
            WriteText(parts,
                      " (" + ChildWord(parts, subject.relative) + " " +
                          CustomText(parts.texts, "~WOF") + " ",
                      base);
            FamilyAsOf(parts, -1, subject.halfFamily, "", "", date);
            WriteText(parts, ")", base);
        }
        return;
    }
    // At a spouse's death only name and age are shown; other events also get the status and
    // spouse-given-name flags.
    const bool spouse = RelativeCode(parts, subject.relative).starts_with("S");
    const int flags = tag == "DEAT" && spouse
                          ? kAsOfName | kAsOfAge
                          : kAsOfName | kAsOfAge | kAsOfStatus | kAsOfSpouseGiven;
    PersonAsOf(parts, subject.relative, "", date, flags, pen.Para());
}

// One line group: its level-1 line as label and value, the relative it is about, the place,
// the date with its context, and the other subordinate lines.
void WriteLineGroup(const ReportParts& parts, std::string_view lines, int person, bool& firstName,
                    const GroupSubject& subject) {
    OutputState& out = parts.output;
    StoredLine line;
    std::size_t cursor = 0;
    if (!ParseStoredLine(lines, cursor, line)) return;
    // Only the person's own group treats NAME or NM specially; relatives' groups show their names
    // as stored.
    if (subject.kind == 0 && (line.tag == "NAME" || line.tag == "NM")) {
        if (firstName) {
            // The heading shows the first name; its details start with the next line.
            firstName = false;
            if (!ParseStoredLine(lines, cursor, line)) return;
        } else {
            // Later names are shown without the surname slashes.
            line.value = NameWithoutSlashes(line.value);
        }
    }
    const std::string tag(line.tag);
    const std::string pointer(line.pointer);
    std::string value = line.value;
    // A tag set not to print moves the rest of the group into the hidden styles. WriteEventLine
    // sets StyleBase back to 0 before the next entry.
    if (!TagPrint(parts.tags, tag)) out.StyleBase = kHiddenStyleOffset;
    const bool eventOrFact = tag == "EVEN" || tag == "FACT";

    std::string date, place, type;
    bool hasDate = false, hasPlace = false, hasType = false;
    SubLineList details(parts);
    // Only the first level-2 DATE, the first level-2 PLAC with a pointer and, for EVEN or FACT,
    // the first TYPE are taken out. Repeats, a PLAC without a pointer and deeper lines go to the
    // details.
    while (ParseStoredLine(lines, cursor, line)) {
        if (line.level == 2) {
            if (line.tag == "DATE" && !hasDate) {
                date = line.value;
                hasDate = true;
                continue;
            }
            if (line.tag == "PLAC" && !line.pointer.empty() && !hasPlace) {
                place = line.pointer;
                hasPlace = true;
                continue;
            }
            if (eventOrFact && line.tag == "TYPE" && !hasType) {
                type = line.value;
                hasType = true;
                continue;
            }
        }
        details.Add(line);
    }

    std::string yesNo;
    // "N" always, and "Y" of a tag that cannot be confirmed, become the yes or no word after the
    // label. A confirmable "Y" passes through, and WriteTagAndValue shows it as the "~TKNOWN"
    // text.
    if (value == "N" || (value == "Y" && !IsConfirmable(tag))) {
        yesNo = CustomText(parts.texts, value == "Y" ? "~WYES" : "~WNO");
        value.clear();
    }
    // TYPE "Graduation" with value "Harvard" gives "Graduation: Harvard". With an empty value the
    // type stands alone, and TagLabel then drops the EVEN/FACT label.
    if (hasType) value = value.empty() ? type : type + ": " + value;
    // "M" becomes the text of "~TSEXM".
    if (tag == "SEX" && !value.empty()) value = CustomText(parts.texts, "~TSEX" + value);

    WriteTagAndValue(parts, 1, tag, value, pointer);
    // Relatives' births, events and families name the relative right after the label.
    if (subject.kind == 'i' || subject.kind == 'f' || subject.kind == 'm')
        WriteRelativePiece(parts, subject, tag, date);
    // An event of one of the person's own families names the spouse as a jump after the "~WWITH"
    // text.
    if (subject.kind == 'w' && subject.eventSpouse >= 0) {
        ReportDropPunctuation(parts);
        WriteText(parts, " " + CustomText(parts.texts, "~WWITH") + " ", out.StyleBase);
        LinePen(parts, -1).PersonJump(subject.eventSpouse,
                                      CallName(parts.model, parts.texts, subject.eventSpouse));
    }
    if (!yesNo.empty()) WriteText(parts, ": " + yesNo, out.StyleBase);
    // The place comes before the date. The date then follows the place with ',' or follows the
    // label directly with ':'.
    if (hasPlace) {
        ReportDropPunctuation(parts);
        WriteTagAndValue(parts, 2, "PLAC", "", place);
    }
    if (hasDate) {
        ReportAddPunctuation(parts, hasPlace ? ',' : ':');
        WriteTagAndValue(parts, 2, "DATE", date);
        // The person's own events and own-family events are measured with their family and spouse.
        // 'm' entries are measured as a marriage with the relative; other relatives' events get no
        // tag.
        if (subject.kind == 0 || subject.kind == 'w')
            EventContext(parts, person, date, tag, subject.eventSpouse, subject.family);
        else if (subject.kind == 'm')
            EventContext(parts, person, date, "MARR", subject.relative);
        else
            EventContext(parts, person, date, "", subject.eventSpouse);
    }
    // The remaining lines come last, in SubLineList order.
    details.Write();
}

// ---- Relative entries without a line group ----

// "$p" + child link: the parents as of the person's birth.
void WriteParentsEntry(const ReportParts& parts, std::string_view code, int person,
                       bool relatives) {
    const Model& model = parts.model;
    // code is the index of the person's child link (FC) to the parents' family.
    const int link = ParseIndex(code);
    if (!ValidIndex(link, model.FCs)) return;
    const TFC& child = model.FCs[static_cast<std::size_t>(link)];
    if (!ValidIndex(child.Parents, model.Fams)) return;
    std::string names;
    int first = -1;
    int named = 0;
    // At most two spouse links are visited. named counts links visited, not names written, so a
    // link with an empty name still uses up a place.
    for (int fs = model.Fams[static_cast<std::size_t>(child.Parents)].FirstSPOU;
         fs >= 0 && named < 2; fs = model.FSs[static_cast<std::size_t>(fs)].NextSPOU, ++named) {
        const int spouse = model.FSs[static_cast<std::size_t>(fs)].Spouse;
        // The first spouse link is kept even when it yields no name, since FamilyAsOf takes it as
        // its first spouse.
        if (first < 0) first = spouse;
        const std::string name = NumberedRelation(parts, spouse);
        if (name.empty()) continue;
        if (!names.empty()) names += ", ";
        names += Capitalize(name);
    }
    LinePen pen(parts, parts.output.IndentLevel + 2);
    if (!names.empty()) pen.Text(names + ": ", Base(parts));
    const TIndi* indi = IndiAt(parts, person);
    // The family is shown as of the person's birth date; an invalid person gives an empty date.
    FamilyAsOf(parts, first, child.Parents, "", "", indi ? indi->Birthdate : "", pen.Para());
    // Only when relatives are shown are the child's and the family's detail lines of this link
    // written.
    if (relatives) {
        WriteDetailLines(parts, child.ChildDetail);
        WriteDetailLines(parts, child.FamDetail);
    }
}

// A sibling, half-sibling, stepsibling or stepchild as of a date: its name and the person as
// of then; for the last three also whose child it is.
void WriteSiblingPiece(const ReportParts& parts, int sibling, std::string_view date, int family) {
    if (!IndiAt(parts, sibling)) return;
    LinePen pen(parts, parts.output.IndentLevel + 3);
    const std::string name = NumberedRelation(parts, sibling);
    if (!name.empty()) pen.Text(Capitalize(name) + ": ", Base(parts));
    PersonAsOf(parts, sibling, "", date, kAsOfName | kAsOfAge | kAsOfStatus | kAsOfSpouseGiven,
               pen.Para());
    // Full siblings pass -1 and get no family phrase.
    if (family < 0) return;
    WriteText(parts, ", " + ChildWord(parts, sibling) + " " + CustomText(parts.texts, "~WOF") + " ",
              Base(parts));
    FamilyAsOf(parts, -1, family, "", "", date);
}

// The family among the child's parents' families in which spouse is a parent; else the first.
int ParentsFamilyWith(const Model& model, int child, int spouse) {
    // Indexes Indis unchecked; callers pass a sibling already checked with IndiAt.
    const int first = model.Indis[static_cast<std::size_t>(child)].FirstFAMC;
    for (int fc = first; fc >= 0; fc = model.FCs[static_cast<std::size_t>(fc)].NextFAMC) {
        const int family = model.FCs[static_cast<std::size_t>(fc)].Parents;
        for (int fs = model.Fams[static_cast<std::size_t>(family)].FirstSPOU; fs >= 0;
             fs = model.FSs[static_cast<std::size_t>(fs)].NextSPOU)
            if (model.FSs[static_cast<std::size_t>(fs)].Spouse == spouse) return family;
    }
    // Falls back to the first parents' family when spouse is in none of them; -1 when the child
    // has no parents.
    return first < 0 ? -1 : model.FCs[static_cast<std::size_t>(first)].Parents;
}

// "$t" + child + " " + family + " X", "$t" + child + " " + spouse link,
// "$u" + child + " " + family + " " + date.
void WriteStepEntry(const ReportParts& parts, char kind, std::string_view code, int person) {
    const Model& model = parts.model;
    // "$t12 7 X" arrives as "12 7 X": sibling 12, then the space is removed, second is 7, and " X"
    // is left.
    const int sibling = TakeNumber(code);
    if (!IndiAt(parts, sibling) || !code.starts_with(' ')) return;
    code.remove_prefix(1);
    const int second = TakeNumber(code);
    const TIndi* indi = IndiAt(parts, person);
    // 'u' carries its own date after the family, trimmed of spaces.
    if (kind == 'u') {
        if (!ValidIndex(second, model.Fams)) return;
        WriteSiblingPiece(parts, sibling, TrimSpaces(code), second);
    } else if (code == " X") {
        if (!ValidIndex(second, model.Fams)) return;
        WriteSiblingPiece(parts, sibling, indi ? indi->Birthdate : "", second);
    } else {
        // A spouse link must end the code. The sibling's family is the one with the link's other
        // spouse, as of that link's marriage date.
        if (!ValidIndex(second, model.FSs) || !code.empty()) return;
        const TFS& link = model.FSs[static_cast<std::size_t>(second)];
        const int family = ParentsFamilyWith(model, sibling, OtherSpouse(model, second));
        WriteSiblingPiece(parts, sibling,
                          model.Fams[static_cast<std::size_t>(link.Family)].MarriageDate, family);
    }
}

// "$r": a reference to the person from another person's or family's fact.
void WriteReferenceEntry(const ReportParts& parts, std::string_view code, int person) {
    // A leading \x1D marks a relation given in full, up to the next \x1D or the end. Otherwise the
    // first word is a tag shown by its TagText.
    constexpr char kField = '\x1D';
    const int base = Base(parts);
    std::string relation;
    if (code.starts_with(kField)) {
        const std::size_t end = code.find(kField, 1);
        relation = code.substr(1, end == std::string_view::npos ? end : end - 1);
        code = end == std::string_view::npos ? std::string_view() : code.substr(end + 1);
    } else {
        const std::size_t end = code.find(' ');
        relation = TagText(parts.tags, code.substr(0, end));
        code = end == std::string_view::npos ? std::string_view() : code.substr(end);
    }
    LinePen(parts, parts.output.IndentLevel + 2).Text(relation, base);
    // The rest is space-separated fields, each led by a letter: '~' a tag, 'i' a person, 'f' a
    // family, 'p' a place structure and 'd' a date. Unknown letters and invalid indexes are
    // skipped.
    while (code.starts_with(' ')) {
        code.remove_prefix(1);
        if (code.empty()) break;
        const char kind = code.front();
        // The date takes everything after 'd', spaces included, so it ends the entry: "d1 JAN
        // 1900" gives the date "1 JAN 1900".
        if (kind == 'd') {
            const std::string_view date = code.substr(1);
            ReportAddPunctuation(parts, ',');
            WriteTagAndValue(parts, 2, "DATE", date);
            // The person's age at that date follows, with no data-problem checks.
            if (const TIndi* indi = IndiAt(parts, person))
                CheckDifference(parts, ", ", date, indi->Birthdate, false, 'B');
            return;
        }
        const std::size_t end = code.find(' ');
        std::string_view field = code.substr(1, end == std::string_view::npos ? end : end - 1);
        code = end == std::string_view::npos ? std::string_view() : code.substr(end);
        if (kind == '~') {
            WriteText(parts,
                      " " + CustomText(parts.texts, "~WOF") + " " +
                          TagLabel(parts, 1, field, false, false),
                      base);
            continue;
        }
        const int index = ParseIndex(field);
        if (kind == 'i' && IndiAt(parts, index)) {
            WriteText(parts, " of ", base);
            PersonAsOf(parts, index, "", "", kAsOfName);
        } else if (kind == 'f' && ValidIndex(index, parts.model.Fams)) {
            WriteText(parts, " of ", base);
            FamilyAsOf(parts, -1, index, "", "", "");
        } else if (kind == 'p' && index >= 0) {
            WriteTagAndValue(parts, 2, "PLAC", "", field);
        }
    }
}

// "$i" + relative + an optional "w" + link, "y" + family or "x" + link: a relative's event.
// The person's first own family (FAMS link) whose other spouse is spouse; -1 when none.
int FirstFamilyWith(const ReportParts& parts, int person, int spouse) {
    PersonSectionState& section = parts.section;
    // The map is built once per person and kept in the section state; asking about another person
    // rebuilds it.
    if (section.FirstFamilyWithOf != person) {
        section.FirstFamilyWith.clear();
        for (int fs = parts.model.Indis[static_cast<std::size_t>(person)].FirstFAMS; fs >= 0;
             fs = parts.model.FSs[static_cast<std::size_t>(fs)].NextFAMS)
            section.FirstFamilyWith.try_emplace(OtherSpouse(parts.model, fs), fs);
        section.FirstFamilyWithOf = person;
    }
    const auto found = section.FirstFamilyWith.find(spouse);
    return found == section.FirstFamilyWith.end() ? -1 : found->second;
}

void WriteRelativeEvent(const ReportParts& parts, std::string_view code, std::string_view group,
                        int person, bool& firstName) {
    const Model& model = parts.model;
    GroupSubject subject;
    subject.kind = 'i';
    // code looks like "12", "12w30", "12y4" or "12x30": relative 12, then a suffix letter and a
    // family (y) or spouse link (w, x).
    subject.relative = TakeNumber(code);
    if (!IndiAt(parts, subject.relative)) return;
    std::string lines;
    if (!code.empty()) {
        const char suffix = code.front();
        code.remove_prefix(1);
        const int index = ParseIndex(code);
        if (suffix == 'y' && ValidIndex(index, model.Fams)) {
            subject.halfFamily = index;
        } else if ((suffix == 'w' || suffix == 'x') && ValidIndex(index, model.FSs)) {
            // The person's own family: its spouse is whom the event can be "not with".
            subject.eventSpouse = OtherSpouse(model, index);
            // For 'x' the relative is the partner, who also replaces the event spouse. The link's
            // spouse and family details, joined by '\r', are the fallback lines.
            if (suffix == 'x') {
                subject.partner = true;
                subject.eventSpouse = subject.relative;
                const TFS& link = model.FSs[static_cast<std::size_t>(index)];
                lines = link.SpouseDetail;
                if (!link.FamDetail.empty()) lines += (lines.empty() ? "" : "\r") + link.FamDetail;
            }
        }
    }
    if (group.empty() && !subject.partner) {
        // A relative whose code starts with "J" is written as a partner; other relatives without
        // lines get a synthesized birth group.
        if (RelativeCode(parts, subject.relative).starts_with("J")) {
            subject.partner = true;
        } else {
            // A birth the relative's record does not describe.
            group = "1 BIRT";
        }
    }
    if (subject.partner && group.empty()) group = lines;
    if (group.empty()) {
        // An unmarried partner without details: the name and the person as of the union.
        std::string since;
        // The date of the first family the person has with the relative, or empty when none.
        if (const int fs = FirstFamilyWith(parts, person, subject.relative); fs >= 0)
            since =
                model.Fams[static_cast<std::size_t>(model.FSs[static_cast<std::size_t>(fs)].Family)]
                    .MarriageDate;
        WriteRelativePiece(parts, subject, "", since);
        return;
    }
    WriteLineGroup(parts, group, person, firstName, subject);
}

} // namespace

std::string TagLabel(const ReportParts& parts, int level, std::string_view tag, bool hasValue,
                     bool hasPointer) {
    // "ALT-XYZ-2" gives the "~XAXYZ" text + " 2". rfind splits at the last dash, so earlier dashes
    // stay in the code. An "ALT-" tag without a further dash falls through to the normal lookup.
    if (tag.starts_with("ALT-")) {
        const std::string_view rest = tag.substr(4);
        const std::size_t dash = rest.rfind('-');
        if (dash != std::string_view::npos)
            return CustomText(parts.texts, "~XA" + std::string(rest.substr(0, dash))) + " " +
                   std::string(rest.substr(dash + 1));
    }
    // PointerValue writes the association's relation as its label instead.
    if (level == 1 && tag == "ASSO" && hasPointer) return {};
    // The value, which may be TYPE-prefixed, stands as the label of an event or fact.
    if (level == 1 && (tag == "EVEN" || tag == "FACT") && hasValue) return {};
    // Tag definitions win over custom texts; an unknown tag shows as tag + "-fix-this".
    if (const TTagInfo* known = FindTag(parts.tags, tag)) return known->TagText;
    if (const TCustomTextInfo* text = FindCustomText(parts.texts, tag)) return text->CustomText;
    return std::string(tag) + "-fix-this";
}

void WriteTagAndValue(const ReportParts& parts, int level, std::string_view tag,
                      std::string_view value, std::string_view pointer) {
    OutputState& out = parts.output;
    const int base = out.StyleBase;
    if (tag == "*") {
        // A "*" line is raw text in its own paragraph at IndentLevel + level + 1, with no label.
        ReportAddText(parts, value, base, out.IndentLevel + level + 1, out.CurTag);
        return;
    }
    const int para = LineParagraph(out.IndentLevel, level, tag);
    const bool continuing = para < 0;
    const std::string shown = value == "Y" && IsConfirmable(tag)
                                  ? CustomText(parts.texts, "~TKNOWN")
                                  : std::string(value);
    const bool hasPointer = !pointer.empty();
    const std::string label = TagLabel(parts, level, tag, !shown.empty(), hasPointer);
    // A date always shows a text, "No date given" for an empty one.
    const bool hasValue = !shown.empty() || tag == "DATE" || tag == "HEAD.DATE";
    const bool placeOrTime = tag == "PLAC" || tag == "TIME";

    LinePen pen(parts, para);
    // A continuing line other than PLAC or TIME first has '.' added to the text before it, ending
    // that sentence.
    if (continuing && !placeOrTime) ReportAddPunctuation(parts, '.');
    if (tag == "~SEE")
        pen.Text(", ", base);
    else if (continuing && (!label.empty() || hasValue || hasPointer))
        pen.Text(" ", base);
    if (!label.empty()) {
        // The separator goes only with a label: "Birth: ...", "in Boston", a bare "p. 12".
        if (placeOrTime)
            pen.Text(label + " ", base);
        else
            pen.Text(hasValue || hasPointer ? label + ": " : label, base);
    }

    // Pointer lines are written entirely by PointerValue and skip the pen.Start below.
    if (hasPointer) {
        PointerValue(parts, level, tag, pointer, pen.Para());
        return;
    }
    if (IsOneOf(tag, {"FILE", "PATH", "~TPATH", "HEAD.PATH"})) {
        pen.Text(shown, base + tsFileJump);
    } else if (tag == "EMAIL" || tag == "_EMAIL") {
        // HTML export gets the split form from HiddenAddress; other modes show the address as
        // stored.
        pen.Text(out.OutputMode == omHtml ? HiddenAddress(shown) : shown, base + tsEMailJump);
    } else if (tag == "DATE") {
        pen.Text(DateText(value, DateTextMode::Report, parts.texts), base);
        // The list is comma-separated. Each problem is written as its own marked remark: "a,b" has
        // one comma and gives two remarks.
        const std::string_view problems = DateProblemList(value);
        if (parts.options.ShowDataProblems && !problems.empty()) {
            for (int n = 1; n <= CharCount(problems, ',') + 1; ++n)
                WriteText(parts,
                          parts.options.DataProblemMark + std::string(GetField(problems, ',', n)) +
                              ".",
                          base + tsMessage);
        }
    } else if (tag == "HEAD.DATE") {
        pen.Text(DateText(value, DateTextMode::Report, parts.texts), base);
    } else {
        // Other values are split into paragraphs and get their addresses linked.
        WriteTextValue(parts, pen, tag, shown, level, para);
    }
    pen.Start();
}

void WriteStoredLines(const ReportParts& parts, std::string_view lines, std::string_view skipTag) {
    StoredLine line;
    std::size_t cursor = 0;
    // Only the first line with skipTag is skipped; later ones are written. An empty skipTag skips
    // nothing.
    bool skipped = skipTag.empty();
    while (ParseStoredLine(lines, cursor, line)) {
        if (!skipped && line.tag == skipTag) {
            skipped = true;
            continue;
        }
        WriteTagAndValue(parts, line.level, line.tag, line.value, line.pointer);
    }
}

void WriteDetailLines(const ReportParts& parts, std::string_view lines) {
    StoredLine line;
    std::size_t cursor = 0;
    bool first = true;
    while (ParseStoredLine(lines, cursor, line)) {
        // first is cleared after a DATE as well, so when the lines start with a date no line gets
        // EnsureFinalPeriod.
        if (line.tag == "DATE") {
            // A date value is a sort date: its full stop follows the text it is shown as.
            WriteTagAndValue(parts, line.level, line.tag, line.value, line.pointer);
            ReportAddPunctuation(parts, '.');
        } else if (first) {
            WriteTagAndValue(parts, line.level, line.tag, EnsureFinalPeriod(line.value),
                             line.pointer);
        } else {
            WriteTagAndValue(parts, line.level, line.tag, line.value, line.pointer);
        }
        first = false;
    }
}

void PointerValue(const ReportParts& parts, int level, std::string_view tag,
                  std::string_view pointer, int para) {
    const Model& model = parts.model;
    const int base = Base(parts);
    LinePen pen(parts, para);
    // The pointer is a decimal index into Structures; anything else is shown as an internal error.
    const int index = ParseIndex(pointer);
    if (!ValidIndex(index, model.Structures)) {
        pen.Text(std::string(kInternalError) + std::string(tag) + " " + std::string(pointer), base);
        return;
    }
    const TStructure0& target = model.Structures[static_cast<std::size_t>(index)];
    // The jump target of a structure is its section code "S" + index.
    const std::string section = "S" + std::to_string(index);
    if (tag == "PLAC") {
        pen.Jump(section, StructureJumpTitle(parts, index), base + tsJump);
        return;
    }
    const std::string_view citation = CitationLines(model, index);
    // A level-1 association is labelled with the first RELA value in its lines, or with the ASSO
    // tag text when there is none.
    if (level == 1 && tag == "ASSO") {
        std::string relation;
        StoredLine line;
        std::size_t cursor = 0;
        while (relation.empty() && ParseStoredLine(citation, cursor, line))
            if (line.tag == "RELA") relation = line.value;
        if (relation.empty()) relation = TagText(parts.tags, "ASSO");
        pen.Text(relation + ": ", base);
    }
    // Pointers to a person or family show the name or couple, followed by the lines CitationLines
    // gives for the structure. Other pointers of a defined tag become a jump, in long or short
    // form.
    if (const int person = PointerPerson(model, index); person >= 0) {
        PersonAsOf(parts, person, "", "", kAsOfName, pen.Para());
        WriteDetailLines(parts, citation);
    } else if (const int family = PointerFamily(model, index); family >= 0) {
        FamilyAsOf(parts, -1, family, "", "", "", pen.Para());
        WriteDetailLines(parts, citation);
    } else if (FindTag(parts.tags, tag)) {
        pen.Jump(section,
                 parts.output.LongReferences ? StructureJumpTitle(parts, index)
                                             : " [" + target.SNum + "]",
                 base + tsJump);
    } else {
        pen.Text(std::string(kInternalError) + "Tag value not defined" + std::string(tag), base);
    }
}

void WriteEventLine(const ReportParts& parts, std::string_view entry, int person, bool& firstName,
                    bool relatives) {
    OutputState& out = parts.output;
    // Every entry starts in the visible styles; a hidden group changes StyleBase only until the
    // next entry.
    out.StyleBase = 0;
    while (!entry.empty() && (entry.front() == '\r' || entry.front() == '\n'))
        entry.remove_prefix(1);
    if (entry.empty()) return;
    // An entry without '$' is a group of the person's own lines.
    if (entry.front() != '$') {
        WriteLineGroup(parts, entry, person, firstName, GroupSubject{});
        return;
    }
    // Relatives' entries go to the hidden styles when "~XFAMINF" is not set to print.
    if (!CustomTextPrint(parts.texts, "~XFAMINF")) out.StyleBase = kHiddenStyleOffset;
    // "$i12w30\r1 BIRT ..." gives the kind 'i', the code "12w30" and the group "1 BIRT ...";
    // without '\r' the group is empty.
    const std::size_t cr = entry.find('\r');
    std::string_view code = entry.substr(1, cr == std::string_view::npos ? cr : cr - 1);
    const std::string_view group =
        cr == std::string_view::npos ? std::string_view() : entry.substr(cr + 1);
    if (code.empty()) return;
    const char kind = code.front();
    code.remove_prefix(1);
    const Model& model = parts.model;
    switch (kind) {
    case 'p':
        WriteParentsEntry(parts, code, person, relatives);
        break;
    case 's': {
        const TIndi* indi = IndiAt(parts, person);
        // A sibling is shown as of the person's birth, with no family phrase.
        WriteSiblingPiece(parts, ParseIndex(code), indi ? indi->Birthdate : "", -1);
        break;
    }
    case 't':
    case 'u':
        WriteStepEntry(parts, kind, code, person);
        break;
    case 'r':
        WriteReferenceEntry(parts, code, person);
        break;
    case 'i':
        WriteRelativeEvent(parts, code, group, person, firstName);
        break;
    case 'f': {
        const int link = ParseIndex(code);
        if (!ValidIndex(link, model.FSs)) break;
        GroupSubject subject;
        subject.kind = 'f';
        // The spouse of the link is the relative named; the other spouse of the link is named
        // after it.
        subject.relative = model.FSs[static_cast<std::size_t>(link)].Spouse;
        subject.family = model.FSs[static_cast<std::size_t>(link)].Family;
        subject.second = OtherSpouse(model, link);
        WriteLineGroup(parts, group, person, firstName, subject);
        break;
    }
    case 'm': {
        GroupSubject subject;
        subject.kind = 'm';
        subject.relative = ParseIndex(code);
        if (!IndiAt(parts, subject.relative)) break;
        WriteLineGroup(parts, group, person, firstName, subject);
        break;
    }
    case 'w': {
        const int link = ParseIndex(code);
        if (!ValidIndex(link, model.FSs)) break;
        GroupSubject subject;
        subject.kind = 'w';
        // A 'w' entry is an event of one of the person's own families; the other spouse of the
        // link is named by "~WWITH".
        subject.family = model.FSs[static_cast<std::size_t>(link)].Family;
        subject.eventSpouse = OtherSpouse(model, link);
        WriteLineGroup(parts, group, person, firstName, subject);
        break;
    }
    default:
        break;
    }
}

} // namespace kinlet
