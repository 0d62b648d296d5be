// CheckLine: structure messages, occurrence counts per file, the special values, the
// normalizing of places, inline sources, CONC values and header tags, version messages and
// the tag counts.
#include <gtest/gtest.h>

#include "gedcom/LineCheck.h"
#include "LineCheckSupport.h"

namespace kinlet {
namespace {

using testing::kBody;
using testing::LineCheckRun;
using testing::Message;
using testing::WithHeader;

using Lines = std::vector<std::string>;
using Messages = std::vector<Message>;

// A file that touches many structures at once: a repeated NAME, a birth with date, place, age and
// a cited source, DEAT with the value Y, links in both directions, CHAN with a TIME, a bare SLGS
// and a note record with CONT. None of it may give a message.
TEST(LineCheck, ValidFileGivesNoMessages) {
    LineCheckRun run;
    EXPECT_EQ(run.Run(WithHeader({
                  "0 @I1@ INDI",
                  "1 NAME John /Smith/",
                  "2 GIVN John",
                  "2 SURN Smith",
                  "1 NAME Johnny /Smith/",
                  "1 SEX M",
                  "1 BIRT",
                  "2 DATE 1 JAN 1900",
                  "2 PLAC Toronto, Ontario, Canada",
                  "2 AGE 0",
                  "2 SOUR @S1@",
                  "3 PAGE p. 4",
                  "1 DEAT Y",
                  "1 FAMS @F1@",
                  "1 ASSO @I2@",
                  "2 RELA Godfather",
                  "1 CHAN",
                  "2 DATE 5 JAN 2001",
                  "3 TIME 12:00",
                  "0 @I2@ INDI",
                  "1 SEX F",
                  "1 FAMS @F1@",
                  "0 @F1@ FAM",
                  "1 HUSB @I1@",
                  "1 WIFE @I2@",
                  "1 MARR",
                  "2 DATE ABT 1925",
                  "1 SLGS",
                  "0 @S1@ SOUR",
                  "1 TITL Parish register",
                  "0 @N1@ NOTE First line",
                  "1 CONT second line",
              })),
              Messages{});
}

TEST(LineCheck, TooManyOccurrencesNameTheirParents) {
    LineCheckRun run;
    EXPECT_EQ(
        run.Run(WithHeader({"0 @I1@ INDI", "1 SEX M", "1 SEX F"})),
        (Messages{{kBody + 3, "~MGCMANY", "Only 1 occurrence of SEX is allowed under INDI."}}));

    // A DATE counts against the product of the maxima of the references leading to it.
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "2 DATE 1901"})),
              (Messages{{kBody + 4, "~MGCMANY",
                         "Only 1 occurrence of DATE is allowed under INDI.BIRT."}}));
    // DATE under BIRT and DATE under DEAT belong to different parent lines, so each is a first
    // occurrence. Likewise, SEX in @I1@ and SEX in @I2@ are counted per record, not per file.
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "1 DEAT", "2 DATE 1960",
                                  "0 @I2@ INDI", "1 SEX M"})),
              Messages{});
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F"})),
              Messages{});
}

