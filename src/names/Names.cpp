// Name forms. A GEDCOM name reads given part "/" surname "/" rest; a person's names are
// joined by U+001E in GedcomNames.
#include "names/Names.h"

#include "core/CustomTexts.h"
#include "core/Model.h"
#include "core/Utils.h"

namespace kinlet {

namespace {

std::string_view NameNumber(const Model& model, int person, int n) {
    return GetField(model.Indis[static_cast<std::size_t>(person)].GedcomNames, '\x1E', n);
}

bool Option(const CustomTexts& texts, std::string_view code) {
    return CustomTextPrint(texts, code);
}

// HUSB and FAMS_HUSB both count as husband links.
bool IsHusbandLink(TIndiFamLink kind) {
    return kind == TIndiFamLink::HUSB || kind == TIndiFamLink::FAMS_HUSB;
}

// The person's married-name spouses that are husbands, in order.
template <typename Visit> void ForEachHusband(const Model& model, int person, Visit visit) {
    ForEachMarriedNameSpouse(model, person, [&](int spouse, bool husband) {
        if (husband) visit(spouse);
    });
}

// Takes the text up to the first space, or the whole text when there is none, because npos as a
// length takes the rest.
std::string FirstWord(std::string_view text) {
    return std::string(text.substr(0, text.find(' ')));
}

std::string Assemble(const GivenNamePart& given, const std::string& middle,
                     const std::string& surname) {
    std::string out;
    // Side 'L' writes the given part, then the middle, then the surname. Side 'R' writes the
    // middle, then the surname, then the given part after a space.
    if (given.side == 'L') {
        out = AppendSpace(given.text) + AppendSpace(middle) + surname;
    } else {
        out = AppendSpace(middle) + surname + " " + given.text;
    }
    return out;
}

} // namespace

GivenNamePart GivenName(const Model& model, const CustomTexts& texts, int person, int n) {
    const std::string_view name = NameNumber(model, person, n);
    GivenNamePart part;
    // Field 1 is the text before the first '/', so "John /Smith/ Jr" gives "John".
    part.text = TrimSpaces(GetField(name, '/', 1));
    if (part.text.empty()) {
        // With nothing before the surname, the text from field 3 on (after the closing '/') is
        // used and marked 'R', so it is written after the surname.
        part.text = TrimSpaces(FieldsFrom(name, '/', 3));
        part.side = 'R';
    }
    if (part.text.empty()) {
        part.text = CustomText(texts, "~NONAME1");
        part.side = 'L';
    }
    return part;
}

namespace {

// Piece 2 of name n as shown; empty when the name has no surname, so that a husband without
// one lends his wife nothing.
std::string SurnameText(const Model& model, const CustomTexts& texts, int person, int n) {
    std::string surname(TrimSpaces(GetField(NameNumber(model, person, n), '/', 2)));
    // Recasing applies only when the last character is A to Z. "SMITH" becomes "Smith", "mcDONALD"
    // becomes "Mcdonald", and "Smith" stays as it is.
    if (!surname.empty() && Option(texts, "~XNAMCAP") && surname.back() >= 'A' &&
        surname.back() <= 'Z') {
        // Only the letters A to Z change case; others (MÜLLER) keep theirs.
        if (surname[0] >= 'a' && surname[0] <= 'z') surname[0] = static_cast<char>(surname[0] - 32);
        for (std::size_t i = 1; i < surname.size(); ++i)
            if (surname[i] >= 'A' && surname[i] <= 'Z')
                surname[i] = static_cast<char>(surname[i] + 32);
    }
    return surname;
}

// Whether name 1 of the person has a surname: a husband without one lends his wife nothing.
bool HasSurname(const Model& model, int person) {
    // Only name 1 is checked, whatever name number is later shown.
    return !TrimSpaces(GetField(NameNumber(model, person, 1), '/', 2)).empty();
}

// The spouse who gives the person a married surname, walking the person's families; -1 when
// none does.
int WalkMarriedNameSource(const Model& model, int person) {
    int source = -1;
    // The person's own spouse link is not skipped, so the person can be the source. A later
    // qualifying spouse, in a later link or a later family, replaces an earlier one.
    for (int fs = model.Indis[person].FirstFAMS; fs >= 0; fs = model.FSs[fs].NextFAMS) {
        const TFam& family = model.Fams[model.FSs[fs].Family];
        // Families that do not take married names contribute nothing.
        if (!family.UseMarriedName) continue;
        for (int s = family.FirstSPOU; s >= 0; s = model.FSs[s].NextSPOU) {
            const TFS& link = model.FSs[s];
            if ((link.LinkType == TIndiFamLink::FAMS || IsHusbandLink(link.LinkType)) &&
                HasSurname(model, link.Spouse))
                source = link.Spouse;
        }
    }
    return source;
}

// MarriedSurname without the "~NONAME2" stand-in: empty when nobody gave a surname.
std::string MarriedSurnameText(const Model& model, const CustomTexts& texts, int person, int n) {
    // With the option off, the person's own surname n is used.
    if (!Option(texts, "~XMNAME")) return SurnameText(model, texts, person, n);
    int source = model.Indis[person].MarriedNameSource;
    // A person not worked out by FindMarriedNameSources is walked on every call.
    if (source == kNotWorkedOut) source = WalkMarriedNameSource(model, person);
    // The source lends name 1. With no source, the person's own name n is used.
    return source < 0 ? SurnameText(model, texts, person, n) : SurnameText(model, texts, source, 1);
}

std::string OrNoSurname(const CustomTexts& texts, std::string surname) {
    return surname.empty() ? CustomText(texts, "~NONAME2") : surname;
}

} // namespace

std::string Surname(const Model& model, const CustomTexts& texts, int person, int n) {
    return OrNoSurname(texts, SurnameText(model, texts, person, n));
}

std::string MarriedSurname(const Model& model, const CustomTexts& texts, int person, int n) {
    return OrNoSurname(texts, MarriedSurnameText(model, texts, person, n));
}

std::string SurnameGiven(const Model& model, const CustomTexts& texts, int spouse) {
    return MarriedSurnameText(model, texts, spouse, 1);
}

std::string DisplayName(const Model& model, const CustomTexts& texts, int person, int n) {
    // The given part always comes from name 1, whatever n is.
    const GivenNamePart given = GivenName(model, texts, person, 1);
    std::string surname = Surname(model, texts, person, n);
    std::string middle;
    if (Option(texts, "~XMNAME")) {
        // Each husband with a surname pushes the current surname into the middle. Own "Lee", then
        // husbands Bay and Cole, give middle "(Lee)" and surname "Bay", then middle "(Lee) Bay"
        // and surname "Cole".
        ForEachHusband(model, person, [&](int husband) {
            std::string h = SurnameGiven(model, texts, husband);
            if (h.empty()) return;
            middle = middle.empty() ? "(" + surname + ")" : middle + " " + surname;
            surname = std::move(h);
        });
    }
    return Assemble(given, middle, surname);
}

std::string MarkedName(const Model& model, const CustomTexts& texts, int person) {
    const GivenNamePart given = GivenName(model, texts, person, 1);
    // The markers let the report write the birth surname in its second style. Husbands' surnames
    // carry none.
    std::string surname = kSurnameStart + Surname(model, texts, person, 1) + kSurnameEnd;
    std::string middle, last;
    if (Option(texts, "~XMNAME")) {
        // Unlike DisplayName, the brackets enclose every earlier surname. Lee, then Bay, then Cole
        // give a middle of "(<marked Lee> Bay)" and a surname of "Cole".
        ForEachHusband(model, person, [&](int husband) {
            std::string h = SurnameGiven(model, texts, husband);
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

std::string ShortName(const Model& model, const CustomTexts& texts, int person, int n) {
    const GivenNamePart given = GivenName(model, texts, person, n);
    // Only the first word of the given part is kept, so "Mary Ann" gives "Mary".
    const std::string word = FirstWord(given.text);
    const std::string surname = MarriedSurname(model, texts, person, n);
    // When the given part yields no first word, the married surname stands alone.
    if (word.empty()) return surname;
    return given.side == 'L' ? word + " " + surname : surname + " " + word;
}

std::string NicknameName(const Model& model, const CustomTexts& texts, int person) {
    const std::string given = GivenName(model, texts, person, 1).text;
    std::string first = FirstWord(given);
    // The search starts after the first word. John "Jack" Paul gives John "Jack", and an unclosed
    // quote adds nothing.
    const std::size_t open = given.find('"', first.size());
    if (open != std::string::npos) {
        const std::size_t close = given.find('"', open + 1);
        if (close != std::string::npos)
            first += " \"" + given.substr(open + 1, close - open - 1) + "\"";
    }
    if (first.empty()) return CustomText(texts, "~NONAME1");
    return first;
}

std::string CallName(const Model& model, const CustomTexts& texts, int person) {
    std::string name = NicknameName(model, texts, person);
    // Only people with sex 'M' get a surname appended, and it is the married surname of name 1.
    if (model.Indis[person].Sex == 'M') name += " " + MarriedSurname(model, texts, person, 1);
    return name;
}

void FindMarriedNameSources(Model& model, int firstPerson) {
    // Appends to the shared MarriedNameSpouses vector. The entries of people before firstPerson
    // keep their ranges.
    for (int person = firstPerson; person < static_cast<int>(model.Indis.size()); ++person) {
        TIndi& indi = model.Indis[static_cast<std::size_t>(person)];
        // The reset forces ForEachMarriedNameSpouse and the walk below to read the families rather
        // than a stale cached range.
        indi.MarriedNameSource = kNotWorkedOut; // walked once more, below
        // Each person's spouses are the contiguous block from this index, with the count taken
        // after the walk.
        indi.MarriedNameSpousesAt = static_cast<int>(model.MarriedNameSpouses.size());
        ForEachMarriedNameSpouse(model, person, [&](int spouse, bool husband) {
            model.MarriedNameSpouses.push_back({spouse, husband});
        });
        indi.MarriedNameSpousesCount =
            static_cast<int>(model.MarriedNameSpouses.size()) - indi.MarriedNameSpousesAt;
        // Setting the source last marks the cached range as valid for every later
        // ForEachMarriedNameSpouse call.
        indi.MarriedNameSource = WalkMarriedNameSource(model, person);
    }
}

std::string FamilyNameKey(const Model& model, const CustomTexts& texts, int family) {
    const int first = model.Fams[family].FirstSPOU;
    // A family without spouse links sorts under an empty key.
    if (first < 0) return {};
    const int spouse = model.FSs[first].Spouse;
    // The surname comes first and U+001E separates it from the display name, so families sort by
    // the first spouse's surname, then by the full name.
    return Surname(model, texts, spouse, 1) + '\x1E' + DisplayName(model, texts, spouse, 1);
}

} // namespace kinlet
