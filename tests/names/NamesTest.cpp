// The name forms of a person: given name and surname, the two report options, married
// surnames, display and marked names, short, nick and call names. Persons and families are
// built with the loader's own registration and linking calls.
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/Session.h"
#include "gedcom/Linking.h"
#include "names/Names.h"
#include "support/MessageList.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// Each test gets its own session and message list, and every helper writes into session.model.
// Name functions take the model, the texts (which hold the options) and a person index, and some
// also take a name number counted from 1.
class NamesTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    testing::MessageList messages;

    // Names are added in the order given, so the first becomes name number 1. An empty list adds
    // no NAME line, and sex is passed on as given, even when empty. Returns the model index the
    // name functions take.
    int Person(std::string_view key, std::initializer_list<std::string_view> names,
               std::string_view sex = "") {
        const int person = RegisterIndi(session.model, key, true, messages);
        for (std::string_view name : names)
            AddIndiName(session.model, person, name);
        SetSex(session.model, person, sex);
        return person;
    }

    // A family as a file gives it: the FAM record's HUSB and WIFE, then each person's FAMS.
    int Family(std::string_view key, std::string_view husbandKey, std::string_view wifeKey,
               bool married = true) {
        const int family = RegisterFam(session.model, key, true, messages);
        // Only a married family sets both the married flag and its married-name use; with
        // married=false neither is set, and then the wife takes no surname from this family.
        if (married) {
            SetMarried(session.model, family, true);
            SetUseMarriedName(session.model, family, true);
        }
        // Spouses are linked from the family side by key first; then each person, found again by
        // key, gets the FAMS link, so the family is reachable from both sides.
        LinkFamSpouse(session.model, TIndiFamLink::HUSB, family, husbandKey, messages);
        LinkFamSpouse(session.model, TIndiFamLink::WIFE, family, wifeKey, messages);
        LinkIndiFAMS(session.model, session.texts, FindIndi(session.model, husbandKey), key,
                     messages);
        LinkIndiFAMS(session.model, session.texts, FindIndi(session.model, wifeKey), key, messages);
        return family;
    }

    // Reads the option's current text and writes it back unchanged, so only the on/off state
    // moves.
    void SetOption(std::string_view code, bool on) {
        SetCustomText(session.texts, code, CustomText(session.texts, code), on);
    }

    // Mary /Smith/ married first to John /Jones/, then to Tom /Brown/.
    int MaryTwiceMarried() {
        // The families are made in this order, so the first husband's surname comes before the
        // second's in her married names: Jones, then Brown.
        const int mary = Person("1@I1@", {"Mary /Smith/"}, "F");
        Person("1@I2@", {"John /Jones/"}, "M");
        Person("1@I3@", {"Tom /Brown/"}, "M");
        Family("1@F1@", "1@I2@", "1@I1@");
        Family("1@F2@", "1@I3@", "1@I1@");
        return mary;
    }
};

