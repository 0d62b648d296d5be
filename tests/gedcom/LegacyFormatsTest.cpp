// GEDCOM 1.0, GEDCOM 2.0 and FTW TEXT files read through the loader: their dates and names,
// the tag maps, the families GEDCOM 1.0 implies and the links GEDCOM 2.0 holds in level-2
// lines, checked on the model and the log of small fixture files.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "app/Session.h"
#include "core/Utils.h"
#include "dates/DateParser.h"
#include "gedcom/FtwText.h"
#include "gedcom/LegacyFormats.h"
#include "gedcom/Linking.h"
#include "gedcom/Loader.h"
#include "organize/OrganizeTables.h"
#include "support/FileBytes.h"
#include "support/MessageList.h"
#include "support/ModelChains.h"
#include "support/RunProcess.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::MessageList;

std::string Fixture(std::string_view name) {
    return std::string(KINLET_FIXTURE_DIR) + "/legacy/" + std::string(name);
}

class LegacyFormatsTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    Model& model = session.model;
    MessageList ignored;

    bool Load(const std::string& path) {
        EXPECT_TRUE(AddGedcom(session.organize.GedcomElTree, path));
        UpdateGedcomNumbers(session.organize, session.texts);
        OpenLogToMemory(session.log);
        OpenLog(session.log, session.organize, session.host.Now());
        return LoadGedcomFile(FileLoadOf(session), path, 1).hasData;
    }

    const TIndi& Person(std::string_view key) {
        const int index = FindIndi(model, key);
        EXPECT_GE(index, 0) << key;
        return model.Indis.at(static_cast<std::size_t>(std::max(index, 0)));
    }
    int FamilyIndex(std::string_view key) {
        const int index = FindFam(model, key);
        EXPECT_GE(index, 0) << key;
        return std::max(index, 0);
    }
    std::vector<std::string> ChildrenOf(std::string_view family) {
        return testing::ChildrenOf(model, FamilyIndex(family));
    }
    std::vector<std::string> SpousesOf(std::string_view family) {
        return testing::SpouseChain(model, FamilyIndex(family));
    }
    std::vector<std::string> FamiliesOf(std::string_view person) {
        return testing::FamiliesOf(model, FindIndi(model, person));
    }
    std::vector<std::string> ParentsOf(std::string_view person) {
        std::vector<std::string> keys;
        for (int fc = Person(person).FirstFAMC; fc >= 0; fc = model.FCs[fc].NextFAMC)
            keys.push_back(model.Fams[model.FCs[fc].Parents].FamKey);
        return keys;
    }
    // The kinds of the family's child links, in chain order.
    std::vector<TIndiFamLink> ChildLinkTypes(std::string_view family) {
        std::vector<TIndiFamLink> types;
        for (int fc = model.Fams[FamilyIndex(family)].FirstCHIL; fc >= 0;
             fc = model.FCs[fc].NextCHIL)
            types.push_back(model.FCs[fc].LinkType);
        return types;
    }
    std::string Date(std::string_view text) { return SortDateOf(text, session.texts); }
    // The codes of the messages the log lists for the file, in order (not its summary).
    // (The log's own message counts are reset by the file's summary, so codes are found by
    // their texts among all codes.)
    std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const auto& [code, line] : Listed())
            codes.push_back(code);
        return codes;
    }
    // Each listed message as its code and its line in the log.
    std::vector<std::pair<std::string, std::string>> Listed() {
        std::vector<std::pair<std::string, std::string>> listed;
        std::string_view text = session.log.memory;
        text = text.substr(0, text.find("Summary of all Messages"));
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = std::min(text.find("\r\n", at), text.size());
            const std::string_view line = text.substr(at, end - at);
            at = end + 2;
            if (!line.starts_with("** ")) continue;
            const TCustomTextInfo* best = nullptr;
            for (const TCustomTextInfo& entry : session.texts.Entries)
                if (line.substr(3).starts_with(entry.CustomText) &&
                    (!best || entry.CustomText.size() > best->CustomText.size()))
                    best = &entry;
            listed.emplace_back(best ? best->CustomTextName : "?", line);
        }
        return listed;
    }
    bool LogHas(std::string_view line) {
        return session.log.memory.find(std::string(line) + "\r\n") != std::string::npos;
    }
};

