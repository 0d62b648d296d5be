// Registration and linking as files are read: any order of records, duplicates, both sides of
// person-family links, shared places and citations, cross-references and spouse look-ups.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "gedcom/Linking.h"
#include "support/MessageList.h"
#include "support/ModelChains.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::MessageList;

// gtest builds a new fixture for each test, so every test gets its own Session, model and message
// list. The helpers register records with the definition flag set and pass the fixture's message
// list, so a test can check which codes linking reported.
class LinkingTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    Model& model = session.model;
    // Collects what registration and linking report; tests read it through Codes() or compare the
    // full code and text pairs.
    MessageList messages;

    // The name is added only when one is given, so Person(key) leaves the name that registration
    // gives a new person.
    int Person(std::string_view key, std::string_view name = {}) {
        const int person = RegisterIndi(model, key, true, messages);
        if (!name.empty()) AddIndiName(model, person, name);
        return person;
    }
    int Family(std::string_view key) { return RegisterFam(model, key, true, messages); }

    // The chains by key.
    std::vector<std::string> FamiliesOf(int person) { return testing::FamiliesOf(model, person); }
    std::vector<std::string> ChildrenOf(int family) { return testing::ChildrenOf(model, family); }
    std::vector<std::string> SpouseChain(int family) { return testing::SpouseChain(model, family); }
    // The source pointer plus the subordinate lines form the key. With empty lines the call
    // returns the cited record itself; otherwise it returns a citation structure whose
    // ContainingSIndex is that record. The type is left empty because the record's own definition
    // supplies it.
    int Citation(std::string_view fileNumber, std::string_view pointer, std::string_view lines) {
        return RegisterPointerStructure(model, MakePointerKey(fileNumber, "SOUR", pointer, lines),
                                        "", messages);
    }
    // The text gets a leading "@" so that it reads as a pointer. The file number does not enter
    // the key, which is why one place is shared by all files.
    int Place(std::string_view fileNumber, std::string_view text) {
        return RegisterPointerStructure(
            model, MakePointerKey(fileNumber, "PLAC", "@" + std::string(text), ""), "PLAC",
            messages);
    }
};