// A line inside a referenced structure is held to its own maximum times the maxima of the
// references that lead to it: PHON, EMAIL, FAX and WWW {0:3} in an address referenced {0:1}
// (under an event through two more references of {0:1} and {1:1}) allow 3 each.
TEST(LineCheck, AddressLinesAllowTheirOwnMaximumTimesTheReferences) {
    // One place an address can stand. `after` is the 1-based number of the ADDR line. Inserting at
    // index `after` therefore puts the copies directly below ADDR, as its siblings at `level`.
    struct Container {
        Lines text; // a file with an address; the lines under test go after line `after`
        int after;
        int level; // of the lines under test
        const char* path;
    };
    const Container containers[] = {
        {WithHeader({"0 @U2@ SUBM", "1 NAME Other", "1 ADDR Main Street"}), kBody + 3, 1, "SUBM"},
        {WithHeader({"0 @R1@ REPO", "1 NAME Archive", "1 ADDR Main Street"}), kBody + 3, 1, "REPO"},
        {{"0 HEAD", "1 SOUR Kinlet", "2 CORP Kinlet Makers", "3 ADDR Main Street", "1 SUBM @U1@",
          "1 GEDC", "2 VERS 5.5.1", "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8", "0 @U1@ SUBM",
          "1 NAME Tester", "0 TRLR"},
         4,
         3,
         "HEAD.SOUR.CORP"},
        {WithHeader({"0 @I1@ INDI", "1 RESI", "2 ADDR Main Street"}), kBody + 3, 2, "INDI.RESI"},
    };
    const std::pair<const char*, const char*> tags[] = {{"PHON", "555-0100"},
                                                        {"EMAIL", "kin@example.com"},
                                                        {"FAX", "555-0199"},
                                                        {"WWW", "https://example.com"}};
    // Each case runs under both matching modes, the candidate lists and the chain walk, which must
    // give identical messages.
    for (const bool walk : {false, true}) {
        for (const Container& c : containers) {
            for (const auto& [tag, value] : tags) {
                for (int count = 2; count <= 4; ++count) {
                    Lines text = c.text;
                    text.insert(text.begin() + c.after, count,
                                std::to_string(c.level) + " " + tag + " " + value);
                    const Messages expected =
                        count <= 3 ? Messages{}
                                   : Messages{{c.after + 4, "~MGCMANY",
                                               std::string("Only 3 occurrences of ") + tag +
                                                   " is allowed under " + c.path + "."}};
                    LineCheckRun run;
                    if (walk) run.UseChainWalk();
                    EXPECT_EQ(run.Run(text), expected)
                        << c.path << " " << tag << " x" << count << (walk ? " (walk)" : "");
                }
            }
        }
    }
}

// A node that references reach from two lines open at once is counted under each: GIVN under
// NAME and under NAME.FONE are two different lines' GIVN.
TEST(LineCheck, NodesSharedByNestedLinesAreCountedPerParent) {
    struct Case {
        Lines body;
        Messages expected;
    };
    // The first two cases give the NAME one GIVN, and each of FONE and ROMN one GIVN of its own,
    // so nothing is over the limit.
    const Case cases[] = {
        {{"0 @I1@ INDI", "1 NAME Jon /Smith/", "2 GIVN Jon", "2 FONE Jon /Smit/", "3 TYPE hiragana",
          "3 GIVN Jon"},
         {}},
        {{"0 @I1@ INDI", "1 NAME Jon /Smith/", "2 GIVN Jon", "2 FONE Jon /Smit/", "3 TYPE hiragana",
          "3 GIVN Jon", "2 ROMN Jon /Smith/", "3 TYPE pinyin", "3 GIVN Jon"},
         {}},
        // Closing the FONE line restarts its own counts, not the NAME's.
        {{"0 @I1@ INDI", "1 NAME Jon /Smith/", "2 GIVN Jon", "2 FONE Jon /Smit/", "3 TYPE hiragana",
          "3 GIVN Jon", "2 GIVN John"},
         {{kBody + 7, "~MGCMANY", "Only 1 occurrence of GIVN is allowed under INDI.NAME."}}},
        {{"0 @I1@ INDI", "1 NAME Jon /Smith/", "2 FONE Jon /Smit/", "3 TYPE hiragana", "3 GIVN Jon",
          "3 GIVN John"},
         {{kBody + 6, "~MGCMANY", "Only 1 occurrence of GIVN is allowed under INDI.NAME.FONE."}}},
    };
    // Both matching modes must see the same per-parent counts.
    for (const bool walk : {false, true}) {
        for (const Case& c : cases) {
            LineCheckRun run;
            if (walk) run.UseChainWalk();
            EXPECT_EQ(run.Run(WithHeader(c.body)), c.expected)
                << c.body.size() << " lines" << (walk ? " (walk)" : "");
        }
    }
}