// ---- Dates and names ----

TEST_F(LegacyFormatsTest, DatesReadAsYearMonthDay) {
    struct Case {
        std::string_view value;
        std::string_view reads; // the date it stands for
    };
    const Case cases[] = {
        {"19010315", "15 MAR 1901"},
        {"19010300", "MAR 1901"}, // day 00: no day
        {"19011299", "DEC 1901"}, // day 99: no day
        {"19010015", "1901"},     // month 00: the year alone
        {"19019915", "1901"},     // month 99: the year alone
        {"19011315", "15 M13 1901"},
        {"190106", "JUN 1901"}, // short values are sliced as far as they go
        {"1901", "1901"},
        {"19", "19"},
        {"1901AB15", "1901"},       // a month that is no number reads as 00
        {"ABT 1900", "00 M19 ABT "} // not YYYYMMDD: sliced all the same
    };
    for (const Case& c : cases)
        EXPECT_EQ(LegacyDate(c.value, session.texts), Date(c.reads)) << c.value;
    EXPECT_EQ(LegacyDate("99999999", session.texts), "(unknown)");
}

TEST_F(LegacyFormatsTest, NamesGivenAsSurnameCommaGivenNames) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Smith, John", " John /Smith/"},
        {"Smith,John", "John /Smith/"}, // the given names as they stand after the comma
        {" Smith , John Paul", " John Paul /Smith/"},
        {"Smith, John, Jr.", " John, Jr. /Smith/"}, // the first comma splits
        {"Smith", " /Smith/"},
        {" Smith ", " /Smith/"},
        {"", " //"},
    };
    for (const auto& [value, name] : cases)
        EXPECT_EQ(Gedcom10Name(value), name) << value;
}

// ---- Line conversions ----

struct LineCase {
    int level;
    std::string_view tag, value, pointer;
    // Expected:
    int placedLevel;
    std::string_view placedTag;
    std::string placedValue;
    std::string_view startGroup;
    bool linksBelow = false;
};

// Each line through the converter in turn, as lines of the one record; answers the messages.
std::vector<std::string> ConvertLines(Session& session, LegacyFormat& format,
                                      const LoaderRecord& record, std::span<const LineCase> cases) {
    MessageList messages;
    for (const LineCase& c : cases) {
        std::string tag(c.tag), value(c.value), pointer(c.pointer);
        LoaderLine line{c.level, {}, tag, value, pointer};
        const LegacyPlacement placement =
            format.ConvertLine(LoadPartsOf(session), line, record, messages);
        SCOPED_TRACE(std::to_string(c.level) + " " + std::string(c.tag));
        EXPECT_EQ(line.level, c.placedLevel);
        EXPECT_EQ(tag, c.placedTag);
        EXPECT_EQ(value, c.placedValue);
        EXPECT_EQ(placement.startGroup, c.startGroup);
        EXPECT_EQ(placement.linksBelow, c.linksBelow);
    }
    return messages.Codes();
}

