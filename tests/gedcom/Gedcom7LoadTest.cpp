// GEDCOM 7.0 files read through the whole pipeline: the files of the shared corpus's 7.0 folder
// as a table of the messages each gives; small files of our own, one message each, for what
// the reading adds (encodings, lines, records); what the loader makes of shared notes, void
// pointers and phrases; GEDZIP archives.
#include <gtest/gtest.h>

#include <zip.h>

#include <map>
#include <ostream>

#include "core/TagCatalogue.h"
#include "gedcom/Gedzip.h"
#include "gedcom/Linking.h"
#include "gedcom/Sniff.h"
#include "support/Corpus.h"
#include "support/LoadedFiles.h"
#include "support/LoggedMessages.h"

namespace kinlet {
namespace {

using testing::Loaded;
using testing::MessageSummary;

// The codes a load logged, each with how often.
std::map<std::string, int> CodeCounts(const Session& session) {
    std::map<std::string, int> counts;
    for (const testing::LoggedMessage& m : testing::LoggedMessages(session, true))
        ++counts[m.code];
    return counts;
}

// The messages of a load, as MessageSummary gives them.
std::vector<std::string> Messages(const Session& session) {
    return MessageSummary(session, true);
}

// ---- The corpus's GEDCOM 7.0 test files ----

struct CorpusFile {
    const char* name;
    std::map<std::string, int> messages; // none for a file without any
};

// Each file is the converter's GEDCOM 7.0 counterpart of the GEDCOM 5.5.1 file of the same
// name. The conversion wrote every invalid form of the 5.5.1 file in a valid 7.0 form (the
// ages of age-invalid.ged as ages, the dual years of date-dual-invalid.ged as dates with a
// PHRASE, the UTF-16 files in UTF-8, obsolete-1.ged without its obsolete structures), so those
// give no message here; the fixtures below show each rule's message. What the files still hold:
// date-all.ged has twelve days that are not in their month (31 NOV, 30 FEB, 29 FEB of common
// years), and three files use extension tags that their header does not document.
const CorpusFile kCorpusFiles[] = {
    {"age-invalid.ged", {}},
    {"age-valid.ged", {}},
    {"atsign.ged", {}},
    {"char_ascii_1.ged", {}},
    {"char_ascii_2.ged", {}},
    {"char_utf16be-1.ged", {}},
    {"char_utf16be-2.ged", {}},
    {"char_utf16le-1.ged", {}},
    {"char_utf16le-2.ged", {}},
    {"char_utf8-1.ged", {}},
    {"char_utf8-2.ged", {}},
    {"char_utf8-3.ged", {}},
    {"date-all.ged", {{"~MDATINV", 12}}},
    {"date-dual-invalid.ged", {}},
    {"enum-ext.ged", {{"~M7EXTTAG", 1}, {"~MPLACREC", 1}}},
    {"filename-1.ged", {}},
    {"lang-all.ged", {{"~M7EXTTAG", 4}}},
    {"notes-1.ged", {}},
    {"obje-1.ged", {}},
    {"obsolete-1.ged", {}},
    {"pedi-1.ged", {}},
    {"rela_1.ged", {}},
    {"sour-1.ged", {}},
    {"tiny-1.ged", {}},
    {"xref-case.ged", {}},
};

class Gedcom7CorpusFile : public ::testing::TestWithParam<CorpusFile> {};

TEST_P(Gedcom7CorpusFile, GivesItsMessages) {
    const std::filesystem::path file =
        testing::CorpusFolder() / "gedcom7code-testfiles" / "7" / GetParam().name;
    SKIP_IF_ABSENT_FROM_CORPUS(file);
    EXPECT_EQ(SniffGedcomFile(file.string()).Type, "GEDCOM 7.0");
    testing::TestHost host;
    Session session(host);
    OpenLogToMemory(session.log);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, file.string()));
    UpdateGedcomNumbers(session.organize, session.texts);
    RequestProcessing(session, 4);
    RunProcessing(session);
    EXPECT_EQ(CodeCounts(session), GetParam().messages);
}

