// The checks after each file: undefined records, one-sided and excess links, swapped sexes,
// placeholder husbands, assumed surnames, and the date order of families and children, read
// back from the log as the user sees them.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "app/Session.h"
#include "dates/DateParser.h"
#include "dates/DateValues.h"
#include "gedcom/LinkChecks.h"
#include "gedcom/Linking.h"
#include "gedcom/LoadLog.h"
#include "support/MessageList.h"
#include "support/ModelChains.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using Kind = TIndiFamLink;

struct Logged {
    std::string code;
    std::string text;
    bool operator==(const Logged&) const = default;
    friend void PrintTo(const Logged& m, std::ostream* os) {
        *os << m.code << " \"" << m.text << "\"";
    }
};

constexpr const char* kCodes[] = {"~MMISSID",   "~MFAMSOR2",  "~MMANYSPOU", "~MMANYHUSB",
                                  "~MMANYWIFE", "~MHUSBWIFE", "~MFAMS",     "~MHUSWIF",
                                  "~MCHIL",     "~MFAMC",     "~MCHILORD"};

class LinkChecksTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    Model& model = session.model;
    testing::MessageList linking; // messages of the linking itself: none expected
    UncheckedRecords unchecked;

    void SetUp() override {
        OpenLogToMemory(session.log);
        OpenLog(session.log, session.organize, session.host.Now());
    }

    std::string Date(std::string_view value) { return SortDateOf(value, session.texts); }

    int Person(std::string_view key, std::string_view name, char sex = ' ',
               std::string_view birth = {}, std::string_view death = {}) {
        const int person = RegisterIndi(model, key, true, linking);
        if (!name.empty()) AddIndiName(model, person, name);
        if (sex != ' ') SetSex(model, person, std::string(1, sex));
        if (!birth.empty()) SetBirthdate(model, person, Date(birth));
        if (!death.empty()) SetDeathdate(model, person, Date(death));
        return person;
    }
    int Family(std::string_view key, std::string_view married = {}) {
        const int family = RegisterFam(model, key, true, linking);
        if (!married.empty()) SetMarriageDate(model, family, Date(married));
        return family;
    }
    // A spouse link as the file gives it: FAMS from the person, HUSB or WIFE from the family,
    // FAMS_HUSB or FAMS_WIFE from both.
    void Spouse(int family, int person, Kind kind) {
        const std::string personKey = model.Indis[person].IndiKey;
        const std::string familyKey = model.Fams[family].FamKey;
        if (kind == Kind::HUSB || kind == Kind::FAMS_HUSB)
            LinkFamSpouse(session.model, Kind::HUSB, family, personKey, linking);
        if (kind == Kind::WIFE || kind == Kind::FAMS_WIFE)
            LinkFamSpouse(session.model, Kind::WIFE, family, personKey, linking);
        if (kind == Kind::FAMS || kind == Kind::FAMS_HUSB || kind == Kind::FAMS_WIFE)
            LinkIndiFAMS(session.model, session.texts, person, familyKey, linking);
    }
    void Child(int family, int person, Kind kind = Kind::FAMC_CHIL) {
        if (kind != Kind::FAMC)
            LinkFamCHIL(session.model, family, model.Indis[person].IndiKey, linking);
        if (kind != Kind::CHIL)
            LinkIndiFAMC(session.model, session.texts, person, model.Fams[family].FamKey, linking);
    }

    void Check() {
        CheckLinksAndOrder(LoadPartsOf(session), session.organize.GedcomElTree, unchecked);
    }

    // The messages of the log: each is the text on its own line, then "** " and the message.
    std::vector<Logged> Log() {
        std::vector<Logged> out;
        std::istringstream lines(session.log.memory);
        std::string previous;
        std::string line;
        while (std::getline(lines, line)) {
            if (line.ends_with('\r')) line.pop_back();
            if (line.starts_with("** ")) {
                std::string code = "?";
                for (const char* candidate : kCodes)
                    if (line.starts_with("** " + CustomText(session.texts, candidate) + " "))
                        code = candidate;
                out.push_back({code, previous});
            }
            previous = line;
        }
        return out;
    }

    std::vector<std::string> FamiliesOf(int person) { return testing::FamiliesOf(model, person); }
    std::vector<std::string> ChildrenOf(int family) { return testing::ChildrenOf(model, family); }
    std::vector<Kind> SpouseKinds(int family) {
        std::vector<Kind> kinds;
        for (int fs = model.Fams[family].FirstSPOU; fs >= 0; fs = model.FSs[fs].NextSPOU)
            kinds.push_back(model.FSs[fs].LinkType);
        return kinds;
    }
};