TEST_F(LegacyFormatsTest, Gedcom10LinesMapTagsAndGatherEvents) {
    const int person = RegisterIndi(model, "1@I1@", true, ignored);
    const LoaderRecord record{"INDI", "1@I1@", person};
    const std::string date = Date("15 MAR 1901");
    const LineCase cases[] = {
        {0, "II", "", "", 0, "INDI", "", ""},
        {0, "FI", "", "", 0, "FAM", "", ""},
        {0, "HH", "", "", 0, "HEAD", "", ""},
        {0, "ND", "", "", 0, "TRLR", "", ""},
        {0, "BD", "19010315", "", 0, "BD", "19010315", ""}, // records are not events
        {1, "NM", "Smith, John", "", 1, "NM", "Smith, John", ""},
        {1, "BD", "19010315", "", 2, "DATE", date, "BIRT"},
        {1, "TB", "10:00", "", 2, "TB", "10:00", ""}, // the same event goes on
        {1, "BP", "Boston ,MA", "", 2, "PLAC", "Boston , MA", ""},
        {1, "DP", "Salem", "", 2, "PLAC", "Salem", "DEAT"},
        {1, "DD", "99999999", "", 2, "DATE", "(unknown)", ""},
        {1, "SX", "M", "", 1, "SEX", "M", ""},
        {1, "MD", "19240612", "", 2, "DATE", Date("12 JUN 1924"), "MARR"},
        {1, "PM", "Boston", "", 2, "PLAC", "Boston", ""},
        {1, "MS", "Married", "", 2, "MS", "Married", ""},
        {1, "DE", "1930", "", 2, "DATE", Date("1930"), "DIV"},
        {1, "PD", "Reno", "", 2, "PD", "Reno", ""}, // a divorce place keeps its tag
        {1, "ES", "Desertion", "", 2, "ES", "Desertion", ""},
        {1, "DB", "19000101", "", 1, "DATE", Date("1 JAN 1900"), ""}, // no event
        {1, "FA", "", "@I2@", 1, "FA", "@I2@", ""}, // a reference keeps its text as value
        {1, "CM", "", "@N1@", 1, "CM", "", ""},     // any other pointer stays a pointer
        {2, "BD", "19010315", "", 2, "DATE", date, "BIRT"},
    };
    EXPECT_EQ(ConvertLines(session, *MakeGedcom10Format("1"), record, cases),
              std::vector<std::string>{"~MPLACNAM"})
        << "Boston ,MA";
    EXPECT_EQ(Person("1@I1@").GedcomNames, " John /Smith/");
}

TEST_F(LegacyFormatsTest, Gedcom20LinesMapTagsAndKeepLinksBelow) {
    const LoaderRecord family{"FAM", "1@F1@", RegisterFam(model, "1@F1@", true, ignored)};
    const LineCase cases[] = {
        {0, "FAMI", "", "", 0, "FAM", "", ""},
        {0, "EOF", "", "", 0, "TRLR", "", ""},
        {1, "FAMI", "", "", 1, "FAM", "", ""},
        {1, "HUSB", "", "", 1, "HUSB", "", "", true},
        {2, "RFN", "", "@I1@", 2, "RFN", "@I1@", ""},
        {2, "OTHE", "", "@F2@", 2, "OTHE", "@F2@", ""},
        {1, "MARR", "", "", 1, "MARR", "", ""},
        {2, "DATE", "19240600", "", 2, "DATE", Date("JUN 1924"), ""},
        {2, "PLAC", "Boston ,MA", "", 2, "PLAC", "Boston , MA", ""},
        {2, "SOUR", "", "@S1@", 2, "SOUR", "", ""},
    };
    EXPECT_EQ(ConvertLines(session, *MakeGedcom20Format("1"), family, cases),
              std::vector<std::string>{"~MPLACNAM"});
    EXPECT_EQ(SpousesOf("1@F1@"), std::vector<std::string>{"1@I1@"});
}

// ---- FTW TEXT tags ----