// Keys carry the file number before the first "@", so the same record ID in files 1 and 2 gives
// two distinct people.
TEST_F(LinkingTest, SameIdInTwoFilesGivesTwoPersons) {
    const int first = Person("1@I1@");
    const int second = Person("2@I1@");
    EXPECT_NE(first, second);
    EXPECT_EQ(FindIndi(model, "1@I1@"), first);
    EXPECT_EQ(FindIndi(model, "2@I1@"), second);
    EXPECT_EQ(model.Indis[second].IndiKey, "2@I1@");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(LinkingTest, NewPersonStartsEmpty) {
    const TIndi& indi = model.Indis[RegisterIndi(model, "1@I1@", false, messages)];
    EXPECT_EQ(indi.GedcomNames, "//");
    EXPECT_EQ(indi.Sex, ' ');
    EXPECT_EQ(indi.BirthplaceCIndex, -1);
    EXPECT_EQ(indi.FirstFAMS, -1);
    EXPECT_EQ(indi.FirstFAMC, -1);
    EXPECT_EQ(indi.FirstFromXRef, -1);
    EXPECT_FALSE(indi.ToDo);
}

// A FAMS pointer to an unread family creates it with FamToDo false. The later definition returns
// the same index and only sets the flag, so links made earlier stay valid. A reference after that
// leaves the flag set.
TEST_F(LinkingTest, PlaceholdersKeepTheirIndexWhenDefined) {
    const int person = Person("1@I1@");
    LinkIndiFAMS(session.model, session.texts, person, "1@F9@", messages);
    const int family = FindFam(model, "1@F9@");
    ASSERT_GE(family, 0);
    EXPECT_FALSE(model.Fams[family].FamToDo);
    EXPECT_EQ(Family("1@F9@"), family);
    EXPECT_TRUE(model.Fams[family].FamToDo);
    EXPECT_TRUE(messages.messages.empty());

    // A reference after the definition changes nothing.
    EXPECT_EQ(RegisterFam(model, "1@F9@", false, messages), family);
    EXPECT_TRUE(model.Fams[family].FamToDo);
}

// A second definition with the same key gets a "_dup_<n>" key, while FindIndi still finds the
// first. The counter runs across record kinds: the duplicate person takes 1 and the duplicate
// family takes 2.
TEST_F(LinkingTest, DuplicateRecordsGetKeysOfTheirOwn) {
    const int first = Person("1@I1@", "John /Smith/");
    const int second = Person("1@I1@", "Jack /Smith/");
    EXPECT_NE(second, first);
    EXPECT_EQ(model.Indis[second].IndiKey, "1@I1_dup_1@");
    EXPECT_EQ(FindIndi(model, "1@I1@"), first);
    const int family = Family("1@F1@");
    const int family2 = Family("1@F1@");
    EXPECT_EQ(model.Fams[family2].FamKey, "1@F1_dup_2@");
    EXPECT_NE(family, family2);
    EXPECT_EQ(messages.Codes(), (std::vector<std::string>{"~MDUPREC", "~MDUPREC"}));
}

// The duplicate source gets its own key and keeps an empty type. Pointers to @S1@, with or without
// subordinate lines, still reach the first record.
TEST_F(LinkingTest, DuplicateSourceRecordWhileCitationsReachTheFirst) {
    const int source = RegisterStructure(model, "1@S1@", "SOUR", messages);
    const int duplicate = RegisterStructure(model, "1@S1@", "SOUR", messages);
    EXPECT_NE(duplicate, source);
    EXPECT_EQ(model.Structures[duplicate].SKey, "1@S1_dup_1@");
    EXPECT_EQ(model.Structures[duplicate].SType, "");
    EXPECT_EQ(messages.Codes(), std::vector<std::string>{"~MDUPREC"});

    EXPECT_EQ(Citation("1", "@S1@", ""), source);
    const int citation = Citation("1", "@S1@", "3 PAGE 12");
    EXPECT_EQ(model.Structures[citation].ContainingSIndex, source);
}

// A citation read before its source creates the source with an empty SType. Registering the source
// later returns the same index, fills in "SOUR" and reports nothing.
TEST_F(LinkingTest, ReferenceBeforeTheRecordGetsItsTypeLater) {
    const int citation = Citation("1", "@S1@", "3 PAGE 12");
    const int source = model.Structures[citation].ContainingSIndex;
    ASSERT_GE(source, 0);
    EXPECT_EQ(model.Structures[source].SKey, "1@S1@");
    EXPECT_EQ(model.Structures[source].SType, "");
    EXPECT_EQ(RegisterStructure(model, "1@S1@", "SOUR", messages), source);
    EXPECT_EQ(model.Structures[source].SType, "SOUR");
    EXPECT_TRUE(messages.messages.empty());
}

// The citation key is the file number, the pointer and the lines run together ("1@S1@3 PAGE 12").
// Equal lines therefore share one structure, and a different page makes a new citation under the
// same containing source.
TEST_F(LinkingTest, IdenticalCitationsShareOneStructure) {
    const int birth = Citation("1", "@S1@", "3 PAGE 12");
    const int death = Citation("1", "@S1@", "3 PAGE 12");
    const int other = Citation("1", "@S1@", "3 PAGE 13");
    EXPECT_EQ(birth, death);
    EXPECT_NE(birth, other);
    const TStructure0& citation = model.Structures[birth];
    EXPECT_TRUE(citation.IsCitation);
    EXPECT_EQ(citation.SKey, "1@S1@3 PAGE 12");
    EXPECT_EQ(citation.SType, "");
    EXPECT_EQ(citation.STitle, "12");
    EXPECT_EQ(model.Structures[other].ContainingSIndex, citation.ContainingSIndex);
    EXPECT_FALSE(model.Structures[citation.ContainingSIndex].IsCitation);
}

// Places are keyed under file number 0 by their exact text ("0@Boston, MA@"). A trailing space
// yields a separate place whose title keeps the space.
TEST_F(LinkingTest, PlacesAreSharedAcrossFilesByExactText) {
    const int boston = Place("1", "Boston, MA");
    EXPECT_EQ(Place("2", "Boston, MA"), boston);
    const int spaced = Place("1", "Boston, MA ");
    EXPECT_NE(spaced, boston);
    EXPECT_EQ(model.Structures[boston].SKey, "0@Boston, MA@");
    EXPECT_EQ(model.Structures[boston].SType, "PLAC");
    EXPECT_EQ(model.Structures[boston].STitle, "Boston, MA");
    EXPECT_EQ(model.Structures[spaced].STitle, "Boston, MA ");
    EXPECT_FALSE(model.Structures[boston].IsCitation);
    EXPECT_TRUE(messages.messages.empty());
}

// An "@" inside place or inline-source text does not split off subordinate lines. Both stay plain
// records with no containing structure, and only these two structures exist afterwards.
TEST_F(LinkingTest, AtSignsInPlaceAndSourceTextsAreNotCitations) {
    const int place = Place("1", "Hotel @ the Harbour");
    const TStructure0& p = model.Structures[place];
    EXPECT_FALSE(p.IsCitation);
    EXPECT_EQ(p.ContainingSIndex, -1);
    EXPECT_EQ(p.STitle, "Hotel @ the Harbour");

    const int source = RegisterPointerStructure(
        model, MakePointerKey("1", "SOUR", "@Inline:letter from a@b.org@", ""), "", messages);
    EXPECT_EQ(model.Structures[source].SKey, "1@Inline:letter from a@b.org@");
    EXPECT_EQ(model.Structures[source].SKey, InlineSourceKey("1", "letter from a@b.org"));
    EXPECT_FALSE(model.Structures[source].IsCitation);
    EXPECT_EQ(model.Structures[source].ContainingSIndex, -1);
    EXPECT_EQ(model.Structures.size(), 2u);
}

// Lines are joined with "\r". A pointer value is written as "NOTE@ 17", and an empty value leaves
// just the tag. targetLength is 5, the length of "2@S7@", where the lines begin. A PLAC key
// ignores the file number and is never a citation.
TEST_F(LinkingTest, SubordinateLinesMakeTheCitationKey) {
    std::string lines;
    AppendSubordinateLine(lines, 3, "PAGE", "p. 4");
    AppendSubordinatePointer(lines, 3, "NOTE", 17);
    AppendSubordinateLine(lines, 3, "DATA", "");
    AppendSubordinateLine(lines, 4, "TEXT", "born");
    EXPECT_EQ(lines, "3 PAGE p. 4\r3 NOTE@ 17\r3 DATA\r4 TEXT born");
    const PointerKey key = MakePointerKey("2", "SOUR", "@S7@", lines);
    EXPECT_EQ(key.key, "2@S7@" + lines);
    EXPECT_EQ(key.targetLength, 5u);
    EXPECT_TRUE(key.IsCitation());
    EXPECT_EQ(PlaceKey("Boston"), "0@Boston@");
    EXPECT_EQ(MakePointerKey("2", "PLAC", "@Boston", "").key, "0@Boston@");
    EXPECT_FALSE(MakePointerKey("2", "PLAC", "@Boston", "").IsCitation());
}

TEST_F(LinkingTest, CitationTitles) {
    struct Case {
        const char* lines;
        const char* title;
    };
    const Case cases[] = {
        {"3 PAGE 12", "12"},
        {"3 ROLE Witness\r3 PAGE 7", "7"},                    // PAGE ranks first
        {"3 DATA\r4 TEXT born at home\r3 EVEN BIRT", "BIRT"}, // lowest level first
        {"3 QUAY 3\r3 NOTE@ 17", ""},                         // neither counts
        {"3 EVEN BIRT\r3 EVEN DEAT", "BIRT"},                 // first on ties
        {"3 PAGE Vol. 1, \r4 CONC p. 7\r4 CONT more", "Vol. 1, p. 7"},
        {"3 PAGE http://www.example.com/records/page42.html", "page42.html"},
        {"3 PAGE https://example.com/", "https://example.com/"},
        {"3 EVEN Y", ""},
        {"3 HEAD.PAGE 9\r3 ROLE Child", "9"},
        {"", ""},
    };
    // PAGE outranks other tags; otherwise the lowest level wins and the first wins ties. CONC text
    // is appended and CONT is not. A web address gives its last path part unless it ends in "/". A
    // HEAD.PAGE line counts as PAGE.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(CitationTitle(c.lines), c.title);
    }
}

