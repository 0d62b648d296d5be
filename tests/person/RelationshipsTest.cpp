// Relationships: the words of a path, the walk from the people whose families come first (its
// order, its roots, its bounds with intermarriage, loops and very long lines, checked against a
// plain recursive walk), the "Relationships:" block, and the survivor lists.
#include <gtest/gtest.h>

#include <cstdint>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Session.h"
#include "app/Today.h"
#include "core/Utils.h"
#include "organize/OrganizeTables.h"
#include "person/PersonSection.h"
#include "person/Relationships.h"
#include "report/Loops.h"
#include "support/FixtureModel.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using Lines = std::vector<std::string>;

TEST(RelationshipWords, ExamplesAndEdges) {
    const std::pair<std::string, const char*> cases[] = {
        {"F", "father"},
        {"FM", "grandmother"},
        {"FFFFF", "great(3)-grandfather"},
        {"FFFFFF", "great(4)-grandfather"},
        {"MMM", "great-grandmother"},
        {"MMMM", "great-great-grandmother"},
        {"P", "parent"},
        {"S", "son"},
        {"DD", "granddaughter"},
        {"C", "child"},
        {"RS", "brother"},
        {"RD", "sister"},
        {"RC", "sibling"},
        {"rD", "non-biological sister"},
        {"fM", "non-biological grandmother"},
        {"FRS", "uncle"},
        {"FRD", "aunt"},
        {"FRC", "uncle/aunt"},
        {"FFRD", "grandaunt"},
        {"RSS", "nephew"},
        {"RSD", "niece"},
        {"RSC", "nephew/niece"},
        {"RSDS", "grandnephew"},
        {"FRSS", "1st cousin"},
        {"FFRSS", "father's 1st cousin"},
        {"MFRSD", "mother's 1st cousin"},
        {"PFRSD", "parent's 1st cousin"},
        {"FFFRSS", "grandfather's 1st cousin"},
        {"FRSSS", "1st cousin's son"},
        {"FRSSSD", "1st cousin's granddaughter"},
        {"FFRSSS", "2nd cousin"},
        {"FFFRSSSS", "3rd cousin"},
        {"FFFFRSSSSS", "4th cousin"},
        {"FFFFFFFFFFRSSSSSSSSSSS", "10th cousin"},
        // English ordinals past the tenth: 11th to 13th, then 21st, 22nd, 23rd.
        {std::string(11, 'F') + "R" + std::string(12, 'S'), "11th cousin"},
        {std::string(13, 'F') + "R" + std::string(14, 'S'), "13th cousin"},
        {std::string(21, 'F') + "R" + std::string(22, 'S'), "21st cousin"},
        {std::string(22, 'F') + "R" + std::string(23, 'S'), "22nd cousin"},
        {std::string(23, 'F') + "R" + std::string(24, 'S'), "23rd cousin"},
        {"Fw", "father's wife "},
        {"Mh", "mother's husband "},
        {"SSw", "grandson's wife "},
        {"Sn", "son's partner "},
        {"Dz", "daughter's spouse "},
        {"RSw", "brother's wife "},
    };
    for (const auto& [path, words] : cases)
        EXPECT_EQ(RelationshipWords(path), words) << path;
}

// The entries of every person as "root>path" lines, in the order of the persons.
std::map<std::string, std::vector<std::string>> EntriesOf(const Session& session) {
    std::map<std::string, std::vector<std::string>> entries;
    for (const TIndi& person : session.model.Indis)
        ForEachRelationship(person.RelativePaths, [&](const RelationshipEntry& entry) {
            entries[std::string(GetField(person.IndiKey, '@', 2))].push_back(
                std::string(GetField(session.model.Indis[entry.root].IndiKey, '@', 2)) + ">" +
                std::string(entry.path));
        });
    return entries;
}