TEST_F(LinkChecksTest, FamilyKnownOnlyFromAFamsPointerIsListedWithoutPlaceholder) {
    const int john = Person("1@I1@", "John /Smith/");
    const int family = Family("1@F1@");
    Spouse(family, john, Kind::FAMS);
    Check();
    EXPECT_EQ(Log(), (std::vector<Logged>{{"~MFAMS", "FAM @F1@, INDI @I1@ John Smith"}}));
    EXPECT_EQ(model.Indis.size(), 1u);
    EXPECT_TRUE(linking.messages.empty());
}

TEST_F(LinkChecksTest, FamilyWithoutSpousesGetsPlaceholderHusbandNamedAfterTheChildren) {
    const int family = Family("1@F1@");
    Child(family, Person("1@I1@", "Ann /Brown/"));
    Child(family, Person("1@I2@", "Bob /Green/"));
    model.GeneratedIdCounter = 4; // the loader numbered four records already
    Check();

    const int husband = FindIndi(model, "1@F1-5@");
    ASSERT_GE(husband, 0);
    EXPECT_EQ(model.GeneratedIdCounter, 5);
    EXPECT_EQ(model.Indis[husband].GedcomNames, "/Brown/");
    EXPECT_EQ(FamiliesOf(husband), std::vector<std::string>{"1@F1@"});
    EXPECT_EQ(SpouseKinds(family), std::vector<Kind>{Kind::FAMS_HUSB});
    EXPECT_TRUE(Log().empty());
}

TEST_F(LinkChecksTest, PeopleWithoutNamesAssumeASurname) {
    // A nameless father takes his children's surname; a nameless wife takes her father's.
    const int parents = Family("1@F1@");
    const int father = Person("1@I1@", "");
    const int daughter = Person("1@I2@", "", 'F');
    Spouse(parents, father, Kind::FAMS_HUSB);
    Spouse(parents, Person("1@I3@", "Eve /Stone/"), Kind::FAMS_WIFE);
    Child(parents, Person("1@I4@", "Tom /Stone/"));
    Child(parents, daughter);
    const int marriage = Family("1@F2@");
    Spouse(marriage, daughter, Kind::FAMS_WIFE);
    Spouse(marriage, Person("1@I5@", "Max /Wood/"), Kind::FAMS_HUSB);
    Check();
    EXPECT_EQ(model.Indis[father].GedcomNames, "/Stone/");
    EXPECT_EQ(model.Indis[daughter].GedcomNames, "/Stone/");
    EXPECT_TRUE(Log().empty());
}

TEST_F(LinkChecksTest, ChildrenAreReorderedByBirth) {
    const int family = Family("1@F1@");
    Child(family, Person("1@I1@", "Ann /Lee/", 'F', "1850"));
    Child(family, Person("1@I2@", "Bob /Lee/", 'M', "1840"));
    Child(family, Person("1@I3@", "Cid /Lee/", 'M', "1845"));
    Check();
    EXPECT_EQ(ChildrenOf(family), (std::vector<std::string>{"1@I2@", "1@I3@", "1@I1@"}));
    EXPECT_EQ(Log(),
              (std::vector<Logged>{
                  {"~MCHILORD", "FAM @F1@ CHIL @I1@ Ann Lee 1850 is born after CHIL @I2@ Bob Lee "
                                "1840"},
                  {"~MCHILORD", "FAM @F1@ CHIL @I1@ Ann Lee 1850 is born after CHIL "
                                "@I3@ Cid Lee 1845"},
              }));
}

// Births in chain order, the order afterwards, and how many moves were logged. A date phrase
// or a missing date never moves and is never the reference.
struct ChildOrderCase {
    std::vector<const char*> births;
    std::vector<int> expected; // positions in the original order
    int messages;
};

