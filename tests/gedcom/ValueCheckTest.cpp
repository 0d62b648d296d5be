// CheckValue by value type: lengths, lists, dates, periods, LDS and exact dates, places.
#include <gtest/gtest.h>

#include "core/CustomTexts.h"
#include "gedcom/ValueCheck.h"
#include "LineCheckSupport.h"

namespace kinlet {
namespace {

using testing::Message;
using testing::RecordingMessages;
using Messages = std::vector<Message>;

const char* const kLanguages =
    "Afrikaans,Albanian,Anglo-Saxon,Catalan,Catalan_Spn,Czech,Danish,Dutch,English,Esperanto,"
    "Estonian,Faroese,Finnish,French,German,Hawaiian,Hungarian,Icelandic,Indonesian,Italian,"
    "Latvian,Lithuanian,Navaho,Norwegian,Polish,Portuguese,Romanian,Serbo_Croa,Slovak,Slovene,"
    "Spanish,Swedish,Turkish,Wendic";

class ValueCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Rebuilt before every TEST_F body, so no case sees grammar state left behind by another
        // test.
        BuildGrammar(grammar);
        InitCustomTexts(texts);
    }
    // The messages of one check; value is rewritten in place.
    Messages Check(std::string_view kind, std::string& value) {
        // A fresh recorder per call means the returned list holds only this check's messages, not
        // those of earlier cases in the same loop.
        RecordingMessages recorder;
        // value goes in by non-const reference: the Dates cases show CheckValue replacing the
        // text, while LengthsAndLists expects it back unchanged.
        CheckValue(grammar, texts, recorder, kind, value, date);
        return recorder.messages;
    }
    Grammar grammar;
    CustomTexts texts;
    // Passed to every CheckValue call and never reset between calls within one test.
    ParsedDate date;
};