// BeginFileChecks at the start of each Run resets the per-file counts. The same file checked twice
// is therefore clean both times.
TEST(LineCheck, CountsRestartForEachFile) {
    LineCheckRun run;
    const Lines file = {"0 HEAD",      "1 SOUR Kinlet", "1 SUBM @U1@",           "1 SUBN @N1@",
                        "1 GEDC",      "2 VERS 5.5.1",  "2 FORM LINEAGE-LINKED", "1 CHAR UTF-8",
                        "0 @U1@ SUBM", "1 NAME Tester", "0 @N1@ SUBN",           "0 TRLR"};
    EXPECT_EQ(run.Run(file), Messages{});
    EXPECT_EQ(run.Run(file), Messages{});

    // Within one file the same records are too many (the lexer stops at the first TRLR).
    Lines twice = file;
    twice.pop_back();
    twice.insert(twice.end(), file.begin(), file.end());
    EXPECT_EQ(run.Run(twice),
              (Messages{{12, "~MGCMANY", "Only 1 occurrence of HEAD is allowed."},
                        {22, "~MGCMANY", "Only 1 occurrence of SUBN is allowed."}}));
}

TEST(LineCheck, TagsOutOfPlace) {
    struct Case {
        Lines body;
        Messages expected;
    };
    // TIME directly under CHAN gives two messages on its own line. First comes the out-of-place
    // message, then the missing DATE, because CHAN is closed while that same line is checked (the
    // next level is 0). An unknown record type gets a structure message with an empty path.
    const Case cases[] = {
        {{"0 @I1@ INDI", "1 CHAN", "2 DATE 5 JAN 2001", "3 TIME 10:00", "1 BIRT", "2 AGE 5"}, {}},
        {{"0 @I1@ INDI", "1 CHAN", "2 TIME 10:00"},
         {{kBody + 3, "~MGEDSTR", "TIME cannot be under INDI.CHAN"},
          {kBody + 3, "~MGCMISS", "DATE is required under INDI.CHAN."}}},
        {{"0 @F1@ FAM", "1 SLGS", "2 DATE 1950"}, {}},
        {{"0 @F1@ FAM", "1 SLGC"}, {{kBody + 2, "~MGEDSTR", "SLGC cannot be under FAM"}}},
        // Nothing under a line that fits nowhere is checked.
        {{"0 @I1@ INDI", "1 FOO bar", "2 SEX X", "2 SEX Y", "1 SEX M"},
         {{kBody + 2, "~MGEDSTR", "FOO cannot be under INDI"}}},
        // Nor under a user-defined tag.
        {{"0 @I1@ INDI", "1 _MILT Army", "2 SEX X", "2 SEX Y", "1 SEX M"}, {}},
        // A record of an unknown type: no path to name.
        {{"0 FOO"}, {{kBody + 1, "~MGEDSTR", ""}}},
    };
    for (const Case& c : cases) {
        LineCheckRun run;
        EXPECT_EQ(run.Run(WithHeader(c.body)), c.expected) << c.body[1];
    }
}

// ASSO with a NOTE under it but no RELA is reported on the NOTE line, the last one before ASSO
// closes. A bare ASSO with no sub lines is not checked for required lines.
TEST(LineCheck, RequiredLinesAreCheckedWhenTheParentHasSubLines) {
    LineCheckRun run;
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 ASSO @I2@", "2 NOTE friend", "1 SEX M"})),
              (Messages{{kBody + 3, "~MGCMISS", "RELA is required under INDI.ASSO."}}));
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 ASSO @I2@", "1 SEX M"})), Messages{});
    // The end of the text closes every level: only the header is required there.
    EXPECT_EQ(run.Run({"0 @I1@ INDI", "1 SEX M"}),
              (Messages{{2, "~MGCMISS", "HEAD is required under "}}));
}

