// Person and couple pieces, event context, life span, record ID lines and reference numbers.
#include "person/PersonPieces.h"

#include <algorithm>
#include <initializer_list>

#include "core/RecordKeys.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "names/Names.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "person/DataProblems.h"
#include "person/LinePen.h"
#include "person/ReportParts.h"

namespace kinlet {
namespace {

// Rejects negative indexes as well as those past the end, so the -1 used for "none" is never
// valid.
bool ValidIndex(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// A real date strictly before another.
bool RealBefore(std::string_view date, std::string_view than) {
    // False whenever date is not a real date, so an empty or unparsed death or divorce date never
    // counts as lying before another date.
    return IsRealDate(date) && DateBefore(date, than);
}

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (tag == t) return true;
    return false;
}

// The first spouse of the family other than person, or -1.
int OtherSpouseIn(const Model& model, int family, int person) {
    // Walks the family's spouse chain from FirstSPOU through NextSPOU; a family whose only spouse
    // is person gives -1.
    for (int fs = model.Fams[static_cast<std::size_t>(family)].FirstSPOU; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextSPOU) {
        const int spouse = model.FSs[static_cast<std::size_t>(fs)].Spouse;
        if (spouse != person) return spouse;
    }
    return -1;
}

// Above this many families a person's marriages are put in date order once, so that the
// family current at each date of a long life is found without walking them all again.
constexpr int kFamiliesWalked = 16;

// Built once per person and cached in parts.report.MarriageOrders by try_emplace; later calls
// return the cached order without rebuilding it. Only families with a real marriage date are kept,
// sorted by that date and then by their position in the person's FAMS chain. latest[i] holds the
// family with the highest chain position among the first i+1 sorted entries, which matches the
// linear rule in CurrentFamily. Example: positions 0 (1880), 1 (1870), 2 (1890) sort to 1, 0, 2,
// giving latest = fam1, fam1, fam2.
const TMarriageOrder& MarriageOrder(const ReportParts& parts, int person) {
    auto [found, added] = parts.report.MarriageOrders.try_emplace(person);
    TMarriageOrder& order = found->second;
    if (!added) return order;
    const Model& model = parts.model;
    std::vector<std::pair<int, int>> dated; // (family, position among the person's families)
    int position = 0;
    for (int fs = model.Indis[static_cast<std::size_t>(person)].FirstFAMS; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextFAMS, ++position) {
        const int family = model.FSs[static_cast<std::size_t>(fs)].Family;
        if (IsRealDate(model.Fams[static_cast<std::size_t>(family)].MarriageDate))
            dated.emplace_back(family, position);
    }
    auto married = [&](int family) -> const std::string& {
        return model.Fams[static_cast<std::size_t>(family)].MarriageDate;
    };
    std::sort(dated.begin(), dated.end(), [&](const auto& a, const auto& b) {
        // Dates with equal text fall through to chain position, so families married on the same
        // date keep the order in which the person's FAMS links list them.
        if (married(a.first) != married(b.first))
            return DateBefore(married(a.first), married(b.first));
        return a.second < b.second;
    });
    int lastPosition = -1;
    int lastFamily = -1;
    for (const auto& [family, at] : dated) {
        // Only a later chain position replaces lastFamily, because CurrentFamily keeps the last
        // family in chain order, not the latest by date.
        if (at > lastPosition) {
            lastPosition = at;
            lastFamily = family;
        }
        order.families.push_back(family);
        order.latest.push_back(lastFamily);
    }
    return order;
}

// The person's family current at date: the last of the person's families whose marriage date
// is a real date not after date.
int CurrentFamily(const ReportParts& parts, int person, std::string_view date) {
    const Model& model = parts.model;
    int current = -1;
    int walked = 0;
    for (int fs = model.Indis[static_cast<std::size_t>(person)].FirstFAMS; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextFAMS) {
        // A person with at most kFamiliesWalked families is only walked. At the 17th link the
        // answer comes from the sorted order instead, and it covers all of the person's families,
        // not just the ones left unwalked.
        if (++walked > kFamiliesWalked) {
            const TMarriageOrder& order = MarriageOrder(parts, person);
            // upper_bound finds the first family married strictly after date, so count is the
            // number married on or before it. Example: for 1885 with the order above, count is 2
            // and latest[1] is fam1.
            const auto after = std::upper_bound(
                order.families.begin(), order.families.end(), date, [&](std::string_view d, int f) {
                    return DateBefore(d, model.Fams[static_cast<std::size_t>(f)].MarriageDate);
                });
            const auto count = after - order.families.begin();
            return count == 0 ? -1 : order.latest[static_cast<std::size_t>(count - 1)];
        }
        const int family = model.FSs[static_cast<std::size_t>(fs)].Family;
        const std::string& married = model.Fams[static_cast<std::size_t>(family)].MarriageDate;
        // !DateBefore(date, married) lets a marriage on the event date itself count. A later
        // family in the chain overrides an earlier one even when its marriage date is older.
        if (IsRealDate(married) && !DateBefore(date, married)) current = family;
    }
    return current;
}

// The person's first family whose other spouse is spouse, or -1.
int FamilyWith(const Model& model, int person, int spouse) {
    for (int fs = model.Indis[static_cast<std::size_t>(person)].FirstFAMS; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextFAMS) {
        const int family = model.FSs[static_cast<std::size_t>(fs)].Family;
        // Returns the first family in the FAMS chain, so with two families with the same spouse
        // the later one is never found.
        if (OtherSpouseIn(model, family, person) == spouse) return family;
    }
    return -1;
}

// The texts after a name in PersonAsOf: " (" before the first, ", " before the others, and
// ")" after the last when any was written.
class Parenthesis {
public:
    explicit Parenthesis(const ReportParts& parts) : parts_(parts) {}
    // The first piece after the name opens the parenthesis and every later piece is joined with a
    // comma. This only works when the result of each piece is passed to Wrote.
    std::string_view Separator() const { return opened_ ? ", " : " ("; }
    // Records the result of a piece written with Separator(); passes it on.
    bool Wrote(bool written) {
        opened_ = opened_ || written;
        return written;
    }
    void Close() {
        // Nothing is closed when no piece was written, so a bare name gets no empty "()".
        if (opened_) ReportAddText(parts_, ")", parts_.output.StyleBase, -1, parts_.output.CurTag);
    }

private:
    const ReportParts& parts_;
    bool opened_ = false;
};

// The marital status of the family at date, measured against the divorce, the spouse's death
// or the marriage; true when written.
bool StatusAt(const ReportParts& parts, int family, int spouse, std::string_view date, bool checks,
              std::string_view prefix, DifferenceKind marriedKind) {
    const Model& model = parts.model;
    const TFam& fam = model.Fams[static_cast<std::size_t>(family)];
    // Checked in this order: a divorce before date wins over the spouse's death, and that wins
    // over the marriage. So a widow who had divorced earlier is shown as divorced.
    if (RealBefore(fam.DivorceDate, date))
        return CheckDifference(parts, prefix, date, fam.DivorceDate, checks, 'V');
    if (spouse >= 0) {
        const std::string& died = model.Indis[static_cast<std::size_t>(spouse)].Deathdate;
        if (RealBefore(died, date)) return CheckDifference(parts, prefix, date, died, checks, 'W');
    }
    // With no divorce or death before date and no real marriage date, nothing is written and the
    // caller writes no spouse.
    if (!IsRealDate(fam.MarriageDate)) return false;
    return CheckDifference(parts, prefix, date, fam.MarriageDate, checks, marriedKind);
}

void WriteText(const ReportParts& parts, std::string_view text, int style) {
    ReportAddText(parts, text, style, -1, parts.output.CurTag);
}

// prefix + the person's age at date, or the time since the death of someone who had died by
// then ("44 to 45y after death"); true when written.
bool AgeAt(const ReportParts& parts, int person, std::string_view prefix, std::string_view date) {
    const TIndi& indi = parts.model.Indis[static_cast<std::size_t>(person)];
    // Someone dead by date is measured from the death date with kind 'E', so the result reads as
    // time after death and not as an age. Otherwise the birth date is used with kind 'B'.
    const bool dead = RealBefore(indi.Deathdate, date);
    return CheckDifference(parts, prefix, date, dead ? indi.Deathdate : indi.Birthdate, false,
                           dead ? 'E' : 'B');
}

} // namespace

void PersonAsOf(const ReportParts& parts, int person, std::string_view prefix,
                std::string_view date, int flags, int para) {
    const Model& model = parts.model;
    if (!ValidIndex(person, model.Indis.size())) return;
    const int base = parts.output.StyleBase;
    LinePen pen(parts, para);

    int family = -1;
    int spouse = -1;
    // The current family is only looked up when a status or spouse flag asks for it and the date
    // is real. Otherwise family stays -1 and the status block below is skipped.
    if ((flags & (kAsOfStatus | kAsOfSpouseGiven | kAsOfSpouseFull)) && IsRealDate(date)) {
        family = CurrentFamily(parts, person, date);
        if (family >= 0) spouse = OtherSpouseIn(model, family, person);
    }
    if (flags & kAsOfName) {
        if (!prefix.empty() && prefix.back() == ':') {
            pen.Text(std::string(prefix) + " ", base);
        } else if (!prefix.empty()) {
            pen.Text(std::string(prefix) + " " + CustomText(parts.texts, "~WOF") + " ", base);
        }
        pen.PersonLink(person);
    } else {
        // Without kAsOfName the paragraph is still started, so the age and status pieces that
        // follow have a paragraph to continue.
        pen.Start();
    }

    Parenthesis piece(parts);
    // Separator() is evaluated as an argument before Wrote records the result, so the first piece
    // gets " (".
    if ((flags & kAsOfAge) && IsRealDate(date))
        piece.Wrote(AgeAt(parts, person, piece.Separator(), date));
    // The && chain writes the spouse only after a status was actually written and the family has
    // another spouse. The spouse text stays inside the parenthesis, which is closed only at the
    // end.
    if ((flags & kAsOfStatus) && family >= 0 &&
        piece.Wrote(StatusAt(parts, family, spouse, date, false, piece.Separator(), 'R')) &&
        spouse >= 0) {
        const std::string to = " " + CustomText(parts.texts, "~WTO") + " ";
        if (flags & kAsOfSpouseGiven) {
            WriteText(parts, to, base);
            pen.PersonJump(spouse, GivenName(parts.model, parts.texts, spouse, 1).text);
        } else if (flags & kAsOfSpouseFull) {
            WriteText(parts, to, base);
            pen.PersonLink(spouse);
            const std::string reference = PrimaryRefText(parts, spouse);
            if (!reference.empty()) WriteText(parts, " " + reference, base);
            // The spouse's age gets its own nested parenthesis, closed here only when AgeAt wrote
            // something.
            if ((flags & kAsOfSpouseAge) && AgeAt(parts, spouse, " (", date))
                WriteText(parts, ")", base);
        }
    }
    piece.Close();
}

void FamilyAsOf(const ReportParts& parts, int spouse, int family, std::string_view prefix,
                std::string_view tag, std::string_view date, int para) {
    const Model& model = parts.model;
    if (!ValidIndex(family, model.Fams.size())) return;
    const TFam& fam = model.Fams[static_cast<std::size_t>(family)];
    int first = spouse;
    // With spouse -1 the family's first spouse link decides who is written first. A family with no
    // spouse links writes nothing.
    if (first < 0 && fam.FirstSPOU >= 0)
        first = model.FSs[static_cast<std::size_t>(fam.FirstSPOU)].Spouse;
    if (first < 0) return;
    const int second = OtherSpouseIn(model, family, first);
    // The first person is written with the prefix and para; the second continues the same
    // paragraph with no prefix.
    PersonAsOf(parts, first, prefix, date, kAsOfName | kAsOfAge, para);
    if (second < 0) return;

    const int base = parts.output.StyleBase;
    auto diedBefore = [&](int person) {
        return RealBefore(model.Indis[static_cast<std::size_t>(person)].Deathdate, date);
    };
    std::string connector;
    WriteText(parts, " ", base);
    // A MARR event is the marriage itself, so no length of marriage is measured and only the "to"
    // text joins the couple.
    if (tag == "MARR") {
        connector = CustomText(parts.texts, "~WTO");
    } else if (RealBefore(fam.DivorceDate, date)) {
        // connector starts with a space only when the difference was written. The result is " " +
        // difference + " " + "~WFROM" text + " ", or just the text when no difference was written.
        if (CheckDifference(parts, "", date, fam.DivorceDate, false, 'V')) connector = " ";
        connector += CustomText(parts.texts, "~WFROM");
    } else if (diedBefore(first) || diedBefore(second)) {
        connector = CustomText(parts.texts, "~WAND");
    } else if (RealBefore(fam.MarriageDate, date)) {
        if (CheckDifference(parts, "", date, fam.MarriageDate, false, 'R')) connector = " ";
        connector += CustomText(parts.texts, "~WTO");
    } else {
        connector = CustomText(parts.texts, "~WAND");
    }
    WriteText(parts, connector + " ", base);
    PersonAsOf(parts, second, "", date, kAsOfName | kAsOfAge);
}

// Unlike CurrentFamily, only families flagged Married count and the whole chain is always walked
// without the cache. The last qualifying family in chain order wins.
int SpouseAsOf(const Model& model, int person, std::string_view date) {
    if (!ValidIndex(person, model.Indis.size())) return -1;
    int current = -1;
    for (int fs = model.Indis[static_cast<std::size_t>(person)].FirstFAMS; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextFAMS) {
        const int family = model.FSs[static_cast<std::size_t>(fs)].Family;
        const TFam& fam = model.Fams[static_cast<std::size_t>(family)];
        if (fam.Married && IsRealDate(fam.MarriageDate) && !DateBefore(date, fam.MarriageDate))
            current = family;
    }
    return current < 0 ? -1 : OtherSpouseIn(model, current, person);
}

void EventContext(const ReportParts& parts, int person, std::string_view date, std::string_view tag,
                  int eventSpouse, int eventFamily) {
    const Model& model = parts.model;
    if (!ValidIndex(person, model.Indis.size()) || !IsRealDate(date)) return;
    // Birth events and record changes get no age or status after them.
    if (tag == "BIRT" || tag.starts_with("ALT-BIRT") || tag == "CHAN") return;
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    if (IsOneOf(tag, {"BAPL", "CONL", "ENDL", "SLGC", "SLGS"})) {
        // LDS ordinances are only checked against the death date (time after death); no age or
        // marital status is written for them.
        CheckDifference(parts, ", ", date, indi.Deathdate, true, 'E');
        return;
    }
    // Any event after death other than the death itself is measured from the death and gets no
    // marital status. Burial, cremation and probate use kind 'D', all others use 'E'.
    if (RealBefore(indi.Deathdate, date) && tag != "DEAT" && !tag.starts_with("ALT-DEAT")) {
        const bool afterDeath = IsOneOf(tag, {"BURI", "CREM", "PROB"});
        CheckDifference(parts, ", ", date, indi.Deathdate, true, afterDeath ? 'D' : 'E');
        return;
    }
    CheckDifference(parts, ", ", date, indi.Birthdate, true, 'B');

    // Events before a marriage are measured against the marriage of their own family.
    const bool beforeMarriage = IsOneOf(tag, {"ENGA", "MARB", "MARC", "MARL", "MARS"});
    int family = -1;
    if (beforeMarriage)
        family = eventFamily >= 0   ? eventFamily
                 : eventSpouse >= 0 ? FamilyWith(model, person, eventSpouse)
                                    : -1;
    // Also reached when eventFamily or eventSpouse gave nothing, or FamilyWith found no family
    // with that spouse.
    if (family < 0) family = CurrentFamily(parts, person, date);
    int spouse = -1;
    if (family >= 0) {
        spouse = OtherSpouseIn(model, family, person);
        if (StatusAt(parts, family, spouse, date, true, ", ", beforeMarriage ? 'L' : 'R') &&
            spouse >= 0) {
            WriteText(parts, " " + CustomText(parts.texts, "~WTO") + " ", parts.output.StyleBase);
            LinePen(parts, -1).PersonJump(spouse,
                                          GivenName(parts.model, parts.texts, spouse, 1).text);
        }
    }
    // Only a marriage known to be current at the date makes another spouse's event a problem:
    // a child born before a marriage date, or to partners whose marriage has no date, is not.
    if (eventSpouse >= 0 && spouse >= 0 && eventSpouse != spouse)
        WriteProblem(parts, "~PNWIFE", "");
}

void LifeSpanPiece(const ReportParts& parts, int person) {
    const Model& model = parts.model;
    if (!ValidIndex(person, model.Indis.size())) return;
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    // Nothing at all is written when both the years text and a valid birthplace are missing.
    const std::string years = LifeYears(indi, parts.texts);
    const bool place = ValidIndex(indi.BirthplaceCIndex, model.Structures.size());
    if (years.empty() && !place) return;
    WriteText(parts, " (" + years, tsNormal);
    // A person not flagged Died gets an age as of TodayDate inside the same parenthesis, after the
    // years.
    if (!indi.Died)
        CheckDifference(parts, ", ", parts.options.TodayDate, indi.Birthdate, false, 'B');
    if (place) {
        if (!years.empty()) WriteText(parts, ", ", tsNormal);
        // The place title is wrapped in a jump to structure "S"+index. SetJump("") ends the jump
        // so the closing ")" is not part of the link.
        SetJump(parts, "S" + std::to_string(indi.BirthplaceCIndex));
        WriteText(parts, StructureJumpTitle(parts, indi.BirthplaceCIndex), tsJump);
        SetJump(parts, "");
    }
    WriteText(parts, ")", tsNormal);
}

void RecordIDLine(const ReportParts& parts, std::string_view tag, std::string_view key,
                  int offset) {
    // A key without '@' is not a record pointer, and a key whose RecordId is empty writes nothing.
    if (key.find('@') == std::string_view::npos) return;
    const std::string_view id = RecordId(key);
    if (id.empty()) return;
    std::string text;
    if (offset == -1) text = " ";
    if (tag == "zzzz")
        text += CustomText(parts.texts, "~UNDEF");
    else
        text += TrimFinalPunctuation(TagText(parts.tags, tag == "PLAC" ? "_LOC" : tag));
    text += parts.options.RefIdText;
    text += ' ';
    // The GEDCOM ID of the file the key came from comes before the record's own ID, so records
    // from different files stay distinct.
    text += GetGedcomID(parts.organize.GedcomElTree, FileNumberOf(key));
    text += id;
    text += '.';
    // The IDs are extra detail: while "~XREF_ID" prints, they show with the hidden facts.
    const int style =
        parts.options.HideRefIds ? parts.output.StyleBase : tsNormal + kHiddenStyleOffset;
    ReportAddText(parts, text, style, offset == -1 ? -1 : parts.output.IndentLevel + offset,
                  parts.output.CurTag);
}

std::string RolePrefix(const CustomTexts& texts, int spouseNum, int childNum) {
    // The text of each spouse role; any other role is a numbered marriage.
    static constexpr std::pair<int, std::string_view> kRoleTexts[] = {
        {-1, "~T1M"}, {1, "~T1M"}, {-2, "~T1R"}, {-3, "~T1S"}, {-4, "~T1SM"}};
    // Children (spouseNum 0) are numbered by childNum, for example "3. ". Both -1 and 1 use the
    // "~T1M" text.
    if (spouseNum == 0) return std::to_string(childNum) + ". ";
    for (const auto& [role, code] : kRoleTexts)
        if (role == spouseNum) return CustomText(texts, code) + " ";
    std::string text = CustomText(texts, "~T1S1");
    const std::string number = std::to_string(spouseNum);
    // The search resumes after the inserted number, so every '#' is replaced once. Example:
    // spouseNum 3 and "m#." give "m3. ".
    for (std::size_t at = text.find('#'); at != std::string::npos;
         at = text.find('#', at + number.size()))
        text.replace(at, 1, number);
    return text + " ";
}

std::string PrimaryRefText(const ReportParts& parts, int person) {
    const auto& indis = parts.model.Indis;
    if (!ValidIndex(person, indis.size())) return {};
    // Each link is checked in turn: person, first appearance, then its section. Any invalid index
    // gives an empty text instead of a partial reference.
    const int first = indis[static_cast<std::size_t>(person)].FirstReportIndi;
    const auto& appearances = parts.report.ReportIndis;
    if (!ValidIndex(first, appearances.size())) return {};
    const TReportIndi& appearance = appearances[static_cast<std::size_t>(first)];
    const auto& sections = parts.report.ReportSections;
    if (!ValidIndex(appearance.ReportSection, sections.size())) return {};
    return sections[static_cast<std::size_t>(appearance.ReportSection)].SectionID +
           std::to_string(appearance.DesNum);
}

std::string SectionRefText(const ReportParts& parts, int person, std::string_view sectionId) {
    const auto& indis = parts.model.Indis;
    if (!ValidIndex(person, indis.size())) return {};
    const auto& appearances = parts.report.ReportIndis;
    const auto& sections = parts.report.ReportSections;
    // Follows the person's appearance chain through NextIndiReportIndi until an index is invalid.
    // Appearances whose section index is invalid are skipped, not ended on.
    for (int n = indis[static_cast<std::size_t>(person)].FirstReportIndi;
         ValidIndex(n, appearances.size());
         n = appearances[static_cast<std::size_t>(n)].NextIndiReportIndi) {
        const TReportIndi& appearance = appearances[static_cast<std::size_t>(n)];
        if (!ValidIndex(appearance.ReportSection, sections.size())) continue;
        const TReportSection& section =
            sections[static_cast<std::size_t>(appearance.ReportSection)];
        if (section.SectionID == sectionId)
            return section.SectionID + std::to_string(appearance.DesNum);
    }
    return {};
}

std::string StructureJumpTitle(const ReportParts& parts, int structure) {
    const auto& structures = parts.model.Structures;
    if (!ValidIndex(structure, structures.size())) return {};
    const TStructure0& target = structures[static_cast<std::size_t>(structure)];
    std::string title = target.STitle.empty() ? CustomText(parts.texts, "~NODESC") : target.STitle;
    // A structure inside a record is titled after its container, for example "Parish Register -
    // Page 12". The container's title is used even when it is empty.
    if (ValidIndex(target.ContainingSIndex, structures.size()))
        title =
            structures[static_cast<std::size_t>(target.ContainingSIndex)].STitle + " - " + title;
    return title;
}

std::string_view CitationLines(const Model& model, int structure) {
    if (!ValidIndex(structure, model.Structures.size())) return {};
    const TStructure0& citation = model.Structures[static_cast<std::size_t>(structure)];
    if (!citation.IsCitation || !ValidIndex(citation.ContainingSIndex, model.Structures.size()))
        return {};
    const std::string& parent =
        model.Structures[static_cast<std::size_t>(citation.ContainingSIndex)].SKey;
    // A citation's key is its container's key followed by the folded lines. The returned view
    // points into citation.SKey, so it stays valid only while the model is unchanged.
    if (!citation.SKey.starts_with(parent)) return {};
    return std::string_view(citation.SKey).substr(parent.size());
}

namespace {
// The key of the record a pointer structure leads to: its own, or its container's.
std::string_view TargetKey(const Model& model, int structure) {
    if (!ValidIndex(structure, model.Structures.size())) return {};
    const TStructure0& target = model.Structures[static_cast<std::size_t>(structure)];
    // A structure with a container (a citation) leads to the container's record, otherwise to its
    // own key.
    if (ValidIndex(target.ContainingSIndex, model.Structures.size()))
        return model.Structures[static_cast<std::size_t>(target.ContainingSIndex)].SKey;
    return target.SKey;
}
} // namespace

int PointerPerson(const Model& model, int structure) {
    const std::string_view key = TargetKey(model, structure);
    // An empty key gives -1 without a lookup.
    return key.empty() ? -1 : FindIndi(model, key);
}

int PointerFamily(const Model& model, int structure) {
    const std::string_view key = TargetKey(model, structure);
    return key.empty() ? -1 : FindFam(model, key);
}

} // namespace kinlet