class RelationshipsTest : public testing::WriterTest {
protected:
    static std::string_view RecordIdOf(std::string_view key) { return GetField(key, '@', 2); }
    // The loaded files get their numbers in the GEDCOM table, as a full load leaves them, so
    // that rows of the families table name people of loaded files.
    void PutFilesInTheTable() {
        TreeList& gedcoms = session.organize.GedcomElTree;
        for (int row = 0; row < gedcoms.Count(); ++row)
            gedcoms.Row(row).SetCell(kGedPageNum, std::to_string(row + 1));
    }
    // Puts the persons' families first (in this order) and walks.
    std::int64_t Walk(std::initializer_list<std::string_view> roots) {
        PutFilesInTheTable();
        TreeList& families = session.organize.FamiliesList;
        while (families.Count() > 2)
            families.Delete(0);
        for (std::string_view id : roots)
            AddToOrganizeFamiliesList(OrganizePartsOf(session), "1@" + std::string(id) + "@");
        FindAncestralLoops(ReportPartsOf(session));
        return DetermineRelationships(ReportPartsOf(session), host);
    }
    std::vector<std::string> PathsOf(std::string_view id) {
        std::vector<std::string> paths;
        ForEachRelationship(
            session.model.Indis[Person(id)].RelativePaths,
            [&](const RelationshipEntry& entry) { paths.push_back(std::string(entry.path)); });
        return paths;
    }
};

// Grandparents GF and GM with children F (the father) and U (an uncle, married to UW, with a
// son C); F married M, with children R (the root), B and a daughter S2 married to SH; R married
// W with a son K. F also married FW2 later. M's parents are MF and MM. Only S2 and SH are
// recorded as married.
constexpr std::string_view kFamily = R"(
0 @R@ INDI
1 NAME Rob /Root/
1 SEX M
1 FAMC @F1@
1 FAMS @F2@
0 @F@ INDI
1 SEX M
1 FAMC @F3@
1 FAMS @F1@
1 FAMS @F6@
0 @M@ INDI
1 SEX F
1 FAMC @F5@
1 FAMS @F1@
0 @B@ INDI
1 SEX M
1 FAMC @F1@
0 @S2@ INDI
1 NAME Sue /Root/
1 SEX F
1 FAMC @F1@
1 FAMS @F7@
0 @SH@ INDI
1 SEX M
1 FAMS @F7@
0 @W@ INDI
1 SEX F
1 FAMS @F2@
0 @K@ INDI
1 SEX M
1 FAMC @F2@
0 @GF@ INDI
1 SEX M
1 FAMS @F3@
0 @GM@ INDI
1 SEX F
1 FAMS @F3@
0 @U@ INDI
1 SEX M
1 FAMC @F3@
1 FAMS @F4@
0 @UW@ INDI
1 SEX F
1 FAMS @F4@
0 @C@ INDI
1 SEX M
1 FAMC @F4@
0 @MF@ INDI
1 SEX M
1 FAMS @F5@
0 @MM@ INDI
1 SEX F
1 FAMS @F5@
0 @FW2@ INDI
1 SEX F
1 FAMS @F6@
0 @F1@ FAM
1 HUSB @F@
1 WIFE @M@
1 CHIL @B@
1 CHIL @R@
1 CHIL @S2@
0 @F2@ FAM
1 HUSB @R@
1 WIFE @W@
1 CHIL @K@
0 @F3@ FAM
1 HUSB @GF@
1 WIFE @GM@
1 CHIL @F@
1 CHIL @U@
0 @F4@ FAM
1 HUSB @U@
1 WIFE @UW@
1 CHIL @C@
0 @F5@ FAM
1 HUSB @MF@
1 WIFE @MM@
1 CHIL @M@
0 @F6@ FAM
1 HUSB @F@
1 WIFE @FW2@
0 @F7@ FAM
1 HUSB @SH@
1 WIFE @S2@
1 MARR
)";

