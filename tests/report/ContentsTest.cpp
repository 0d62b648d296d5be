// The section list, the section tree and the statistics of the Smith report; the header,
// the table of contents and the heading sections.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "organize/OrganizeTables.h"
#include "report/Contents.h"
#include "report/SectionWriter.h"
#include "support/FamilyFixture.h"
#include "support/ReportText.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::SectionText;
using testing::SmithFamily;

// Each test gets a fresh fixture: a test host, a session on that host and the Smith family built
// into that session.
class ContentsTest : public ::testing::Test {
protected:
    // Member order matters here: the session is built on the host and the family on the session,
    // so reordering these three would hand an unconstructed object to a constructor.
    testing::TestHost host;
    Session session{host};
    SmithFamily smith{session};

    // Every test calls this before reading session.report, since the section list, tree, indexes
    // and statistics only exist once the report is planned.
    void Plan(std::initializer_list<int> chosen) { testing::PlanReportOf(session, chosen); }
    // Turns a record index into its section code, for example record 7 gives "S7", the form used
    // in session.report.Sections.
    std::string S(int record) const { return "S" + std::to_string(record); }

    // The tree as codes: children in parentheses, hidden items marked "!".
    std::string Tree(const std::vector<TreeRow>& rows) const {
        // Recursive: row.tag indexes the flat section list, and at() throws if a tag falls outside
        // it.
        std::string out;
        for (const TreeRow& row : rows) {
            // The space goes only between siblings; each nested call starts with an empty string,
            // so no parenthesised list begins with a space.
            if (!out.empty()) out += ' ';
            out += session.report.Sections.at(static_cast<std::size_t>(row.tag));
            // The mark follows the code and comes before any children, so a hidden parent reads
            // "~HNOTE!(...)".
            if (row.hidden) out += '!';
            if (!row.children.empty()) out += "(" + Tree(row.children) + ")";
        }
        return out;
    }
};