INSTANTIATE_TEST_SUITE_P(Files, Gedcom7CorpusFile, ::testing::ValuesIn(kCorpusFiles),
                         [](const auto& test) {
                             std::string name = test.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// ---- Fixtures: what reading a 7.0 file adds to the line checks, one message each ----

constexpr std::string_view kHeader7 = "0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n";

struct ReadingCase {
    const char* name;
    std::string bytes;   // the whole file
    const char* message; // as the log gives it: line (0: none), code, extra text with its stop

    friend void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }
};

std::string Utf16LE(std::string_view ascii, bool mark) {
    std::string out = mark ? "\xFF\xFE" : "";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

const ReadingCase kReadingCases[] = {
    {"Utf16WithMark", Utf16LE("0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n0 TRLR\r\n", true), "0 ~M7UTF8"},
    {"Utf16WithoutMark", Utf16LE("0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n0 TRLR\r\n", false),
     "0 ~M7UTF8"},
    {"BytesThatAreNotUtf8",
     std::string(kHeader7) + "0 @I1@ INDI\r\n1 NAME J\xF6rg /M\xFCller/\r\n0 TRLR\r\n",
     "0 ~M7UTF8"},
    {"ObsoleteNoteRecord", std::string(kHeader7) + "0 @N1@ NOTE Text\r\n0 TRLR\r\n",
     "4 ~M7RECORD \"NOTE\"."},
    {"ObsoleteCharacterSet", std::string(kHeader7) + "1 CHAR UTF-8\r\n0 TRLR\r\n",
     "4 ~MGEDSTR CHAR cannot be under HEAD."},
    {"ConcLine",
     std::string(kHeader7) + "0 @I1@ INDI\r\n1 NOTE Split in a wo\r\n2 CONC rd\r\n0 TRLR\r\n",
     "6 ~M7CONC"},
    {"UndocumentedExtensionTag",
     std::string(kHeader7) + "0 @I1@ INDI\r\n1 _HOBBY Bees\r\n0 TRLR\r\n",
     "5 ~M7EXTTAG \"_HOBBY\"."},
    {"InvalidAge", std::string(kHeader7) + "0 @I1@ INDI\r\n1 DEAT\r\n2 AGE 3 years\r\n0 TRLR\r\n",
     "6 ~M7VALUE An age such as > 2y 3m or 8w 2d."},
    {"DualYear",
     std::string(kHeader7) + "0 @I1@ INDI\r\n1 BIRT\r\n2 DATE 8 JAN 1701/02\r\n0 TRLR\r\n",
     "6 ~MDATINV Date invalid."},
    // A person's name with one slash: the loader's own message, which repairs it; the line
    // check leaves a level-1 NAME to it, so the file gets one message, not two.
    {"NameWithOneSlash", std::string(kHeader7) + "0 @I1@ INDI\r\n1 NAME John /Smith\r\n0 TRLR\r\n",
     "5 ~MGEDNAM1"},
    {"MissingTrailer", std::string(kHeader7) + "0 @I1@ INDI\r\n1 SEX M\r\n", "5 ~MNOTRLR"},
};

class Gedcom7Reading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(Gedcom7Reading, GivesItsOneMessage) {
    Loaded run({{"test.ged", GetParam().bytes}});
    EXPECT_EQ(Messages(*run.session), std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(Cases, Gedcom7Reading, ::testing::ValuesIn(kReadingCases),
                         [](const auto& test) { return std::string(test.param.name); });

// What GEDCOM 5.5.1's rules would report and GEDCOM 7.0 allows: records without ids, lines,
// ids and tags of any length, single and doubled at signs, UTF-8 without a byte-order mark.
TEST(Gedcom7Load, AllowsWhatOnlyGedcom551Limits) {
    const std::string longNote(300, 'x');
    Loaded run({{"test.ged", std::string(kHeader7) +
                                 "0 @AN_IDENTIFIER_LONGER_THAN_22@ INDI\r\n"
                                 "1 NAME J\xC3\xB6rg /M\xC3\xBCller/\r\n"
                                 "1 NOTE " +
                                 longNote +
                                 "\r\n"
                                 "1 NOTE @@home and me@example.com\r\n"
                                 "0 SOUR\r\n1 TITL Uncited\r\n0 TRLR\r\n"}});
    EXPECT_EQ(Messages(*run.session), std::vector<std::string>{});
    const TIndi& jorg = run.Indi("1@AN_IDENTIFIER_LONGER_THAN_22@");
    EXPECT_EQ(jorg.GedcomNames, "J\xC3\xB6rg /M\xC3\xBCller/");
    const std::vector<std::string> groups = jorg.EventLines.Texts();
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[2], "1 NOTE @home and me@example.com");
    EXPECT_NE(run.log().find("File type: GEDCOM 7.0"), std::string::npos);
}

// Shared notes are note records, their pointers note pointers; a void pointer points to
// nothing and its line stays with its phrase; a date's phrase joins the date.
TEST(Gedcom7Load, SharedNotesVoidPointersAndPhrases) {
    Loaded run({{"test.ged", std::string(kHeader7) + "0 @I1@ INDI\r\n"
                                                     "1 NAME Ann /Lee/\r\n"
                                                     "1 BIRT\r\n"
                                                     "2 DATE 8 JAN 1699\r\n"
                                                     "3 TIME 10:00\r\n"
                                                     "3 PHRASE 8 January 1698/99\r\n"
                                                     "2 AGE 0y\r\n"
                                                     "3 PHRASE newborn\r\n"
                                                     "1 DEAT\r\n"
                                                     "2 DATE\r\n"
                                                     "3 PHRASE in the winter\r\n"
                                                     "1 ASSO @VOID@\r\n"
                                                     "2 PHRASE Mr Stockdale\r\n"
                                                     "2 ROLE OTHER\r\n"
                                                     "1 SNOTE @N1@\r\n"
                                                     "1 FAMS @F1@\r\n"
                                                     "0 @F1@ FAM\r\n"
                                                     "1 WIFE @I1@\r\n"
                                                     "1 CHIL @VOID@\r\n"
                                                     "2 PHRASE a child who died unnamed\r\n"
                                                     "0 @N1@ SNOTE A note shared by all\r\n"
                                                     "0 TRLR\r\n"}});
    EXPECT_EQ(Messages(*run.session), std::vector<std::string>{});
    const Model& m = run.model();
    const int note = FindStructure(m, "1@N1@");
    ASSERT_GE(note, 0);
    EXPECT_EQ(m.Structures[note].SType, "NOTE");
    EXPECT_EQ(StructureTitle(m, note), "A note shared by all");

    const TIndi& ann = run.Indi("1@I1@");
    std::string birthDate = SortDateOf("8 JAN 1699", run.session->texts);
    const std::vector<std::string> groups = ann.EventLines.Texts();
    ASSERT_EQ(groups.size(), 5u); // FAMS makes a link, not a group
    EXPECT_EQ(groups[1], "1 BIRT\r2 DATE " + birthDate +
                             "(8 January 1698/99)\r3 TIME 10:00\r2 AGE 0y\r3 PHRASE newborn");
    EXPECT_EQ(ann.Birthdate, birthDate); // the phrase is for the eye, not for ages
    EXPECT_EQ(groups[2], "1 DEAT\r2 DATE (in the winter)");
    EXPECT_EQ(groups[3], "1 ASSO\r2 PHRASE Mr Stockdale\r2 ROLE OTHER");
    EXPECT_EQ(groups[4], "1 NOTE@ " + std::to_string(note));
    const TFam& family = m.Fams.at(static_cast<std::size_t>(FindFam(m, "1@F1@")));
    const std::vector<std::string> familyGroups = family.EventLines.Texts();
    ASSERT_EQ(familyGroups.size(), 1u);
    EXPECT_EQ(familyGroups[0], "1 CHIL\r2 PHRASE a child who died unnamed");
    // The tags the report shows have their texts once a 7.0 file is read.
    EXPECT_EQ(TagText(run.session->tags, "PHRASE"), "Phrase");
    EXPECT_EQ(TagText(run.session->tags, "SNOTE"), "Shared note");
}

// Tags and texts only GEDCOM 7.0 has are not the catalogue's until a 7.0 file is read, so
// files of other versions, where such a tag is some program's own, read as they always did.
TEST(Gedcom7Load, Gedcom7TextsWaitForAGedcom7File) {
    Loaded run551({{"test.ged", "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n2 FORM LINEAGE-LINKED\n"
                                "1 CHAR UTF-8\n0 @I1@ INDI\n1 UID 1\n1 SEX X\n0 TRLR\n"}});
    EXPECT_EQ(TagText(run551.session->tags, "UID"), "Uid");
    EXPECT_EQ(CustomText(run551.session->texts, "~TSEXX"), "~TSEXX");
    Loaded run7({{"test.ged", std::string(kHeader7) + "0 @I1@ INDI\r\n1 SEX X\r\n0 TRLR\r\n"}});
    EXPECT_EQ(TagText(run7.session->tags, "UID"), "Unique ID");
    EXPECT_EQ(CustomText(run7.session->texts, "~TSEXX"), "Neither only male nor only female");
}

// ---- GEDZIP ----

// A GEDZIP archive of the given entries, written with libzip.
std::string WriteArchive(const std::string& path,
                         const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        EXPECT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

const std::string kArchivedGedcom = std::string(kHeader7) + "0 @I1@ INDI\r\n"
                                                            "1 NAME Ann /Lee/\r\n"
                                                            "1 OBJE @O1@\r\n"
                                                            "0 @O1@ OBJE\r\n"
                                                            "1 FILE media/portrait.jpg\r\n"
                                                            "2 FORM image/jpeg\r\n"
                                                            "0 TRLR\r\n";

TEST(Gedzip, ArchiveIsReadThroughItsGedcomFile) {
    testing::TempFolder folder;
    const std::string path =
        WriteArchive((folder / "family.gdz").string(), {{"gedcom.ged", kArchivedGedcom},
                                                        {"media/", ""},
                                                        {"media/portrait.jpg", "JPEG bytes"},
                                                        {"media/letter.pdf", "PDF bytes"}});
    EXPECT_TRUE(IsGedzipPath(path));
    EXPECT_TRUE(IsGedzipPath("A/FAMILY.GDZ"));
    EXPECT_FALSE(IsGedzipPath("family.ged"));
    EXPECT_FALSE(IsGedzipPath("a.gdz/family"));

    const GedzipContents contents = ReadGedzip(path);
    EXPECT_EQ(contents.problem, "");
    EXPECT_EQ(contents.gedcom, kArchivedGedcom);
    EXPECT_EQ(contents.media, (std::vector<std::string>{"media/portrait.jpg", "media/letter.pdf"}));
    EXPECT_EQ(ReadGedzip(path, 10).gedcom, kArchivedGedcom.substr(0, 10));

    const SniffResult sniff = SniffGedcomFile(path);
    EXPECT_EQ(sniff.Type, "GEDCOM 7.0");

    testing::TestHost host;
    Session session(host);
    OpenLogToMemory(session.log);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, path));
    UpdateGedcomNumbers(session.organize, session.texts);
    RequestProcessing(session, 4);
    RunProcessing(session);
    EXPECT_EQ(Messages(session), std::vector<std::string>{});
    EXPECT_GE(FindIndi(session.model, "1@I1@"), 0);
    // The archive's other files are listed in the log and in the file's summary.
    EXPECT_NE(session.log.memory.find("Media file in the archive: media/portrait.jpg\r\n"
                                      "Media file in the archive: media/letter.pdf\r\n"),
              std::string::npos);
    const auto& head = session.model.HeadLines;
    EXPECT_NE(std::find(head.begin(), head.end(), "1 ~TMEDIA media/letter.pdf"), head.end());
}

TEST(Gedzip, ArchivesThatCannotBeReadAreNamedWithTheReason) {
    testing::TempFolder folder;
    const std::string noDataset =
        WriteArchive((folder / "media-only.gdz").string(), {{"media/a.jpg", "JPEG"}});
    EXPECT_EQ(ReadGedzip(noDataset).problem, "the archive holds no gedcom.ged");
    const std::string notZip = folder.Write("plain.gdz", kArchivedGedcom);
    EXPECT_EQ(ReadGedzip(notZip).problem, "it is not a zip archive that can be read");
    EXPECT_EQ(SniffGedcomFile(notZip).Type, "Cannot open");

    testing::TestHost host;
    Session session(host);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, noDataset));
    UpdateGedcomNumbers(session.organize, session.texts);
    RequestProcessing(session, 4);
    RunProcessing(session);
    ASSERT_EQ(session.run.LoadedFiles.size(), 1u);
    EXPECT_EQ(session.run.LoadedFiles[0].type, "Cannot open");
    EXPECT_NE(std::find(host.reportNotices.begin(), host.reportNotices.end(),
                        "Cannot open " + noDataset + ": the archive holds no gedcom.ged"),
              host.reportNotices.end());
}

} // namespace
} // namespace kinlet
