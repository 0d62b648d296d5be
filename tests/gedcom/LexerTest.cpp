// The line lexer: delivered lines and logged messages for tables of small files, line
// terminators, the exporter quirk, decoding of values, counters and look-ahead.
#include "gedcom/Lexer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Session.h"
#include "core/TextEncoding.h"
#include "gedcom/LoadLog.h"
#include "gedcom/Sniff.h"
#include "support/LoggedMessages.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// What kind of file the lines come from.
struct FileKind {
    // Lex copies each flag into the LexerState field of the same name, and the flags also steer
    // SetLengthLimits.
    bool gedcom10 = false;
    bool gedcom20 = false;
    bool ftwText = false;
    bool gedcom7 = false;
    // None leaves values as read. The UTF-8 and ANSEL modes turn the Windows-1252 characters of a
    // value back into the text they encode.
    DecodingMode decoding = DecodingMode::None;
    // source and sourceVersion only feed brokenContinuations: it is set for the MyHeritage source
    // with any version other than "5.5.1", so kMyHeritage ("5.5") sets it and kMyHeritage551 does
    // not.
    std::string source;
    std::string sourceVersion;
};

// A delivered line as "level [xref] TAG [value]" with "-> pointer" for a pointer; the value
// is bracketed so that spaces show.
std::string Show(const GedcomLine& line) {
    // The level is printed as a number, so a GEDCOM 1.0 line with no level shows as "-1". Empty
    // parts are left out, so an emptied value and a missing one print alike, e.g. "1 NAME".
    std::string out = std::to_string(line.level);
    if (!line.xref.empty()) out += " " + std::string(line.xref);
    out += " " + std::string(line.tag);
    if (!line.pointer.empty()) out += " -> " + std::string(line.pointer);
    if (!line.value.empty()) out += " [" + std::string(line.value) + "]";
    return out;
}

// state is returned with the lines so that tests can check the counters and line number after the
// last call.
struct Lexed {
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    LexerState state;
};

// Lexes a file's bytes, read as Windows-1252 (as a file without byte-order mark is), the way
// the loader drives the lexer: TRLR sets the after-end flag.
Lexed Lex(std::string_view bytes, const FileKind& kind = {}) {
    // A new host and session on every call give each case a log that holds only its own messages.
    testing::TestHost host;
    Session session(host);
    // The log goes to memory and is then opened, in the same order LoggingLexer uses, so
    // MessageSummary can read it back afterwards.
    OpenLogToMemory(session.log);
    OpenLog(session.log, session.organize, session.host.Now());
    std::string text;
    // Each byte becomes one character, so the UTF-8 pair C3 A9 becomes two characters here and is
    // only joined again when a value is decoded.
    AppendWindows1252(text, bytes);
    Lexed out;
    LexerState& lx = out.state;
    StartLexer(lx, text);
    lx.gedcom10 = kind.gedcom10;
    lx.gedcom20 = kind.gedcom20;
    lx.ftwText = kind.ftwText;
    lx.gedcom7 = kind.gedcom7;
    // Called after the version flags are set: the FTW text and GEDCOM 7 cases expect no tag or
    // line limits, the plain cases a 32-character tag.
    SetLengthLimits(lx);
    lx.decoding = kind.decoding;
    lx.brokenContinuations =
        kind.source == "MyHeritage Family Tree Builder" && kind.sourceVersion != "5.5.1";
    GedcomLine line;
    LexerMessages lexerMessages(session.log, session.texts, lx);
    // GetNextLine returns false once the text is used up. Blank and rejected lines are not handed
    // back, so lines holds only delivered ones.
    while (GetNextLine(lx, line, lexerMessages)) {
        out.lines.push_back(Show(line));
        // After a level-0 TRLR, later lines give ~MEXTRA or ~MINVEXTRA instead of being delivered,
        // as the AfterTrailer case shows.
        if (line.level == 0 && line.tag == "TRLR") lx.afterEnd = true;
    }
    out.messages = testing::MessageSummary(session);
    return out;
}

// A lexer over text whose messages go to a log kept in memory.
struct LoggingLexer {
    testing::TestHost host;
    Session session{host};
    std::string text;
    LexerState lx;
    GedcomLine line;
    LexerMessages messages{session.log, session.texts, lx};

    // Unlike Lex, this sets no version flags and does not call SetLengthLimits, and it takes text
    // that is already converted rather than raw bytes.
    explicit LoggingLexer(std::string decodedText, DecodingMode decoding = DecodingMode::None)
        : text(std::move(decodedText)) {
        OpenLogToMemory(session.log);
        OpenLog(session.log, session.organize, session.host.Now());
        StartLexer(lx, text);
        lx.decoding = decoding;
    }
    // The delivered line is left in the line member, and the result is GetNextLine's.
    bool NextLine() { return GetNextLine(lx, line, messages); }
};