TEST_F(NamesTest, SinglePersonForms) {
    struct Case {
        std::initializer_list<std::string_view> names; // none: no NAME line
        bool capitals;                                 // "~XNAMCAP"
        const char* display;
        // 'R' only for the case where text follows the surname; DisplayName then shows that text
        // after it.
        char side;
        const char* shortName;
    };
    const Case cases[] = {
        {{}, true, "??? ???", 'L', "??? ???"},
        {{"/SMITH/"}, true, "??? Smith", 'L', "??? Smith"},
        {{"/SMITH/"}, false, "??? SMITH", 'L', "??? SMITH"},
        {{"John /van der BERG/"}, true, "John Van der berg", 'L', "John Van der berg"},
        {{"Ann /McDonald/"}, true, "Ann McDonald", 'L', "Ann McDonald"},
        {{"Hans /MÜLLER/"}, true, "Hans MÜller", 'L', "Hans MÜller"},
        {{"/Smith/ Jr."}, true, "Smith Jr.", 'R', "Smith Jr."},
        {{"John Henry /Smith/"}, true, "John Henry Smith", 'L', "John Smith"},
        {{"  John  / Smith /"}, true, "John Smith", 'L', "John Smith"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        session.model = Model();
        SetOption("~XNAMCAP", c.capitals);
        const int person = Person("1@I1@", c.names);
        EXPECT_EQ(DisplayName(session.model, session.texts, person, 1), c.display);
        EXPECT_EQ(GivenName(session.model, session.texts, person, 1).side, c.side);
        EXPECT_EQ(ShortName(session.model, session.texts, person, 1), c.shortName);
    }
}

TEST_F(NamesTest, NoNameLineKeepsTheEmptyName) {
    const int person = Person("1@I1@", {});
    EXPECT_EQ(session.model.Indis[person].GedcomNames, "//");
    EXPECT_EQ(GivenName(session.model, session.texts, person, 1).text, "???");
    EXPECT_EQ(Surname(session.model, session.texts, person, 1), "???");
}

TEST_F(NamesTest, AlternativeNamesShowTheFirstGivenName) {
    const int person = Person("1@I1@", {"John /Smith/", "Jack /Smyth/"}, "M");
    // Several names are kept in one string joined by "\x1E", in the order they were added.
    EXPECT_EQ(session.model.Indis[person].GedcomNames, "John /Smith/\x1EJack /Smyth/");
    EXPECT_EQ(DisplayName(session.model, session.texts, person, 1), "John Smith");
    // Name 2 takes the second surname, but DisplayName keeps the given name of name 1. GivenName
    // and ShortName for number 2 use the second name's own given name instead.
    EXPECT_EQ(DisplayName(session.model, session.texts, person, 2), "John Smyth");
    EXPECT_EQ(GivenName(session.model, session.texts, person, 2).text, "Jack");
    EXPECT_EQ(ShortName(session.model, session.texts, person, 2), "Jack Smyth");
    // A name number beyond the person's names has neither part.
    EXPECT_EQ(Surname(session.model, session.texts, person, 3), "???");
}

TEST_F(NamesTest, MarriedWomanShowsHerHusbandsSurnames) {
    const int mary = MaryTwiceMarried();
    // The birth surname goes in parentheses, and each husband's surname follows in the order the
    // families were made.
    EXPECT_EQ(DisplayName(session.model, session.texts, mary, 1), "Mary (Smith) Jones Brown");
    // The birth surname is marked; the parentheses close after all but the last husband.
    EXPECT_EQ(MarkedName(session.model, session.texts, mary), "Mary (\x1CSmith\x1D Jones) Brown");
    // MarriedSurname gives the last husband's surname, while Surname keeps the birth one.
    EXPECT_EQ(MarriedSurname(session.model, session.texts, mary, 1), "Brown");
    EXPECT_EQ(Surname(session.model, session.texts, mary, 1), "Smith");
    // ShortName uses the married surname; for a woman the call name is the given name alone.
    EXPECT_EQ(ShortName(session.model, session.texts, mary, 1), "Mary Brown");
    EXPECT_EQ(CallName(session.model, session.texts, mary), "Mary");
    // The husbands are named as they are.
    EXPECT_EQ(DisplayName(session.model, session.texts, FindIndi(session.model, "1@I2@"), 1),
              "John Jones");
    EXPECT_EQ(MarriedSurname(session.model, session.texts, FindIndi(session.model, "1@I2@"), 1),
              "Jones");
    // The family key is the husband's surname, then "\x1E", then his display name.
    EXPECT_EQ(FamilyNameKey(session.model, session.texts, FindFam(session.model, "1@F1@")),
              "Jones\x1EJohn Jones");
}

TEST_F(NamesTest, OneHusband) {
    const int mary = Person("1@I1@", {"Mary /Smith/"}, "F");
    Person("1@I2@", {"John /Jones/"}, "M");
    Family("1@F1@", "1@I2@", "1@I1@");
    EXPECT_EQ(DisplayName(session.model, session.texts, mary, 1), "Mary (Smith) Jones");
    // With one husband the parentheses close straight after the marked birth surname.
    EXPECT_EQ(MarkedName(session.model, session.texts, mary), "Mary (\x1CSmith\x1D) Jones");
}

TEST_F(NamesTest, MarriedNamesOptionOff) {
    const int mary = MaryTwiceMarried();
    // With "~XMNAME" off no husband's surname is used, so every form falls back to her birth
    // surname.
    SetOption("~XMNAME", false);
    EXPECT_EQ(DisplayName(session.model, session.texts, mary, 1), "Mary Smith");
    EXPECT_EQ(MarkedName(session.model, session.texts, mary), "Mary \x1CSmith\x1D");
    EXPECT_EQ(MarriedSurname(session.model, session.texts, mary, 1), "Smith");
}

TEST_F(NamesTest, FamilyWithoutMarriageLendsNoSurname) {
    const int mary = Person("1@I1@", {"Mary /Smith/"}, "F");
    Person("1@I2@", {"John /Jones/"}, "M");
    // The family is registered and both spouses are linked, but neither married flag is set.
    Family("1@F1@", "1@I2@", "1@I1@", /*married=*/false);
    EXPECT_EQ(DisplayName(session.model, session.texts, mary, 1), "Mary Smith");
    EXPECT_EQ(MarkedName(session.model, session.texts, mary), "Mary \x1CSmith\x1D");
    EXPECT_EQ(MarriedSurname(session.model, session.texts, mary, 1), "Smith");
}

TEST_F(NamesTest, HusbandWithoutSurnameLeavesHers) {
    const int mary = Person("1@I1@", {"Mary /Smith/"}, "F");
    // The husband's surname is empty between the slashes, so there is nothing for her to take and
    // her own name stands.
    Person("1@I2@", {"John //"}, "M");
    Family("1@F1@", "1@I2@", "1@I1@");
    EXPECT_EQ(DisplayName(session.model, session.texts, mary, 1), "Mary Smith");
    EXPECT_EQ(MarkedName(session.model, session.texts, mary), "Mary \x1CSmith\x1D");
    EXPECT_EQ(MarriedSurname(session.model, session.texts, mary, 1), "Smith");
    // He is still shown with the stand-in.
    EXPECT_EQ(DisplayName(session.model, session.texts, FindIndi(session.model, "1@I2@"), 1),
              "John ???");
}

TEST_F(NamesTest, NicknamesAndCallNames) {
    struct Case {
        const char* name;
        const char* sex;
        const char* nickname;
        const char* call;
    };
    const Case cases[] = {
        {"John \"Jack\" Henry /Smith/", "M", "John \"Jack\"", "John \"Jack\" Smith"},
        {"John Henry /SMITH/", "M", "John", "John Smith"},
        {"Mary Ann /Jones/", "F", "Mary", "Mary"},
        {"/Smith/", "M", "???", "??? Smith"},
        {"John \"Jack /Smith/", "", "John", "John"}, // no closing quote
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model lets "1@I1@" be registered again in each case.
        session.model = Model();
        const int person = Person("1@I1@", {c.name}, c.sex);
        EXPECT_EQ(NicknameName(session.model, session.texts, person), c.nickname);
        EXPECT_EQ(CallName(session.model, session.texts, person), c.call);
    }
}

TEST_F(NamesTest, CallNameOfAManUsesHisMarriedSurname) {
    // As the second husband, his married surname is his own, and a man's call name adds it.
    MaryTwiceMarried();
    EXPECT_EQ(CallName(session.model, session.texts, FindIndi(session.model, "1@I3@")),
              "Tom Brown");
}

} // namespace
} // namespace kinlet