TEST_F(LinkChecksTest, ChildOrderCases) {
    const ChildOrderCase cases[] = {
        {{"1850", "1840", "1845"}, {1, 2, 0}, 2},
        {{"(about then)", "1850", "(long ago)", "1845"}, {0, 3, 1, 2}, 1},
        {{"", "1850", "", "1840"}, {0, 3, 1, 2}, 1},
        {{"1840", "1840", "1850"}, {0, 1, 2}, 0},
        {{"5 MAR 1850", "MAR 1850", "1850"}, {2, 1, 0}, 3},
    };
    int n = 0;
    for (const ChildOrderCase& c : cases) {
        const std::string tag = std::to_string(++n);
        const int family = Family("1@F" + tag + "@");
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < c.births.size(); ++i) {
            keys.push_back("1@C" + tag + "." + std::to_string(i) + "@");
            Child(family, Person(keys.back(), "Kid /Lee/", 'M', c.births[i]));
        }
        const std::size_t before = Log().size();
        Check();
        std::vector<std::string> expected;
        for (int at : c.expected)
            expected.push_back(keys[at]);
        EXPECT_EQ(ChildrenOf(family), expected) << "case " << n;
        EXPECT_EQ(Log().size() - before, static_cast<std::size_t>(c.messages)) << "case " << n;
    }
}

// The insertion sort resumes where a walk from the head would reach the same state; compare
// it with that plain walk over many shuffled families.
TEST_F(LinkChecksTest, ChildOrderMatchesAWalkRestartedFromTheHead) {
    const char* kBirths[] = {"1840", "1845", "1850", "1850", "1860", "(Spring)", ""};
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        const std::string tag = std::to_string(round);
        const int family = Family("1@F" + tag + "@");
        std::vector<std::pair<std::string, std::string>> children; // key, sort date
        const int count = 2 + static_cast<int>(random() % 6);
        for (int i = 0; i < count; ++i) {
            const char* birth = kBirths[random() % std::size(kBirths)];
            children.push_back({"1@C" + tag + "." + std::to_string(i) + "@", Date(birth)});
            if (!*birth) children.back().second.clear();
            Child(family, Person(children.back().first, "Kid /Lee/", 'M', birth));
        }
        // The plain walk: restart from the head after every move.
        int moves = 0;
        for (bool again = true; again;) {
            again = false;
            int reference = -1;
            for (int at = 0; at < count && !again; ++at) {
                const std::string& date = children[at].second;
                if (!IsRealDate(date)) continue;
                if (reference >= 0 && DateBefore(date, children[reference].second)) {
                    std::rotate(children.begin() + reference, children.begin() + at,
                                children.begin() + at + 1);
                    ++moves;
                    again = true;
                } else {
                    reference = at;
                }
            }
        }
        const int before = FindCustomText(session.texts, "~MCHILORD")->NumMessages;
        Check();
        std::vector<std::string> expected;
        for (const auto& child : children)
            expected.push_back(child.first);
        ASSERT_EQ(ChildrenOf(family), expected) << "round " << round;
        ASSERT_EQ(FindCustomText(session.texts, "~MCHILORD")->NumMessages - before, moves)
            << "round " << round;
    }
}

// Thirty children in reverse order of birth take 435 steps back, one "~MCHILORD" each. The
// log lists the first 100 in the order of the steps and counts every one; with its limit off
// it lists them all.
TEST_F(LinkChecksTest, EveryStepIsCountedAndTheFirst100Listed) {
    for (const bool max100 : {true, false}) {
        const std::string tag = max100 ? "A" : "B";
        const int family = Family("1@F" + tag + "@");
        for (int i = 0; i < 30; ++i)
            Child(family, Person("1@" + tag + std::to_string(i) + "@", "Kid /Lee/", 'M',
                                 std::to_string(1900 - i)));
        session.log.max100 = max100;
        session.log.memory.clear();
        ResetMessageCounts(session.texts);
        Check();
        EXPECT_EQ(FindCustomText(session.texts, "~MCHILORD")->NumMessages, 435);
        const std::vector<Logged> logged = Log();
        ASSERT_EQ(logged.size(), max100 ? 100u : 435u);
        // The second child steps back past the first; the third past the first (the latest
        // born so far) and then the second.
        const auto step = [&](const Logged& m, int reference, int child) {
            const std::string head =
                "FAM @F" + tag + "@ CHIL @" + tag + std::to_string(reference) + "@";
            return m.text.starts_with(head) &&
                   m.text.find("is born after CHIL @" + tag + std::to_string(child) + "@") !=
                       std::string::npos;
        };
        EXPECT_TRUE(step(logged[0], 0, 1)) << logged[0].text;
        EXPECT_TRUE(step(logged[1], 0, 2)) << logged[1].text;
        EXPECT_TRUE(step(logged[2], 1, 2)) << logged[2].text;
        EXPECT_EQ(ChildrenOf(family).front(), "1@" + tag + "29@");
        EXPECT_EQ(ChildrenOf(family).back(), "1@" + tag + "0@");
    }
}