// name becomes the test's name through CaseName, so each one must be unique and a valid test name.
struct LexCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    std::vector<std::string> messages;
    FileKind kind = {};
};

// gtest prints a case through this, so a failure shows the case's name instead of a dump of its
// fields and bytes.
void PrintTo(const LexCase& c, std::ostream* os) {
    *os << c.name;
}

class LexerCases : public ::testing::TestWithParam<LexCase> {};

// Both lists are compared whole and in order, so a missing, extra or reordered line or message
// fails the case.
TEST_P(LexerCases, DeliversLinesAndLogsMessages) {
    const LexCase& c = GetParam();
    const Lexed lexed = Lex(c.bytes, c.kind);
    EXPECT_THAT(lexed.lines, ElementsAreArray(c.lines));
    EXPECT_THAT(lexed.messages, ElementsAreArray(c.messages));
}

// Designated initializers leave every other field at its default, so each kind turns on just one
// flag.
const FileKind kGedcom10{.gedcom10 = true};
const FileKind kGedcom20{.gedcom20 = true};
const FileKind kFtwText{.ftwText = true};
const FileKind kGedcom7{.gedcom7 = true};
// Version "5.5" is anything but "5.5.1", so Lex sets brokenContinuations for this kind.
const FileKind kMyHeritage{.source = "MyHeritage Family Tree Builder", .sourceVersion = "5.5"};
const FileKind kMyHeritage551{.source = "MyHeritage Family Tree Builder", .sourceVersion = "5.5.1"};