// The title derived from the page stands until SetStructureTitle replaces it.
TEST_F(LinkingTest, WebAddressPageGivesItsLastPart) {
    const int citation = Citation("1", "@S1@", "3 PAGE http://www.example.org/census/1880/roll12");
    EXPECT_EQ(StructureTitle(model, citation), "roll12");
    SetStructureTitle(model, citation, "Census");
    EXPECT_EQ(StructureTitle(model, citation), "Census");
}

TEST_F(LinkingTest, HusbandBeforeFamsMakesOneConfirmedLink) {
    // 0 @F1@ FAM / 1 HUSB @I1@ comes before 0 @I1@ INDI / 1 FAMS @F1@.
    const int family = Family("1@F1@");
    const int made = LinkFamSpouse(session.model, TIndiFamLink::HUSB, family, "1@I1@", messages);
    const int placeholder = FindIndi(model, "1@I1@");
    EXPECT_FALSE(model.Indis[placeholder].ToDo);
    const int person = Person("1@I1@");
    EXPECT_EQ(person, placeholder);
    EXPECT_TRUE(model.Indis[person].ToDo);
    const int confirmed = LinkIndiFAMS(session.model, session.texts, person, "1@F1@", messages);
    EXPECT_EQ(confirmed, made);
    ASSERT_EQ(model.FSs.size(), 1u);
    EXPECT_EQ(model.FSs[0].LinkType, TIndiFamLink::FAMS_HUSB);
    EXPECT_EQ(FamiliesOf(person), std::vector<std::string>{"1@F1@"});
    EXPECT_EQ(SpouseChain(family), std::vector<std::string>{"1@I1@"});
    EXPECT_TRUE(messages.messages.empty());
}