TEST_F(LinkChecksTest, FamilyBeforeAnEarlierSpouseDeathMovesAhead) {
    const int man = Person("1@I1@", "John /Smith/", 'M');
    const int a = Family("1@A@", "1900");
    const int b = Family("1@B@");
    Spouse(a, man, Kind::FAMS_HUSB);
    Spouse(b, man, Kind::FAMS_HUSB);
    Spouse(a, Person("1@I2@", "Ann /Lee/", 'F'), Kind::FAMS_WIFE);
    Spouse(b, Person("1@I3@", "Eve /Roe/", 'F', "", "1890"), Kind::FAMS_WIFE);
    Check();
    EXPECT_EQ(FamiliesOf(man), (std::vector<std::string>{"1@B@", "1@A@"}));
    EXPECT_EQ(Log(), (std::vector<Logged>{
                         {"~MFAMSOR2", "INDI @I1@ John Smith has FAMS @A@ married or child birth "
                                       "1900 after a spouse of a following FAMS @B@ died 1890"}}));
}

// Families of one man in chain order: marriage year, first child's birth, the other
// spouse's death; the order afterwards; whether "~MFAMSOR2" was logged.
struct FamilyOrderCase {
    struct Fam {
        const char* married;
        const char* childBorn;
        const char* wifeDied;
    };
    std::vector<Fam> families;
    std::vector<int> expected;
    int messages;
};

TEST_F(LinkChecksTest, FamilyOrderCases) {
    const FamilyOrderCase cases[] = {
        // Date order alone moves silently.
        {{{"1900", "", ""}, {"1880", "", ""}}, {1, 0}, 0},
        // The first child's birth stands in for a missing marriage.
        {{{"1900", "", ""}, {"", "1870", ""}, {"1880", "", ""}}, {1, 2, 0}, 0},
        // A spouse who died after the reference date does not move an undated family.
        {{{"1900", "", ""}, {"", "", "1950"}}, {0, 1}, 0},
        // Without a reference date nothing is out of order.
        {{{"", "", ""}, {"", "", "1850"}, {"1900", "", ""}}, {0, 1, 2}, 0},
        {{{"1900", "", ""}, {"1910", "", ""}, {"", "", "1905"}}, {0, 2, 1}, 1},
    };
    int n = 0;
    for (const FamilyOrderCase& c : cases) {
        const std::string tag = std::to_string(++n);
        const int man = Person("1@M" + tag + "@", "John /Smith/", 'M');
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < c.families.size(); ++i) {
            const std::string id = tag + "." + std::to_string(i);
            keys.push_back("1@F" + id + "@");
            const int family = Family(keys.back(), c.families[i].married);
            Spouse(family, man, Kind::FAMS_HUSB);
            Spouse(family, Person("1@W" + id + "@", "Ann /Lee/", 'F', "", c.families[i].wifeDied),
                   Kind::FAMS_WIFE);
            if (*c.families[i].childBorn)
                Child(family,
                      Person("1@C" + id + "@", "Kid /Smith/", 'M', c.families[i].childBorn));
        }
        const std::size_t before = Log().size();
        Check();
        std::vector<std::string> expected;
        for (int at : c.expected)
            expected.push_back(keys[at]);
        EXPECT_EQ(FamiliesOf(man), expected) << "case " << n;
        EXPECT_EQ(Log().size() - before, static_cast<std::size_t>(c.messages)) << "case " << n;
    }
}