// Each case gives the raw bytes, the lines as Show prints them, and the messages as MessageSummary
// gives them, each as line number, code and any text. For example, in ExtraSpacesAfterLevel the
// second line "1  NAME John" is still delivered as "1 NAME [John]", and it draws "2 ~MLEVEXSP". A
// first line at level 1 also draws ~MLEVINC, as in LowerCaseTag and SpacesAfterPointer. A case
// without a kind lexes with every version flag off and no decoding.
const LexCase kLineCases[] = {
    {"Plain",
     "0 @I1@ INDI\n1 NAME John /Smith/\n1 FAMS @F1@\n",
     {"0 @I1@ INDI", "1 NAME [John /Smith/]", "1 FAMS -> @F1@"},
     {}},
    {"LastLineWithoutTerminator", "0 HEAD\n1 CHAR ANSEL", {"0 HEAD", "1 CHAR [ANSEL]"}, {}},
    {"TrailingSpacesStayInValue", "0 NOTE two spaces  \n", {"0 NOTE [two spaces  ]"}, {}},
    {"ExtraSpacesAfterLevel",
     "0 @I1@ INDI\n1  NAME John\n",
     {"0 @I1@ INDI", "1 NAME [John]"},
     {"2 ~MLEVEXSP"}},
    {"LowerCaseTag",
     "1 BIRT\n2 date 1 JAN 1900\n",
     {"1 BIRT", "2 DATE [1 JAN 1900]"},
     {"1 ~MLEVINC", "2 ~MTAGCASE"}},
    {"SpacesAfterPointer", "1 FAMS @F1@  \n", {"1 FAMS -> @F1@"}, {"1 ~MLEVINC", "1 ~MOPTLFOL"}},
    {"DoubledAtSign", "0 NOTE a@@b.com\n", {"0 NOTE [a@b.com]"}, {}},
    {"LoneAtSignsReportedOnce", "0 NOTE a@b and c@d\n", {"0 NOTE [a@b and c@d]"}, {"1 ~MSINGAT"}},
    {"CalendarEscapeIsAValue", "0 DATE @#DJULIAN@ 1700\n", {"0 DATE [@#DJULIAN@ 1700]"}, {}},
    {"EscapeAloneIsNoPointer", "0 DATE @#DJULIAN@\n", {"0 DATE [@#DJULIAN@]"}, {"1 ~MOPTLFIR"}},
    {"AtSignsInsidePointerMakeAValue", "0 NOTE @I1@x@\n", {"0 NOTE [@I1@x@]"}, {"1 ~MSINGAT"}},
    {"LevelWithoutSpace",
     "0 HEAD\n1NAME John\n1 SEX M\n",
     {"0 HEAD", "1 SEX [M]"},
     {"2 ~MLEVSPAC"}},
    {"NoLevel", "0 HEAD\nJohn\n", {"0 HEAD"}, {"2 ~MLEVSPAC"}},
    {"LevelWithoutSpaceInGedcom10",
     "0HH\n1NM Smith, John\n",
     {"0 HH", "1 NM [Smith, John]"},
     {},
     kGedcom10},
    // GEDCOM 1.0 levels have one digit: the second is the tag.
    {"OneDigitLevelInGedcom10", "0 HH\n10 NM x\n", {"0 HH", "1 0 [NM x]"}, {}, kGedcom10},
    {"NoLevelInGedcom10", "NM Smith\n", {"-1 NM [Smith]"}, {}, kGedcom10},
    {"TwoDigitLevels",
     "0 A\n1 B\n2 C\n3 D\n4 E\n5 F\n6 G\n7 H\n8 I\n9 J\n10 K\n",
     {"0 A", "1 B", "2 C", "3 D", "4 E", "5 F", "6 G", "7 H", "8 I", "9 J", "10 K"},
     {}},
    {"LeadingZeroTakesOneDigit", "0 HEAD\n01 NAME x\n", {"0 HEAD"}, {"2 ~MLEVSPAC"}},
    {"IndentedLevelTakesOneDigit",
     "0 HEAD\n  12 NAME x\n",
     {"0 HEAD"},
     {"2 ~MINDENT", "2 ~MLEVSPAC"}},
    {"Indented",
     "0 HEAD\n  1 SOUR x\n\t1 DEST y\n",
     {"0 HEAD", "1 SOUR [x]", "1 DEST [y]"},
     {"2 ~MINDENT", "3 ~MINDENT"}},
    {"IndentedFtwText", "0 HEADER\n  1 SOURCE x\n", {"0 HEADER", "1 SOURCE [x]"}, {}, kFtwText},
    {"LevelJump", "0 @I1@ INDI\n3 NOTE x\n", {"0 @I1@ INDI", "3 NOTE [x]"}, {"2 ~MLEVINC"}},
    {"BlankLines",
     "0 HEAD\n\n   \n1 SOUR x\n",
     {"0 HEAD", "1 SOUR [x]"},
     {"2 ~MBLANK", "3 ~MBLANK"}},
    {"XmlLine", "<gedcom>\n0 HEAD\n<a><b>\n", {"0 HEAD"}, {"1 ~MXMLLINE", "3 ~MXMLLINE"}},
    {"XmlBeforeLine", "<p>0 HEAD\n", {"0 HEAD"}, {"1 ~MXMLBEG"}},
    {"XmlNotClosed", "<p 0 HEAD\n", {}, {"1 ~MXMLLINE"}},
    {"NulCharacters",
     std::string("0 NOTE Jo\0hn\0\n", 14),
     {"0 NOTE [Jo.hn.]"},
     {"1 ~MHEX00 In column 10, 13."}},
    {"XrefFirstCharacter", "0 @-1@ INDI\n", {"0 @-1@ INDI"}, {"1 ~MOPTXFIR"}},
    {"XrefNotClosed", "0 @I1 INDI\n0 TRLR\n", {"0 TRLR"}, {"1 ~MOPTXBAD"}},
    {"XrefLong",
     "0 @I12345678901234567890@ INDI\n",
     {"0 @I12345678901234567890@ INDI"},
     {"1 ~MOPTXLONG"}},
    {"XrefLongest", "0 @I1234567890123456789@ INDI\n", {"0 @I1234567890123456789@ INDI"}, {}},
    {"XrefWithoutSpace", "0 @I1@INDI\n", {"0 @I1@ INDI"}, {"1 ~MOPTXSPAC"}},
    {"XrefWithoutSpaceInGedcom20", "0 @I1@INDI\n", {"0 @I1@ INDI"}, {}, kGedcom20},
    {"XrefWithoutSpaceInGedcom10", "0 @I1@INDI\n", {"0 @I1@ INDI"}, {}, kGedcom10},
    {"XrefExtraSpaces", "0 @I1@   INDI\n", {"0 @I1@ INDI"}, {"1 ~MOPTXXSP"}},
    {"BadTagCharacters",
     "0 NA$M* x\n",
     {"0 NA$M* [x]"},
     {"1 ~MTAGBAD \"$\".", "1 ~MTAGBAD \"*\"."}},
    {"NoTag", "0 HEAD\n1 \n1 @S1@\n", {"0 HEAD"}, {"2 ~MNOTAG", "3 ~MOPTXSPAC", "3 ~MNOTAG"}},
    {"LongTag",
     "0 _ABCDEFGHIJKLMNOPQRSTUVWXYZ12345 x\n",
     {"0 _ABCDEFGHIJKLMNOPQRSTUVWXYZ1234 [x]"},
     {"1 ~MTAGLONG"}},
    {"LongTagFtwText",
     "0 _ABCDEFGHIJKLMNOPQRSTUVWXYZ12345 x\n",
     {"0 _ABCDEFGHIJKLMNOPQRSTUVWXYZ12345 [x]"},
     {},
     kFtwText},
    {"TagCaseAndLengthTogether",
     "0 _abcdefghijklmnopqrstuvwxyz12345\n",
     {"0 _ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
     {"1 ~MTAGCASE", "1 ~MTAGLONG"}},
    {"AfterTrailer",
     "0 TRLR\n\n1 NAME x\n\n",
     {"0 TRLR"},
     {"0 ~MINVEXTRA", "0 ~MEXTRA", "0 ~MINVEXTRA"}},
    // A NUL in a line after TRLR must not stop the lexer from moving on.
    {"NulAfterTrailer",
     std::string("0 TRLR\nab\0cd\n1 X\n", 17),
     {"0 TRLR"},
     {"0 ~MEXTRA", "0 ~MEXTRA"}},
    // MyHeritage text broken onto lines of its own.
    {"BrokenNoteLineStartingWithAYear",
     "0 @I1@ INDI\n1 NOTE He was born in\n1985 and moved\n1 SEX M\n",
     {"0 @I1@ INDI", "1 NOTE [He was born in]", "2 CONC [1985 and moved]", "1 SEX [M]"},
     {"3 ~MYHERCONC"},
     kMyHeritage},
    {"BrokenLinesFollowingAConc",
     "0 @N1@ NOTE\n1 CONC first\nsecond\n   2 third\n1 CHAN\n",
     {"0 @N1@ NOTE", "1 CONC [first]", "1 CONC [second]", "1 CONC [2 third]", "1 CHAN"},
     {"3 ~MYHERCONC", "4 ~MYHERCONC"},
     kMyHeritage},
    // Deeper than a continuation of the text would stand: a CONC's text goes on at the CONC's
    // level, a NOTE's one level deeper.
    {"BrokenLinesDeeperThanTheirText",
     "0 @I1@ INDI\n1 NOTE a\n2 CONC b\n2 CONC c\n3 d\n1 NOTE e\n3 f\n",
     {"0 @I1@ INDI", "1 NOTE [a]", "2 CONC [b]", "2 CONC [c]", "2 CONC [3 d]", "1 NOTE [e]",
      "2 CONC [3 f]"},
     {"5 ~MYHERCONC", "7 ~MYHERCONC"},
     kMyHeritage},
    {"IndentedLinesAfterTextAreBroken",
     "0 @I1@ INDI\n1 NOTE a\n  2 CONC b\n  2 CONC c\n",
     {"0 @I1@ INDI", "1 NOTE [a]", "2 CONC [2 CONC b]", "2 CONC [2 CONC c]"},
     {"3 ~MYHERCONC", "4 ~MYHERCONC"},
     kMyHeritage},
    {"BrokenLineAfterOtherTag",
     "0 @I1@ INDI\n1 NAME x\nbroken\n",
     {"0 @I1@ INDI", "1 NAME [x]"},
     {"3 ~MLEVEL"},
     kMyHeritage},
    {"NoQuirkForVersion551",
     "0 @I1@ INDI\n1 NOTE He was born in\n1985 and moved\n",
     {"0 @I1@ INDI", "1 NOTE [He was born in]"},
     {"3 ~MLEVINC", "3 ~MLEVSPAC"},
     kMyHeritage551},
    // GEDCOM 7.0: only a leading "@@" stands for "@" (and makes a value, never a pointer);
    // every other "@" is itself; lines, ids and tags have no length limits.
    {"Gedcom7AtSigns",
     "0 NOTE @@me and a@b and a@@b\n0 NOTE @@I1@\n1 SNOTE @N1@\n",
     {"0 NOTE [@me and a@b and a@@b]", "0 NOTE [@I1@]", "1 SNOTE -> @N1@"},
     {},
     kGedcom7},
    {"Gedcom7NoLengthLimits",
     "0 @" + std::string(30, 'I') + "@ _" + std::string(40, 'T') + " " + std::string(300, 'v') +
         "\n",
     {"0 @" + std::string(30, 'I') + "@ _" + std::string(40, 'T') + " [" + std::string(300, 'v') +
      "]"},
     {},
     kGedcom7},
};

// Turns each case's name into its test name, e.g.
// Lexer/LexerCases.DeliversLinesAndLogsMessages/Plain.
std::string CaseName(const ::testing::TestParamInfo<LexCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Lexer, LexerCases, ::testing::ValuesIn(kLineCases), CaseName);

// The same five lines are joined by each of the four terminators, and every run must match the CR
// LF run in lines, messages and final line number.
TEST(Lexer, TerminatorsGiveTheSameLines) {
    // Blank lines and a message keep the line numbers in view.
    const std::vector<std::string> lines = {"0 HEAD", "", "1 SOUR x", "1  DEST y", "0 TRLR"};
    std::vector<Lexed> results;
    // LF CR is one terminator like CR LF, which the next test shows directly.
    for (const std::string_view end : {"\r\n", "\n", "\r", "\n\r"}) {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + std::string(end);
        results.push_back(Lex(bytes));
    }
    EXPECT_THAT(results[0].lines, ElementsAre("0 HEAD", "1 SOUR [x]", "1 DEST [y]", "0 TRLR"));
    EXPECT_THAT(results[0].messages, ElementsAre("2 ~MBLANK", "4 ~MLEVEXSP"));
    for (const Lexed& r : results) {
        EXPECT_EQ(r.lines, results[0].lines);
        EXPECT_EQ(r.messages, results[0].messages);
        // Five lines each with a terminator give lineNumber 5: the final terminator opens no empty
        // sixth line.
        EXPECT_EQ(r.state.lineNumber, 5);
    }
}

TEST(Lexer, MixedTerminatorsEachEndOneLine) {
    // CR LF and LF CR are one terminator; CR CR and LF LF are two.
    const Lexed r = Lex("0 A\r\n1 B\n\r1 C\r\r1 D\n\n1 E");
    EXPECT_THAT(r.lines, ElementsAre("0 A", "1 B", "1 C", "1 D", "1 E"));
    EXPECT_THAT(r.messages, ElementsAre("4 ~MBLANK", "6 ~MBLANK"));
}

TEST(Lexer, LongLines) {
    // The reported length counts the terminator: 300 characters plus CR LF is 302, plus LF is 301.
    const std::string value(300 - 7, 'x'); // "1 NOTE " + value is 300 characters
    const std::string line = "1 NOTE " + value;
    EXPECT_THAT(Lex("0 NOTE\n" + line + "\r\n").messages,
                ElementsAre("2 ~MLONGLINE Length is 302."));
    EXPECT_THAT(Lex("0 NOTE\n" + line + "\n").messages, ElementsAre("2 ~MLONGLINE Length is 301."));
    // 253 characters and a CR LF are still within the limit.
    EXPECT_THAT(Lex("0 NOTE\n" + line.substr(0, 253) + "\r\n").messages, IsEmpty());
}

// A decoded file's length is measured on the decoded text, not on the Windows-1252 characters the
// lexer reads.
TEST(Lexer, LongLinesInDecodedFilesCountDecodedCharacters) {
    const FileKind utf8{.decoding = DecodingMode::Utf8WithoutMark};
    std::string e150, e260;
    for (int i = 0; i < 150; ++i)
        e150 += "\xC3\xA9"; // é in UTF-8, two characters read as ANSI
    for (int i = 0; i < 260; ++i)
        e260 += "\xC3\xA9";
    // 307 characters as read, 157 once decoded: no message.
    EXPECT_THAT(Lex("0 NOTE\n1 CONC " + e150 + "\r\n", utf8).messages, IsEmpty());
    // 7 plus 520 is 527 as read but 7 plus 260 is 267 decoded, the number this message quotes.
    // This message's wording differs from the one for undecoded files.
    EXPECT_THAT(Lex("0 NOTE\n1 CONC " + e260 + "\r\n", utf8).messages,
                ElementsAre("2 ~MLONGLINE This line including terminator is 267."));
}

TEST(Lexer, DecodesValuesOfFilesWithoutMark) {
    const FileKind utf8{.decoding = DecodingMode::Utf8WithoutMark};
    // C3 A9 and C3 AD are read as two characters each and decoded to é and í, so the value matches
    // the UTF-8 text.
    const Lexed good = Lex("0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /Garc\xC3\xAD\x61/\n", utf8);
    EXPECT_THAT(good.lines, ElementsAre("0 @I1@ INDI", "1 NAME [José /García/]"));
    EXPECT_THAT(good.messages, IsEmpty());

    // Broken UTF-8: the value is emptied and reported; the line is shown as read.
    const Lexed broken = Lex("0 @I1@ INDI\n1 NAME Jos\xC3(\n", utf8);
    EXPECT_THAT(broken.lines, ElementsAre("0 @I1@ INDI", "1 NAME"));
    EXPECT_THAT(broken.messages, ElementsAre("2 ~MUTFBAD"));

    const FileKind ansel{.decoding = DecodingMode::Ansel};
    // ANSEL puts the mark before its letter, so the pair E2 "e" becomes é and E8 "u" becomes ü.
    const Lexed accented = Lex("0 @I1@ INDI\n1 NAME Jos\xE2\x65 /M\xE8uller/\n", ansel);
    EXPECT_THAT(accented.lines, ElementsAre("0 @I1@ INDI", "1 NAME [José /Müller/]"));
}

TEST(Lexer, MessagesQuoteTheDecodedLine) {
    std::string text;
    // The doubled space after the level makes this the file's only message. Its quoted line is
    // decoded from ANSEL, but its spacing is kept as written.
    AppendWindows1252(text, "0 @I1@ INDI\n1  NAME Jos\xE2\x65\n");
    LoggingLexer lexer(text, DecodingMode::Ansel);
    while (lexer.NextLine()) {
    }
    const std::vector<testing::LoggedMessage> messages = testing::LoggedMessages(lexer.session);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lineText, "1  NAME José");
}

