// CheckLine on the lines of GEDCOM 7.0 files, against the grammar generated from the standard's
// tables: a file using structures of every kind gives no message; each rule, one case each,
// gives its one message; and the walk without candidate lists agrees with the one with them.
#include <gtest/gtest.h>

#include <ostream>

#include "core/TagCatalogue.h"
#include "dates/DateParser.h"
#include "gedcom/LineCheck.h"
#include "LineCheckSupport.h"

namespace kinlet {
namespace {

using testing::kBody7;
using testing::LineCheckRun;
using testing::Message;
using testing::WithHeader7;

using Lines = std::vector<std::string>;
using Messages = std::vector<Message>;

// Structures new in GEDCOM 7.0 and their payloads: shared notes, phrases, identifiers, crops,
// sort dates, non-events, translations, void pointers, dates of every calendar, ages, times,
// languages, media types, coordinates, enumerations with extension values, documented
// extension tags, records without ids.
const Lines kValidFile = {
    "0 HEAD",
    "1 GEDC",
    "2 VERS 7.0",
    "1 SCHMA",
    "2 TAG _SKYPEID http://xmlns.com/foaf/0.1/skypeID",
    "1 SOUR Kinlet",
    "2 VERS 1.0",
    "1 DATE 5 JAN 2024",
    "2 TIME 14:05:30Z",
    "1 LANG en-US",
    "1 SUBM @U1@",
    "0 @U1@ SUBM",
    "1 NAME Tester",
    "1 LANG de-CH",
    "0 @I1@ INDI",
    "1 NAME John /Smith/",
    "2 TYPE BIRTH",
    "2 TRAN Johann /Schmidt/",
    "3 LANG de",
    "1 SEX X",
    "1 BIRT Y",
    "2 DATE JULIAN 8 MAR 1699",
    "3 PHRASE 8 March 1698/99",
    "2 PLAC Boston, Suffolk, Massachusetts",
    "3 MAP",
    "4 LATI N42.3601",
    "4 LONG W71.0589",
    "2 AGE 0y",
    "2 SDATE 1699",
    "1 DEAT",
    "2 DATE BET 1750 BCE AND HEBREW 5 ADS 5511",
    "2 AGE > 50y 3m",
    "3 PHRASE over fifty",
    "1 NO MARR",
    "2 DATE TO 1720",
    "1 FACT Farmer",
    "2 TYPE Occupation",
    "1 RESN CONFIDENTIAL, PRIVACY",
    "1 FAMC @F1@",
    "2 PEDI _FOSTERED",
    "1 ASSO @VOID@",
    "2 PHRASE Mr Stockdale",
    "2 ROLE OTHER",
    "3 PHRASE Teacher",
    "1 SNOTE @N1@",
    "1 OBJE @O1@",
    "2 CROP",
    "3 TOP 10",
    "3 LEFT 20",
    "1 EXID 123",
    "2 TYPE https://www.familysearch.org/tree/person/",
    "1 UID 8F1C5A2E-6B1D-4D62-9E0F-7A1B2C3D4E5F",
    "1 _SKYPEID john.smith",
    "1 CHAN",
    "2 DATE 5 JAN 2024",
    "3 TIME 9:30",
    "0 @F1@ FAM",
    "1 CHIL @I1@",
    "1 CHIL @VOID@",
    "2 PHRASE an unknown second child",
    "0 @O1@ OBJE",
    "1 FILE media/portrait.jpg",
    "2 FORM image/jpeg",
    "3 MEDI PHOTO",
    "0 @N1@ SNOTE A shared note",
    "1 CONT on two lines",
    "1 MIME text/plain; charset=UTF-8",
    "0 SOUR",
    "1 TITL A source no one cites, without an id",
    "1 DATA",
    "2 EVEN BIRT, DEAT",
    "3 DATE FROM 1700 TO 1750",
    "0 TRLR",
};

TEST(Gedcom7LineCheck, ValidFileGivesNoMessages) {
    LineCheckRun run("7.0");
    EXPECT_EQ(run.Run(kValidFile), Messages{});
    // Every line was matched: nothing was left out of the checks but the extension line.
    EXPECT_EQ(run.state.exemptLevel, -1);
}

TEST(Gedcom7LineCheck, ChainWalkAgreesWithCandidateLists) {
    LineCheckRun run("7.0");
    run.UseChainWalk();
    EXPECT_EQ(run.Run(kValidFile), Messages{});
}

// One rule of the grammar or of a payload type per case: the body (after a three-line header)
// and the one message it gives, its line counted from the first body line.
struct RuleCase {
    const char* name;
    Lines body;
    int line;
    const char* code;
    const char* extra;