// The mirror order, FAMS before WIFE: the family-side pointer returns the link the FAMS line made
// and upgrades it to FAMS_WIFE.
TEST_F(LinkingTest, FamsBeforeWifeMakesOneConfirmedLink) {
    const int person = Person("1@I2@");
    const int made = LinkIndiFAMS(session.model, session.texts, person, "1@F1@", messages);
    const int family = Family("1@F1@");
    EXPECT_EQ(LinkFamSpouse(session.model, TIndiFamLink::WIFE, family, "1@I2@", messages), made);
    ASSERT_EQ(model.FSs.size(), 1u);
    EXPECT_EQ(model.FSs[0].LinkType, TIndiFamLink::FAMS_WIFE);
}

// A repeated FAMS returns -1 and adds no link. The single "~MDUPLINK" names the person by key and
// name.
TEST_F(LinkingTest, DuplicateFamsIsReportedOnce) {
    const int person = Person("1@I1@", "John /Smith/");
    EXPECT_GE(LinkIndiFAMS(session.model, session.texts, person, "1@F1@", messages), 0);
    EXPECT_EQ(LinkIndiFAMS(session.model, session.texts, person, "1@F1@", messages), -1);
    EXPECT_EQ(model.FSs.size(), 1u);
    EXPECT_EQ(messages.messages,
              (std::vector<MessageList::Message>{{"~MDUPLINK", "INDI @I1@ for John Smith"}}));
}