// Only the codes are compared. A record without an id, an id on a level-1 line, a value on BURI, a
// value other than Y on DEAT, and an empty SEX or CONT each give exactly one code. DEAT yes with a
// DATE under it gives ~MVALYBAD instead of ~MVALNOTY.
TEST(LineCheck, IdsPointersAndValuesTheNodeAsksFor) {
    struct Case {
        Lines body;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {{"0 INDI"}, {"~MNOXREF"}},
        {{"0 @I1@ INDI", "1 @X1@ SEX M"}, {"~MRECXREF"}},
        {{"0 @I1@ INDI", "1 BURI yes"}, {"~MNOVALUE"}},
        {{"0 @I1@ INDI", "1 DEAT yes"}, {"~MVALNOTY"}},
        {{"0 @I1@ INDI", "1 DEAT yes", "2 DATE 1900"}, {"~MVALYBAD"}},
        {{"0 @I1@ INDI", "1 SEX"}, {"~MMISSVAL"}},
        {{"0 @N1@ NOTE Text", "1 CONT"}, {"~MMISSVAL"}},
        {{"0 @I1@ INDI", "1 NOTE", "2 CONT"}, {"~MMISSVAL"}},
    };
    for (const Case& c : cases) {
        LineCheckRun run;
        run.Run(WithHeader(c.body));
        EXPECT_EQ(run.Codes(), c.codes) << c.body.back();
    }
}

// BIRT Y always loses its Y. DEAT Y keeps it unless a DATE follows. BURI Y and MARR N keep their
// value but are reported, each with two codes.
TEST(LineCheck, YesAndNoValues) {
    struct Case {
        Lines body;
        std::vector<std::string> codes;
        std::string value; // of the second body line afterwards
    };
    const Case cases[] = {
        {{"0 @I1@ INDI", "1 BIRT Y"}, {"~MYESBIRT"}, ""},
        {{"0 @I1@ INDI", "1 BIRT Y", "2 DATE 1900"}, {"~MVALYBAD", "~MYESBIRT"}, ""},
        {{"0 @I1@ INDI", "1 DEAT Y", "2 DATE 1900"}, {"~MVALYBAD", "~MYESFOLL"}, ""},
        {{"0 @I1@ INDI", "1 DEAT Y"}, {}, "Y"},
        {{"0 @F1@ FAM", "1 MARR Y"}, {}, "Y"},
        {{"0 @I1@ INDI", "1 BURI Y"}, {"~MNOVALUE", "~MVALUEY"}, "Y"},
        {{"0 @F1@ FAM", "1 MARR N"}, {"~MVALNOTY", "~MVALUEN"}, "N"},
    };
    for (const Case& c : cases) {
        LineCheckRun run;
        run.Run(WithHeader(c.body));
        EXPECT_EQ(run.Codes(), c.codes) << c.body[1];
        EXPECT_EQ(run.lines[kBody + 1].value, c.value) << c.body[1];
    }
}

// Commas in a place are respaced to ", " and the place moves from the value into the pointer,
// prefixed by one "@" with none at the end. The respacing is reported as ~MPLACNAM on that line.
// An empty PLAC gets two codes and no pointer.
TEST(LineCheck, PlacesBecomePlacePointers) {
    LineCheckRun run;
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 BIRT", "2 PLAC Toronto,Ontario , Canada",
                                  "1 DEAT", "2 PLAC"})),
              (Messages{{kBody + 3, "~MPLACNAM", ""},
                        {kBody + 5, "~MMISSVAL", ""},
                        {kBody + 5, "~MNOPLAC", ""}}));
    const testing::CheckedLine& plac = run.lines[kBody + 2];
    EXPECT_EQ(plac.pointer, "@Toronto, Ontario, Canada");
    EXPECT_EQ(plac.value, "");
    EXPECT_EQ(run.lines[kBody + 4].pointer, "");

    // The header's level-1 PLAC only describes the layout of places: it names no place.
    run.Run({"0 HEAD", "1 PLAC", "2 FORM City, County", "0 TRLR"});
    // The level-1 PLAC under HEAD is given the HEAD. prefix and is left without a place pointer.
    EXPECT_EQ(run.lines[1].tag, "HEAD.PLAC");
    EXPECT_EQ(run.lines[1].pointer, "");
}

