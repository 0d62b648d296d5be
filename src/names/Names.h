// The name forms of a person: given name and surname taken apart from the GEDCOM names,
// married surnames, display and marked names, short, nick and call names, family keys.
#pragma once

#include <string>

#include "core/Model.h"

namespace kinlet {

struct CustomTexts;

// Markers around the surname of a marked name, written in the report's second style.
inline constexpr char kSurnameStart = '\x1C';
inline constexpr char kSurnameEnd = '\x1D';

struct GivenNamePart {
    std::string text;
    char side = 'L'; // 'L' written before the surname, 'R' taken from after it
};

// Name number n counts from 1 over the person's NAME values. The custom texts give the
// stand-ins for missing parts and the name options ("~XNAMCAP", "~XMNAME").
GivenNamePart GivenName(const Model& model, const CustomTexts& texts, int person, int n);
std::string Surname(const Model& model, const CustomTexts& texts, int person, int n);
std::string MarriedSurname(const Model& model, const CustomTexts& texts, int person, int n);
// The surname a spouse gives in marriage (the spouse's married surname of name 1), empty when
// the spouse has none: a husband without a surname gives his wife no married name.
std::string SurnameGiven(const Model& model, const CustomTexts& texts, int spouse);
std::string DisplayName(const Model& model, const CustomTexts& texts, int person, int n);
std::string MarkedName(const Model& model, const CustomTexts& texts, int person);
std::string ShortName(const Model& model, const CustomTexts& texts, int person, int n);
std::string NicknameName(const Model& model, const CustomTexts& texts, int person);
std::string CallName(const Model& model, const CustomTexts& texts, int person);
std::string FamilyNameKey(const Model& model, const CustomTexts& texts, int family);

// A person's married-name spouses are the husbands, and the spouses only one side names, of
// the person's families whose names are taken in marriage, other than the person, in the order
// of the families and of their spouses. The married surname is the surname of the last of
// them, the person included, that has one. FindMarriedNameSources works both out once for each
// person from firstPerson on (the link checks call it when a file's links are final), so that
// a person married a thousand times is not walked again for every name; people not worked out
// are walked as they are named.
void FindMarriedNameSources(Model& model, int firstPerson);
// MarriedNameSource of a person nobody has worked out yet.
inline constexpr int kNotWorkedOut = -2;

// Calls visit(spouse, husband) for each married-name spouse of the person, in order.
template <typename Visit>
void ForEachMarriedNameSpouse(const Model& model, int person, Visit visit) {
    const TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
    if (indi.MarriedNameSource != kNotWorkedOut) {
        for (int i = 0; i < indi.MarriedNameSpousesCount; ++i) {
            const MarriedNameSpouse& entry =
                model.MarriedNameSpouses[static_cast<std::size_t>(indi.MarriedNameSpousesAt + i)];
            visit(entry.Spouse, entry.Husband);
        }
        return;
    }
    for (int fs = indi.FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
        const TFam& family = model.Fams[model.FSs[fs].Family];
        if (!family.UseMarriedName) continue;
        for (int s = family.FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
            const TFS& link = model.FSs[s];
            const bool husband =
                link.LinkType == TIndiFamLink::HUSB || link.LinkType == TIndiFamLink::FAMS_HUSB;
            if ((husband || link.LinkType == TIndiFamLink::FAMS) && link.Spouse != person)
                visit(link.Spouse, husband);
        }
    }
}

} // namespace kinlet