TEST_F(LinkChecksTest, SwappedSexesSwapTheRoles) {
    const int family = Family("1@F1@");
    const int mary = Person("1@I1@", "Mary /Smith/", 'F');
    const int john = Person("1@I2@", "John /Smith/", 'M');
    Spouse(family, mary, Kind::FAMS_HUSB);
    Spouse(family, john, Kind::FAMS_WIFE);
    Check();
    EXPECT_EQ(Log(), (std::vector<Logged>{
                         {"~MHUSWIF", "FAM @F1@ - HUSB @I1@ Mary Smith - WIFE @I2@ John Smith"}}));
    EXPECT_EQ(SpouseKinds(family), (std::vector<Kind>{Kind::FAMS_WIFE, Kind::FAMS_HUSB}));
}

// Spouse links of one family as the file gives them, and what is logged.
struct SpouseCase {
    std::vector<Kind> links; // the spouses are @S<n>.1@, @S<n>.2@, ... named "P<i> /X/"
    std::vector<Logged> expected;
};

TEST_F(LinkChecksTest, SpouseLinkCases) {
    using K = Kind;
    const SpouseCase cases[] = {
        // Two two-way links and a one-sided one: neither group is above 2.
        {{K::FAMS_HUSB, K::FAMS_WIFE, K::HUSB}, {{"~MHUSBWIFE", "FAM @F1@, INDI @S1.3@ P3 X"}}},
        {{K::FAMS_HUSB, K::FAMS_HUSB},
         {{"~MMANYHUSB", "FAM @F2@, INDI @S2.1@ P1 X, INDI @S2.2@ P2 X"}}},
        {{K::FAMS_WIFE, K::FAMS, K::FAMS_WIFE},
         {{"~MMANYWIFE", "FAM @F3@, INDI @S3.1@ P1 X, INDI @S3.3@ P3 X"},
          {"~MFAMS", "FAM @F3@, INDI @S3.2@ P2 X"}}},
        // Too many: only the two-way spouses are listed, and nothing else is checked.
        {{K::HUSB, K::FAMS_WIFE, K::WIFE, K::FAMS}, {{"~MMANYSPOU", "FAM @F4@, INDI @S4.2@ P2 X"}}},
        {{K::FAMS_HUSB, K::FAMS_WIFE, K::FAMS_WIFE},
         {{"~MMANYSPOU", "FAM @F5@, INDI @S5.1@ P1 X, INDI @S5.2@ P2 X, INDI @S5.3@ P3 X"}}},
        {{K::HUSB, K::WIFE}, {{"~MHUSBWIFE", "FAM @F6@, INDI @S6.1@ P1 X, INDI @S6.2@ P2 X"}}},
    };
    int n = 0;
    for (const SpouseCase& c : cases) {
        const std::string tag = std::to_string(++n);
        const int family = Family("1@F" + tag + "@");
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            const std::string id = tag + "." + std::to_string(i + 1);
            Spouse(family, Person("1@S" + id + "@", "P" + std::to_string(i + 1) + " /X/"),
                   c.links[i]);
        }
        const std::size_t before = Log().size();
        Check();
        const std::vector<Logged> log = Log();
        EXPECT_EQ(std::vector<Logged>(log.begin() + static_cast<long>(before), log.end()),
                  c.expected)
            << "case " << n;
    }
}

TEST_F(LinkChecksTest, OneSidedChildLinksAreListed) {
    const int family = Family("1@F1@");
    Spouse(family, Person("1@I1@", "John /Lee/", 'M'), Kind::FAMS_HUSB);
    Child(family, Person("1@I2@", "Ann /Lee/"), Kind::CHIL);
    Child(family, Person("1@I3@", "Bob /Lee/"), Kind::FAMC);
    Child(family, Person("1@I4@", "Cid /Lee/"), Kind::CHIL);
    Check();
    EXPECT_EQ(Log(), (std::vector<Logged>{
                         {"~MCHIL", "FAM @F1@, INDI @I2@ Ann Lee, INDI @I4@ Cid Lee"},
                         {"~MFAMC", "FAM @F1@, INDI @I3@ Bob Lee"},
                     }));
}