// The loader reports its file-type and character-set messages before the first line is read;
// the first line, which starts where those messages' empty line did, still shows its own text.
TEST(Lexer, MessagesBeforeTheFirstLineLeaveItsTextAlone) {
    // Every decoding mode must keep a report made before the first line from taking over that
    // line's text.
    for (const DecodingMode decoding : {DecodingMode::None, DecodingMode::Utf8WithoutMark,
                                        DecodingMode::Ansel, DecodingMode::UnicodeWithoutMark}) {
        LoggingLexer lexer("0  HEAD\n0 TRLR\n", decoding);
        lexer.messages.ReportMessage("", "~MCHAR2");
        ASSERT_TRUE(lexer.NextLine());
        const std::vector<testing::LoggedMessage> logged = testing::LoggedMessages(lexer.session);
        ASSERT_EQ(logged.size(), 2u) << static_cast<int>(decoding);
        EXPECT_EQ(logged[0].line, 0) << static_cast<int>(decoding);
        EXPECT_EQ(logged[1].line, 1) << static_cast<int>(decoding);
        EXPECT_EQ(logged[1].lineText, "0  HEAD") << static_cast<int>(decoding);
    }
}

// A message reported by other code between calls is tied to the line just delivered.
TEST(Lexer, ChecksReportThroughTheLexer) {
    LoggingLexer lexer("0 @I1@ INDI\n1 SEX X\n");
    ASSERT_TRUE(lexer.NextLine());
    ASSERT_TRUE(lexer.NextLine());
    lexer.messages.ReportMessage("Not in the list", "~MVALLIST");
    EXPECT_THAT(testing::MessageSummary(lexer.session),
                ElementsAre("2 ~MVALLIST Not in the list."));
    EXPECT_EQ(testing::LoggedMessages(lexer.session)[0].lineText, "1 SEX X");
}