TEST_F(LegacyFormatsTest, FtwTableHasEveryNameOnce) {
    const auto rows = FtwTagRows();
    EXPECT_EQ(rows.size(), 183u);
    std::vector<std::string_view> names;
    for (const FtwTagRow& row : rows)
        names.push_back(row.ftw);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST_F(LegacyFormatsTest, FtwTagsAreRenamedCountedAndReported) {
    MessageList messages;
    FtwTagCounter counter(session.tags, messages);
    struct Case {
        std::string_view tag;
        std::string_view mapped;
        std::string_view code; // reported, or empty
    };
    const Case cases[] = {
        {"BIRTH", "BIRT", ""},
        {"BIRTH", "BIRT", ""},
        {"NAME", "NAME", ""},
        {"EMAIL", "EMAIL", ""},
        {"LEGATEE", "LEGA", ""},
        {"CONTINUED", "CONT", ""},
        {"_MILT", "_MILT", ""},
        {"FOO", "FOO", "~MINVFTN"},
        {"FOO", "FOO", "~MINVFTN"}, // still no GEDCOM tag once the catalogue has met it
        {"ABBR", "ABBR", "~MINVFTY"},
        {"AKA", "AKA", "~MINVFTN"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        messages.messages.clear();
        std::string tag(c.tag);
        counter.MapTag(tag);
        EXPECT_EQ(tag, c.mapped);
        if (c.code.empty())
            EXPECT_TRUE(messages.messages.empty()) << c.tag;
        else
            EXPECT_EQ(messages.messages,
                      (std::vector<MessageList::Message>{
                          {std::string(c.code), "\"" + std::string(c.tag) + "\""}}));
        // What the line checks do next: an unknown tag gets a catalogue entry.
        if (!FindTag(session.tags, tag) && !tag.empty())
            SetTagInfo(session.tags, tag, tag, true, false);
    }
    auto changes = counter.TagChanges();
    std::sort(changes.begin(), changes.end());
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"ABBR (invalid) -> ABBR", 1}, {"AKA (invalid) -> AKA", 1}, {"BIRTH -> BIRT", 2},
        {"CONTINUED -> CONT", 1},      {"EMAIL -> EMAIL", 1},       {"FOO (invalid) -> FOO", 2},
        {"LEGATEE -> LEGA", 1},        {"NAME -> NAME", 1},         {"_MILT (user-defined)", 1},
    };
    EXPECT_EQ(changes, expected);
}

// ---- Whole files ----

TEST_F(LegacyFormatsTest, Gedcom10FileGivesPersonsEventsAndFamilies) {
    ASSERT_TRUE(Load(Fixture("gedcom10.ged")));

    const TIndi& john = Person("1@I1@");
    EXPECT_EQ(john.GedcomNames, " John /Smith/");
    EXPECT_EQ(john.Sex, 'M');
    EXPECT_EQ(john.Birthdate, Date("15 MAR 1901"));
    ASSERT_FALSE(john.EventLines.empty());
    EXPECT_EQ(john.EventLines.Texts(),
              (std::vector<std::string>{"1 NM Smith, John", "1 SEX M",
                                        "1 BIRT\r2 DATE " + Date("15 MAR 1901") +
                                            "\r2 PLAC Boston , Massachusetts",
                                        "1 OF @F1@", "1 OC @I3@"}));
    EXPECT_EQ(Person("1@I2@").Birthdate, Date("1903"));
    EXPECT_TRUE(Person("1@I2@").Died);
    EXPECT_EQ(Person("1@I2@").Deathdate, "(unknown)");
    EXPECT_EQ(Person("1@I3@").Birthdate, Date("JUL 1925"));
    EXPECT_EQ(Person("1@I8@").GedcomNames, "Ann /Miller/");
    EXPECT_EQ(Person("1@I7@").GedcomNames, " /Green/");

    // The family record, its marriage, and the children reached from the father's oldest
    // child along the father's chain of next children.
    const TFam& f1 = model.Fams[FamilyIndex("1@F1@")];
    EXPECT_EQ(f1.MarriageDate, Date("12 JUN 1924"));
    EXPECT_TRUE(f1.Married);
    EXPECT_EQ(SpousesOf("1@F1@"), (std::vector<std::string>{"1@I1@", "1@I2@"}));
    EXPECT_EQ(ChildrenOf("1@F1@"), (std::vector<std::string>{"1@I3@", "1@I4@"}));
    EXPECT_EQ(ChildLinkTypes("1@F1@"),
              (std::vector<TIndiFamLink>{TIndiFamLink::FAMC_CHIL, TIndiFamLink::FAMC_CHIL}));
    // John's own family leads by its HO line to his next one.
    EXPECT_EQ(FamiliesOf("1@I1@"), (std::vector<std::string>{"1@F1@", "1@F2@"}));
    EXPECT_EQ(SpousesOf("1@F2@"), (std::vector<std::string>{"1@I1@", "1@I8@"}));

    // Parents without a family record get one keyed from their ids, with the children whose
    // FA and MO lines name them.
    EXPECT_EQ(SpousesOf("1@KI6LI7@"), (std::vector<std::string>{"1@I6@", "1@I7@"}));
    EXPECT_EQ(ChildrenOf("1@KI6LI7@"), std::vector<std::string>{"1@I5@"});
    EXPECT_EQ(ParentsOf("1@I5@"), std::vector<std::string>{"1@KI6LI7@"});
    EXPECT_EQ(SpousesOf("1@LI7@"), std::vector<std::string>{"1@I7@"});
    EXPECT_EQ(ChildrenOf("1@LI7@"), std::vector<std::string>{"1@I9@"});
    EXPECT_EQ(SpousesOf("1@KI6@"), std::vector<std::string>{"1@I6@"});
    EXPECT_EQ(ChildrenOf("1@KI6@"), std::vector<std::string>{"1@I10@"});
    EXPECT_EQ(FamiliesOf("1@I6@"), (std::vector<std::string>{"1@KI6LI7@", "1@KI6@"}));
    for (int fs = 0; fs < static_cast<int>(model.FSs.size()); ++fs)
        EXPECT_TRUE(model.FSs[fs].LinkType == TIndiFamLink::FAMS_HUSB ||
                    model.FSs[fs].LinkType == TIndiFamLink::FAMS_WIFE)
            << "every spouse link is made from both sides";

    // File type, the place, and nothing about structure or links.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"~MGED1", "~MPLACNAM"}));
    EXPECT_NE(std::find(model.HeadLines.begin(), model.HeadLines.end(),
                        "1 ~TCOU 10 II (People), 2 FI (Families)"),
              model.HeadLines.end());
}