TEST_F(LinkChecksTest, ReferencedButUndefinedRecords) {
    // F1 names a husband I9 that is never defined; I1 names a family F9 that is never defined.
    const int family = Family("1@F1@");
    LinkFamSpouse(session.model, Kind::HUSB, family, "1@I9@", linking);
    Child(family, Person("1@I2@", "Ann /Lee/"));
    const int ann = Person("1@I1@", "Ann /Roe/");
    LinkIndiFAMS(session.model, session.texts, ann, "1@F9@", linking);
    Check();
    EXPECT_EQ(Log(), (std::vector<Logged>{
                         {"~MMISSID", "INDI @I9@"},
                         {"~MHUSBWIFE", "FAM @F1@, INDI @I9@ ??? Lee"},
                         {"~MMISSID", "FAM @F9@"},
                         {"~MFAMS", "FAM @F9@, INDI @I1@ Ann Roe"},
                     }));
    const int missing = FindIndi(model, "1@I9@");
    EXPECT_TRUE(model.Indis[missing].ToDo);
    EXPECT_EQ(model.Indis[missing].GedcomNames, "/Lee/"); // assumed from his child
    EXPECT_TRUE(model.Fams[FindFam(model, "1@F9@")].FamToDo);
}

TEST_F(LinkChecksTest, UndefinedRecordsAreTypedOrMarkedUndefined) {
    for (const char* id : {"A", "B"}) {
        TreeRow& row = session.organize.GedcomElTree.Add();
        row.SetCell(kGedID, id);
    }
    Person("2@I1@", "Ann /Lee/");
    const int source = RegisterStructure(model, "2@S9@", "", linking);
    const int person = RegisterStructure(model, "2@I1@", "", linking); // e.g. ASSO @I1@
    const int defined = RegisterStructure(model, "2@S1@", "SOUR", linking);
    const int citation = RegisterPointerStructure(
        model, MakePointerKey("2", "SOUR", "@S8@", "3 PAGE 4"), "", linking);
    Check();

    EXPECT_EQ(model.Structures[source].SType, "zzzz");
    EXPECT_EQ(model.Structures[source].STitle, "Undefined record B-S9");
    EXPECT_EQ(model.Structures[person].SType, "INDI");
    EXPECT_EQ(model.Structures[defined].SType, "SOUR");
    EXPECT_EQ(model.Structures[citation].SType, "");
    // The citation's source was never defined either.
    const int cited = model.Structures[citation].ContainingSIndex;
    EXPECT_EQ(model.Structures[cited].SType, "zzzz");
    EXPECT_EQ(Log(), (std::vector<Logged>{{"~MMISSID", "@S9@"}, {"~MMISSID", "@S8@"}}));
}

TEST_F(LinkChecksTest, EachRecordIsCheckedOnceAcrossFiles) {
    const int first = Family("1@F1@");
    Spouse(first, Person("1@I1@", "John /Lee/"), Kind::HUSB);
    RegisterStructure(model, "1@S9@", "", linking);
    Check();
    EXPECT_EQ(Log().size(), 2u);
    EXPECT_EQ(unchecked.FirstIndi, 1);
    EXPECT_EQ(unchecked.FirstFam, 1);
    EXPECT_EQ(unchecked.FirstStructure, 1);

    // The second file: its own family without spouses, its own undefined person.
    const int second = Family("2@F1@");
    Child(second, Person("2@I1@", "Ann /Roe/"));
    RegisterIndi(model, "2@I7@", false, linking);
    Check();
    EXPECT_EQ(Log(), (std::vector<Logged>{
                         {"~MHUSBWIFE", "FAM @F1@, INDI @I1@ John Lee"},
                         {"~MMISSID", "@S9@"},
                         {"~MMISSID", "INDI @I7@"},
                     }));
    // The placeholder husband came after the person pass and is not checked later either.
    EXPECT_EQ(unchecked.FirstIndi, static_cast<int>(model.Indis.size()));
    EXPECT_GE(FindIndi(model, "2@F1-1@"), 0);
    Check();
    EXPECT_EQ(Log().size(), 3u);
}

} // namespace
} // namespace kinlet