TEST_F(RelationshipsTest, EntriesOfOneRoot) {
    testing::LoadFixture(session, kFamily);
    Walk({"R"});
    // Descendants; brothers and sisters and their families; the father, his brother's line,
    // his parents and his other wife; the mother and her parents. The root's own wife is no
    // relative of the walk. A spouse in a family not marked as married is a partner ("n"),
    // except a parent's other spouse ("Fw").
    using Entries = std::map<std::string, std::vector<std::string>>;
    EXPECT_EQ(EntriesOf(session), Entries({
                                      {"K", {"R>S"}},
                                      {"B", {"R>RS"}},
                                      {"S2", {"R>RD"}},
                                      {"SH", {"R>RDh"}},
                                      {"F", {"R>F"}},
                                      {"U", {"R>FRS"}},
                                      {"UW", {"R>FRSn"}},
                                      {"C", {"R>FRSS"}},
                                      {"GF", {"R>FF"}},
                                      {"GM", {"R>FM"}},
                                      {"FW2", {"R>Fw"}},
                                      {"M", {"R>M"}},
                                      {"MF", {"R>MF"}},
                                      {"MM", {"R>MM"}},
                                  }));
}

// Two brothers married two sisters: their children are cousins through both parents, and a
// cousin holds both entries in the order they are found, the father's side first.
TEST_F(RelationshipsTest, EntriesOfOnePersonKeepTheOrderFound) {
    testing::LoadFixture(session, R"(
0 @R@ INDI
1 SEX M
1 FAMC @F1@
0 @C@ INDI
1 SEX F
1 FAMC @F2@
0 @A@ INDI
1 SEX M
1 FAMC @G1@
1 FAMS @F1@
0 @B@ INDI
1 SEX M
1 FAMC @G1@
1 FAMS @F2@
0 @X@ INDI
1 SEX F
1 FAMC @G2@
1 FAMS @F1@
0 @Y@ INDI
1 SEX F
1 FAMC @G2@
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @A@
1 WIFE @X@
1 CHIL @R@
0 @F2@ FAM
1 HUSB @B@
1 WIFE @Y@
1 CHIL @C@
0 @G1@ FAM
1 CHIL @A@
1 CHIL @B@
0 @G2@ FAM
1 CHIL @X@
1 CHIL @Y@
)");
    Walk({"R"});
    EXPECT_EQ(PathsOf("C"), std::vector<std::string>({"FRSD", "MRDD"}));
    EXPECT_EQ(PathsOf("B"), std::vector<std::string>({"FRS", "MRDn"}));
}

TEST_F(RelationshipsTest, RootsAreTheCheckedPersonRowsOfTheFamiliesTable) {
    testing::LoadFixture(session, kFamily);
    Walk({"R", "C"});
    // Two roots: the entries of each in the order of the rows.
    const auto entries = EntriesOf(session);
    EXPECT_EQ(entries.at("U"), std::vector<std::string>({"R>FRS", "C>F"}));
    EXPECT_EQ(entries.at("R"), std::vector<std::string>({"C>FRSS"}));
    // An unchecked or struck-out row, and a key that names nobody, make no root.
    TreeList& families = session.organize.FamiliesList;
    families.Row(0).checked = false;
    families.Row(1).struckOut = true;
    FindAncestralLoops(ReportPartsOf(session));
    EXPECT_EQ(DetermineRelationships(ReportPartsOf(session), host), 0);
    families.Row(0).checked = true;
    families.Row(0).SetCell(kFamIndiID, "1@NOBODY@");
    EXPECT_EQ(DetermineRelationships(ReportPartsOf(session), host), 0);
    for (const TIndi& person : session.model.Indis)
        EXPECT_TRUE(person.RelativePaths.empty());
}

