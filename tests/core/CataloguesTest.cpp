// The built-in tag and custom-text tables: counts, notes and exact sample entries.
#include <gtest/gtest.h>

#include <map>

#include "core/CustomTexts.h"
#include "core/TagCatalogue.h"

namespace kinlet {
namespace {

// DefaultTagRows holds 448 rows but the built catalogue holds 445, so InitTagCatalogue is expected
// to keep one entry for each of the three doubled tags. The eleven expected note counts add up to
// 445 (257+20+8+13+4+55+2+1+11+17+57).
TEST(TagCatalogue, BuiltInTableHasItsCountsAndNotes) {
    EXPECT_EQ(DefaultTagRows().size(), 448u); // EVEN, SPOU and CT are defined twice
    TagCatalogue tags;
    InitTagCatalogue(tags);
    EXPECT_EQ(tags.Entries.size(), 445u);
    // Counting into a std::map makes the comparison independent of the catalogue's order; the key
    // "" counts entries that carry no note.
    std::map<std::string, int> notes;
    for (const TTagInfo& e : tags.Entries)
        ++notes[e.TagDescription];
    const std::map<std::string, int> expected = {
        {"", 257},     {"A54", 20},    {"A55", 8},  {"A551", 13}, {"R53", 4}, {"R54", 55},
        {"A54R55", 2}, {"A54R551", 1}, {"R21", 11}, {"XXX", 17},  {"G1", 57}};
    EXPECT_EQ(notes, expected);
}

TEST(TagCatalogue, SampleEntries) {
    TagCatalogue tags;
    InitTagCatalogue(tags);
    struct Case {
        const char* tag;
        const char* text;
        bool print;
        const char* note;
    };
    // The keys include dotted paths such as "HEAD.DATE" and the "NAME.TYPE-maiden" form, which
    // FindTag must find as whole keys. "CONC" and "FY" show that an entry's text may be empty.
    const Case cases[] = {
        {"BIRT", "Birth", true, ""},
        {"CITY", "City", false, ""},
        {"CONC", "", true, ""},
        {"HEAD.DATE", "File created", true, ""},
        {"HEAD._FA13", "_FA13", true, ""},
        {"_EVENT_DEFN._SEN8", "Event sentence 8", true, ""},
        {"_SEN3", "Sentence 3", true, ""},
        {"EMAIL", "Email", true, "A551"},
        {"LABL", "=", true, "R54"},
        {"BLOB", "Blob", false, "A54R551"},
        {"SPOU", "Spouse", true, "XXX"},
        {"FY", "", false, "G1"},
        {"NAME.TYPE-maiden", "Name before marriage", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const TTagInfo* e = FindTag(tags, c.tag);
        // ASSERT_NE returns from the whole test on a missing tag, which skips the later cases, but
        // it keeps e from being dereferenced when null. SCOPED_TRACE names the tag in every
        // failure.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->TagText, c.text);
        EXPECT_EQ(e->TagPrint, c.print);
        EXPECT_EQ(e->TagDescription, c.note);
        // Each built-in sample is expected to be known, unlike the "_FOO" entry that SetTagInfo
        // adds below.
        EXPECT_TRUE(e->KnownTag);
    }
}

TEST(TagCatalogue, UnknownTagsAndSetTagInfo) {
    TagCatalogue tags;
    InitTagCatalogue(tags);
    // For an absent tag, TagText falls back to the tag itself and TagPrint to true, while
    // DefaultTagText answers empty. A caller can therefore tell that no built-in text exists.
    EXPECT_EQ(TagText(tags, "ZZZZ"), "ZZZZ");
    EXPECT_TRUE(TagPrint(tags, "ZZZZ"));
    EXPECT_EQ(DefaultTagText(tags, "ZZZZ"), "");
    // A new entry is title-cased and unknown; an existing one keeps the text exactly.
    const TTagInfo& foo = SetTagInfo(tags, "_FOO", "FOO", true, false);
    EXPECT_EQ(foo.TagText, "Foo");
    EXPECT_FALSE(foo.KnownTag);
    // After BIRT is overwritten, TagText answers the new text while DefaultTagText still answers
    // "Birth", so the built-in text must be kept apart from the text that was set.
    SetTagInfo(tags, "BIRT", "geburt", true, true);
    EXPECT_EQ(TagText(tags, "BIRT"), "geburt");
    EXPECT_EQ(DefaultTagText(tags, "BIRT"), "Birth");
}

TEST(TagCatalogue, VersionNotes) {
    struct Case {
        const char* note;
        const char* version;
        const char* message;
    };
    // Each case gives a note, a file version and the message VersionCheckMessage should answer;
    // empty means no complaint. "A54R55" gives "~MADD54" at 5.3, nothing at 5.4 and "~MREM55" at
    // 5.5, so both parts of a combined note are checked.
    const Case cases[] = {
        {"A551", "5.5", "~MADD551"},  {"A551", "5.5.1", ""},
        {"A54R55", "5.3", "~MADD54"}, {"A54R55", "5.4", ""},
        {"A54R55", "5.5", "~MREM55"}, {"R21", "4.0", "~MREM21"},
        {"R21", "2.1", ""},           {"XXX", "5.5", ""},
        {"R54", "5.5.1", "~MREM54"},  {"A54R551", "5.5.1", "~MREM551"},
    };
    // Streaming the note and version names the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(VersionCheckMessage(c.note, c.version), c.message) << c.note << " " << c.version;
}

TEST(CustomTexts, BuiltInTableHasItsFamilies) {
    CustomTexts texts;
    InitCustomTexts(texts);
    // The 375 texts of the table, the five messages of GEDCOM 7.0 files (~M7...) and the label
    // of a GEDZIP archive's media files (~TMEDIA).
    EXPECT_EQ(texts.Entries.size(), 381u);
    // A code is grouped under "$" when it starts with "$", otherwise under its first two
    // characters, so "~MBLANK" counts under "~M".
    std::map<std::string, int> families;
    for (const TCustomTextInfo& e : texts.Entries) {
        const std::string& code = e.CustomTextName;
        ++families[code[0] == '$' ? "$" : code.substr(0, 2)];
    }
    // The +5 here and the +1 for "~T" are the extra entries named in the comment above the size
    // check.
    EXPECT_EQ(families["~M"] + families["~I"] + families["~F"], 119 + 5);
    EXPECT_EQ(families["~D"], 65);
    EXPECT_EQ(families["~P"], 37);
    EXPECT_EQ(families["$"], 38);
    EXPECT_EQ(families["~X"], 20);
    EXPECT_EQ(families["~H"], 26);
    EXPECT_EQ(families["~T"], 49 + 1);
    EXPECT_EQ(families["~W"], 9);
}

TEST(CustomTexts, SampleEntriesAndUnknownCodes) {
    CustomTexts texts;
    InitCustomTexts(texts);
    EXPECT_EQ(CustomText(texts, "~MBLANK"), "Error: GEDCOM grammar. This line has no content.");
    // FindCustomText answers the whole entry, whose CustomTextDescription holds a second text
    // beside the one CustomText answers.
    EXPECT_EQ(FindCustomText(texts, "~MBLANK")->CustomTextDescription,
              "Kinlet will ignore this line.");
    EXPECT_EQ(CustomText(texts, "~MOPTXFIR"), "Error: GEDCOM grammar. XREF ID does not follow the "
                                              "opening \"@\" with A-Z, a-z, _ or 0-9.");
    EXPECT_EQ(CustomText(texts, "~XWOULD"), "Would have been 80");
    EXPECT_EQ(FindCustomText(texts, "$SF")->CustomTextDescription, "spouse (wife)");
    // "~DDIFFY" is a known code with an empty text, unlike an unknown code, which answers itself.
    EXPECT_EQ(CustomText(texts, "~DDIFFY"), "");
    EXPECT_EQ(CustomText(texts, "~HLINE1"), "The Zozavudizi Divaru");
    EXPECT_EQ(CustomText(texts, "~UNREF"), "--unreferenced--");
    // The first and last entries pin the table's order.
    EXPECT_EQ(texts.Entries.front().CustomTextName, "~MINTPARS");
    EXPECT_EQ(texts.Entries.back().CustomTextName, "~UNREF");

    EXPECT_EQ(CustomText(texts, "~NOSUCH"), "~NOSUCH");
    EXPECT_TRUE(CustomTextPrint(texts, "~NOSUCH"));
    // An unknown code given to SetCustomText becomes a new entry whose description is "XXX".
    SetCustomText(texts, "~NOSUCH", "x", false);
    EXPECT_EQ(FindCustomText(texts, "~NOSUCH")->CustomTextDescription, "XXX");
    // Passing back the current print flag changes only the text, and DefaultCustomText still
    // answers the built-in one.
    SetCustomText(texts, "~TREADY", "Bereit", CustomTextPrint(texts, "~TREADY"));
    EXPECT_EQ(CustomText(texts, "~TREADY"), "Bereit");
    EXPECT_EQ(DefaultCustomText(texts, "~TREADY"), "Kinlet is ready for input");
}

} // namespace
} // namespace kinlet