TEST(Lexer, CountsLines) {
    const Lexed r = Lex("0 HEAD\n\n1NAME x\n1 \n0 @X INDI\n0 TRLR\n\n  \nextra\n");
    EXPECT_EQ(r.state.lineNumber, 9);
    EXPECT_EQ(r.state.blankLines, 1);
    // blankLines counts only the blank line before the trailer, and the two after it go to
    // blankOrInvalidAfterEnd.
    EXPECT_EQ(r.state.invalidLines, 2); // MLEVSPAC and MNOTAG; MOPTXBAD is not counted
    EXPECT_EQ(r.state.blankOrInvalidAfterEnd, 2);
    // "extra" has no level, yet it counts as possibly valid rather than invalid after the end.
    EXPECT_EQ(r.state.possiblyValidAfterEnd, 1);
}

// The previous level and tag are those of the last delivered line, with the tag already
// upper-cased ("name" becomes "NAME").
TEST(Lexer, KeepsThePreviousLevelAndTag) {
    testing::TestHost host;
    Session session(host);
    std::string text = "0 @I1@ INDI\n1 name x\n2 GIVN y\n";
    LexerState lx;
    StartLexer(lx, text);
    GedcomLine line;
    LexerMessages lexerMessages(session.log, session.texts, lx);
    ASSERT_TRUE(GetNextLine(lx, line, lexerMessages));
    ASSERT_TRUE(GetNextLine(lx, line, lexerMessages));
    EXPECT_EQ(lx.previousLevel, 1);
    EXPECT_EQ(lx.previousTag, "NAME");
    ASSERT_TRUE(GetNextLine(lx, line, lexerMessages));
    // After the final false return, previousLevel and previousTag still hold the third line's
    // values.
    EXPECT_FALSE(GetNextLine(lx, line, lexerMessages));
    EXPECT_EQ(lx.previousLevel, 2);
    EXPECT_EQ(lx.previousTag, "GIVN");
}

