// Person and couple pieces, event context, life span, record ID lines and reference numbers.
#include "person/PersonPieces.h"

#include <algorithm>
#include <initializer_list>

#include "core/Session.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "organize/OrganizeTables.h"
#include "person/DataProblems.h"
#include "person/LinePen.h"
#include "person/Names.h"
#include "report/Output.h"

namespace kinlet {
namespace {

bool ValidIndex(int index, std::size_t size) {
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

// A real date strictly before another.
bool RealBefore(std::string_view date, std::string_view than) {
    return IsRealDate(date) && DateBefore(date, than);
}

bool IsOneOf(std::string_view tag, std::initializer_list<std::string_view> tags) {
    for (std::string_view t : tags)
        if (tag == t) return true;
    return false;
}

// The first spouse of the family other than person, or -1.
int OtherSpouseIn(const Model& model, int family, int person) {
    for (int fs = model.Fams[static_cast<std::size_t>(family)].FirstSPOU; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextSPOU) {
        const int spouse = model.FSs[static_cast<std::size_t>(fs)].Spouse;
        if (spouse != person) return spouse;
    }
    return -1;
}

// The person's family current at date: the last of the person's families whose marriage date
// is a real date not after date.
int CurrentFamily(const Model& model, int person, std::string_view date) {
    int current = -1;
    for (int fs = model.Indis[static_cast<std::size_t>(person)].FirstFAMS; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextFAMS) {
        const int family = model.FSs[static_cast<std::size_t>(fs)].Family;
        const std::string& married = model.Fams[static_cast<std::size_t>(family)].MarriageDate;
        if (IsRealDate(married) && !DateBefore(date, married)) current = family;
    }
    return current;
}

// The person's first family whose other spouse is spouse, or -1.
int FamilyWith(const Model& model, int person, int spouse) {
    for (int fs = model.Indis[static_cast<std::size_t>(person)].FirstFAMS; fs >= 0;
         fs = model.FSs[static_cast<std::size_t>(fs)].NextFAMS) {
        const int family = model.FSs[static_cast<std::size_t>(fs)].Family;
        if (OtherSpouseIn(model, family, person) == spouse) return family;
    }
    return -1;
}

// The texts after a name in PersonAsOf: " (" before the first, ", " before the others, and
// ")" after the last when any was written.
class Parenthesis {
public:
    explicit Parenthesis(Session& session) : session_(session) {}
    std::string_view Separator() const { return opened_ ? ", " : " ("; }
    // Records the result of a piece written with Separator(); passes it on.
    bool Wrote(bool written) {
        opened_ = opened_ || written;
        return written;
    }
    void Close() {
        if (opened_)
            ReportAddText(session_, ")", session_.output.StyleBase, -1, session_.output.CurTag);
    }

private:
    Session& session_;
    bool opened_ = false;
};

// The marital status of the family at date, measured against the divorce, the spouse's death
// or the marriage; true when written.
bool StatusAt(Session& session, int family, int spouse, std::string_view date, bool checks,
              std::string_view prefix, DifferenceKind marriedKind) {
    const Model& model = session.model;
    const TFam& fam = model.Fams[static_cast<std::size_t>(family)];
    if (RealBefore(fam.DivorceDate, date))
        return CheckDifference(session, prefix, date, fam.DivorceDate, checks, 'V');
    if (spouse >= 0) {
        const std::string& died = model.Indis[static_cast<std::size_t>(spouse)].Deathdate;
        if (RealBefore(died, date))
            return CheckDifference(session, prefix, date, died, checks, 'W');
    }
    if (!IsRealDate(fam.MarriageDate)) return false;
    return CheckDifference(session, prefix, date, fam.MarriageDate, checks, marriedKind);
}

void WriteText(Session& session, std::string_view text, int style) {
    ReportAddText(session, text, style, -1, session.output.CurTag);
}

} // namespace

void PersonAsOf(Session& session, int person, std::string_view prefix, std::string_view date,
                int flags, int para) {
    const Model& model = session.model;
    if (!ValidIndex(person, model.Indis.size())) return;
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    const int base = session.output.StyleBase;
    LinePen pen(session, para);

    int family = -1;
    int spouse = -1;
    if ((flags & (kAsOfStatus | kAsOfSpouseGiven | kAsOfSpouseFull)) && IsRealDate(date)) {
        family = CurrentFamily(model, person, date);
        if (family >= 0) spouse = OtherSpouseIn(model, family, person);
    }
    if (flags & kAsOfName) {
        if (!prefix.empty() && prefix.back() == ':') {
            pen.Text(std::string(prefix) + " ", base);
        } else if (!prefix.empty()) {
            pen.Text(std::string(prefix) + " " + CustomText(session.texts, "~WOF") + " ", base);
        }
        pen.PersonLink(person);
    } else {
        pen.Start();
    }

    Parenthesis piece(session);
    if ((flags & kAsOfAge) && IsRealDate(date)) {
        const bool dead = RealBefore(indi.Deathdate, date);
        piece.Wrote(CheckDifference(session, piece.Separator(), date,
                                    dead ? indi.Deathdate : indi.Birthdate, false,
                                    dead ? 'E' : 'B'));
    }
    if ((flags & kAsOfStatus) && family >= 0 &&
        piece.Wrote(StatusAt(session, family, spouse, date, false, piece.Separator(), 'R')) &&
        spouse >= 0) {
        const std::string to = " " + CustomText(session.texts, "~WTO") + " ";
        if (flags & kAsOfSpouseGiven) {
            WriteText(session, to, base);
            pen.PersonJump(spouse, GivenName(session, spouse, 1).text);
        } else if (flags & kAsOfSpouseFull) {
            WriteText(session, to, base);
            pen.PersonLink(spouse);
            const std::string reference = PrimaryRefText(session, spouse);
            if (!reference.empty()) WriteText(session, " " + reference, base);
            if ((flags & kAsOfSpouseAge) &&
                CheckDifference(session, " (", date,
                                model.Indis[static_cast<std::size_t>(spouse)].Birthdate, false,
                                'B'))
                WriteText(session, ")", base);
        }
    }
    piece.Close();
}

void FamilyAsOf(Session& session, int spouse, int family, std::string_view prefix,
                std::string_view tag, std::string_view date, int para) {
    const Model& model = session.model;
    if (!ValidIndex(family, model.Fams.size())) return;
    const TFam& fam = model.Fams[static_cast<std::size_t>(family)];
    int first = spouse;
    if (first < 0 && fam.FirstSPOU >= 0)
        first = model.FSs[static_cast<std::size_t>(fam.FirstSPOU)].Spouse;
    if (first < 0) return;
    const int second = OtherSpouseIn(model, family, first);
    PersonAsOf(session, first, prefix, date, kAsOfName | kAsOfAge, para);
    if (second < 0) return;

    const int base = session.output.StyleBase;
    auto diedBefore = [&](int person) {
        return RealBefore(model.Indis[static_cast<std::size_t>(person)].Deathdate, date);
    };
    std::string connector;
    WriteText(session, " ", base);
    if (tag == "MARR") {
        connector = CustomText(session.texts, "~WTO");
    } else if (RealBefore(fam.DivorceDate, date)) {
        if (CheckDifference(session, "", date, fam.DivorceDate, false, 'V')) connector = " ";
        connector += CustomText(session.texts, "~WFROM");
    } else if (diedBefore(first) || diedBefore(second)) {
        connector = CustomText(session.texts, "~WAND");
    } else if (RealBefore(fam.MarriageDate, date)) {
        if (CheckDifference(session, "", date, fam.MarriageDate, false, 'R')) connector = " ";
        connector += CustomText(session.texts, "~WTO");
    } else {
        connector = CustomText(session.texts, "~WAND");
    }
    WriteText(session, connector + " ", base);
    PersonAsOf(session, second, "", date, kAsOfName | kAsOfAge);
}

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

void EventContext(Session& session, int person, std::string_view date, std::string_view tag,
                  int eventSpouse) {
    const Model& model = session.model;
    if (!ValidIndex(person, model.Indis.size()) || !IsRealDate(date)) return;
    if (tag == "BIRT" || tag.starts_with("ALT-BIRT") || tag == "CHAN") return;
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    if (IsOneOf(tag, {"BAPL", "CONL", "ENDL", "SLGC", "SLGS"})) {
        CheckDifference(session, ", ", date, indi.Deathdate, true, 'E');
        return;
    }
    if (RealBefore(indi.Deathdate, date) && tag != "DEAT" && !tag.starts_with("ALT-DEAT")) {
        const bool afterDeath = IsOneOf(tag, {"BURI", "CREM", "PROB"});
        CheckDifference(session, ", ", date, indi.Deathdate, true, afterDeath ? 'D' : 'E');
        return;
    }
    CheckDifference(session, ", ", date, indi.Birthdate, true, 'B');

    // Events before a marriage are measured against the marriage of their own family.
    const bool beforeMarriage = IsOneOf(tag, {"ENGA", "MARB", "MARC", "MARL", "MARS"});
    int family = -1;
    if (beforeMarriage && eventSpouse >= 0) family = FamilyWith(model, person, eventSpouse);
    if (family < 0) family = CurrentFamily(model, person, date);
    int spouse = -1;
    if (family >= 0) {
        spouse = OtherSpouseIn(model, family, person);
        if (StatusAt(session, family, spouse, date, true, ", ", beforeMarriage ? 'L' : 'R') &&
            spouse >= 0) {
            WriteText(session, " " + CustomText(session.texts, "~WTO") + " ",
                      session.output.StyleBase);
            LinePen(session, -1).PersonJump(spouse, GivenName(session, spouse, 1).text);
        }
    }
    if (eventSpouse >= 0 && eventSpouse != spouse) WriteProblem(session, "~PNWIFE", "");
}

void LifeSpanPiece(Session& session, int person) {
    const Model& model = session.model;
    if (!ValidIndex(person, model.Indis.size())) return;
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    const std::string years = LifeYears(indi, session.texts);
    const bool place = ValidIndex(indi.BirthplaceCIndex, model.Structures.size());
    if (years.empty() && !place) return;
    WriteText(session, " (" + years, tsNormal);
    if (!indi.Died)
        CheckDifference(session, ", ", session.run.TodayDate, indi.Birthdate, false, 'B');
    if (place) {
        if (!years.empty()) WriteText(session, ", ", tsNormal);
        SetJump(session, "S" + std::to_string(indi.BirthplaceCIndex));
        WriteText(session, StructureJumpTitle(session, indi.BirthplaceCIndex), tsJump);
        SetJump(session, "");
    }
    WriteText(session, ")", tsNormal);
}

void RecordIDLine(Session& session, std::string_view tag, std::string_view key, int offset) {
    const std::size_t at = key.find('@');
    if (at == std::string_view::npos || at + 1 >= key.size()) return;
    std::string_view id = key.substr(at + 1);
    if (id.ends_with('@')) id.remove_suffix(1);
    if (id.empty()) return;
    std::string text;
    if (offset == -1) text = " ";
    if (tag == "zzzz")
        text += CustomText(session.texts, "~UNDEF");
    else
        text += TrimFinalPunctuation(TagText(session.tags, tag == "PLAC" ? "_LOC" : tag));
    text += session.run.RefIdText;
    text += ' ';
    text += GetGedcomID(session, key.substr(0, at));
    text += id;
    text += '.';
    // The IDs are extra detail: while "~XREF_ID" prints, they show with the hidden facts.
    const int style =
        session.run.HideRefIds ? session.output.StyleBase : tsNormal + kHiddenStyleOffset;
    ReportAddText(session, text, style, offset == -1 ? -1 : session.output.IndentLevel + offset,
                  session.output.CurTag);
}

std::string PrimaryRefText(const Session& session, int person) {
    const auto& indis = session.model.Indis;
    if (!ValidIndex(person, indis.size())) return {};
    const int first = indis[static_cast<std::size_t>(person)].FirstReportIndi;
    const auto& appearances = session.report.ReportIndis;
    if (!ValidIndex(first, appearances.size())) return {};
    const TReportIndi& appearance = appearances[static_cast<std::size_t>(first)];
    const auto& sections = session.report.ReportSections;
    if (!ValidIndex(appearance.ReportSection, sections.size())) return {};
    return sections[static_cast<std::size_t>(appearance.ReportSection)].SectionID +
           std::to_string(appearance.DesNum);
}

std::string StructureJumpTitle(const Session& session, int structure) {
    const auto& structures = session.model.Structures;
    if (!ValidIndex(structure, structures.size())) return {};
    const TStructure0& target = structures[static_cast<std::size_t>(structure)];
    std::string title =
        target.STitle.empty() ? CustomText(session.texts, "~NODESC") : target.STitle;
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
    if (!citation.SKey.starts_with(parent)) return {};
    return std::string_view(citation.SKey).substr(parent.size());
}

namespace {
// The key of the record a pointer structure leads to: its own, or its container's.
std::string_view TargetKey(const Model& model, int structure) {
    if (!ValidIndex(structure, model.Structures.size())) return {};
    const TStructure0& target = model.Structures[static_cast<std::size_t>(structure)];
    if (ValidIndex(target.ContainingSIndex, model.Structures.size()))
        return model.Structures[static_cast<std::size_t>(target.ContainingSIndex)].SKey;
    return target.SKey;
}
} // namespace

int PointerPerson(const Model& model, int structure) {
    const std::string_view key = TargetKey(model, structure);
    return key.empty() ? -1 : FindIndi(model, key);
}

int PointerFamily(const Model& model, int structure) {
    const std::string_view key = TargetKey(model, structure);
    return key.empty() ? -1 : FindFam(model, key);
}

} // namespace kinlet