TEST_F(RelationshipsTest, PartnersAndLaterChildLinks) {
    // R's son K lives with a partner P (a family not married); R was adopted into F9 as well,
    // whose son A is a non-biological brother.
    testing::LoadFixture(session, R"(
0 @R@ INDI
1 SEX M
1 FAMC @F1@
1 FAMC @F9@
1 FAMS @F2@
0 @K@ INDI
1 SEX M
1 FAMC @F2@
1 FAMS @F3@
0 @P@ INDI
1 SEX F
1 FAMS @F3@
0 @N@ INDI
1 SEX M
1 FAMS @F1@
0 @AF@ INDI
1 SEX M
1 FAMS @F9@
0 @A@ INDI
1 SEX M
1 FAMC @F9@
0 @F1@ FAM
1 HUSB @N@
1 CHIL @R@
0 @F2@ FAM
1 HUSB @R@
1 CHIL @K@
1 MARR
0 @F3@ FAM
1 HUSB @K@
1 WIFE @P@
0 @F9@ FAM
1 HUSB @AF@
1 CHIL @A@
1 CHIL @R@
)");
    Walk({"R"});
    EXPECT_EQ(PathsOf("P"), std::vector<std::string>({"Sn"}));
    EXPECT_EQ(PathsOf("A"), std::vector<std::string>({"rS"}));
    EXPECT_EQ(PathsOf("AF"), std::vector<std::string>({"f"}));
    EXPECT_EQ(RelationshipWords("rS"), "non-biological brother");
}

// A plain recursive walk without bounds, as the relationships are defined.
class ReferenceWalk {
public:
    explicit ReferenceWalk(const Model& model) : model_(model) {}
    std::map<int, std::vector<std::string>> From(int root) {
        entries_.clear();
        for (int fs = model_.Indis[root].FirstFAMS; fs >= 0; fs = model_.FSs[fs].NextFAMS)
            Descend(model_.FSs[fs].Family, "", -1);
        Ascend(root, "");
        return entries_;
    }

private:
    char Sex(int p, char m, char f, char u) const {
        return model_.Indis[p].Sex == 'M' ? m : model_.Indis[p].Sex == 'F' ? f : u;
    }
    int Other(int family, int person) const {
        const int first = model_.Fams[family].FirstSPOU;
        if (first < 0) return -1;
        if (model_.FSs[first].Spouse != person) return model_.FSs[first].Spouse;
        const int next = model_.FSs[first].NextSPOU;
        return next < 0 ? -1 : model_.FSs[next].Spouse;
    }
    void Descend(int family, const std::string& prefix, int excluded) {
        for (int fc = model_.Fams[family].FirstCHIL; fc >= 0; fc = model_.FCs[fc].NextCHIL) {
            const int c = model_.FCs[fc].Child;
            if (c == excluded) continue;
            const std::string path = prefix + Sex(c, 'S', 'D', 'C');
            entries_[c].push_back(path);
            for (int fs = model_.Indis[c].FirstFAMS; fs >= 0; fs = model_.FSs[fs].NextFAMS) {
                const int g = model_.FSs[fs].Family;
                const int s = Other(g, c);
                if (s >= 0)
                    entries_[s].push_back(path +
                                          (model_.Fams[g].Married ? Sex(s, 'h', 'w', 'z') : 'n'));
                Descend(g, path, c);
            }
        }
    }
    void Ascend(int p, const std::string& prefix) {
        for (int fc = model_.Indis[p].FirstFAMC; fc >= 0; fc = model_.FCs[fc].NextFAMC) {
            const bool first = fc == model_.Indis[p].FirstFAMC;
            const int family = model_.FCs[fc].Parents;
            Descend(family, prefix + (first ? "R" : "r"), p);
            for (int fs = model_.Fams[family].FirstSPOU; fs >= 0; fs = model_.FSs[fs].NextSPOU) {
                const int q = model_.FSs[fs].Spouse;
                const std::string path =
                    prefix + (first ? Sex(q, 'F', 'M', 'P') : Sex(q, 'f', 'm', 'p'));
                entries_[q].push_back(path);
                Ascend(q, path);
                for (int qs = model_.Indis[q].FirstFAMS; qs >= 0; qs = model_.FSs[qs].NextFAMS) {
                    const int c = model_.FSs[qs].Family;
                    if (c == family) continue;
                    const int s = Other(c, q);
                    if (s >= 0) entries_[s].push_back(path + Sex(s, 'h', 'w', 'z'));
                }
            }
        }
    }
    const Model& model_;
    std::map<int, std::vector<std::string>> entries_;
};