// gedcom20 is set on the state before peeking, since CONT lines peek differently in GEDCOM 2.0.
struct PeekCase {
    std::string_view text;
    int level;
    bool gedcom20 = false;
};

// PeekNextLevel gives the level of the next line that has one, passing over blank, space-indented,
// XML and level-less lines, and -1 when none is left. In GEDCOM 2.0 a CONT line counts one level
// deeper, even with extra spaces, and a CONC line does not.
TEST(Lexer, PeekNextLevel) {
    const PeekCase cases[] = {
        {"1 NAME x", 1},
        {"\r\n\r\n  2 DATE x", 2},
        {"12 CONC x", 12},
        {"x y\n<a>\n3 NOTE", 3},
        {"\tx\n4 NOTE", 4}, // a tab is not skipped: that line is passed over
        {"", -1},
        {"\n\n  \n", -1},
        {"junk only", -1},
        {"2 CONT more", 3, true},
        {"2   CONT more", 3, true},
        {"2 CONC more", 2, true},
        {"2 CONT more", 2, false},
    };
    for (const PeekCase& c : cases) {
        std::string text(c.text);
        LexerState lx;
        StartLexer(lx, text);
        lx.gedcom20 = c.gedcom20;
        EXPECT_EQ(PeekNextLevel(lx), c.level) << c.text;
        // Peeking must not move the cursor, or the following GetNextLine would skip text.
        EXPECT_EQ(lx.cursor, 0u);
    }
}

