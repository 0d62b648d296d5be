// Sniffing: type, version and header values from the first bytes; marks and UTF-16 without
// mark; embedded headers; whole-file decoding; the file-type and character-set decisions;
// the corpus files and `kinlet-cli sniff`.
#include "gedcom/Sniff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "support/Corpus.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"

namespace kinlet {
namespace {

namespace fs = std::filesystem;

// ASCII text as UTF-16 bytes.
std::string Utf16(std::string_view ascii, bool bigEndian) {
    // Each ASCII byte is paired with a zero byte, placed first for big-endian and second for
    // little-endian: "AB" gives "\0A\0B" big-endian and "A\0B\0" little-endian.
    std::string out;
    for (const char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

// The seven answers joined by " | ", for one-line comparisons.
std::string Answers(const SniffResult& r) {
    // Joining in this fixed order lets one string compare all seven fields; an empty field shows
    // as nothing between two separators, as SourceVers does in many cases.
    return r.Type + " | " + r.Version + " | " + r.CHAR + " | " + r.DEST + " | " + r.Source + " | " +
           r.SourceVers + " | " + r.BOM;
}

struct SniffCase {
    const char* name;
    std::string bytes;
    std::string answers; // Type | Version | CHAR | DEST | Source | SourceVers | BOM
    // Embedded headers count only for names ending in .ged, so the cases that test that set this;
    // the rest use the default.
    std::string fileName = "test.ged";
};

// gtest prints a parameter through PrintTo, so failures show the case name instead of the raw
// bytes.
void PrintTo(const SniffCase& c, std::ostream* os) {
    *os << c.name;
}

class SniffCases : public ::testing::TestWithParam<SniffCase> {};

// Each case runs SniffGedcomBytes on its bytes and file name and compares the joined answers.
TEST_P(SniffCases, Answers) {
    const SniffCase& c = GetParam();
    EXPECT_EQ(Answers(SniffGedcomBytes(c.bytes, c.fileName)), c.answers);
}

// A 5.5 header with no CHAR line; the cases that use it append their own CHAR line.
const std::string kHead55 = "0 HEAD\r\n1 SOUR Kinlet\r\n1 GEDC\r\n2 VERS 5.5\r\n";

// In the answers "---" marks a value not found and an empty SourceVers means no version under
// SOUR. The cases show the rules the sniffer keeps: the first DEST and CHAR win, CONC joins header
// values, a Type whose version differs from the declared one names the declared one in
// parentheses, any 7.x version becomes 7.0 but a bare 7 does not, unrecognised text gives "Nothing
// found" and empty bytes give "Cannot open".
const SniffCase kSniffCases[] = {
    {"Gedcom551",
     "0 HEAD\r\n1 SOUR Kinlet\r\n2 VERS 1.2\r\n2 NAME Kinlet reader\r\n1 DEST ANSTFILE\r\n"
     "1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n",
     "GEDCOM 5.5.1 | 5.5.1 | UTF-8 | ANSTFILE | Kinlet | 1.2 | ---"},
    {"Utf8GuessesNewerVersion", kHead55 + "1 CHAR UTF-8\r\n",
     "GEDCOM 5.5.1 (Not 5.5) | 5.5.1 | UTF-8 | --- | Kinlet |  | ---"},
    {"NewTagsGuessNewerVersion",
     "0 HEAD\n1 SOUR X\n2 CORP Y\n3 EMAIL a@b.c\n1 GEDC\n2 VERS 5.5\n1 CHAR ANSEL\n",
     "GEDCOM 5.5.1 (Not 5.5) | 5.5.1 | ANSEL | --- | X |  | ---"},
    {"PafFiveGuessesNewerVersion",
     "0 HEAD\n1 SOUR PAF\n2 VERS 5.2.18.0\n1 GEDC\n2 VERS 5.5\n1 CHAR ANSEL\n",
     "GEDCOM 5.5.1 (Not 5.5) | 5.5.1 | ANSEL | --- | PAF | 5.2.18.0 | ---"},
    {"PafTwoKeepsVersion", "0 HEAD\n1 SOUR PAF\n2 VERS 2.2\n1 GEDC\n2 VERS 5.5\n1 CHAR ANSEL\n",
     "GEDCOM 5.5 | 5.5 | ANSEL | --- | PAF | 2.2 | ---"},
    {"MyHeritage",
     "0 HEAD\n1 SOUR MYHERITAGE\n2 NAME MyHeritage Family Tree Builder\n2 VERS 5.5\n1 GEDC\n"
     "2 VERS 5.5\n1 CHAR UTF-8\n",
     "GEDCOM 5.5.1 (Not 5.5) | 5.5.1 | UTF-8 | --- | MyHeritage Family Tree Builder | 5.5 | ---"},
    {"MyHeritage551",
     "0 HEAD\n1 SOUR MYHERITAGE\n2 VERS 5.5.1\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n",
     "GEDCOM 5.5.1 | 5.5.1 | UTF-8 | --- | MYHERITAGE |  | ---"},
    {"SourceFromName", "0 HEAD\n1 SOUR\n2 NAME Writer\n1 GEDC\n2 VERS 5.5.1\n",
     "GEDCOM 5.5.1 | 5.5.1 | --- | --- | Writer |  | ---"},
    {"FirstDestAndCharWin",
     "0 HEAD\n1 DEST A\n1 DEST B\n1 CHAR ANSEL\n1 CHAR UTF-8\n1 GEDC\n2 VERS 5.5.1\n",
     "GEDCOM 5.5.1 | 5.5.1 | ANSEL | A | --- |  | ---"},
    {"SpaceAfterHead", "0 HEAD \n1 GEDC\n2 VERS 5.5\n",
     "GEDCOMsp 5.5 | 5.5 | --- | --- | --- |  | ---"},
    {"FtwText", "0 HEADER\n1 SOURCE FTW\n2 VERSION 3.0\n1 CHARACTER ANSI\n",
     "FTW TEXT 3.0 | 3.0 | ANSI | --- | FTW | 3.0 | ---"},
    {"Gedcom10", "0HH\n1HS PAF\n", "GEDCOM 1.0 | 1.0 | --- | --- | --- |  | ---"},
    {"Gedcom20", "0 HEAD\n1 SYST PAF\n1 CHAR ASCII\n",
     "GEDCOM 2.0 | 2.0 | ASCII | --- | PAF |  | ---"},
    {"SourceVersionMeans30", "0 HEAD\n1 SOUR X\n2 VERS 2\n",
     "GEDCOM 3.0 | 3.0 | --- | --- | X | 2 | ---"},
    {"SourceMeans21", "0 HEAD\n1 SOUR X\n", "GEDCOM 2.1 | 2.1 | --- | --- | X |  | ---"},
    {"NoVersion", "0 HEAD\n1 CHAR ASCII\n",
     "GEDCOM ??? (Not provided) | ??? | ASCII | --- | --- |  | ---"},
    {"Version501", "0 HEAD\n1 GEDC\n2 VERS 5.01\n",
     "GEDCOM 5.1 (Not 5.01) | 5.1 | --- | --- | --- |  | ---"},
    {"Version4Plus", "0 HEAD\n1 GEDC\n2 VERS 4+\n",
     "GEDCOM 4.0 (Not 4+) | 4.0 | --- | --- | --- |  | ---"},
    {"EmptyVersionLegacy", "0 HEAD\n1 SOUR Legacy\n1 GEDC\n2 VERS\n",
     "GEDCOM 5.5 (Not provided) | 5.5 | --- | --- | Legacy |  | ---"},
    {"EmptyVersion", "0 HEAD\n1 GEDC\n2 VERS\n",
     "GEDCOM 4.0 (Not provided) | 4.0 | --- | --- | --- |  | ---"},
    {"VersionBefore40", "0 HEAD\n1 GEDC\n2 VERS 3.0\n",
     "GEDCOM 4.0 (Not 3.0) | 4.0 | --- | --- | --- |  | ---"},
    {"VersionWithPrefix", "0 HEAD\n1 GEDC\n2 VERS GEDCOM 5.5\n",
     "GEDCOM 5.5 | 5.5 | --- | --- | --- |  | ---"},
    {"Version70", "0 HEAD\n1 GEDC\n2 VERS 7.0\n", "GEDCOM 7.0 | 7.0 | --- | --- | --- |  | ---"},
    // Every version 7.x is the GEDCOM 7.0 standard.
    {"Version70Release", "0 HEAD\n1 GEDC\n2 VERS 7.0.14\n",
     "GEDCOM 7.0 | 7.0 | --- | --- | --- |  | ---"},
    {"Version71", "0 HEAD\n1 SCHMA\n2 TAG _X http://x\n1 GEDC\n2 VERS 7.1\n",
     "GEDCOM 7.0 | 7.0 | --- | --- | --- |  | ---"},
    {"Version7NotMinor", "0 HEAD\n1 GEDC\n2 VERS 7\n", "GEDCOM 7 | 7 | --- | --- | --- |  | ---"},
    // A GEDCOM 7.0 file is UTF-8 with or without the mark: its header reads as UTF-8.
    {"Version70Utf8WithoutMark", "0 HEAD\n1 GEDC\n2 VERS 7.0\n1 SOUR \xC3\x84rzte\n",
     "GEDCOM 7.0 | 7.0 | --- | --- | \xC3\x84rzte |  | ---"},
    {"ExtendedLocations", "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 _EXTENDED_LOCATIONS\n",
     "GEDCOM EL 5.5.1 | 5.5.1 | --- | --- | --- |  | ---"},
    {"EventOriented", "0 HEAD\n1 GEDC\n2 VERS 5.5\n2 FORM EVENT_ORIENTED\n3 FORM EVENT\n",
     "Event GEDCOM 5.5 EVENT_ORIENTED | 5.5 | --- | --- | --- |  | ---"},
    {"FormOtherThanLineageLinked", "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE_LINKED\n",
     "GEDCOM 5.5.1 LINEAGE_LINKED | 5.5.1 | --- | --- | --- |  | ---"},
    {"FormInAnyCase", "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM Lineage-Linked\n",
     "GEDCOM 5.5.1 | 5.5.1 | --- | --- | --- |  | ---"},
    {"ConcJoinsHeaderValues", "0 HEAD\n1 SOUR Fam\n2 CONC ily\n",
     "GEDCOM 2.1 | 2.1 | --- | --- | Family |  | ---"},
    {"Utf8Mark",
     "\xEF\xBB\xBF"
     "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n",
     "GEDCOM 5.5.1 | 5.5.1 | UTF-8 | --- | --- |  | EF BB BF (UTF-8)"},
    {"Utf16LittleEndianMark",
     "\xFF\xFE" + Utf16("0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UNICODE\r\n", false),
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | --- | --- |  | FF FE (UTF-16, little-endian)"},
    {"Utf16BigEndianMark",
     "\xFE\xFF" + Utf16("0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UNICODE\r\n", true),
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | --- | --- |  | FE FF (UTF-16, big-endian)"},
    {"Utf16LittleEndianWithoutMark", Utf16("0 HEAD\n1 GEDC\n2 VERS 5.5\n1 CHAR UNICODE\n", false),
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | --- |  | No BOM (file is UTF-16, little-endian)"},
    {"Utf16BigEndianWithoutMark", Utf16("0 HEAD\n1 GEDC\n2 VERS 5.5\n1 CHAR UNICODE\n", true),
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | --- |  | No BOM (file is UTF-16, big-endian)"},
    {"Utf16SpaceAfterHead", Utf16("0 HEAD \n1 GEDC\n2 VERS 5.5\n", true),
     "GEDCOMsp 5.5 | 5.5 | --- | --- | --- |  | No BOM (file is UTF-16, big-endian)"},
    {"MarkKinletCannotDecode",
     "\x2B\x2F\x76"
     "0 HEAD\n1 GEDC\n2 VERS 5.5\n",
     "GEDCOM 5.5 | 5.5 | --- | --- | --- |  | 2B 2F 76 (Kinlet does not recognize this encoding)"},
    {"MarkWithoutHeader",
     "\xEF\xBB\xBF"
     "Hello\n",
     "Nothing found |  | --- | --- | --- |  | ---"},
    {"NothingFound", "Hello\n", "Nothing found |  | --- | --- | --- |  | ---"},
    {"HeaderCutShort", "0 HEAD", "Nothing found |  | --- | --- | --- |  | ---"},
    {"HeadWithOtherLetters", "0 HEADX\n", "Nothing found |  | --- | --- | --- |  | ---"},
    {"EmbeddedInGed", "Some mail text\r\n\r\n0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n",
     "Embedded GEDCOM 5.5.1 | 5.5.1 | --- | --- | --- |  | ---", "family.ged"},
    {"EmbeddedOnlyInGed", "Some mail text\r\n\r\n0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n",
     "Nothing found |  | --- | --- | --- |  | ---", "family.txt"},
    {"ExtensionInAnyCase", "x\n0 HEAD\n1 GEDC\n2 VERS 5.5\n",
     "Embedded GEDCOM 5.5 | 5.5 | --- | --- | --- |  | ---", "/a.b/FAMILY.Ged"},
    {"Empty", "", "Cannot open |  | --- | --- | --- |  | ---"},
    // Only the first 4096 bytes are read: a version further on is not seen.
    {"OnlyTheFirstBytes", "0 HEAD\n1 NOTE " + std::string(4100, 'x') + "\n1 GEDC\n2 VERS 5.5\n",
     "GEDCOM ??? (Not provided) | ??? | --- | --- | --- |  | ---"},
};

// Test names come from each case's name field, so names must stay unique and be made only of
// letters, digits and underscores.
std::string SniffName(const ::testing::TestParamInfo<SniffCase>& info) {
    return info.param.name;
}

// Creates one test per entry of kSniffCases under the prefix Sniff.
INSTANTIATE_TEST_SUITE_P(Sniff, SniffCases, ::testing::ValuesIn(kSniffCases), SniffName);

// Besides the seven strings, a result carries type flags plus the encoding and text offset that
// the loader reads.
TEST(Sniff, SetsWhatTheLoaderNeeds) {
    const SniffResult ged10 = SniffGedcomBytes("0HH\n", "a.ged");
    EXPECT_TRUE(ged10.IsGedcom10());
    // A 0HH header sets both the 1.0 type and the gedcom10Header flag.
    EXPECT_TRUE(ged10.gedcom10Header);
    EXPECT_TRUE(SniffGedcomBytes("0 HEAD\n1 SYST X\n", "a.ged").IsGedcom20());
    EXPECT_TRUE(SniffGedcomBytes("0 HEADER\n", "a.ged").IsFtwText());

    const SniffResult le = SniffGedcomBytes(Utf16("0 HEAD\n", false), "a.ged");
    // Without a mark the UTF-16 text begins at byte 0 and HasMark is false.
    EXPECT_EQ(le.textEncoding, TextEncoding::Utf16LE);
    EXPECT_EQ(le.textStart, 0u);
    EXPECT_FALSE(le.HasMark());
    const SniffResult be = SniffGedcomBytes("\xFE\xFF" + Utf16("0 HEAD\n", true), "a.ged");
    EXPECT_EQ(be.textEncoding, TextEncoding::Utf16BE);
    // The two-byte mark is skipped: text starts at offset 2.
    EXPECT_EQ(be.textStart, 2u);
    EXPECT_TRUE(be.HasMark());
    // The loader reads files without a recognized header too, so the mark still counts.
    const SniffResult nothing = SniffGedcomBytes("\xEF\xBB\xBF"
                                                 "junk",
                                                 "a.ged");
    // The mark alone decides the encoding here: UTF-8, with the text starting after its three
    // bytes.
    EXPECT_EQ(nothing.textEncoding, TextEncoding::Utf8);
    EXPECT_EQ(nothing.textStart, 3u);
}

// Each test gets its own TempFolder; Write stores bytes under a name and returns the file's path
// as a string for SniffGedcomFile and ReadWholeFile.
class SniffFiles : public ::testing::Test {
protected:
    std::string Write(const std::string& name, std::string_view bytes) {
        return dir_.Write(name, bytes);
    }
    testing::TempFolder dir_;
};

// The same mail text before the header is found as embedded GEDCOM only when the file name ends in
// .ged, and the header values past the preamble are still read.
TEST_F(SniffFiles, HeaderMustStartTheFileUnlessNamedGed) {
    const std::string bytes = "From: someone\r\nSubject: our tree\r\n\r\n0 HEAD\r\n1 SOUR PAF\r\n"
                              "1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR ANSEL\r\n0 TRLR\r\n";
    EXPECT_EQ(SniffGedcomFile(Write("family.txt", bytes)).Type, "Nothing found");
    const SniffResult ged = SniffGedcomFile(Write("family.ged", bytes));
    EXPECT_EQ(ged.Type, "Embedded GEDCOM 5.5.1");
    EXPECT_EQ(ged.Source, "PAF");
}

TEST_F(SniffFiles, UnreadableFiles) {
    // A missing file, an empty file and a folder all give the Type "Cannot open".
    EXPECT_EQ(SniffGedcomFile((dir_ / "missing.ged").string()).Type, "Cannot open");
    EXPECT_EQ(SniffGedcomFile(Write("empty.ged", "")).Type, "Cannot open");
    EXPECT_EQ(SniffGedcomFile(dir_.Path().string()).Type, "Cannot open"); // a folder
    std::string bytes;
    // ReadWholeFile returns false for a missing path or a folder; bytes is not checked after a
    // failure.
    EXPECT_FALSE(ReadWholeFile((dir_ / "missing.ged").string(), bytes));
    EXPECT_FALSE(ReadWholeFile(dir_.Path().string(), bytes));
}

TEST_F(SniffFiles, ReadsWholeFiles) {
    // 200,000 bytes with a NUL at offset 123456 show the read is binary and is not cut short at a
    // zero byte.
    std::string big(200000, 'x');
    big[123456] = '\0';
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Write("big.ged", big), bytes));
    EXPECT_EQ(bytes, big);
    // An empty file is a successful read that leaves bytes empty, replacing the earlier contents.
    ASSERT_TRUE(ReadWholeFile(Write("empty.ged", ""), bytes));
    EXPECT_TRUE(bytes.empty());
}

// Each case is sniffed first because DecodeGedcomText decodes by the sniffed encoding and mark;
// the expected texts are UTF-8 with any mark removed.
TEST(Sniff, DecodesWholeFiles) {
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"0 HEAD\r\n", "0 HEAD\r\n"},
        {"1 NAME Ren\xE9\x80\n", "1 NAME Ren\u00E9\u20AC\n"}, // no mark: Windows-1252
        {"\xEF\xBB\xBF"
         "1 NAME Ren\xC3\xA9\n",
         "1 NAME Ren\u00E9\n"},
        {"\xEF\xBB\xBF"
         "1 NAME Ren\xE9\n",
         "1 NAME Ren\uFFFD\n"}, // broken UTF-8 is repaired
        {"\xFF\xFE" + Utf16("0 HEAD\n", false), "0 HEAD\n"},
        {Utf16("0 HEAD\n", true), "0 HEAD\n"},
        {"\xFE\xFF" + Utf16("0 HEAD\n", true) + std::string("\x20\xAC", 2), "0 HEAD\n\u20AC"},
        {"", ""},
    };
    // Without a mark, 0xE9 and 0x80 read as Windows-1252 give é and the euro sign; after a UTF-8
    // mark the stray 0xE9 becomes U+FFFD; the last UTF-16 case ends in code unit 0x20AC, the euro
    // sign.
    for (const Case& c : cases) {
        const SniffResult sniff = SniffGedcomBytes(c.bytes, "a.ged");
        EXPECT_EQ(DecodeGedcomText(c.bytes, sniff), c.text) << c.bytes;
    }
}

// Large files are read and checked in pieces with a pause between them (the window's events
// run there); a character that straddles a piece boundary must still count as well-formed.
TEST_F(SniffFiles, LargeFilesGoInPiecesWithoutSplittingCharacters) {
    // Pieces of 16 MiB, 1 << 24 bytes.
    constexpr std::size_t kPiece = std::size_t{16} << 20;
    std::string big = "\xEF\xBB\xBF"
                      "0 HEAD\n";
    // Filling to kPiece - 1 bytes puts the euro sign's three bytes at offsets kPiece - 1 to kPiece
    // + 1, across the first boundary.
    big.resize(kPiece - 1, 'x');
    big += "\xE2\x82\xAC\n"; // a euro sign across the first boundary
    // The file ends half way into a second piece, 25,165,824 bytes in all.
    big.resize(kPiece + kPiece / 2, 'y');
    int pauses = 0;
    // The callback only counts how often it runs between pieces.
    const BetweenPieces count = [&pauses] { ++pauses; };
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Write("big.ged", big), bytes, count));
    EXPECT_EQ(bytes, big);
    EXPECT_GE(pauses, 1);

    pauses = 0;
    const SniffResult sniff = SniffGedcomBytes(bytes, "big.ged");
    // The text is well-formed UTF-8 after a mark, so the bytes are left unchanged and the return
    // of 3 matches the mark's length; one boundary inside one and a half pieces gives one pause.
    EXPECT_EQ(DecodeGedcomTextInPlace(bytes, sniff, count), 3u); // used as it stands
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(bytes, big);

    // 0xC3 needs a continuation byte but is followed by 'y', so offset kPiece + 10, inside the
    // second piece, now holds a broken sequence.
    bytes[kPiece + 10] = '\xC3'; // a broken sequence in the second piece is still repaired
    // Once repaired the text is rewritten without the mark, so the return is 0.
    EXPECT_EQ(DecodeGedcomTextInPlace(bytes, sniff, count), 0u);
    // Trace: 25,165,824 bytes, minus 3 for the mark, plus 2 because U+FFFD's three bytes replace
    // one.
    EXPECT_EQ(bytes.size(), big.size() - 3 + 2); // no mark; one byte became three
    EXPECT_NE(bytes.find("y\uFFFDy", kPiece), std::string::npos);
}

// Only Type and Version are set; accepted types give an empty code and the others the code to log,
// so a 7.0 type passes while a bare 7 and 2.1 give ~MGEDVER.
TEST(Sniff, FileTypeMessage) {
    struct Case {
        const char* type;
        const char* version;
        std::string_view code;
    } cases[] = {
        {"GEDCOM 1.0", "1.0", "~MGED1"},
        {"GEDCOM 2.0", "2.0", "~MGED20"},
        {"Embedded GEDCOM 2.0", "2.0", "~MGED20"},
        {"GEDCOM EL 5.5.1", "5.5.1", "~MGEDEL"},
        {"GEDCOM 5.5.1", "5.5.1", ""},
        {"GEDCOMsp 5.5", "5.5", ""},
        {"GEDCOM 5.5.1 (Not 5.5)", "5.5.1", ""},
        {"GEDCOM 7.0", "7.0", ""}, // read by its own grammar
        {"GEDCOM 7", "7", "~MGEDVER"},
        {"GEDCOM 2.1", "2.1", "~MGEDVER"},
        {"FTW TEXT 3.0", "3.0", "~MFTWTEXT"},
    };
    for (const Case& c : cases) {
        SniffResult r;
        r.Type = c.type;
        r.Version = c.version;
        EXPECT_EQ(FileTypeMessage(r), c.code) << c.type;
    }
}

// A GEDCOM 7.0 file is read as UTF-8 whether or not it has the mark; any other encoding is
// read as found, with "~M7UTF8".
TEST(Sniff, Gedcom7FilesAreUtf8) {
    // A GEDCOM 7.0 header without a CHAR line; every case below carries it in a different encoding
    // or after a different mark.
    const std::string head = "0 HEAD\n1 GEDC\n2 VERS 7.0\n";
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        std::string_view message;
    } cases[] = {
        {head, TextEncoding::Utf8, ""},
        {"\xEF\xBB\xBF" + head, TextEncoding::Utf8, ""},
        {"\xFF\xFE" + Utf16(head, false), TextEncoding::Utf16LE, "~M7UTF8"},
        {Utf16(head, true), TextEncoding::Utf16BE, "~M7UTF8"},
        {"\x2B\x2F\x76" + head, TextEncoding::Windows1252, "~M7UTF8"},
    };
    for (const Case& c : cases) {
        const SniffResult r = SniffGedcomBytes(c.bytes, "test.ged");
        // Each case is still recognised as 7.0, since the header is readable in all of these
        // encodings.
        EXPECT_TRUE(r.IsGedcom7()) << r.Type;
        EXPECT_EQ(r.textEncoding, c.encoding) << r.BOM;
        const CharacterSetChoice choice = ChooseCharacterSet(r);
        // The mode is None in every case; only the message tells whether the file was UTF-8.
        EXPECT_EQ(choice.mode, DecodingMode::None);
        EXPECT_EQ(choice.message, c.message) << r.BOM;
    }
    // Bytes that are not UTF-8 are read as well as they can be, and said so.
    SniffResult r = SniffGedcomBytes(head, "test.ged");
    bool asWritten = true;
    std::string bytes = head + "1 NOTE K\xF6ln\n";
    // Called with no callback and with the asWritten out flag, through which the decode reports
    // that bytes had to be changed.
    DecodeGedcomTextInPlace(bytes, r, {}, &asWritten);
    EXPECT_FALSE(asWritten);
    // The byte 0xF6 becomes EF BF BD, the UTF-8 form of U+FFFD; the rest is untouched.
    EXPECT_EQ(bytes, head + "1 NOTE K\xEF\xBF\xBDln\n");
}

// The choice depends on the declared CHAR, the BOM text and the Type: a mark that disagrees with
// CHAR keeps the declared decoding and adds a message, no CHAR and no mark means ANSEL with
// ~MCHAR7 except for GEDCOM 1.0, and ANSI needs a message only when a UTF-8 mark is present.
TEST(Sniff, CharacterSetStep) {
    struct Case {
        const char* charSet;
        const char* bom;
        DecodingMode mode;
        std::string_view message;
        // Every case uses GEDCOM 5.5 unless it names another type.
        const char* type = "GEDCOM 5.5";
    } cases[] = {
        {"ANSEL", "---", DecodingMode::Ansel, ""},
        {"ANSEL", "EF BB BF (UTF-8)", DecodingMode::Ansel, "~MCHAR1"},
        {"UTF-8", "EF BB BF (UTF-8)", DecodingMode::None, ""},
        {"UTF-8", "---", DecodingMode::Utf8WithoutMark, "~MCHAR2"},
        {"UTF-8", "No BOM (file is UTF-16, little-endian)", DecodingMode::Utf8WithoutMark,
         "~MCHAR2"},
        {"UTF-8", "FF FE (UTF-16, little-endian)", DecodingMode::Utf8WithoutMark, "~MCHAR3"},
        {"UNICODE", "FE FF (UTF-16, big-endian)", DecodingMode::None, ""},
        {"UNICODE", "No BOM (file is UTF-16, big-endian)", DecodingMode::UnicodeWithoutMark,
         "~MCHAR4"},
        {"UNICODE", "---", DecodingMode::UnicodeWithoutMark, "~MCHAR4"},
        {"---", "EF BB BF (UTF-8)", DecodingMode::None, "~MCHAR6"},
        {"", "---", DecodingMode::Ansel, "~MCHAR7"},
        {"---", "---", DecodingMode::Ansel, "~MCHAR7"},
        {"---", "---", DecodingMode::None, "", "GEDCOM 1.0"},
        {"ANSI", "EF BB BF (UTF-8)", DecodingMode::None, "~MCHAR5"},
        {"ANSI", "---", DecodingMode::None, ""},
    };
    for (const Case& c : cases) {
        // A default SniffResult with only Type, CHAR and BOM set, so no other sniffed value can
        // sway the choice.
        SniffResult r;
        r.Type = c.type;
        r.CHAR = c.charSet;
        r.BOM = c.bom;
        const CharacterSetChoice choice = ChooseCharacterSet(r);
        EXPECT_EQ(choice.mode, c.mode) << c.charSet << " / " << c.bom;
        EXPECT_EQ(choice.message, c.message) << c.charSet << " / " << c.bom;
    }
}

// ---- The corpus of real files ----

// What the headers and bytes of these files call for (the corpus SOURCES.md lists what each
// declares and really is).
struct CorpusRow {
    // Path relative to the corpus folder.
    const char* path;
    const char* answers; // Type | Version | CHAR | DEST | Source | SourceVers | BOM
};

// Declared and found values differ in several rows, such as files with a UTF-16 mark that declare
// ANSEL and a file named for 5.51 whose header gives 5.4; the answers are what the sniffer
// reports.
const CorpusRow kCorpusRows[] = {
    // The torture test: ANSEL, CR or CR LF line ends, no mark.
    {"mdf-torture55/TGC551.ged", "GEDCOM 5.5 | 5.5 | ANSEL | ANSTFILE | GEDitCOM | 2.9.4 | ---"},
    {"mdf-torture55/TGC551LF.ged", "GEDCOM 5.5 | 5.5 | ANSEL | ANSTFILE | GEDitCOM | 2.9.4 | ---"},
    {"mdf-torture55/TGC55C.ged", "GEDCOM 5.5 | 5.5 | ANSEL | ANSTFILE | GEDitCOM | 2.9.4 | ---"},
    {"mdf-torture55/TGC55CLF.ged", "GEDCOM 5.5 | 5.5 | ANSEL | ANSTFILE | GEDitCOM | 2.9.4 | ---"},
    // Samples.
    {"gramps-debian-5.1.5/sample.ged",
     "GEDCOM 5.5.1 (Not 5.5) | 5.5.1 | UTF-8 | --- | Gramps | 3.3.0 | ---"},
    {"mdf-others/sample-5.51.ged", "GEDCOM 5.4 | 5.4 | ANSEL | ANSTFILE | PAF | 2.1 | ---"},
    {"mdf-gedcom555samples/555SAMPLE.GED",
     "GEDCOM 5.5.5 | 5.5.5 | UTF-8 | --- | GS | 5.5.5 | EF BB BF (UTF-8)"},
    {"mdf-gedcom555samples/555SAMPLE16BE.GED",
     "GEDCOM 5.5.5 | 5.5.5 | UNICODE | --- | GS | 5.5.5 | FE FF (UTF-16, big-endian)"},
    {"mdf-gedcom555samples/555SAMPLE16LE.GED",
     "GEDCOM 5.5.5 | 5.5.5 | UNICODE | --- | GS | 5.5.5 | FF FE (UTF-16, little-endian)"},
    {"findmypast-samples/GoT.ged",
     "GEDCOM 5.5.1 (Not 5.5) | 5.5.1 | UTF-8 | MYHERITAGE | MyHeritage Family Tree Builder | "
     "7.0.0.7107 | ---"},
    // UTF-16 with and without mark, both byte orders, every kind of line end.
    {"gedcom-parse-c/input/ulhl.ged",
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | REGISTERED_SOURCE_NAME |  | No BOM (file is UTF-16, "
     "little-endian)"},
    {"gedcom-parse-c/input/ulhc.ged",
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | REGISTERED_SOURCE_NAME |  | No BOM (file is UTF-16, "
     "little-endian)"},
    {"gedcom-parse-c/input/ulhcl.ged",
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | REGISTERED_SOURCE_NAME |  | No BOM (file is UTF-16, "
     "little-endian)"},
    {"gedcom-parse-c/input/ulhlc.ged",
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | REGISTERED_SOURCE_NAME |  | No BOM (file is UTF-16, "
     "little-endian)"},
    {"gedcom-parse-c/input/uhlcl.ged",
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | REGISTERED_SOURCE_NAME |  | No BOM (file is UTF-16, "
     "big-endian)"},
    {"gedcom-parse-c/input/ulhbomcl.ged",
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | REGISTERED_SOURCE_NAME |  | FF FE (UTF-16, "
     "little-endian)"},
    {"gedcom-parse-c/input/uhlbomcl.ged",
     "GEDCOM 5.5 | 5.5 | UNICODE | --- | REGISTERED_SOURCE_NAME |  | FE FF (UTF-16, big-endian)"},
    {"gedcom4j/willis-unicode-littleendian.ged",
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | GED55 | FTM | Family Tree Maker (22.2.5) | No BOM (file "
     "is UTF-16, little-endian)"},
    {"gedcom4j/willis-unicode-bigendian.ged",
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | GED55 | FTM | Family Tree Maker (22.2.5) | No BOM (file "
     "is UTF-16, big-endian)"},
    {"gedcom4j/utf16le.ged",
     "GEDCOM 5.5 | 5.5 | ANSEL | --- | 0 |  | FF FE (UTF-16, little-endian)"},
    {"gedcom4j/utf16be.ged", "GEDCOM 5.5 | 5.5 | ANSEL | --- | 0 |  | FE FF (UTF-16, big-endian)"},
    {"gedcom7code-testfiles/5/char_utf16le-1.ged",
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | --- | conversion test |  | No BOM (file is UTF-16, "
     "little-endian)"},
    {"gedcom7code-testfiles/5/char_utf16be-2.ged",
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | --- | conversion test |  | FE FF (UTF-16, big-endian)"},
    {"mdf-encoding_inputs/utf16le_nobom.ged",
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | --- | --- |  | No BOM (file is UTF-16, little-endian)"},
    {"mdf-encoding_inputs/utf16be_bom.ged",
     "GEDCOM 5.5.1 | 5.5.1 | UNICODE | --- | --- |  | FE FF (UTF-16, big-endian)"},
};

// A file listed in the table but absent from the corpus fails that row and moves on;
// SKIP_IF_ABSENT_FROM_CORPUS decides for the folder as a whole.
TEST(SniffCorpus, KnownFiles) {
    const fs::path dir = testing::CorpusFolder();
    SKIP_IF_ABSENT_FROM_CORPUS(dir);
    for (const CorpusRow& row : kCorpusRows) {
        const fs::path path = dir / row.path;
        if (!fs::exists(path)) {
            ADD_FAILURE() << "missing corpus file " << row.path;
            continue;
        }
        EXPECT_EQ(Answers(SniffGedcomFile(path.string())), row.answers) << row.path;
    }
}

// Every file of the corpus through the command line, in one run: it finishes, answers one
// line per file, and the known files read as the table says.
TEST(SniffCorpus, CommandLineReadsEveryFile) {
    const fs::path dir = testing::CorpusFolder();
    SKIP_IF_ABSENT_FROM_CORPUS(dir);
    std::vector<std::string> args = {"sniff"};
    bool anyEmpty = false;
    // Every regular file under the corpus, at any depth, is passed on one command line; the order
    // of args fixes the order of the output lines.
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        args.push_back(entry.path().string());
        // An empty file cannot be opened, which turns the expected exit code from 0 to 1.
        anyEmpty |= entry.file_size() == 0;
    }
    // Guards against a nearly empty corpus passing with little checked.
    ASSERT_GT(args.size(), 100u);
    const testing::ProcessResult run = testing::RunProcess(KINLET_CLI_PATH, args);
    EXPECT_EQ(run.exitCode, anyEmpty ? 1 : 0); // an empty file is one that cannot be read
    const std::vector<std::string> lines = testing::SplitLines(run.out);
    // Exactly one output line per file argument; args[0] is the subcommand.
    ASSERT_EQ(lines.size(), args.size() - 1);
    std::map<std::string, std::string> byPath;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Eight tab-separated fields: the path and the seven answers.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 7) << line;
        ASSERT_TRUE(line.starts_with(args[i + 1] + "\t")) << line;
        // Dropping the path and its tab, then turning each tab into " | ", gives the same form
        // Answers builds.
        std::string answers = line.substr(args[i + 1].size() + 1);
        for (std::size_t tab; (tab = answers.find('\t')) != std::string::npos;)
            answers.replace(tab, 1, " | ");
        byPath[args[i + 1]] = answers;
    }
    // Table rows are looked up by full path; a row absent from the output compares as an empty
    // string and fails.
    for (const CorpusRow& row : kCorpusRows)
        EXPECT_EQ(byPath[(dir / row.path).string()], row.answers) << row.path;
}

// Exit code 0 when every file reads, 1 when some do not, and 2 when none do, when no file is given
// or when an option is unknown.
TEST(SniffCommand, ExitCodes) {
    testing::TempFolder dir;
    const std::string good =
        dir.Write("good.ged", "0 HEAD\r\n1 GEDC\r\n2 VERS 5.5.1\r\n0 TRLR\r\n");
    const std::string missing = (dir / "missing.ged").string();

    const testing::ProcessResult one = testing::RunProcess(KINLET_CLI_PATH, {"sniff", good});
    EXPECT_EQ(one.exitCode, 0);
    // A good file: path, Type and Version, then "---" for CHAR, DEST and Source, an empty
    // SourceVers and "---" for BOM.
    EXPECT_EQ(one.out, good + "\tGEDCOM 5.5.1\t5.5.1\t---\t---\t---\t\t---\n");
    EXPECT_EQ(testing::RunProcess(KINLET_CLI_PATH, {"sniff", good, missing}).exitCode, 1);
    const testing::ProcessResult none = testing::RunProcess(KINLET_CLI_PATH, {"sniff", missing});
    EXPECT_EQ(none.exitCode, 2);
    // An unreadable file still gets its line, with an empty Version.
    EXPECT_EQ(none.out, missing + "\tCannot open\t\t---\t---\t---\t\t---\n");
    EXPECT_EQ(testing::RunProcess(KINLET_CLI_PATH, {"sniff"}).exitCode, 2);
    EXPECT_EQ(testing::RunProcess(KINLET_CLI_PATH, {"sniff", "--no-such-option", good}).exitCode,
              2);
}

} // namespace
} // namespace kinlet