TEST_F(ContentsTest, SectionsInReportOrder) {
    Plan({smith.john});
    // The header and contents come first, then the heading R0 and the first family line R1.
    std::vector<std::string> expected = {"H", "T", "R0", "R1"};
    // Fifteen appearances I0 to I14 belong to R1; the second family line R2 is followed by I15 to
    // I17.
    for (int n = 0; n <= 14; ++n)
        expected.push_back("I" + std::to_string(n));
    expected.insert(expected.end(), {"R2",
                                     "I15",
                                     "I16",
                                     "I17",
                                     "~TNOREL",
                                     "~TNOELSE",
                                     "~HANAME",
                                     "~HAPLAC",
                                     "~HNAME",
                                     "N+Black",
                                     "N+Brown",
                                     "N+Green",
                                     "N+Jones",
                                     "N+Smith",
                                     "N+Taylor",
                                     "N+White",
                                     "~HNOTE",
                                     S(smith.bible),
                                     S(smith.loosePage),
                                     "~HPLAC",
                                     S(smith.leeds),
                                     "~HSOUR",
                                     S(smith.baptisms),
                                     S(smith.citation),
                                     S(smith.census),
                                     "~HHEAD",
                                     "HEAD!1",
                                     "B"});
    EXPECT_EQ(session.report.Sections, expected);
    // SectionPosition must give back each code's index in the flat list; the code is printed on
    // failure.
    for (std::size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(SectionPosition(ReportPartsOf(session), expected[k]), static_cast<int>(k))
            << expected[k];

    // Only the family sections and the ~T and ~H headings go into the contents; the header,
    // persons, name groups, records, file headers, ~HHEAD and B stay out.
    EXPECT_EQ(session.report.ContentsCodes,
              (std::vector<std::string>{"R0", "R1", "R2", "~TNOREL", "~TNOELSE", "~HANAME",
                                        "~HAPLAC", "~HNAME", "~HNOTE", "~HPLAC", "~HSOUR"}));
    // SectionIndex counts places in ContentsCodes, not in Sections: R2 is 2 here but sits at
    // position 19 in the flat list.
    EXPECT_EQ(session.report.SectionIndex.at("R2"), 2);
    EXPECT_EQ(session.report.SectionIndex.at("~TNOREL"), 3);
}

TEST_F(ContentsTest, TreeAndStatistics) {
    Plan({smith.john});
    // The apex couple has no item; each child hangs under the section, each grandchild under
    // that child; a re-listing before a further marriage has an item of its own; a source's
    // citation under the source; the note nobody refers to is hidden.
    const std::string expected =
        "H T R0(R1(I2(I4) I5(I7) I8(I10) I11 I13 I14) R2(I17)) ~TNOREL ~TNOELSE ~HANAME ~HAPLAC "
        "~HNAME(N+Black N+Brown N+Green N+Jones N+Smith N+Taylor N+White) ~HNOTE(" +
        S(smith.bible) + " " + S(smith.loosePage) + "!) ~HPLAC(" + S(smith.leeds) + ") ~HSOUR(" +
        S(smith.baptisms) + "(" + S(smith.citation) + ") " + S(smith.census) + ") ~HHEAD(HEAD!1) B";
    EXPECT_EQ(Tree(session.report.SectionTree.Rows()), expected);

    // Index 0 is John's heading R0; 1 and 2 are the two family lines R1 and R2.
    const auto& sections = session.report.ReportSections;
    EXPECT_EQ(sections[1].NumRelDes, 9); // main-line appearances with an item
    EXPECT_EQ(sections[1].NumOther, 4);  // Emma, Peter, Clara, Lucy below the couple
    EXPECT_EQ(sections[2].NumRelDes, 1);
    EXPECT_EQ(sections[2].NumOther, 0);
    // John's heading counts the people of the family lines under it and his ancestors.
    EXPECT_EQ(sections[0].NumRelDes, 10);
    EXPECT_EQ(sections[0].NumOther, 4);
    EXPECT_EQ(sections[0].NumAncestors, 0);
}

TEST_F(ContentsTest, HiddenRecordTypesAndSwitchedOffParts) {
    // Nobody refers to any note now: the note type is hidden.
    for (TXRef& x : session.model.XRefs)
        if (x.ToStructCite == smith.bible) x.ToStructCite = smith.leeds;
    // Switching off the custom texts of the contents and the ancestors heading removes T and
    // ~HANAME from the planned list.
    SetCustomText(session.texts, "~HTOFC", "Table of Contents", false);
    SetCustomText(session.texts, "~HANAME", "Ancestors by Surname", false);
    Plan({smith.john});
    const auto& codes = session.report.Sections;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "T"), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "~HANAME"), 0);
    const std::string tree = Tree(session.report.SectionTree.Rows());
    // With no references left, both notes and their type heading carry the hidden mark.
    EXPECT_NE(tree.find("~HNOTE!(" + S(smith.bible) + "! " + S(smith.loosePage) + "!)"),
              std::string::npos)
        << tree;
    // A switched-off section writes no text at all.
    EXPECT_EQ(SectionText(session, "T"), "");

    // Hidden facts not shown: the heading writes nothing and the contents skip it.
    SetCustomText(session.texts, "~HTOFC", "Table of Contents", true);
    // With hidden facts off, the hidden note heading is empty and its contents line is dropped,
    // while visible headings such as Place Details stay.
    session.output.ShowHiddenFacts = false;
    EXPECT_EQ(SectionText(session, "~HNOTE"), "");
    EXPECT_EQ(SectionText(session, "T").find("Note Details"), std::string::npos);
    EXPECT_NE(SectionText(session, "T").find("Place Details"), std::string::npos);
    // Shown: in the hidden variant of the heading style.
    session.output.ShowHiddenFacts = true;
    // Rendering the section fills the document, so its items can be listed.
    ShowSection(ReportPartsOf(session), "~HNOTE");
    EXPECT_EQ(testing::ItemList(session), "[p0]|4\n[p0]Note Details|27\n");
}

TEST_F(ContentsTest, TableOfContents) {
    Plan({smith.john});
    // Each level-1 entry follows a blank line; the two family lines sit directly under "Family of
    // John Smith" with their reference numbers, and the 72-dash separator closes the section.
    EXPECT_EQ(SectionText(session, "T"),
              "\nTable of Contents\n"
              "\nFamily of John Smith\n"
              "Descendants of John Smith and Mary (Jones) Smith SMI-1\n"
              "Descendants of John Smith and Sarah (Brown) Smith SMI-11\n"
              "\nThere are No Others Related Through Marriage\n"
              "\nThere is No One Else\n"
              "\nAncestors by Surname\n"
              "\nAncestral Place Details\n"
              "\nIndex of Names\n"
              "\nNote Details\n"
              "\nPlace Details\n"
              "\nSource Details\n"
              "\n" +
                  std::string(72, '-') + "\n\n");
    // Rendering turns the text into items that carry paragraph level, style and link target
    // ("->code").
    ShowSection(ReportPartsOf(session), "T");
    const std::string items = testing::ItemList(session);
    // Level 1 in the subheading jump styles, level 2 in the plain jump styles with its
    // reference after the link; headings as subheading jumps.
    EXPECT_NE(items.find("[p1]|8\n[p1]Family of John |9->R0\nSmith|11->R0\n"), std::string::npos)
        << items;
    EXPECT_NE(
        items.find("[p2]Descendants of John |1->R1\nSmith|3->R1\n and Mary (|1->R1\nJones|3->R1\n"
                   ") Smith|1->R1\n SMI-1|0\n"),
        std::string::npos)
        << items;
    // Headings without people, such as the name index, are a single linked item.
    EXPECT_NE(items.find("[p1]Index of Names|9->~HNAME\n"), std::string::npos) << items;
}