// A forest of families without intermarriage: every person is the child of at most one
// family, married at most once, and spouses come from outside the tree.
std::string TreeWithoutIntermarriage(int families) {
    std::string gedcom;
    int people = 0;
    std::vector<int> unmarried;
    auto person = [&](char sex) {
        ++people;
        gedcom += "0 @I" + std::to_string(people) + "@ INDI\n1 SEX " + sex + "\n";
        return people;
    };
    std::vector<std::string> lines(1);
    std::string fams;
    std::uint64_t seed = 7; // unsigned, so that the generator wraps without overflowing
    auto next = [&](int n) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((seed >> 33) % static_cast<std::uint64_t>(n));
    };
    const int first = person('M');
    unmarried.push_back(first);
    for (int f = 1; f <= families && !unmarried.empty(); ++f) {
        const int at = next(static_cast<int>(unmarried.size()));
        const int spouse = unmarried[static_cast<std::size_t>(at)];
        unmarried.erase(unmarried.begin() + at);
        const int other = person(next(2) ? 'F' : 'M');
        fams += "0 @F" + std::to_string(f) + "@ FAM\n1 HUSB @I" + std::to_string(spouse) +
                "@\n1 WIFE @I" + std::to_string(other) + "@\n";
        if (next(3)) fams += "1 MARR\n";
        const int children = next(4);
        for (int c = 0; c < children; ++c) {
            const int child = person("MFU"[next(3)]);
            fams += "1 CHIL @I" + std::to_string(child) + "@\n";
            unmarried.push_back(child);
        }
    }
    return gedcom + fams;
}

TEST_F(RelationshipsTest, WithoutIntermarriageTheEntriesAreThoseOfTheUnboundedWalk) {
    testing::LoadFixture(session, TreeWithoutIntermarriage(300));
    const int root = static_cast<int>(session.model.Indis.size()) / 2;
    const std::string id(RecordIdOf(session.model.Indis[root].IndiKey));
    Walk({id});
    const auto expected = ReferenceWalk(session.model).From(root);
    std::size_t compared = 0;
    for (std::size_t p = 0; p < session.model.Indis.size(); ++p) {
        std::vector<std::string> paths;
        ForEachRelationship(
            session.model.Indis[p].RelativePaths,
            [&](const RelationshipEntry& entry) { paths.push_back(std::string(entry.path)); });
        const auto found = expected.find(static_cast<int>(p));
        EXPECT_EQ(paths, found == expected.end() ? std::vector<std::string>() : found->second)
            << session.model.Indis[p].IndiKey;
        compared += paths.size();
    }
    EXPECT_GT(compared, 50u);
}