// Table-driven: each case names a value type, a value and the exact messages expected, each
// message compared as the triple {0, key, detail}.
TEST_F(ValueCheckTest, LengthsAndLists) {
    struct Case {
        const char* kind;
        const char* value;
        Messages expected;
    };
    // Rules shown here: "MM" reports only the length error, a "|NULL" suffix lets an empty value
    // pass, list matches ignore letter case but not a trailing space ("birth "), and an unknown
    // type name yields ~MINTPARS.
    const Case cases[] = {
        {"SEX_VALUE", "M", {}},
        {"SEX_VALUE", "m", {}},
        {"SEX_VALUE", "X", {{0, "~MVALLIST", "M,F,U"}}},
        // Too long: no list check.
        {"SEX_VALUE", "MM", {{0, "~MVALLONG", "Has 2 characters but only allowed 1"}}},
        {"SEX_VALUE", "", {{0, "~MMISSVAL", ""}}},
        {"SUBMITTER_TEXT", "", {{0, "~MMISSVAL", ""}}},
        {"SUBMITTER_TEXT|NULL", "", {}},
        {"SOCIAL_SECURITY_NUMBER", "1234", {{0, "~MVALSHORT", "Has 4 characters but requires 9"}}},
        {"NAME_TYPE", "a", {{0, "~MVALSHORT", "Has 1 character but requires 3"}}},
        // Lengths count UTF-16 units, not bytes.
        {"NAME_PIECE_PREFIX",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         {}},
        {"PEDIGREE_LINKAGE_TYPE", "ADOPTED", {}},
        {"PEDIGREE_LINKAGE_TYPE", "Birth", {}},
        {"PEDIGREE_LINKAGE_TYPE", "birth ", {{0, "~MVALLIST", "adopted,birth,foster,sealing"}}},
        {"LANGUAGE_OF_TEXT", "english", {}},
        {"LANGUAGE_OF_TEXT", "Klingon", {{0, "~MVALLIST", kLanguages}}},
        {"LDS_SPOUSE_SEALING_DATE_STATUS", "dns/can", {}},
        {"Y|NULL", "Y", {}},
        {"Y|NULL", "N", {{0, "~MYORNULL", ""}}},
        {"NO_SUCH_TYPE", "x", {{0, "~MINTPARS", "L4, Element=NO_SUCH_TYPE"}}},
    };
    for (const Case& c : cases) {
        // Copied into a mutable string because CheckValue takes the value by reference.
        std::string value = c.value;
        EXPECT_EQ(Check(c.kind, value), c.expected) << c.kind << " " << c.value;
        // None of these types rewrite the value, so it must come back exactly as given.
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(ValueCheckTest, NonAsciiListValuesCompareInUpperCase) {
    // A hand-built one-type grammar, so the allowed list can hold non-ASCII words.
    Grammar custom;
    custom.ValueTypes.push_back({"GREETING", {1, 20}, ValueContent::List, "Grüße,Hallo"});
    // Registers the name at position 0 so "GREETING" resolves to the entry just pushed.
    custom.ValueTypeIndex.emplace("GREETING", 0);
    // One recorder across all three calls, so the single expectation at the end covers them
    // together.
    RecordingMessages recorder;
    // Accepted: upper-casing "Grüße" gives "GRÜSSE", so ß and SS compare equal.
    std::string value = "GRÜSSE";
    CheckValue(custom, texts, recorder, "GREETING", value, date);
    value = "grüße";
    CheckValue(custom, texts, recorder, "GREETING", value, date);
    // The trailing "!" makes this the only rejected value, hence exactly one ~MVALLIST message.
    value = "Grüsse!";
    CheckValue(custom, texts, recorder, "GREETING", value, date);
    EXPECT_EQ(recorder.messages, (Messages{{0, "~MVALLIST", "Grüße,Hallo"}}));
}

// Each case also gives the value's text afterwards: a readable date is replaced by another form,
// an unreadable one is wrapped in parentheses with the problem appended between asterisks, and
// exact-date types leave a bad value untouched.
TEST_F(ValueCheckTest, Dates) {
    struct Case {
        const char* kind;
        const char* value;
        const char* checked; // the value afterwards
        Messages expected;
    };
    // "ABT 1900" passes as ENTRY_RECORDING_DATE but as DATE_PERIOD draws ~MDATPER while still
    // being rewritten; DATE_LDS_ORD flags a Julian date or unreadable text with ~MLDSGREG; exact
    // dates reject a zero-padded day or year, a full month name, a five-digit year and ISO form.
    const Case cases[] = {
        {"DATE_VALUE", "1 JAN 1900", "/219001013//", {}},
        {"DATE_VALUE",
         "5 JANUARY 1900",
         "/219001053//",
         {{0, "~MDATUSE", "Month should be \"JAN\"."}}},
        {"DATE_VALUE",
         "Spring 1900",
         "(Spring 1900)*Month invalid*",
         {{0, "~MDATINV", "Month invalid"}}},
        // Only the problem list of an unreadable value is read, never the value's own text.
        {"DATE_VALUE", "(*1900*, or so)", "(*1900*, or so)", {}},
        {"DATE_VALUE",
         "Spring *1900*",
         "(Spring *1900*)*Month invalid*",
         {{0, "~MDATINV", "Month invalid"}}},
        {"ENTRY_RECORDING_DATE", "ABT 1900", "/21900///4//", {}},
        {"DATE_PERIOD", "FROM 1900 TO 1910", "/21900zzz9///21910///2//", {}},
        {"DATE_PERIOD", "TO 1910", "/21910///2//", {}},
        {"DATE_PERIOD", "ABT 1900", "/21900///4//", {{0, "~MDATPER", ""}}},
        // A period is at least 7 characters long: a shorter value gets no date check.
        {"DATE_PERIOD", "1900", "1900", {{0, "~MVALSHORT", "Has 4 characters but requires 7"}}},
        {"DATE_PERIOD", "(about then)", "(about then)", {}},
        {"DATE_LDS_ORD", "1 JAN 1900", "/219001013//", {}},
        {"DATE_LDS_ORD", "@#DJULIAN@ 1 JAN 1700", "A217001013//", {{0, "~MLDSGREG", ""}}},
        {"DATE_LDS_ORD", "(about then)", "(about then)", {{0, "~MLDSGREG", ""}}},
        {"CHANGE_DATE", "5 JAN 2001", "/220011053//", {}},
        {"CHANGE_DATE", "5 Jan 2001", "/220011053//", {}},
        {"CHANGE_DATE", "15 JAN 2001", "/220011153//", {}},
        {"CHANGE_DATE", "05 JAN 2001", "05 JAN 2001", {{0, "~MDATEXINV", ""}}},
        {"CHANGE_DATE", "5 JAN 0201", "5 JAN 0201", {{0, "~MDATEXINV", ""}}},
        {"CHANGE_DATE", "5 JUNE 2001", "5 JUNE 2001", {{0, "~MDATEXINV", ""}}},
        {"CHANGE_DATE", "5 XYZ 2001", "5 XYZ 2001", {{0, "~MDATEXINV", ""}}},
        {"TRANSMISSION_DATE", "5 JAN 20011", "5 JAN 20011", {{0, "~MDATEXINV", ""}}},
        {"PUBLICATION_DATE", "2001-01-05", "2001-01-05", {{0, "~MDATEXINV", ""}}},
    };
    for (const Case& c : cases) {
        std::string value = c.value;
        EXPECT_EQ(Check(c.kind, value), c.expected) << c.kind << " " << c.value;
        // Unlike LengthsAndLists, the value is compared with the case's checked text, not the
        // input.
        EXPECT_EQ(value, c.checked) << c.kind << " " << c.value;
    }
}

// Place names are split at commas and rejoined with ", "; any change to the text raises ~MPLACNAM.
TEST_F(ValueCheckTest, PlaceNames) {
    struct Case {
        const char* place;
        const char* normal;
    };
    // Parts after the first lose surrounding spaces and get one space after the comma ("Ontario ,
    // Canada" becomes "Ontario, Canada"); the first part is kept verbatim, so " Toronto " keeps
    // both spaces.
    const Case cases[] = {
        {"Toronto,Ontario , Canada", "Toronto, Ontario, Canada"},
        {"Toronto, Ontario, Canada", "Toronto, Ontario, Canada"},
        {"Toronto", "Toronto"},
        // The first part stands as it is; empty parts stay.
        {" Toronto ,Ontario", " Toronto , Ontario"},
        {"Toronto,,Canada", "Toronto, , Canada"},
        {"Toronto, , Canada", "Toronto, , Canada"},
        {"Toronto,", "Toronto, "},
        {",", ", "},
    };
    for (const Case& c : cases) {
        std::string place = c.place;
        // A message is expected exactly when normalizing changes the text, so an already-normal
        // name yields none.
        const Messages expected =
            std::string_view(c.place) == c.normal ? Messages{} : Messages{{0, "~MPLACNAM", ""}};
        EXPECT_EQ(Check("PLACE_NAME", place), expected) << c.place;
        EXPECT_EQ(place, c.normal);
    }
    std::string place = "Toronto,Ontario";
    // The return value tells whether the text changed, so the second call on the normalized text
    // returns false.
    EXPECT_TRUE(NormalizePlaceName(place, nullptr));
    EXPECT_EQ(place, "Toronto, Ontario");
    EXPECT_FALSE(NormalizePlaceName(place, nullptr));
}

} // namespace
} // namespace kinlet
