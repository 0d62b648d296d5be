// Event and fact lines: labels and values of stored lines by tag and level, text values with
// their links and paragraphs, pointer targets in short and long form, and the entries of a
// person's dated list, own line groups and relatives' entries alike.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "output/Output.h"
#include "person/FactLines.h"
#include "person/RelativesEvents.h"
#include "support/FixtureModel.h"

namespace kinlet {
namespace {

using Lines = std::vector<std::string>;

class FactLinesTest : public testing::WriterTest {
protected:
    Lines Line(int level, std::string_view tag, std::string_view value,
               std::string_view pointer = {}) {
        return Written(
            [&] { WriteTagAndValue(ReportPartsOf(session), level, tag, value, pointer); });
    }
    // Writes one EventList entry of person I1 after a paragraph standing for the line before.
    Lines Entry(std::string_view entry, bool firstName = false) {
        return Written([&] {
            bool first = firstName;
            WriteEventLine(ReportPartsOf(session), entry, Person("I1"), first, true);
        });
    }
    int Structure(std::string_view key) const { return testing::StructureOf(session, key); }
    std::string Ref(std::string_view key) const { return std::to_string(Structure(key)); }
};

TEST_F(FactLinesTest, LabelsParagraphsAndValues) {
    struct Case {
        int level;
        const char* tag;
        const char* value;
        Lines expected;
    };
    const Case cases[] = {
        // Level 0 and 1 start paragraphs 1 and 2; a label is followed by ": " before a value.
        {0, "NOTE", "A note", {"p1|Note: A note"}},
        {1, "OCCU", "Farmer", {"p2|Occupation: Farmer"}},
        {1, "BIRT", "", {"p2|Birth"}},
        // "Y" confirms the events that can be confirmed; other values stay.
        {1, "BIRT", "Y", {"p2|Birth: Confirmed"}},
        {1, "DIV", "Y", {"p2|Divorce: Confirmed"}},
        {1, "OCCU", "Y", {"p2|Occupation: Y"}},
        // Level 2: paragraph 3, continuation lines 4; deeper lines continue the paragraph.
        {2, "AGE", "42", {"p3|Age: 42"}},
        {2, "CONT", "more text", {"p4|more text"}},
        {3, "PAGE", "p. 12", {" p. 12"}},
        {3, "CALN", "123", {" Call number: 123"}},
        // Place and time labels take a space; dates continue with their text only.
        {3, "TIME", "10:00", {" at 10:00"}},
        {2, "DATE", "/219003053//", {" Mon 5 Mar 1900"}},
        {2, "DATE", "", {" No date given"}},
        // Header lines continue the paragraph of the header.
        {1, "HEAD.SOUR", "MyProg", {" Program used: MyProg"}},
        {1, "HEAD.DATE", "/220001013//", {" File created: Sat 1 Jan 2000"}},
        // Alternate events by number; an EVEN with a value shows the value alone.
        {1, "ALT-BIRT-2", "", {"p2|Alternate Birth 2"}},
        {1, "ALT-MARR-1", "", {"p2|Alternate Marriage 1"}},
        {1, "EVEN", "Census: 1900", {"p2|Census: 1900"}},
        {1, "EVEN", "", {"p2|Event"}},
        // Codes of custom texts label their own lines; unknown tags are marked.
        {1, "~UNREF", "", {"p2|--unreferenced--"}},
        {2, "~SEE", "A-12", {"p3|, see above: A-12"}},
        {1, "ZZZZ", "x", {"p2|ZZZZ-fix-this: x"}},
        // "*" lines are the value alone.
        {1, "*", "Total number of Errors:  0", {"p2|Total number of Errors:  0"}},
        // Files and e-mail addresses are links of their own kinds.
        {1, "FILE", "photo.jpg", {"p2|{14:photo.jpg}"}},
        {1, "~TPATH", "/home/a/b.ged", {"p2|File path: {14:/home/a/b.ged}"}},
        {1, "EMAIL", "john@example.com", {"p2|Email: {16:john@example.com}"}},
        {1, "_EMAIL", "ann@mail.example.org", {"p2|E-mail: {16:ann@mail.example.org}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.value);
        EXPECT_EQ(Line(c.level, c.tag, c.value), c.expected);
    }
}

TEST_F(FactLinesTest, ContinuedLinesAreSeparatedFromTheLineBefore) {
    const Lines lines = Written([&] {
        WriteTagAndValue(ReportPartsOf(session), 1, "RESI", "");
        WriteTagAndValue(ReportPartsOf(session), 3, "ADDR", "1 Main St");
        WriteTagAndValue(ReportPartsOf(session), 3, "CITY", "Salem");
    });
    // A full stop before each continued label; CITY is not printed but its label is shown here.
    EXPECT_EQ(lines, Lines({"p2|Residence. Address: 1 Main St. City: Salem"}));
}

TEST_F(FactLinesTest, IndentLevelShiftsEveryParagraph) {
    session.output.IndentLevel = 5;
    EXPECT_EQ(Line(1, "OCCU", "Farmer"), Lines({"p7|Occupation: Farmer"}));
    EXPECT_EQ(Line(2, "CONT", "x"), Lines({"p9|x"}));
    EXPECT_EQ(Line(2, "*", "x"), Lines({"p8|x"}));
}

TEST_F(FactLinesTest, EmailInHtmlIsNotHarvestable) {
    session.output.OutputMode = omHtml;
    EXPECT_EQ(Line(1, "EMAIL", "john@mail.example.com"),
              Lines({"p2|Email: {16:john/@/mail/./example.com}"}));
}

TEST_F(FactLinesTest, DateProblemsFollowTheDate) {
    // An unreadable value keeps what was written and the problems found, each a remark.
    EXPECT_EQ(Line(2, "DATE", "(32 FEB 1900)*Day > days in month, Month invalid*"),
              Lines({" 32 FEB 1900{18: **Day > days in month. ** Month invalid.}"}));
    SetPrint("~XDATAPROB", false);
    EXPECT_EQ(Line(2, "DATE", "(32 FEB 1900)*Day > days in month*"), Lines({" 32 FEB 1900"}));
}

TEST_F(FactLinesTest, TextValuesSplitIntoParagraphsWithLinks) {
    EXPECT_EQ(Line(1, "NOTE", "First&amp;lt;br&amp;gt;See http://example.com/a?b=1 now\vLast"),
              Lines({"p2|Note: First", "p2|See {14:http://example.com/a?b=1} now", "p2|Last"}));
    EXPECT_EQ(Line(1, "NOTE", "Write (mailto:ann@example.org) or www.example.org."),
              Lines({"p2|Note: Write (mailto:{16:ann@example.org}) or {14:www.example.org.}"}));
    EXPECT_EQ(Line(2, "NOTE", "\"https://x.org/p\" and ftp://files.x.org"),
              Lines({"p3|Note: \"{14:https://x.org/p}\" and {14:ftp://files.x.org}"}));
    // Only TEXT values lose their escaped markup.
    EXPECT_EQ(Line(3, "TEXT",
                   "It&#039;s &amp;lt;a id=\"x1\"&amp;gt;&amp;lt;/a&amp;gt;here: &amp;lt;a "
                   "href=\"http://a.org\"&amp;gt;the page&amp;lt;/a&amp;gt;"),
              Lines({" It's here: the page"}));
    EXPECT_EQ(Line(3, "NOTE", "It&#039;s"), Lines({" Note: It&#039;s"}));
}

constexpr std::string_view kRecords = R"(
0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 5 MAR 1900
1 FAMS @F1@
1 _GODP @I2@
0 @I2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 BIRT
2 DATE 1902
1 FAMS @F1@
1 ASSO @I1@
2 RELA Godfather
1 ASSO @I1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 MARR
2 DATE 1 JUN 1925
0 @S1@ SOUR
1 TITL Parish register
0 @N1@ NOTE Family notes
0 @R1@ REPO
1 NAME City archive
)";

TEST_F(FactLinesTest, PointerTargets) {
    testing::LoadFixture(session, kRecords);
    testing::PlanSection(session, "DescendantsOf", "A-", {{"1@I1@"}});
    session.model.Structures[Structure("1@S1@")].SNum = "S12";
    const std::string source = Ref("1@S1@");
    EXPECT_EQ(Line(2, "SOUR", "", source),
              Lines({"p3|Source: {1>S" + source + ":Parish register}"}));
    EXPECT_EQ(Line(1, "NOTE", "", Ref("1@N1@")),
              Lines({"p2|Note: {1>S" + Ref("1@N1@") + ":Family notes}"}));
    session.output.LongReferences = false;
    EXPECT_EQ(Line(2, "SOUR", "", source), Lines({"p3|Source: {1>S" + source + ": [S12]}"}));

    // A person: the name as a link, and the citation's own lines. John has an appearance,
    // Mary none.
    const std::string godfather = Ref("1@I1@3 RELA Godfather");
    EXPECT_EQ(Line(1, "ASSO", "", godfather),
              Lines({"p2|Godfather: {1>I0:John }{3>I0:Smith}. Relationship: Godfather."}));
    EXPECT_EQ(Line(1, "ASSO", "", Ref("1@I1@")),
              Lines({"p2|Association: {1>I0:John }{3>I0:Smith}"}));
    EXPECT_EQ(Line(1, "_GODP", "", Ref("1@I2@")),
              Lines({"p2|Godparent: {0>I-1:Mary (}{2>I-1:Jones}{0>I-1:) Smith}"}));
    // A family: the couple.
    const int family = session.model.Structures.size();
    session.model.Structures.emplace_back().SKey = "1@F1@";
    EXPECT_EQ(Line(2, "_FAM", "", std::to_string(family)),
              Lines({"p3|_FAM-fix-this: {1>I0:John }{3>I0:Smith} and {0>I-1:Mary (}{2>I-1:Jones}"
                     "{0>I-1:) Smith}"}));

    // Broken pointers are reported in the text.
    EXPECT_EQ(Line(2, "SOUR", "", "x9"),
              Lines({"p3|Source:  +++Internal Error -fix this- SOUR x9"}));
    EXPECT_EQ(Line(2, "SOUR", "", "99999"),
              Lines({"p3|Source:  +++Internal Error -fix this- SOUR 99999"}));
}

TEST_F(FactLinesTest, StoredAndDetailLines) {
    const std::string lines = "1 NOTE first\r2 DATE /219003053//\r2 CONT more\r1 NOTE second";
    EXPECT_EQ(Written([&] { WriteStoredLines(ReportPartsOf(session), lines, "NOTE"); }),
              Lines({" Mon 5 Mar 1900", "p4|more", "p2|Note: second"}));
    EXPECT_EQ(Written([&] { WriteDetailLines(ReportPartsOf(session), lines); }),
              Lines({"p2|Note: first. Mon 5 Mar 1900.", "p4|more", "p2|Note: second"}));
}

} // namespace
} // namespace kinlet

namespace kinlet {
namespace {

constexpr std::string_view kFamily = R"(
0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
1 BIRT
2 DATE 5 MAR 1900
2 PLAC Boston
1 DEAT
2 DATE 10 JAN 1970
1 FAMC @F0@
1 FAMS @F1@
0 @I2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 BIRT
2 DATE 12 FEB 1902
1 FAMS @F1@
0 @I3@ INDI
1 NAME Ann /Smith/
1 SEX F
1 BIRT
2 DATE 3 APR 1926
1 FAMC @F1@
0 @I4@ INDI
1 NAME Tom /Smith/
1 SEX M
1 BIRT
2 DATE 1 JUL 1898
1 FAMC @F0@
0 @I5@ INDI
1 NAME William /Smith/
1 SEX M
1 BIRT
2 DATE 2 JAN 1870
1 FAMS @F0@
1 BAPM
2 _GODP @I1@
0 @I6@ INDI
1 NAME Eliza /Brown/
1 SEX F
1 BIRT
2 DATE 20 OCT 1875
1 FAMS @F0@
0 @F0@ FAM
1 HUSB @I5@
1 WIFE @I6@
1 CHIL @I4@
1 CHIL @I1@
1 MARR
2 DATE 4 MAY 1897
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I3@
1 MARR
2 DATE 1 JUN 1925
1 DIV
2 DATE 1950
0 @S1@ SOUR
1 TITL Parish register
)";

class EventLineTest : public FactLinesTest {
protected:
    void SetUp() override {
        testing::LoadFixture(session, kFamily);
        std::vector<testing::Appearance> everyone;
        for (const char* key : {"1@I1@", "1@I2@", "1@I3@", "1@I4@", "1@I5@", "1@I6@"})
            everyone.push_back({key});
        testing::PlanSection(session, "DescendantsOf", "A-", everyone);
    }
    // The person's line group with this tag.
    std::string Group(std::string_view person, std::string_view tag) {
        for (const std::string& group : session.model.Indis[Person(person)].EventLines.Texts())
            if (group.substr(2, tag.size()) == tag) return group;
        return {};
    }
    std::string FamilyGroup(std::string_view family, std::string_view tag) {
        for (const std::string& group : session.model.Fams[Family(family)].EventLines.Texts())
            if (group.substr(2, tag.size()) == tag) return group;
        return {};
    }
    // The spouse link of the person in the family.
    int SpouseLink(std::string_view person, std::string_view family) {
        for (int fs = session.model.Indis[Person(person)].FirstFAMS; fs >= 0;
             fs = session.model.FSs[fs].NextFAMS)
            if (session.model.FSs[fs].Family == Family(family)) return fs;
        return -1;
    }
    void Register(std::string_view person, std::string_view code) {
        RegisterRelative(ReportPartsOf(session), Person(person), std::string(code));
    }
};

TEST_F(EventLineTest, OwnLineGroups) {
    struct Case {
        std::string group;
        bool firstName;
        Lines expected;
    };
    const std::string source = std::to_string(Structure("1@S1@"));
    const std::string sourceLine = "2 SOUR@ " + source;
    const std::string name = "1 NAME John /Smith/\r" + sourceLine;
    const std::string boston = std::to_string(Structure("0@Boston@"));
    const std::string birth = "1 BIRT\r2 DATE /219003053//\r2 PLAC@ " + boston;
    const Case cases[] = {
        // The heading shows the first name: only its details are written.
        {name, true, {"p2|Source: {1>S" + source + ":Parish register}"}},
        {"1 NAME John /Smith/", true, {}},
        {"1 NAME  John Henry / Smith /Jr.", false, {"p2|Name: John Henry Smith Jr."}},
        {"1 SEX M", false, {"p2|Sex: Male"}},
        {"1 SEX F", false, {"p2|Sex: Female"}},
        // The birth's own context is nothing: the age would be 0.
        {birth, false, {"p2|Birth in {1>S" + boston + ":Boston}, Mon 5 Mar 1900"}},
        {"1 BIRT Y", false, {"p2|Birth: Confirmed"}},
        {"1 CHR N", false, {"p2|Christening: did not occur"}},
        {"1 EVEN Y\r2 TYPE Census", false, {"p2|Census: confirmed"}},
        {"1 EVEN\r2 TYPE Census\r2 DATE /21910///3//", false, {"p2|Census: 1910, age 9 to 10"}},
        {"1 FACT Blue\r2 TYPE Eye color", false, {"p2|Eye color: Blue"}},
        // A date alone follows a colon; after a place, a comma. The status needs a marriage.
        {"1 OCCU Farmer\r2 DATE /21920///3//",
         false,
         {"p2|Occupation: Farmer: 1920, age 19 to 20"}},
        {"1 RESI\r2 DATE /21930///3//\r2 PLAC@ " + boston,
         false,
         {"p2|Residence in {1>S" + boston +
          ":Boston}, 1930, age 29 to 30, married 4 to 5y to "
          "{1>I1:Mary}"}},
        // After the death, the time after death; LDS ordinances against the death.
        {"1 EVEN\r2 TYPE Will read\r2 DATE /21972///3//",
         false,
         {"p2|Will read: 1972, 1 to 2y after death"}},
        {"1 BURI\r2 DATE /219701313//", false, {"p2|Burial: Sat 31 Jan 1970, 21d after death"}},
        {"1 BAPL\r2 DATE /219803153//",
         false,
         {"p2|Baptism-LDS: Sat 15 Mar 1980, 10y after death"}},
        {"1 DEAT\r2 DATE /219701103//",
         false,
         {"p2|Death: Sat 10 Jan 1970, age 69, divorced 19 to 20y to {1>I1:Mary}"}},
        // The change date has no context.
        {"1 CHAN\r2 DATE /220001013//", false, {"p2|Last Update: Sat 1 Jan 2000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(Entry(c.group, c.firstName), c.expected);
    }
}

TEST_F(EventLineTest, SubLinesAsDetailsNotesObjectsSources) {
    const std::string s1 = std::to_string(Structure("1@S1@"));
    auto& structures = session.model.Structures;
    structures[Structure("1@S1@")].SNum = "S1";
    const int note = static_cast<int>(structures.size());
    structures.push_back({});
    structures.back().SKey = "1@N1@";
    structures.back().SType = "NOTE";
    structures.back().STitle = "Long note";
    structures.back().SNum = "N1";
    const int object = static_cast<int>(structures.size());
    structures.push_back({});
    structures.back().SKey = "1@O1@";
    structures.back().SType = "OBJE";
    structures.back().STitle = "Photo";
    structures.back().SNum = "O1";
    const std::string group = "1 BIRT\r2 DATE /219003053//\r2 SOUR@ " + s1 +
                              "\r2 NOTE Born at home\r3 CONT in the kitchen\r2 AGE 0\r2 OBJE@ " +
                              std::to_string(object) + "\r2 NOTE@ " + std::to_string(note) +
                              "\r2 _XYZ value\r2  more\r2 DATE /219003063//";
    EXPECT_EQ(Entry(group), Lines({
                                "p2|Birth: Mon 5 Mar 1900",
                                "p3|Age: 0",
                                "p3|_XYZ-fix-this: value",
                                // A line without a tag continues the one before it.
                                "p3|_XYZ-fix-this: more. Tue 6 Mar 1900",
                                "p3|Note: Born at home. in the kitchen",
                                "p3|Note: {1>S" + std::to_string(note) + ":Long note}",
                                "p3|Object: {1>S" + std::to_string(object) + ":Photo}",
                                "p3|Source: {1>S" + s1 + ":Parish register}",
                            }));
}

TEST_F(EventLineTest, HiddenTagsWriteHiddenLines) {
    const std::string visible = "1 OCCU Farmer";
    const std::string hidden = "1 _UID 12AB\r2 DATE /21920///3//";
    EXPECT_EQ(Written([&] {
                  bool first = false;
                  WriteEventLine(ReportPartsOf(session), visible, Person("I1"), first, true);
                  WriteEventLine(ReportPartsOf(session), hidden, Person("I1"), first, true);
              }),
              Lines({"p2|Occupation: Farmer", "p2|{21:Unique ID: 12AB: 1920, age 19 to 20}"}));
    // Without hidden facts nothing of the line shows, not even its punctuation.
    session.output.ShowHiddenFacts = false;
    EXPECT_EQ(Written([&] {
                  bool first = false;
                  WriteEventLine(ReportPartsOf(session), visible, Person("I1"), first, true);
                  WriteEventLine(ReportPartsOf(session), hidden, Person("I1"), first, true);
              }),
              Lines({"p2|Occupation: Farmer"}));
}

TEST_F(EventLineTest, RelativesEntries) {
    Register("I1", "I");
    Register("I5", "P");
    Register("I6", "P");
    Register("I4", "OG");
    Register("I2", "S");
    Register("I3", "C");
    NameRelatives(ReportPartsOf(session));
    const std::string john = std::to_string(Person("I1"));
    const std::string william = std::to_string(Person("I5"));
    const std::string tom = std::to_string(Person("I4"));
    const std::string ownFamily = std::to_string(SpouseLink("I1", "F1"));
    struct Case {
        std::string entry;
        Lines expected;
    };
    const Case cases[] = {
        {"$p" + std::to_string(session.model.Indis[Person("I1")].FirstFAMC),
         {"p2|Father, Mother: {1>I4:William }{3>I4:Smith} (age 30) married 2y to "
          "{1>I5:Eliza (}{3>I5:Brown}{1>I5:) Smith} (age 24)"}},
        {"$s" + tom, {"p3|Older brother: {1>I3:Tom }{3>I3:Smith} (age 1)"}},
        {"$t" + tom + " " + std::to_string(Family("F0")) + " X",
         {"p3|Older brother: {1>I3:Tom }{3>I3:Smith} (age 1), son of {1>I4:William }"
          "{3>I4:Smith} (age 30) married 2y to {1>I5:Eliza (}{3>I5:Brown}{1>I5:) Smith} (age 24)"}},
        {"$i" + std::to_string(Person("I3")) + "w" + ownFamily + "\r" + Group("I3", "BIRT"),
         {"p2|Birth of Daughter: {1>I2:Ann }{3>I2:Smith}: Sat 3 Apr 1926, age 26, married 10m to "
          "{1>I1:Mary}"}},
        {"$i" + william + "\r1 DEAT\r2 DATE /219401013//",
         {"p2|Death of Father: {1>I4:William }{3>I4:Smith} (age 69, married 42y to "
          "{1>I5:Eliza}): Mon 1 Jan 1940, age 39, married 14y to {1>I1:Mary}"}},
        // A relative's birth without a birth group.
        {"$i" + tom, {"p2|Birth of Older brother: {1>I3:Tom }{3>I3:Smith}"}},
        {"$m" + std::to_string(Person("I2")) + "\r" + FamilyGroup("F1", "MARR"),
         {"p2|Marriage to Wife: {1>I1:Mary (}{3>I1:Jones}{1>I1:) Smith} (age 23, married 0 to "
          "{1>I0:John}): Mon 1 Jun 1925, age 25, married 0 to {1>I1:Mary}"}},
        // An event of the person's own family names the other spouse.
        {"$w" + ownFamily + "\r" + FamilyGroup("F1", "DIV"),
         {"p2|Divorce with {1>I1:Mary}: 1950, age 49 to 50, married 24 to 25y to {1>I1:Mary}"}},
        // A relative's event is measured against the person's life, with its checks.
        {"$f" + std::to_string(SpouseLink("I5", "F0")) + "\r" + FamilyGroup("F0", "MARR"),
         {"p2|Marriage of Father, Mother: {1>I4:William }{3>I4:Smith} (age 27) to "
          "{1>I5:Eliza (}{3>I5:Brown}{1>I5:) Smith} (age 21): Tue 4 May 1897, 2y before birth"
          "{18: **Occurs before birth.}"}},
        // References: the relation, the referring event and person, place and date.
        {std::string("$r\x1DGodfather\x1D ~BAPM i") + william + " p" +
             std::to_string(Structure("0@Boston@")) + " d/219011203//",
         {"p2|Godfather of Baptism of {1>I4:William }{3>I4:Smith} in {1>S" +
          std::to_string(Structure("0@Boston@")) + ":Boston}, Sun 20 Jan 1901, age 10m"}},
        {"$r_GODP f" + std::to_string(Family("F0")),
         {"p2|Godparent of {1>I4:William }{3>I4:Smith} and {1>I5:Eliza (}{3>I5:Brown}"
          "{1>I5:) Smith}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(Entry(c.entry), c.expected);
    }
}

TEST_F(EventLineTest, MalformedEntriesAreSkipped) {
    // Codes come from the section's own walk; a broken one writes nothing it cannot resolve.
    const char* entries[] = {"",     "\r\n",    "$",        "$p",    "$p99999", "$s-1",
                             "$t1",  "$t1 ",    "$t1 99 X", "$u1 0", "$i",      "$i99999",
                             "$i1x", "$i1w999", "$i1y",     "$f",    "$m",      "$w7777",
                             "$r",   "$r\x1D",  "$r ~",     "$r d",  "$x12",    "$m1\r"};
    for (const char* entry : entries) {
        SCOPED_TRACE(entry);
        const Lines lines = Entry(entry);
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("+++"), std::string::npos);
    }
    EXPECT_EQ(Entry("$p99999"), Lines());
    EXPECT_EQ(Entry("$i99999"), Lines());
}

TEST_F(EventLineTest, RelativesEntriesAreHiddenWithoutFamilyInformation) {
    Register("I1", "I");
    Register("I4", "OG");
    NameRelatives(ReportPartsOf(session));
    SetPrint("~XFAMINF", false);
    EXPECT_EQ(Entry("$s" + std::to_string(Person("I4"))),
              Lines({"p3|{21:Older brother: }{22>I3:Tom }{24>I3:Smith}{21: (age 1)}"}));
    // The person's own facts are not affected.
    EXPECT_EQ(Entry("1 OCCU Farmer"), Lines({"p2|Occupation: Farmer"}));
}

} // namespace
} // namespace kinlet