// A level-2 SOUR with text becomes a pointer "@Inline:<text>@" and its value is cleared. An empty
// one becomes "@Inline:--unspecified--@" and is reported twice. The level-1 SOUR with a real
// pointer and the header SOUR keep what they had.
TEST(LineCheck, InlineSourcesBecomeInlineSourcePointers) {
    LineCheckRun run;
    run.Run(WithHeader({"0 @I1@ INDI", "1 BIRT", "2 SOUR Parish book", "2 SOUR", "1 SOUR @S1@"}));
    EXPECT_EQ(run.Codes(), (std::vector<std::string>{"~MMISSVAL", "~MNOSOUR"}));
    EXPECT_EQ(run.lines[kBody + 2].pointer, "@Inline:Parish book@");
    EXPECT_EQ(run.lines[kBody + 2].value, "");
    EXPECT_EQ(run.lines[kBody + 3].pointer, "@Inline:--unspecified--@");
    EXPECT_EQ(run.lines[kBody + 4].pointer, "@S1@");
    // The header's SOUR names the program that wrote the file.
    EXPECT_EQ(run.lines[1].tag, "HEAD.SOUR");
    EXPECT_EQ(run.lines[1].value, "Kinlet");
}

// With OneSpace a single space is put before the CONC value, even one that already starts with a
// space ("  rest", no message). With None or Unknown, a leading space is kept but reported as
// ~MCONCBAD.
TEST(LineCheck, ConcSpacing) {
    struct Case {
        ConcSpacing spacing;
        const char* value;
        const char* checked;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {ConcSpacing::OneSpace, "rest", " rest", {}},
        {ConcSpacing::None, "rest", "rest", {}},
        {ConcSpacing::None, " rest", " rest", {"~MCONCBAD"}},
        {ConcSpacing::Unknown, " rest", " rest", {"~MCONCBAD"}},
        {ConcSpacing::OneSpace, " rest", "  rest", {}},
    };
    for (const Case& c : cases) {
        LineCheckRun run;
        run.state.concSpacing = c.spacing;
        run.Run(WithHeader({"0 @N1@ NOTE Some", std::string("1 CONC ") + c.value}));
        EXPECT_EQ(run.lines[kBody + 1].value, c.checked) << c.value;
        EXPECT_EQ(run.Codes(), c.codes) << c.value;
    }
}

// VERS under HEAD.SOUR becomes HEAD.VERS, not HEAD.SOUR.VERS. CONC in the header keeps its plain
// tag.
TEST(LineCheck, HeaderTagsGetTheirPrefixAndCountAsData) {
    LineCheckRun run;
    run.Run(
        {"0 HEAD", "1 SOUR Kinlet", "2 VERS 1.0", "1 NOTE About", "2 CONC  this file", "0 TRLR"});
    EXPECT_EQ(run.lines[2].tag, "HEAD.VERS");
    EXPECT_EQ(run.lines[4].tag, "CONC");
    const TTagInfo* vers = FindTag(run.session.tags, "HEAD.VERS");
    ASSERT_NE(vers, nullptr);
    EXPECT_EQ(vers->TagText, "Version");
    // Header sub lines count as data. HEAD and TRLR each count as one record.
    EXPECT_EQ(vers->NumData, 1);
    EXPECT_EQ(FindTag(run.session.tags, "HEAD.SOUR")->NumData, 1);
    EXPECT_EQ(FindTag(run.session.tags, "HEAD")->NumRecords, 1);
    EXPECT_EQ(FindTag(run.session.tags, "TRLR")->NumRecords, 1);
    EXPECT_EQ(FindTag(run.session.tags, "CONC")->NumData, 1);
}