TEST_F(ContentsTest, Header) {
    Plan({smith.john, smith.mary});
    // The date is read from the options, so the expected text does not depend on the day of the
    // run.
    const std::string today = session.options.TodayText;
    // No user name is set, so "Prepared by " is followed by nothing.
    EXPECT_EQ(SectionText(session, "H"), "\nThe Zozavudizi Divaru\n\n"
                                         "for John Smith\n"
                                         " and Mary (Jones) Smith\n"
                                         "\nPrepared by \non " +
                                             today + "\n\n\n");
    ShowSection(ReportPartsOf(session), "H");
    const std::string items = testing::ItemList(session);
    // Each main person's name links to that person's first appearance: John to I0, Mary to I1.
    EXPECT_NE(items.find("[p0]for |8\nJohn |9->I0\nSmith|11->I0\n[p0] and |8\nMary (|9->I1\n"),
              std::string::npos)
        << items;
    // For a couple the two main people are joined with " and "; the next test shows two people who
    // are not a couple joined by a 0x1D character.
    EXPECT_EQ(MainPeopleText(ReportPartsOf(session)), "John Smith and Mary (Jones) Smith");
}

TEST_F(ContentsTest, HeaderWithLimitsGroupsAndTheUsersSubmitterRecord) {
    testing::FamilyBuilder build(session);
    // The submitter is referenced from the file header under HEAD.SUBM, and the UserName setting
    // holds the same name, which leads to "Prepared by Ann Author" linked to ~HSUBM.
    const int submitter = build.Record("U1", "SUBM", "Ann Author");
    build.Reference('S', smith.header, "SUBM", submitter, "HEAD.SUBM");
    session.settings.WriteString("File", "UserName", "Ann Author");
    // Limiting ancestors to two generations and leaving out the living adds one header line for
    // each limit; the descendant limit is left unset, so its line stays out.
    session.organize.AncGen = 2;
    session.organize.IncludeLiving = false;
    Plan({smith.john, smith.george});
    const std::string header = SectionText(session, "H");
    EXPECT_NE(header.find("for John Smith,\nGeorge Smith\n\nShowing 2 Ancestor Generations\n"
                          "Living People Are Excluded\n\nPrepared by Ann Author\n"),
              std::string::npos)
        << header;
    EXPECT_EQ(header.find("Descendant Generation"), std::string::npos);
    ShowSection(ReportPartsOf(session), "H");
    EXPECT_NE(testing::ItemList(session).find("Ann Author|11->~HSUBM"), std::string::npos);
    EXPECT_EQ(MainPeopleText(ReportPartsOf(session)), "John Smith\x1DGeorge Smith");
    // The submitter part follows the records and the file headers.
    const auto& codes = session.report.Sections;
    // The submitter heading and its record come just before the last code in the list.
    EXPECT_EQ(codes[codes.size() - 3], "~HSUBM");
    EXPECT_EQ(codes[codes.size() - 2], S(submitter));
}

TEST_F(ContentsTest, Headings) {
    testing::FamilyBuilder build(session);
    // Two people with no family make the Unconnected Individuals heading appear, with "Entries:
    // 2".
    build.Person("I20", "Zed /Loner/", 'M', 1900);
    build.Person("I21", "Amy /Able/", 'F', 1901);
    Plan({smith.john});
    EXPECT_EQ(SectionText(session, "~TUNCON"),
              "\nUnconnected Individuals\nEntries: 2.  Others: 0\n");
    EXPECT_EQ(SectionText(session, "~TELSE"), "\nEveryone Else\nOthers: 0\n");
    // Of the headings checked here, only ~TNOREL and ~HANAME end with the separator; ~TUNCON,
    // ~TELSE, ~HNAME and ~HSOUR end right after their text.
    EXPECT_EQ(SectionText(session, "~TNOREL"),
              "\nThere are No Others Related Through Marriage\nOthers: 0\n\n" +
                  std::string(72, '-') + "\n\n");
    // The name index heading explains the star that earliest ancestors get in the groups.
    EXPECT_EQ(SectionText(session, "~HNAME"),
              "\nIndex of Names\n* = earliest ancestor, i.e. parents are not included\n");
    EXPECT_EQ(SectionText(session, "~HANAME"),
              "\nAncestors by Surname\n\n" + std::string(72, '-') + "\n\n");
    EXPECT_EQ(SectionText(session, "~HSOUR"), "\nSource Details\n");
    // No log was written in this run: the heading says so and still names the log's path.
    const std::string files = SectionText(session, "~HHEAD");
    EXPECT_TRUE(files.starts_with("\nFile Information Summary\n\nThe log file normally has the "
                                  "full details, but Kinlet could not create the log file this "
                                  "time.\n"))
        << files;
}

} // namespace
} // namespace kinlet