TEST_F(LinkingTest, DuplicateFamilySideLinks) {
    const int family = Family("1@F1@");
    LinkFamSpouse(session.model, TIndiFamLink::HUSB, family, "1@I1@", messages);
    EXPECT_EQ(LinkFamSpouse(session.model, TIndiFamLink::WIFE, family, "1@I1@", messages), -1);
    LinkFamCHIL(session.model, family, "1@I3@", messages);
    EXPECT_EQ(LinkFamCHIL(session.model, family, "1@I3@", messages), -1);
    const int child = FindIndi(model, "1@I3@");
    LinkIndiFAMC(session.model, session.texts, child, "1@F1@", messages);
    EXPECT_EQ(LinkIndiFAMC(session.model, session.texts, child, "1@F1@", messages), -1);
    EXPECT_EQ(messages.messages, (std::vector<MessageList::Message>{
                                     {"~MDUPLINK", "FAM @F1@"},
                                     {"~MDUPLINK", "FAM @F1@"},
                                     {"~MDUPLINK", "INDI @I3@ for ??? ???"},
                                 }));
    EXPECT_EQ(model.FSs.size(), 1u);
    ASSERT_EQ(model.FCs.size(), 1u);
    EXPECT_EQ(model.FCs[0].LinkType, TIndiFamLink::FAMC_CHIL);
}

// The family-side links build I1's chain as F1, F2. The FAMS lines then reorder it to F2, F1.
// Likewise, the FAMC lines order F1's children C1, C2, C3, and the CHIL lines reorder them to C3,
// C1, C2. Each confirmation reuses the existing link.
TEST_F(LinkingTest, EachChainKeepsItsOwnSidesOrder) {
    // The families were read first; the person's FAMS lines name F2, then F1.
    const int f1 = Family("1@F1@");
    const int f2 = Family("1@F2@");
    LinkFamSpouse(session.model, TIndiFamLink::HUSB, f1, "1@I1@", messages);
    LinkFamSpouse(session.model, TIndiFamLink::HUSB, f2, "1@I1@", messages);
    const int person = Person("1@I1@");
    EXPECT_EQ(FamiliesOf(person), (std::vector<std::string>{"1@F1@", "1@F2@"}));
    LinkIndiFAMS(session.model, session.texts, person, "1@F2@", messages);
    LinkIndiFAMS(session.model, session.texts, person, "1@F1@", messages);
    EXPECT_EQ(FamiliesOf(person), (std::vector<std::string>{"1@F2@", "1@F1@"}));
    EXPECT_EQ(model.FSs.size(), 2u);

    // The children's FAMC lines came first; the family lists them the other way round.
    const int c1 = Person("1@C1@");
    const int c2 = Person("1@C2@");
    const int c3 = Person("1@C3@");
    LinkIndiFAMC(session.model, session.texts, c1, "1@F1@", messages);
    LinkIndiFAMC(session.model, session.texts, c2, "1@F1@", messages);
    LinkIndiFAMC(session.model, session.texts, c3, "1@F1@", messages);
    EXPECT_EQ(ChildrenOf(f1), (std::vector<std::string>{"1@C1@", "1@C2@", "1@C3@"}));
    LinkFamCHIL(session.model, f1, "1@C3@", messages);
    LinkFamCHIL(session.model, f1, "1@C1@", messages);
    LinkFamCHIL(session.model, f1, "1@C2@", messages);
    EXPECT_EQ(ChildrenOf(f1), (std::vector<std::string>{"1@C3@", "1@C1@", "1@C2@"}));
    for (const TFC& link : model.FCs)
        EXPECT_EQ(link.LinkType, TIndiFamLink::FAMC_CHIL);
    EXPECT_TRUE(messages.messages.empty());
}

// HUSB and CHIL details go to the person's side of the link, FAMS and FAMC details to the family's
// side. Repeated details are joined with "\r". Index -1, returned for a duplicate link, stores
// nothing.
TEST_F(LinkingTest, LinkDetailsGoToTheirSide) {
    const int family = Family("1@F1@");
    const int spouse = LinkFamSpouse(session.model, TIndiFamLink::HUSB, family, "1@I1@", messages);
    const int child = LinkFamCHIL(session.model, family, "1@I2@", messages);
    SetLinkDetail(model, "HUSB", spouse, "2 AGE 30");
    SetLinkDetail(model, "HUSB", spouse, "2 NOTE@ 4");
    SetLinkDetail(model, "FAMS", spouse, "2 NOTE@ 5");
    SetLinkDetail(model, "CHIL", child, "2 _FREL Adopted");
    SetLinkDetail(model, "FAMC", child, "2 PEDI adopted");
    SetLinkDetail(model, "FAMC", -1, "2 PEDI birth"); // a duplicate link keeps nothing
    EXPECT_EQ(model.FSs[spouse].SpouseDetail, "2 AGE 30\r2 NOTE@ 4");
    EXPECT_EQ(model.FSs[spouse].FamDetail, "2 NOTE@ 5");
    EXPECT_EQ(model.FCs[child].ChildDetail, "2 _FREL Adopted");
    EXPECT_EQ(model.FCs[child].FamDetail, "2 PEDI adopted");
}

