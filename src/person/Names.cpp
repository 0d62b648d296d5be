// Name forms. A GEDCOM name reads given part "/" surname "/" rest; a person's names are
// joined by U+001E in GedcomNames.
#include "person/Names.h"

#include "core/Session.h"
#include "core/Utils.h"

namespace kinlet {

namespace {

// Builds a person's name texts from name n of GedcomNames, whose '/' pieces 1, 2 and 3 onward are
// the given part, the surname and the rest. GivenName and SurnameText read those pieces, and
// ~NONAME1 or ~NONAME2 fill in when a piece is empty. When the ~XMNAME option is on, surnames of
// husbands in families with UseMarriedName are added, the latest shown as the surname and earlier
// ones in brackets.
std::string_view NameNumber(const Session& session, int person, int n) {
    return GetField(session.model.Indis[static_cast<std::size_t>(person)].GedcomNames, '\x1E', n);
}

// Name options are custom texts that count as on when CustomTextPrint holds for them.
bool Option(const Session& session, std::string_view code) {
    return CustomTextPrint(session.texts, code);
}

bool IsHusbandLink(TIndiFamLink kind) {
    return kind == TIndiFamLink::HUSB || kind == TIndiFamLink::FAMS_HUSB;
}

// Walks the person's married families (FAMS order) and their husbands (SPOU order), other
// than the person, calling visit with each husband's index.
template <typename Visit> void ForEachHusband(const Session& session, int person, Visit visit) {
    const Model& model = session.model;
    for (int fs = model.Indis[person].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
        const TFam& family = model.Fams[model.FSs[fs].Family];
        if (!family.UseMarriedName) continue;
        for (int s = family.FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
            const TFS& link = model.FSs[s];
            if (IsHusbandLink(link.LinkType) && link.Spouse != person) visit(link.Spouse);
        }
    }
}

// Text up to the first space, or all of it when there is none: "Anna Maria" gives "Anna".
std::string FirstWord(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

// Side 'L' orders given, middle, surname; side 'R' orders middle, surname, then given.
std::string Assemble(const GivenNamePart& given, const std::string& middle,
                     const std::string& surname) {
    std::string out;
    if (given.side == 'L') {
        out = AppendSpace(given.text) + AppendSpace(middle) + surname;
    } else {
        out = AppendSpace(middle) + surname + " " + given.text;
    }
    return out;
}

} // namespace

GivenNamePart GivenName(const Session& session, int person, int n) {
    const std::string_view name = NameNumber(session, person, n);
    GivenNamePart part;
    part.text = TrimSpaces(GetField(name, '/', 1));
    // With no given part before the first '/', the rest after the surname is used and placed last
    // (side 'R'): "/Lee/ Ming" gives "Ming".
    if (part.text.empty()) {
        part.text = TrimSpaces(FieldsFrom(name, '/', 3));
        part.side = 'R';
    }
    if (part.text.empty()) {
        part.text = CustomText(session.texts, "~NONAME1");
        part.side = 'L';
    }
    return part;
}

namespace {

// Piece 2 of name n as shown; empty when the name has no surname, so that a husband without
// one lends his wife nothing.
std::string SurnameText(const Session& session, int person, int n) {
    std::string surname(TrimSpaces(GetField(NameNumber(session, person, n), '/', 2)));
    // Recasing runs only when the last character is an uppercase ASCII letter, so "SMITH" becomes
    // "Smith" while "Smith" and "smith" stay unchanged.
    if (!surname.empty() && Option(session, "~XNAMCAP") && surname.back() >= 'A' &&
        surname.back() <= 'Z') {
        // Only the letters A to Z change case; others (MÜLLER) keep theirs.
        if (surname[0] >= 'a' && surname[0] <= 'z') surname[0] = static_cast<char>(surname[0] - 32);
        for (std::size_t i = 1; i < surname.size(); ++i)
            if (surname[i] >= 'A' && surname[i] <= 'Z')
                surname[i] = static_cast<char>(surname[i] + 32);
    }
    return surname;
}

// MarriedSurname without the "~NONAME2" stand-in: empty when nobody gave a surname.
std::string MarriedSurnameText(const Session& session, int person, int n) {
    std::string result = SurnameText(session, person, n);
    if (!Option(session, "~XMNAME")) return result;
    const Model& model = session.model;
    // Each FAMS or husband link of a married-name family, the person's own link included, replaces
    // the result when its name 1 has a surname, so the last such link in FAMS then SPOU order
    // wins.
    for (int fs = model.Indis[person].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
        const TFam& family = model.Fams[model.FSs[fs].Family];
        if (!family.UseMarriedName) continue;
        for (int s = family.FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
            const TFS& link = model.FSs[s];
            if (link.LinkType == TIndiFamLink::FAMS || IsHusbandLink(link.LinkType)) {
                std::string surname = SurnameText(session, link.Spouse, 1);
                if (!surname.empty()) result = std::move(surname);
            }
        }
    }
    return result;
}

std::string OrNoSurname(const Session& session, std::string surname) {
    return surname.empty() ? CustomText(session.texts, "~NONAME2") : surname;
}

} // namespace

std::string Surname(const Session& session, int person, int n) {
    return OrNoSurname(session, SurnameText(session, person, n));
}

std::string MarriedSurname(const Session& session, int person, int n) {
    return OrNoSurname(session, MarriedSurnameText(session, person, n));
}

std::string DisplayName(const Session& session, int person, int n) {
    const GivenNamePart given = GivenName(session, person, 1);
    std::string surname = Surname(session, person, n);
    std::string middle;
    if (Option(session, "~XMNAME")) {
        // Each husband with a surname pushes the current surname into the middle: own Brown, then
        // husbands Smith and Jones, gives middle "(Brown) Smith" and surname Jones.
        ForEachHusband(session, person, [&](int husband) {
            std::string h = MarriedSurnameText(session, husband, 1);
            if (h.empty()) return;
            middle = middle.empty() ? "(" + surname + ")" : middle + " " + surname;
            surname = std::move(h);
        });
    }
    return Assemble(given, middle, surname);
}

std::string MarkedName(const Session& session, int person) {
    const GivenNamePart given = GivenName(session, person, 1);
    std::string surname = kSurnameStart + Surname(session, person, 1) + kSurnameEnd;
    std::string middle, last;
    if (Option(session, "~XMNAME")) {
        // Only the own surname is marked, and all earlier surnames share one bracket: Brown,
        // Smith, Jones gives "(" + marked Brown + " Smith)" and surname Jones.
        ForEachHusband(session, person, [&](int husband) {
            std::string h = MarriedSurnameText(session, husband, 1);
            if (h.empty()) return;
            if (middle.empty())
                middle = surname;
            else if (!last.empty())
                middle += " " + last;
            last = std::move(h);
        });
    }
    if (!middle.empty()) middle = "(" + middle + ")";
    if (!last.empty()) surname = last;
    return Assemble(given, middle, surname);
}

std::string ShortName(const Session& session, int person, int n) {
    const GivenNamePart given = GivenName(session, person, n);
    const std::string word = FirstWord(given.text);
    const std::string surname = MarriedSurname(session, person, n);
    // Without a first word, only the married surname is returned; otherwise the word goes on the
    // given part's side.
    if (word.empty()) return surname;
    return given.side == 'L' ? word + " " + surname : surname + " " + word;
}

std::string NicknameName(const Session& session, int person) {
    const std::string given = GivenName(session, person, 1).text;
    std::string first = FirstWord(given);
    // The quote search starts after the first word, so the first quoted text is added: John "Jack"
    // Paul gives John "Jack".
    const std::size_t open = given.find('"', first.size());
    if (open != std::string::npos) {
        const std::size_t close = given.find('"', open + 1);
        if (close != std::string::npos)
            first += " \"" + given.substr(open + 1, close - open - 1) + "\"";
    }
    if (first.empty()) return CustomText(session.texts, "~NONAME1");
    return first;
}

std::string CallName(const Session& session, int person) {
    std::string name = NicknameName(session, person);
    // Only persons whose Sex is 'M' get the married surname appended.
    if (session.model.Indis[person].Sex == 'M') name += " " + MarriedSurname(session, person, 1);
    return name;
}

std::string FamilyNameKey(const Session& session, int family) {
    const Model& model = session.model;
    const int first = model.Fams[family].FirstSPOU;
    // A family without a SPOU link gives an empty key; otherwise the first spouse's surname and
    // display name are joined by U+001E.
    if (first < 0) return {};
    const int spouse = model.FSs[first].Spouse;
    return Surname(session, spouse, 1) + '\x1E' + DisplayName(session, spouse, 1);
}

} // namespace kinlet