// First cousins married in every generation: each person descends from the first couple
// through every route. The unbounded walk would give 2^30 routes to the top; the bounded one
// walks each person up and each family down at most four times.
TEST_F(RelationshipsTest, IntermarriageOverThirtyGenerationsStaysLinear) {
    constexpr int kGenerations = 30;
    std::string gedcom;
    // Generation g has two couples (A, B); the husband of couple A and the wife of couple B are
    // children of couple A of the generation before, the others of couple B.
    auto id = [](char kind, int g, int n) {
        return "@" + std::string(1, kind) + std::to_string(g) + "_" + std::to_string(n) + "@";
    };
    for (int g = 0; g < kGenerations; ++g) {
        for (int couple = 0; couple < 2; ++couple) {
            const std::string family = id('F', g, couple);
            gedcom += "0 " + id('I', g, 2 * couple) + " INDI\n1 SEX M\n1 FAMS " + family + "\n";
            gedcom += "0 " + id('I', g, 2 * couple + 1) + " INDI\n1 SEX F\n1 FAMS " + family + "\n";
            gedcom += "0 " + family + " FAM\n1 HUSB " + id('I', g, 2 * couple) + "\n1 WIFE " +
                      id('I', g, 2 * couple + 1) + "\n1 MARR\n";
            if (g + 1 < kGenerations) {
                // Couple A's son and couple B's daughter marry (couple A of the next generation);
                // so do couple B's son and couple A's daughter.
                gedcom += "1 CHIL " + id('I', g + 1, couple == 0 ? 0 : 2) + "\n";
                gedcom += "1 CHIL " + id('I', g + 1, couple == 0 ? 3 : 1) + "\n";
            }
        }
    }
    // The parents' links of the people of later generations.
    testing::LoadFixture(session, gedcom);
    const int bottom = FindIndi(session.model, "1@I" + std::to_string(kGenerations - 1) + "_0@");
    ASSERT_GE(bottom, 0);
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t entries =
        Walk({std::string(RecordIdOf(session.model.Indis[bottom].IndiKey))});
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 1.0);
    // Every ancestor is reached; each person holds at most a few entries per route bound.
    EXPECT_GT(entries, 4 * kGenerations);
    EXPECT_LT(entries, 64 * static_cast<std::int64_t>(session.model.Indis.size()));
    EXPECT_FALSE(PathsOf("I0_0").empty());
}

TEST_F(RelationshipsTest, ALoopStopsTheWalkAndVeryLongPathsAreNotFollowed) {
    // P is his own grandfather (his son Q is also his father); R, Q's younger son, is the root.
    testing::LoadFixture(session, R"(
0 @R@ INDI
1 SEX M
1 FAMC @F1@
0 @Q@ INDI
1 SEX M
1 FAMS @F1@
1 FAMC @F2@
0 @P@ INDI
1 SEX M
1 FAMC @F1@
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @Q@
1 CHIL @P@
1 CHIL @R@
0 @F2@ FAM
1 HUSB @P@
1 CHIL @Q@
)");
    Walk({"R"});
    // Q, on the loop, is reached as the father but not walked up; P, on the loop too, is not
    // walked down to as a brother.
    EXPECT_EQ(PathsOf("Q"), std::vector<std::string>({"F"}));
    EXPECT_TRUE(PathsOf("P").empty());

    // A line of 300 generations below the root: entries stop at the longest path.
    std::string line;
    for (int g = 1; g <= 300; ++g) {
        line +=
            "0 @L" + std::to_string(g) + "@ INDI\n1 SEX M\n1 FAMS @G" + std::to_string(g) + "@\n";
        line += "0 @G" + std::to_string(g) + "@ FAM\n1 HUSB @L" + std::to_string(g) + "@\n";
        if (g < 300) line += "1 CHIL @L" + std::to_string(g + 1) + "@\n";
    }
    testing::LoadFixture(session, line, 2, "line.ged");
    PutFilesInTheTable();
    TreeList& families = session.organize.FamiliesList;
    while (families.Count() > 2)
        families.Delete(0);
    AddToOrganizeFamiliesList(OrganizePartsOf(session), "2@L1@");
    FindAncestralLoops(ReportPartsOf(session));
    EXPECT_EQ(DetermineRelationships(ReportPartsOf(session), host), kLongestRelationshipPath);
    const std::string& last = session.model.Indis[FindIndi(session.model, "2@L251@")].RelativePaths;
    EXPECT_EQ(last.size(), std::to_string(FindIndi(session.model, "2@L1@")).size() + 1 +
                               kLongestRelationshipPath + 1);
    EXPECT_TRUE(session.model.Indis[FindIndi(session.model, "2@L252@")].RelativePaths.empty());
}