// Names accumulate, joined by "\x1E". Every other value keeps the first one given: an empty sex is
// skipped, "MALE" gives 'M' and the later "F" is ignored. The same holds for birth date and
// birthplace.
TEST_F(LinkingTest, FirstValuesOfPersons) {
    const int person = Person("1@I1@");
    AddIndiName(model, person, "John /Smith/");
    AddIndiName(model, person, "Johnny /Smith/");
    SetSex(model, person, "");
    SetSex(model, person, "MALE");
    SetSex(model, person, "F");
    SetBirthdate(model, person, "11900101");
    SetBirthdate(model, person, "11910101");
    SetDeathdate(model, person, "11950101");
    SetBirthplace(model, person, 4);
    SetBirthplace(model, person, 5);
    SetDied(model, person);
    const TIndi& indi = model.Indis[person];
    EXPECT_EQ(indi.GedcomNames, "John /Smith/\x1EJohnny /Smith/");
    EXPECT_EQ(indi.Sex, 'M');
    EXPECT_EQ(indi.Birthdate, "11900101");
    EXPECT_EQ(indi.Deathdate, "11950101");
    EXPECT_EQ(indi.BirthplaceCIndex, 4);
    EXPECT_TRUE(indi.Died);
}

// A parenthesised date phrase is kept only until a real date arrives, then the first real date
// stands. A later phrase does not replace the divorce date either.
TEST_F(LinkingTest, MarriageDatePhraseGivesWayToARealDate) {
    const int family = Family("1@F1@");
    SetMarriageDate(model, family, "(about Easter)");
    SetMarriageDate(model, family, "(after the war)");
    EXPECT_EQ(model.Fams[family].MarriageDate, "(about Easter)");
    SetMarriageDate(model, family, "11900101");
    SetMarriageDate(model, family, "11910101");
    EXPECT_EQ(model.Fams[family].MarriageDate, "11900101");
    SetDivorceDate(model, family, "11950101");
    SetDivorceDate(model, family, "(later)");
    EXPECT_EQ(model.Fams[family].DivorceDate, "11950101");
    SetMarried(model, family, true);
    SetUseMarriedName(model, family, true);
    EXPECT_TRUE(model.Fams[family].Married);
    EXPECT_TRUE(model.Fams[family].UseMarriedName);
}

// Groups with empty text are skipped. Dates run parallel to the texts, with an empty date where
// none was given. Structure groups skip empty text the same way.
TEST_F(LinkingTest, LineGroupsInFileOrder) {
    const int person = Person("1@I1@");
    AddIndiGroup(model, person, "11900101", "1 BIRT\r2 DATE 11900101");
    AddIndiGroup(model, person, "", "");
    AddIndiGroup(model, person, "", "1 OCCU Baker");
    EXPECT_EQ(model.Indis[person].EventLines.Texts(),
              (std::vector<std::string>{"1 BIRT\r2 DATE 11900101", "1 OCCU Baker"}));
    EXPECT_EQ(model.Indis[person].EventLines.Dates(), (std::vector<std::string>{"11900101", ""}));
    const int family = Family("1@F1@");
    AddFamGroup(model, family, "", "1 MARR Y");
    EXPECT_EQ(model.Fams[family].EventLines.size(), 1u);
    const int note = RegisterStructure(model, "1@N1@", "NOTE", messages);
    AddStructureGroup(model, note, "1 CONT more");
    AddStructureGroup(model, note, "");
    EXPECT_EQ(model.Structures[note].EventLines, std::vector<std::string>{"1 CONT more"});
}