TEST(Lexer, PeekSeesTheLineAfterTheCurrentOne) {
    testing::TestHost host;
    Session session(host);
    // Each peek sees the line after the one just delivered. After the last line, which has no
    // terminator, nothing is left and the result is -1.
    std::string text = "0 @I1@ INDI\r\n1 BIRT\r\n2 DATE 1900\r\n0 TRLR";
    LexerState lx;
    StartLexer(lx, text);
    GedcomLine line;
    LexerMessages lexerMessages(session.log, session.texts, lx);
    std::vector<int> peeks;
    while (GetNextLine(lx, line, lexerMessages))
        peeks.push_back(PeekNextLevel(lx));
    EXPECT_THAT(peeks, ElementsAre(1, 2, 0, -1));
}

// peekFrom holds where an earlier look-ahead got to. Setting it to npos on a copy forces a search
// from scratch, whose answer must match the remembered one.
TEST(Lexer, RememberedPeekAgreesWithAFreshOne) {
    // Tab-indented and level-less lines are delivered but passed over by the look-ahead.
    testing::TestHost host;
    Session session(host);
    // Eight lines are delivered: the blank line of spaces is not, while the tab-indented lines and
    // "<x>2 DATE y" are.
    std::string text = "0 @I1@ INDI\n\t1 NAME a\n\t1 SEX M\n  \n1 BIRT\n<x>2 DATE y\n\t2 PLAC z\n"
                       "3 NOTE q\n0 TRLR\n";
    LexerState lx;
    StartLexer(lx, text);
    GedcomLine line;
    LexerMessages lexerMessages(session.log, session.texts, lx);
    int delivered = 0;
    while (GetNextLine(lx, line, lexerMessages)) {
        ++delivered;
        const int remembered = PeekNextLevel(lx);
        LexerState fresh = lx;
        fresh.peekFrom = std::string::npos;
        EXPECT_EQ(remembered, PeekNextLevel(fresh)) << "after line " << lx.lineNumber;
    }
    EXPECT_EQ(delivered, 8);
}