    friend void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }
};

const RuleCase kRuleCases[] = {
    // Structure.
    {"TagNotAllowedHere",
     {"0 @I1@ INDI", "1 EMAIL a@example.com"},
     2,
     "~MGEDSTR",
     "EMAIL cannot be under INDI"},
    {"TooMany",
     {"0 @I1@ INDI", "1 SEX M", "1 SEX F"},
     3,
     "~MGCMANY",
     "Only 1 occurrence of SEX is allowed under INDI."},
    {"RequiredLineMissing",
     {"0 @I1@ INDI", "1 FACT Farmer", "2 DATE 1900"},
     3,
     "~MGCMISS",
     "TYPE is required under INDI.FACT."},
    // Unlike in GEDCOM 5.5.1, a line without sub-lines has its required ones checked too.
    {"RequiredLineMissingWithoutSubLines",
     {"0 @I1@ INDI", "1 ASSO @I1@"},
     2,
     "~MGCMISS",
     "ROLE is required under INDI.ASSO."},
    {"RecordTypeUnknown", {"0 @N1@ NOTE A GEDCOM 5.5.1 note record"}, 1, "~M7RECORD", "\"NOTE\""},
    {"IdOnSubstructure", {"0 @I1@ INDI", "1 @X1@ SEX M"}, 2, "~MRECXREF", ""},
    {"PointerWhereTextIsWanted", {"0 @I1@ INDI", "1 NOTE @N1@"}, 2, "~MMISSVAL", ""},
    {"PointerWhereNothingIsWanted",
     {"0 @I1@ INDI", "1 CHAN @C1@", "2 DATE 1 JAN 2000"},
     2,
     "~MNOVALUE",
     ""},
    {"ValueWherePointerIsWanted", {"0 @I1@ INDI", "1 FAMC Smith family"}, 2, "~MOPTLINK", ""},
    {"ValueWhereNothingIsWanted", {"0 @I1@ INDI", "1 BAPL yes"}, 2, "~MNOVALUE", ""},
    {"YesOrNothing", {"0 @I1@ INDI", "1 BIRT N"}, 2, "~MVALNOTY", ""},
    {"RequiredValueMissing", {"0 @I1@ INDI", "1 SEX"}, 2, "~MMISSVAL", ""},
    {"ConcLine", {"0 @I1@ INDI", "1 NOTE A long no", "2 CONC te"}, 3, "~M7CONC", ""},
    {"ExtensionTagUndocumented",
     {"0 @I1@ INDI", "1 _SKYPEID john.smith"},
     2,
     "~M7EXTTAG",
     "\"_SKYPEID\""},
    // Payloads.
    {"EnumerationValue", {"0 @I1@ INDI", "1 SEX Male"}, 2, "~MVALLIST", "F,M,U,X"},
    {"EnumerationIsCaseSensitive", {"0 @I1@ INDI", "1 SEX m"}, 2, "~MVALLIST", "F,M,U,X"},
    {"EnumerationList",
     {"0 @I1@ INDI", "1 RESN PRIVACY, SECRET"},
     2,
     "~MVALLIST",
     "CONFIDENTIAL,LOCKED,PRIVACY"},
    {"Integer", {"0 @I1@ INDI", "1 NCHI three"}, 2, "~M7VALUE", "A whole number such as 3."},
    {"Age",
     {"0 @I1@ INDI", "1 DEAT", "2 AGE 3 years"},
     3,
     "~M7VALUE",
     "An age such as > 2y 3m or 8w 2d."},
    {"AgeUnitsInOrder",
     {"0 @I1@ INDI", "1 DEAT", "2 AGE 3m 2y"},
     3,
     "~M7VALUE",
     "An age such as > 2y 3m or 8w 2d."},
    {"Time",
     {"0 @I1@ INDI", "1 BIRT", "2 DATE 1 JAN 1900", "3 TIME 24:00"},
     4,
     "~M7VALUE",
     "A time such as 14:05 or 09:30:15Z."},
    {"Language",
     {"0 @I1@ INDI", "1 NOTE Text", "2 LANG English"},
     3,
     "~M7VALUE",
     "A language tag such as en, de-CH or zh-Hant."},
    {"MediaType",
     {"0 @O1@ OBJE", "1 FILE photo.jpg", "2 FORM jpg"},
     3,
     "~M7VALUE",
     "A media type such as image/jpeg."},
    {"Latitude",
     {"0 @I1@ INDI", "1 BIRT", "2 PLAC Boston", "3 MAP", "4 LATI 42.36", "4 LONG W71.05"},
     5,
     "~M7VALUE",
     "A latitude such as N18.150944."},
    {"Longitude",
     {"0 @I1@ INDI", "1 BIRT", "2 PLAC Boston", "3 MAP", "4 LATI N42.36", "4 LONG W181"},
     6,
     "~M7VALUE",
     "A longitude such as E168.150944."},
    {"Uri",
     {"0 @I1@ INDI", "1 EXID 123", "2 TYPE not a uri"},
     3,
     "~M7VALUE",
     "A URI such as https://www.familysearch.org/."},
    {"FilePath",
     {"0 @O1@ OBJE", "1 FILE C:\\photos\\me.jpg", "2 FORM image/jpeg"},
     2,
     "~M7VALUE",
     "A file name or URL such as media/photo.jpg."},
    {"Date", {"0 @I1@ INDI", "1 BIRT", "2 DATE 1 JAN 1900/01"}, 3, "~MDATINV", "Date invalid"},
    {"DateKeywordsInCapitals",
     {"0 @I1@ INDI", "1 BIRT", "2 DATE abt 1900"},
     3,
     "~MDATINV",
     "Date invalid"},
    {"DateMonthOfCalendar",
     {"0 @I1@ INDI", "1 BIRT", "2 DATE HEBREW 1 JAN 5600"},
     3,
     "~MDATINV",
     "Month invalid for Hebrew calendar"},
    {"DateDayOfMonth",
     {"0 @I1@ INDI", "1 BIRT", "2 DATE 31 NOV 1900"},
     3,
     "~MDATINV",
     "Day > days in month"},
    {"DateEpochOfCalendar",
     {"0 @I1@ INDI", "1 BIRT", "2 DATE FRENCH_R 12 BCE"},
     3,
     "~MDATINV",
     "Date invalid"},
    {"DatePeriod", {"0 @I1@ INDI", "1 NO MARR", "2 DATE BEF 1900"}, 3, "~MDATPER", ""},
    {"DateExact", {"0 @I1@ INDI", "1 CHAN", "2 DATE JAN 2001"}, 3, "~MDATEXINV", ""},
};

class Gedcom7Rule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Gedcom7Rule, GivesItsOneMessage) {
    const RuleCase& c = GetParam();
    LineCheckRun run("7.0");
    EXPECT_EQ(run.Run(WithHeader7(c.body)), (Messages{{kBody7 + c.line, c.code, c.extra}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, Gedcom7Rule, ::testing::ValuesIn(kRuleCases),
                         [](const auto& test) { return std::string(test.param.name); });

// Extension tags: documented in the header's SCHMA they give nothing, otherwise a warning each
// time; a tag definition must be an extension tag and a URI.
TEST(Gedcom7LineCheck, ExtensionTagsWithAndWithoutSchema) {
    LineCheckRun run("7.0");
    EXPECT_EQ(run.Run({"0 HEAD", "1 GEDC", "2 VERS 7.0", "1 SCHMA",
                       "2 TAG _MILT https://example.org/military", "0 @I1@ INDI", "1 _MILT Private",
                       "2 DATE 1915", "1 _HOBBY Bees", "0 TRLR"}),
              (Messages{{9, "~M7EXTTAG", "\"_HOBBY\""}}));
    EXPECT_EQ(
        run.Run({"0 HEAD", "1 GEDC", "2 VERS 7.0", "1 SCHMA", "2 TAG MILT example", "0 TRLR"}),
        (Messages{{5, "~M7VALUE",
                   "An extension tag and its URI such as _SKYPEID "
                   "http://xmlns.com/foaf/0.1/skypeID."}}));
    // Each file documents its own tags.
    EXPECT_EQ(run.Run(WithHeader7({"0 @I1@ INDI", "1 _MILT Private"})),
              (Messages{{kBody7 + 2, "~M7EXTTAG", "\"_MILT\""}}));
}

// What the checks leave for the loader: dates as sort dates (a sort date's own line as
// written), places as pointers, a void pointer as it is, the header's tags prefixed.
TEST(Gedcom7LineCheck, NormalizesLinesForTheLoader) {
    LineCheckRun run("7.0");
    run.Run(WithHeader7({"0 @I1@ INDI", "1 BIRT", "2 DATE 8 MAR 1699", "2 SDATE 1699",
                         "2 PLAC Boston,Suffolk", "1 ASSO @VOID@", "2 ROLE FRIEND"}));
    const auto& lines = run.lines;
    EXPECT_EQ(lines[1].tag, "HEAD.GEDC");
    EXPECT_EQ(lines[kBody7 + 2].value, SortDateOf("8 MAR 1699", run.session.texts));
    EXPECT_EQ(lines[kBody7 + 3].value, "1699");
    EXPECT_EQ(lines[kBody7 + 4].pointer, "@Boston, Suffolk");
    EXPECT_EQ(lines[kBody7 + 5].pointer, "@VOID@");
    EXPECT_TRUE(run.recorder.messages.empty());
}

// Unlike GEDCOM 5.5.1, a "Y" may stand on an event with details, and neither "Y" nor "N" is
// a message of its own; a tag that GEDCOM 5.4 removed is simply not allowed (no version note).
TEST(Gedcom7LineCheck, NoGedcom551ValueAndVersionRules) {
    LineCheckRun run("7.0");
    EXPECT_EQ(run.Run(WithHeader7({"0 @I1@ INDI", "1 BIRT Y", "2 DATE 1900", "1 DEAT Y", "1 EVEN N",
                                   "2 TYPE Answer", "1 RESI Y", "1 WITN Jones"})),
              (Messages{{kBody7 + 8, "~MGEDSTR", "WITN cannot be under INDI"}}));
}

TEST(Gedcom7LineCheck, CountsTagsAsGedcom551FilesDo) {
    LineCheckRun run("7.0");
    run.Run(WithHeader7({"0 @I1@ INDI", "1 UID 1", "1 SNOTE @N1@", "0 @N1@ SNOTE Text"}));
    EXPECT_EQ(FindTag(run.session.tags, "HEAD.VERS")->NumData, 1);
    EXPECT_EQ(FindTag(run.session.tags, "UID")->NumFacts, 1);
    EXPECT_EQ(FindTag(run.session.tags, "SNOTE")->NumFacts, 1);
    EXPECT_EQ(FindTag(run.session.tags, "SNOTE")->NumRecords, 1);
}

} // namespace
} // namespace kinlet