// Each new cross-reference becomes the head of the target structure's ToXRef chain and of its
// origin record's FromXRef chain, so both chains run newest first. Referenced starts false.
TEST_F(LinkingTest, CrossReferencesChainNewestFirst) {
    const int person = Person("1@I1@");
    const int family = Family("1@F1@");
    const int source = RegisterStructure(model, "1@S1@", "SOUR", messages);
    const int first = AddXRef(model, source, "SOUR", 'I', person, "BIRT", "11900101", -1);
    const int second = AddXRef(model, source, "SOUR", 'F', family, "MARR", "", 3);
    const int third = AddXRef(model, source, "SOUR", 'I', person, "", "", -1);
    EXPECT_EQ(model.Structures[source].FirstToXRef, third);
    EXPECT_EQ(model.XRefs[third].NextToXRef, second);
    EXPECT_EQ(model.XRefs[second].NextToXRef, first);
    EXPECT_EQ(model.XRefs[first].NextToXRef, -1);
    EXPECT_EQ(model.Indis[person].FirstFromXRef, third);
    EXPECT_EQ(model.XRefs[third].NextFromXRef, first);
    EXPECT_EQ(model.Fams[family].FirstFromXRef, second);
    EXPECT_EQ(model.XRefs[second].NextFromXRef, -1);
    const TXRef& xref = model.XRefs[second];
    EXPECT_EQ(xref.XRefTag, "SOUR");
    EXPECT_EQ(xref.FromType, 'F');
    EXPECT_EQ(xref.FromTag, "MARR");
    EXPECT_EQ(xref.FromPlaceCIndex, 3);
    EXPECT_EQ(xref.ToStructCite, source);
    EXPECT_FALSE(xref.Referenced);
}

// SpousesOf lists each distinct spouse once, so I2 is not repeated for F3, and returns an empty
// list for an unknown key. NextSpouse uses the key argument as its cursor and ends by setting it
// empty. OtherSpouse takes a spouse link index and returns -1 when the family has no other spouse.
TEST_F(LinkingTest, SpouseLookups) {
    // I1 married I2 (F1) and I3 (F2); F3 lists I1 twice through a placeholder wife.
    const int f1 = Family("1@F1@");
    const int f2 = Family("1@F2@");
    LinkFamSpouse(session.model, TIndiFamLink::HUSB, f1, "1@I1@", messages);
    LinkFamSpouse(session.model, TIndiFamLink::WIFE, f1, "1@I2@", messages);
    const int husbandInF2 = LinkFamSpouse(session.model, TIndiFamLink::HUSB, f2, "1@I1@", messages);
    LinkFamSpouse(session.model, TIndiFamLink::WIFE, f2, "1@I3@", messages);
    const int f3 = Family("1@F3@");
    LinkFamSpouse(session.model, TIndiFamLink::HUSB, f3, "1@I1@", messages);
    LinkFamSpouse(session.model, TIndiFamLink::WIFE, f3, "1@I2@", messages);

    std::vector<std::string> spouses;
    SpousesOf(model, "1@I1@", spouses);
    EXPECT_EQ(spouses, (std::vector<std::string>{"1@I2@", "1@I3@"}));
    SpousesOf(model, "1@I9@", spouses);
    EXPECT_TRUE(spouses.empty());

    std::string key;
    NextSpouse(model, "1@I1@", key);
    EXPECT_EQ(key, "1@I2@");
    NextSpouse(model, "1@I1@", key);
    EXPECT_EQ(key, "1@I3@");
    NextSpouse(model, "1@I1@", key);
    EXPECT_EQ(key, "");

    EXPECT_EQ(OtherSpouse(model, husbandInF2), FindIndi(model, "1@I3@"));
    const int lone = Family("1@F4@");
    const int only = LinkFamSpouse(session.model, TIndiFamLink::HUSB, lone, "1@I1@", messages);
    EXPECT_EQ(OtherSpouse(model, only), -1);
}

} // namespace
} // namespace kinlet