TEST_F(LegacyFormatsTest, Gedcom10PersonWithParentsAndNoFamilyRecord) {
    // The must-have case on its own: FA and MO lines, no FI record, no OC lines.
    testing::TempFolder folder;
    const std::string path = folder.Write("parents.ged", "0HH\n"
                                                         "0@1@II\n1NM Doe, Jane\n1FA @2@\n1MO @3@\n"
                                                         "0@2@II\n1NM Doe, John\n1SX M\n"
                                                         "0@3@II\n1NM Roe, Mary\n1SX F\n"
                                                         "0ND\n");
    ASSERT_TRUE(Load(path));
    EXPECT_EQ(SpousesOf("1@K2L3@"), (std::vector<std::string>{"1@2@", "1@3@"}));
    EXPECT_EQ(ChildrenOf("1@K2L3@"), std::vector<std::string>{"1@1@"});
    EXPECT_EQ(Codes(), std::vector<std::string>{"~MGED1"});
}

// The look-ahead that keeps an event group open for the next line may read a line the
// lexer then skips (a bad xref): the event lines still land in groups of their own, whole (a
// second death group is stored as an alternative, as in any file).
TEST_F(LegacyFormatsTest, Gedcom10EventGroupsSurviveSkippedLines) {
    testing::TempFolder folder;
    const std::string path = folder.Write("skipped.ged", "0HH\n0@1@II\n"
                                                         "1BD 19010315\n1 @X BP@ BP Boston\n"
                                                         "1NM Doe, Jane\n"
                                                         "1DD 19500101\n1 @X NM@ NM Foo\n"
                                                         "1DP Salem\n0ND\n");
    ASSERT_TRUE(Load(path));
    EXPECT_EQ(Person("1@1@").EventLines.Texts(),
              (std::vector<std::string>{"1 BIRT\r2 DATE " + Date("15 MAR 1901"), "1 NM Doe, Jane",
                                        "1 DEAT\r2 DATE " + Date("1 JAN 1950"),
                                        "1 ALT-DEAT-1\r2 PLAC Salem"}));
}