// The body has one record of each type; the counts below are per tag across the whole file.
TEST(LineCheck, TagCounts) {
    LineCheckRun run;
    run.Run(WithHeader({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "1 FAMS @F1@", "1 _GODP Anne",
                        "1 _FOO bar", "1 _BIRT x", "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 HUSB",
                        "3 AGE 30", "1 NOTE text", "2 CONT more"}));
    const TagCatalogue& tags = run.session.tags;
    EXPECT_EQ(FindTag(tags, "INDI")->NumRecords, 1);
    EXPECT_EQ(FindTag(tags, "BIRT")->NumFacts, 1);
    EXPECT_EQ(FindTag(tags, "DATE")->NumData, 1);
    EXPECT_EQ(FindTag(tags, "FAMS")->NumPointers, 1);
    // A user-defined tag such as _GODP carrying a value counts as a fact.
    EXPECT_EQ(FindTag(tags, "_GODP")->NumFacts, 1);
    // A pointer tag counts as a pointer wherever it stands.
    EXPECT_EQ(FindTag(tags, "HUSB")->NumPointers, 2);
    EXPECT_EQ(FindTag(tags, "NOTE")->NumFacts, 1);
    EXPECT_EQ(FindTag(tags, "CONT")->NumData, 1);

    // An unknown user tag is catalogued with a text formed from its name, "_FOO" as "Foo". It is
    // printable and not marked known.
    const TTagInfo* foo = FindTag(tags, "_FOO");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->TagText, "Foo");
    EXPECT_TRUE(foo->TagPrint);
    EXPECT_FALSE(foo->KnownTag);
    EXPECT_EQ(foo->NumFacts, 1);
    // "_BIRT" takes the text "Birth" rather than one formed from its name.
    EXPECT_EQ(TagText(tags, "_BIRT"), "Birth");
}

// FAMS with no pointer is reported as ~MOPTLINK, yet it still adds to the pointer count.
TEST(LineCheck, FamsWithoutPointerStillCountsAsPointer) {
    LineCheckRun run;
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 FAMS"})),
              (Messages{{kBody + 2, "~MOPTLINK", ""}}));
    EXPECT_EQ(FindTag(run.session.tags, "FAMS")->NumPointers, 1);
}

// An unknown level-0 tag gives only the structure message, not ~MNOXREF. It is still catalogued as
// a record with the text "Foo".
TEST(LineCheck, UnknownRecordWithoutId) {
    LineCheckRun run;
    EXPECT_EQ(run.Run(WithHeader({"0 FOO"})), (Messages{{kBody + 1, "~MGEDSTR", ""}}));
    const TTagInfo* foo = FindTag(run.session.tags, "FOO");
    ASSERT_NE(foo, nullptr);
    EXPECT_EQ(foo->TagText, "Foo");
    EXPECT_EQ(foo->NumRecords, 1);
}

TEST(LineCheck, VersionMessages) {
    struct Case {
        const char* tag;
        const char* version;
        const char* code; // "" for none
    };
    const Case cases[] = {
        {"EMAIL", "5.5", "~MADD551"}, {"EMAIL", "5.5.1", ""},    {"END", "5.3", "~MADD54"},
        {"END", "5.4", ""},           {"END", "5.5", "~MREM55"}, {"CHRI", "4.0", "~MREM21"},
        {"CHRI", "2.1", ""},          {"SPOU", "5.5", ""},
    };
    for (const Case& c : cases) {
        LineCheckRun run(c.version);
        // A user-defined parent keeps the structure checks out of the way.
        run.Run({"0 @X1@ _REC", std::string("1 ") + c.tag + " x"});
        const Messages expected =
            *c.code ? Messages{{2, c.code, std::string("\"") + c.tag + "\""}} : Messages{};
        EXPECT_EQ(run.recorder.messages, expected) << c.tag << " in " << c.version;
    }

    // With ftwText set, EMAIL in a 5.5 file gives no version message.
    LineCheckRun ftw("5.5");
    ftw.state.ftwText = true;
    ftw.Run({"0 @X1@ _REC", "1 EMAIL x"});
    EXPECT_EQ(ftw.recorder.messages, Messages{});
}