// Found by fuzzing: a UTF-16 file read as one long line gave a message for every character of
// its tag, and every message decoded the whole line again.
TEST(Lexer, ManyMessagesOnOneLongLine) {
    // The text is given to the lexer as is, without the Windows-1252 step, and decoded as ANSEL.
    std::string text = "0 ";
    for (int i = 0; i < 20000; ++i)
        text += "\u00E9"; // ANSEL marks, not tag characters
    LoggingLexer lexer(text, DecodingMode::Ansel);
    ASSERT_TRUE(lexer.NextLine());
    // NumMessages counts every report, also those beyond the first 100 that are not written to the
    // log.
    EXPECT_EQ(FindCustomText(lexer.session.texts, "~MTAGBAD")->NumMessages, 20000);
    const std::vector<testing::LoggedMessage> logged = testing::LoggedMessages(lexer.session);
    EXPECT_EQ(logged.size(), 101u); // 100 of them, and the overlong tag
    // The 32-character limit is checked after the bad characters, so ~MTAGLONG is the last entry.
    EXPECT_EQ(logged.back().code, "~MTAGLONG");
    EXPECT_EQ(logged.front().lineText, "0 "); // the marks have no letter to stand on
}

// Lines the look-ahead passes over (here indented by tabs) are searched once, not once for
// every line before them.
TEST(Lexer, LookAheadOverManyLinesWithoutLevel) {
    testing::TestHost host;
    Session session(host);
    // One record line and 20000 tab-indented lines give 20001 deliveries. The look-ahead passes
    // over every tab-indented line, so it returns -1 after each delivery.
    std::string text = "0 @I1@ INDI\n";
    for (int i = 0; i < 20000; ++i)
        text += "\t1 NOTE x\n";
    LexerState lx;
    StartLexer(lx, text);
    GedcomLine line;
    LexerMessages lexerMessages(session.log, session.texts, lx);
    int delivered = 0, ends = 0;
    while (GetNextLine(lx, line, lexerMessages)) {
        ++delivered;
        ends += PeekNextLevel(lx) == -1;
    }
    EXPECT_EQ(delivered, 20001);
    EXPECT_EQ(ends, 20001);
}

TEST(Lexer, SkipRestOfLine) {
    // Offsets: "0 HEAD" takes 0 to 5, LF CR 6 and 7, "1 SOUR x" 8 to 15, CR LF 16 and 17, and "2
    // VERS 1" starts at 18 and ends the text with no terminator.
    std::string text = "0 HEAD\n\r1 SOUR x\r\n2 VERS 1";
    LexerState lx;
    StartLexer(lx, text);
    // Starting in the middle of the first line, the skip runs to the terminator and past both of
    // its characters.
    lx.cursor = 3;
    SkipRestOfLine(lx);
    EXPECT_EQ(lx.cursor, 8u); // past LF CR
    SkipRestOfLine(lx);
    EXPECT_EQ(lx.cursor, 18u); // past CR LF
    SkipRestOfLine(lx);
    EXPECT_EQ(lx.cursor, text.size());
    // At the end of the text a further skip leaves the cursor where it is.
    SkipRestOfLine(lx);
    EXPECT_EQ(lx.cursor, text.size());
}

TEST(Lexer, TakesTheFileKindFromTheSniffResult) {
    SniffResult sniff;
    // "GEDCOM 5.5.1 (Not 5.5)" sets none of the 1.0, 2.0 or FTW text flags.
    sniff.Type = "GEDCOM 5.5.1 (Not 5.5)";
    sniff.Source = "MyHeritage Family Tree Builder";
    sniff.SourceVers = "7.0";
    LexerState lx;
    // The MyHeritage source with version "7.0", anything but "5.5.1", sets brokenContinuations,
    // the same rule Lex applies to FileKind.
    SetLexerFile(lx, sniff, DecodingMode::Utf8WithoutMark);
    EXPECT_TRUE(lx.brokenContinuations);
    EXPECT_FALSE(lx.gedcom10 || lx.gedcom20 || lx.ftwText);
    EXPECT_EQ(lx.decoding, DecodingMode::Utf8WithoutMark);

    // The same state is reused for each later call, and SourceVers "5.5.1" clears
    // brokenContinuations.
    sniff.Type = "GEDCOM 1.0";
    sniff.SourceVers = "5.5.1";
    SetLexerFile(lx, sniff, DecodingMode::None);
    EXPECT_FALSE(lx.brokenContinuations);
    EXPECT_TRUE(lx.gedcom10);
    sniff.Type = "FTW TEXT 3.0";
    SetLexerFile(lx, sniff, DecodingMode::None);
    EXPECT_TRUE(lx.ftwText);
    EXPECT_FALSE(lx.gedcom7);
    sniff.Type = "GEDCOM 7.0";
    // Version is set together with Type for the GEDCOM 7 file.
    sniff.Version = "7.0";
    SetLexerFile(lx, sniff, DecodingMode::None);
    EXPECT_TRUE(lx.gedcom7);
}

} // namespace
} // namespace kinlet