TEST_F(RelationshipsTest, TheRelationshipsBlock) {
    testing::LoadFixture(session, kFamily);
    testing::PlanSection(session, "Unconnected Individuals", "U-",
                         {{"1@R@"}, {"1@C@"}, {"1@S2@"}, {"1@SH@"}});
    Walk({"R", "S2"});
    EXPECT_EQ(Written([&] { WriteRelationships(ReportPartsOf(session), Person("C")); }),
              Lines({"p2|Relationships:", "p3|{1>I0:Rob }{3>I0:Root}'s 1st cousin Path: FRSS",
                     "p3|{1>I2:Sue }{3>I2:Root}'s 1st cousin Path: FRSS"}));
}

} // namespace
} // namespace kinlet

namespace kinlet {
namespace {

// The survivor lines of I1's section, for a family in GEDCOM lines (every person appears in the
// report; today is 13 Dec 2026).
std::vector<std::string> SurvivorLines(std::string_view gedcom) {
    testing::TestHost host;
    Session session(host);
    SetToday(session.options, session.texts, host.today);
    RefreshCustomTextCache(session.options, session.texts);
    testing::LoadFixture(session, gedcom);
    std::vector<testing::Appearance> everyone;
    for (const TIndi& person : session.model.Indis)
        everyone.push_back({person.IndiKey});
    testing::PlanSection(session, "Unconnected Individuals", "U-", everyone);
    SetLocation(ReportOutputOf(session), "I0");
    session.document.Clear();
    WritePersonSection(ReportPartsOf(session), "I0");
    std::vector<std::string> lines;
    for (const std::string& line : testing::Paragraphs(session)) {
        std::string plain;
        bool inRun = false;
        // The runs' texts only: "{1>I2:Ann}" reads "Ann".
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '{') {
                i = line.find(':', i);
                inRun = true;
            } else if (line[i] == '}' && inRun) {
                inRun = false;
            } else {
                plain += line[i];
            }
        }
        if (plain.starts_with("p2|Survived by") || plain.starts_with("p2|Predeceased by"))
            lines.push_back(plain.substr(3));
    }
    return lines;
}