// In both legacy modes, an unknown header tag and a second SEX give no message. FAMI counts as a
// fact under gedcom10 and as a pointer under gedcom20. Only gedcom20 prefixes header tags with
// HEAD.
TEST(LineCheck, LegacyFilesGetNoStructureChecks) {
    for (const bool gedcom10 : {true, false}) {
        LineCheckRun run("2.0");
        run.state.gedcom10 = gedcom10;
        run.state.gedcom20 = !gedcom10;
        run.Run({"0 HEAD", "1 FOO", "0 @I1@ INDI", "1 SEX M", "1 SEX F", "1 FAMI @F1@", "0 TRLR"});
        EXPECT_EQ(run.recorder.messages, Messages{}) << gedcom10;
        const TTagInfo* fami = FindTag(run.session.tags, "FAMI");
        EXPECT_EQ(fami->NumPointers, gedcom10 ? 0 : 1);
        EXPECT_EQ(fami->NumFacts, gedcom10 ? 1 : 0);
        // GEDCOM 1.0 headers keep their tags as they are.
        EXPECT_EQ(run.lines[1].tag, gedcom10 ? "FOO" : "HEAD.FOO");
    }
}

// Maps two tag names onto GEDCOM tags and leaves every other tag unchanged.
class RenameToGedcom : public FtwTagMap {
public:
    void MapTag(std::string& tag) override {
        if (tag == "INDIVIDUAL") tag = "INDI";
        if (tag == "SEX_") tag = "SEX";
    }
};

// The renaming runs before matching and counting, so the two SEX_ lines count as two SEX under
// INDI. Index kBody is the record line, now tagged INDI.
TEST(LineCheck, FtwTextTagsAreRenamedFirst) {
    LineCheckRun run;
    RenameToGedcom rename;
    run.state.ftwText = true;
    run.state.ftwTags = &rename;
    EXPECT_EQ(
        run.Run(WithHeader({"0 @I1@ INDIVIDUAL", "1 SEX_ M", "1 SEX_ F"})),
        (Messages{{kBody + 3, "~MGCMANY", "Only 1 occurrence of SEX is allowed under INDI."}}));
    EXPECT_EQ(run.lines[kBody].tag, "INDI");
    EXPECT_EQ(FindTag(run.session.tags, "SEX")->NumFacts, 2);
}

// Both the underscored and the plain SCHEMA tag under a user-defined record give ~MSCHEMA.
TEST(LineCheck, SchemaTags) {
    LineCheckRun run;
    run.Run(WithHeader({"0 @X1@ _REC", "1 _SCHEMA", "1 SCHEMA"}));
    EXPECT_EQ(run.Codes(), (std::vector<std::string>{"~MSCHEMA", "~MSCHEMA"}));
}

// The BIRT date is replaced by its sort form with no message. The CHAN date "05 JAN 2001" is
// reported as ~MDATEXINV and kept as written. "JANUARY" is reported as ~MDATUSE, naming "JAN", yet
// still rewritten.
TEST(LineCheck, DatesAreRewrittenIntoSortDates) {
    LineCheckRun run;
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 BIRT", "2 DATE 1 JAN 1900", "1 CHAN",
                                  "2 DATE 05 JAN 2001", "1 _MILT", "2 DATE 5 JANUARY 1918"})),
              (Messages{{kBody + 5, "~MDATEXINV", ""},
                        {kBody + 7, "~MDATUSE", "Month should be \"JAN\"."}}));
    EXPECT_EQ(run.lines[kBody + 2].value, "/219001013//");
    EXPECT_EQ(run.lines[kBody + 4].value, "05 JAN 2001");
    // Under a user-defined tag dates are still checked and rewritten.
    EXPECT_EQ(run.lines[kBody + 6].value, "/219181053//");
}

// The jump from level 2 to 4 under _MILT gives no message. The later level-2 DATE lines are still
// inside _MILT, so two DATEs there are not counted against any limit.
TEST(LineCheck, LevelJumpsInsideExemptSubtreesStayExempt) {
    LineCheckRun run;
    EXPECT_EQ(run.Run(WithHeader({"0 @I1@ INDI", "1 BIRT", "2 DATE 1900", "1 _MILT", "2 _X", "4 _Y",
                                  "2 DATE 1901", "2 DATE 1902"})),
              Messages{});
}

} // namespace
} // namespace kinlet