TEST_F(LegacyFormatsTest, Gedcom20FileLinksFromLevel2LinesAndOrdersSiblings) {
    ASSERT_TRUE(Load(Fixture("gedcom20.ged")));

    EXPECT_EQ(Person("1@I1@").Birthdate, Date("15 MAR 1901"));
    EXPECT_EQ(Person("1@I2@").Deathdate, "(unknown)");
    EXPECT_EQ(model.Fams[FamilyIndex("1@F1@")].MarriageDate, Date("JUN 1924"));
    EXPECT_EQ(SpousesOf("1@F1@"), (std::vector<std::string>{"1@I1@", "1@I2@"}));
    // The OTHE line under F1's husband gives him F2 as well, which F2 confirms.
    EXPECT_EQ(FamiliesOf("1@I1@"), (std::vector<std::string>{"1@F1@", "1@F2@"}));
    EXPECT_EQ(SpousesOf("1@F2@"), (std::vector<std::string>{"1@I1@", "1@I5@"}));

    // Robert (the youngest, listed by the family) names Alice as his older sibling: she was
    // linked after him and now stands just before him, linked from both sides.
    EXPECT_EQ(ChildrenOf("1@F1@"), (std::vector<std::string>{"1@I4@", "1@I3@"}));
    EXPECT_EQ(ChildLinkTypes("1@F1@"),
              (std::vector<TIndiFamLink>{TIndiFamLink::FAMC_CHIL, TIndiFamLink::FAMC_CHIL}));

    // The level-1 lines of the link groups are stored with their level-2 lines.
    const std::vector<std::string> groups = model.Fams[FamilyIndex("1@F1@")].EventLines.Texts();
    EXPECT_NE(std::find(groups.begin(), groups.end(), "1 HUSB\r2 RFN @I1@\r2 OTHE @F2@"),
              groups.end());
    EXPECT_NE(std::find(groups.begin(), groups.end(), "1 CHIL\r2 YOUN @I3@"), groups.end());

    // An older sibling nobody defines is reported and skipped.
    EXPECT_EQ(Codes(), (std::vector<std::string>{"~MGED20", "~MPLACNAM", "~MMISSID"}));
    EXPECT_TRUE(LogHas("INDI @I99@"));
    EXPECT_EQ(FindIndi(model, "1@I99@"), -1);
    EXPECT_EQ(session.run.LoadedFiles.back().families, 2);
}

TEST_F(LegacyFormatsTest, Gedcom20SiblingAlreadyLinkedFromBothSidesKeepsItsKind) {
    testing::TempFolder folder;
    const std::string path =
        folder.Write("siblings.ged", "0 HEAD\n1 SYST X\n1 CHAR ASCII\n"
                                     "0 @F1@ FAMI\n1 HUSB\n2 RFN @I1@\n"
                                     "1 CHIL\n2 YOUN @I2@\n2 YOUN @I3@\n"
                                     "0 @I1@ INDI\n1 NAME A /Bo/\n1 FAMI\n2 RFN @F1@\n"
                                     "0 @I2@ INDI\n1 NAME C /Bo/\n1 PARE\n2 RFN @F1@\n"
                                     "1 SIBL\n2 OLD @I3@\n"
                                     "0 @I3@ INDI\n1 NAME D /Bo/\n1 PARE\n2 RFN @F1@\n"
                                     "0 @I4@ INDI\n1 NAME E /Bo/\n1 SIBL\n2 OLD @I3@\n"
                                     "0 EOF\n");
    ASSERT_TRUE(Load(path));
    EXPECT_EQ(ChildrenOf("1@F1@"), (std::vector<std::string>{"1@I3@", "1@I2@"}));
    EXPECT_EQ(ChildLinkTypes("1@F1@"),
              (std::vector<TIndiFamLink>{TIndiFamLink::FAMC_CHIL, TIndiFamLink::FAMC_CHIL}));
    // I4 has no parent family: nothing moves. Nothing is one-sided, so the link checks say
    // nothing either.
    EXPECT_EQ(Codes(), std::vector<std::string>{"~MGED20"});
}