TEST(SurvivorLists, Cases) {
    // Ann (I1) died in 1950.
    const std::string ann = "0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 BIRT\n2 DATE 1900\n"
                            "1 DEAT\n2 DATE 1950\n";
    struct Case {
        const char* what;
        std::string gedcom;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"three children outlived her, her husband died before her",
         ann + R"(1 FAMS @F1@
0 @I2@ INDI
1 NAME Bob /Lee/
1 SEX M
1 DEAT
2 DATE 1940
1 FAMS @F1@
0 @I3@ INDI
1 NAME Cid /Lee/
1 SEX M
1 FAMC @F1@
0 @I4@ INDI
1 NAME Dot /Lee/
1 SEX F
1 FAMC @F1@
1 FAMS @F2@
0 @I5@ INDI
1 NAME Eve /Lee/
1 SEX F
1 FAMC @F1@
0 @I6@ INDI
1 NAME Gus /Ray/
1 SEX M
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I1@
1 CHIL @I3@
1 CHIL @I4@
1 CHIL @I5@
1 MARR
2 DATE 1920
0 @F2@ FAM
1 HUSB @I6@
1 WIFE @I4@
1 MARR
2 DATE 1945
)",
         // A surviving child's spouse as of the death stands in brackets.
         {"Survived by 3 children: Cid, Dot (Gus Ray), Eve", "Predeceased by husband: Bob"}},
        {"a divorced husband is in neither list",
         ann + R"(1 FAMS @F1@
0 @I2@ INDI
1 NAME Bob /Lee/
1 SEX M
1 FAMS @F1@
0 @I3@ INDI
1 NAME Cid /Lee/
1 SEX M
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I1@
1 CHIL @I3@
1 MARR
2 DATE 1920
1 DIV
2 DATE 1930
)",
         {"Survived by 1 child: Cid"}},
        {"two husbands outlived her: only the last registered is the surviving one",
         ann + R"(1 FAMS @F1@
1 FAMS @F2@
0 @I2@ INDI
1 NAME Bob /Lee/
1 SEX M
1 FAMS @F1@
0 @I3@ INDI
1 NAME Dan /Fox/
1 SEX M
1 FAMS @F2@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I1@
1 MARR
2 DATE 1920
0 @F2@ FAM
1 HUSB @I3@
1 WIFE @I1@
1 MARR
2 DATE 1930
)",
         {"Survived by husband: Dan"}},
        {"a grandchild born after her death, and the later ones of that family, are left out",
         ann + R"(1 FAMS @F1@
0 @I2@ INDI
1 NAME Cid /Lee/
1 SEX M
1 FAMC @F1@
1 FAMS @F2@
0 @I3@ INDI
1 NAME Kit /Lee/
1 SEX F
1 BIRT
2 DATE 1945
1 FAMC @F2@
0 @I4@ INDI
1 NAME Lou /Lee/
1 SEX M
1 BIRT
2 DATE 1955
1 FAMC @F2@
0 @I5@ INDI
1 NAME Max /Lee/
1 SEX M
1 BIRT
2 DATE 1960
1 FAMC @F2@
0 @I6@ INDI
1 NAME Ned /Lee/
1 SEX M
1 FAMC @F2@
0 @F1@ FAM
1 WIFE @I1@
1 CHIL @I2@
0 @F2@ FAM
1 HUSB @I2@
1 CHIL @I6@
1 CHIL @I3@
1 CHIL @I4@
1 CHIL @I5@
)",
         // Ned has no birth date and is passed over; Lou and Max were born after the death.
         {"Survived by 1 child: Cid, 1 grandchild: Kit"}},
        {"a parent without a death date predeceased her; siblings by their deaths",
         ann + R"(1 FAMC @F1@
0 @I2@ INDI
1 NAME Old /Lee/
1 SEX M
1 FAMS @F1@
0 @I3@ INDI
1 NAME Ma /Lee/
1 SEX F
1 DEAT
2 DATE 1960
1 FAMS @F1@
0 @I4@ INDI
1 NAME Sis /Lee/
1 SEX F
1 DEAT
2 DATE 1930
1 FAMC @F1@
0 @I5@ INDI
1 NAME Bro /Lee/
1 SEX M
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I2@
1 WIFE @I3@
1 CHIL @I4@
1 CHIL @I1@
1 CHIL @I5@
)",
         {"Survived by mother: Ma, 1 sibling: Bro",
          "Predeceased by father: Old Lee, 1 sibling: Sis"}},
        {"a stepmother divorced from the father before her death is not listed",
         ann + R"(1 FAMC @F1@
0 @I2@ INDI
1 NAME Pa /Lee/
1 SEX M
1 DEAT
2 DATE 1960
1 FAMS @F1@
1 FAMS @F2@
1 FAMS @F3@
0 @I3@ INDI
1 NAME Flo /Day/
1 SEX F
1 FAMS @F2@
0 @I4@ INDI
1 NAME Gay /Orr/
1 SEX F
1 DEAT
2 DATE 1970
1 FAMS @F3@
0 @F1@ FAM
1 HUSB @I2@
1 CHIL @I1@
0 @F2@ FAM
1 HUSB @I2@
1 WIFE @I3@
1 MARR
2 DATE 1910
1 DIV
2 DATE 1920
0 @F3@ FAM
1 HUSB @I2@
1 WIFE @I4@
1 MARR
2 DATE 1925
1 DIV
2 DATE 1955
)",
         // Flo's divorce was before Ann's death; Gay's after it.
         {"Survived by father: Pa Lee, stepmother: Gay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SurvivorLines(c.gedcom), c.expected);
    }
}

} // namespace
} // namespace kinlet