TEST_F(LegacyFormatsTest, FtwTextFileIsReadWithGedcomTags) {
    ASSERT_TRUE(Load(Fixture("ftwtext.ged")));

    const TIndi& john = Person("1@I1@");
    EXPECT_EQ(john.Birthdate, Date("15 MAR 1901"));
    EXPECT_EQ(john.EventLines.Texts().at(2).substr(0, 7), "1 BIRT\r");
    EXPECT_EQ(SpousesOf("1@F1@"), (std::vector<std::string>{"1@I1@", "1@I2@"}));
    EXPECT_EQ(ChildrenOf("1@F1@"), std::vector<std::string>{"1@I3@"});

    std::vector<std::string> invalid;
    for (const auto& [code, line] : Listed())
        if (code.starts_with("~MINVFT"))
            invalid.push_back(code + " " +
                              line.substr(line.find('"'), line.find("\". ") - line.find('"') + 1));
    EXPECT_EQ(invalid, (std::vector<std::string>{"~MINVFTN \"FOO\"", "~MINVFTY \"ABBR\"",
                                                 "~MINVFTN \"AKA\""}));
    EXPECT_TRUE(LogHas("Summary of tags changed for compatibility with the GEDCOM Standard:"));
    EXPECT_TRUE(LogHas("BIRTH -> BIRT  2"));
    EXPECT_TRUE(LogHas("NAME -> NAME  5"));
    EXPECT_TRUE(LogHas("_MILT (user-defined)  1"));
    EXPECT_TRUE(LogHas("FOO (invalid) -> FOO  1"));
    EXPECT_TRUE(LogHas("Number of FTW TEXT 5.5 tags changed:  39"));
}

// ---- Through kinlet-cli check ----

// Each fixture read by the command line: its one-line answer, and the log's file-type
// message, its structure messages (none in the older layouts, which have no grammar to
// break) and, for FTW TEXT, the summary of renamed tags.
TEST(LegacyCheckCommand, LogsOfTheFixtures) {
    CustomTexts texts;
    InitCustomTexts(texts);
    struct Case {
        std::string_view file;
        std::string_view answer; // after the path: type, errors, warnings, people, families
        std::string_view typeCode;
        bool structureMessages;
    };
    const Case cases[] = {
        {"gedcom10.ged", "GEDCOM 1.0\t1 error\t1 warning\t10 people\t2 families", "~MGED1", false},
        {"gedcom20.ged", "GEDCOM 2.0\t2 errors\t1 warning\t6 people\t2 families", "~MGED20", false},
        {"ftwtext.ged", "FTW TEXT 5.5\t6 errors\t1 warning\t3 people\t1 family", "~MFTWTEXT", true},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Fixture(c.file);
        const std::string logPath = folder.Folder() + std::string(c.file) + ".log";
        const testing::ProcessResult run = testing::RunProcess(
            KINLET_CLI_PATH, {"check", "--quiet", "--today", "2026-12-13", "--log", logPath, path});
        EXPECT_EQ(run.exitCode, 1) << "errors were found";
        EXPECT_EQ(run.out, path + "\t" + std::string(c.answer) + "\n");

        const std::string log = testing::ReadFileBytes(logPath);
        ASSERT_FALSE(log.empty()) << "no log at " << logPath;
        EXPECT_NE(log.find("** " + CustomText(texts, c.typeCode)), std::string::npos);
        EXPECT_EQ(log.find("Error: GEDCOM structure.") != std::string::npos, c.structureMessages);
        const bool ftw = c.typeCode == "~MFTWTEXT";
        for (std::string_view line :
             {"Summary of tags changed for compatibility with the GEDCOM Standard:",
              "BIRTH -> BIRT  2", "FOO (invalid) -> FOO  1",
              "Number of FTW TEXT 5.5 tags changed:  39"})
            EXPECT_EQ(log.find("\r\n" + std::string(line) + "\r\n") != std::string::npos, ftw)
                << line;
    }
}

} // namespace
} // namespace kinlet
