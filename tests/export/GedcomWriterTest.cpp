// The GEDCOM export of a family read from a file: the lines, ids and links it writes, what it
// leaves out, the header, both kinds of export, and the command that asks for the file.
#include "export/GedcomWriter.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/Session.h"
#include "core/TextEncoding.h"
#include "export/ExportGedcom.h"
#include "mainwindow/OpenFiles.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

using testing::ReadFileBytes;
using testing::TempFolder;

// A value as a GEDCOM line writes it: every at sign doubled.
std::string Doubled(std::string_view value) {
    std::string out;
    for (char c : value) {
        out += c;
        if (c == '@') out += '@';
    }
    return out;
}

class GedcomWriterTest : public ::testing::Test {
protected:
    // A copy of a fixture file: reading writes the log beside it, outside the source tree.
    std::string Fixture(std::string_view name) {
        return fixtures_.Write(
            name, ReadFileBytes(std::string(KINLET_FIXTURE_DIR) + "/export/" + std::string(name)));
    }

    // Reads the files as Open does; with an ancestor limit the report places fewer people.
    void Open(const std::vector<std::string>& files, int ancestorGenerations = 12) {
        ASSERT_TRUE(OpenFiles(session, files, ""));
        if (ancestorGenerations != 12) {
            session.organize.AncGen = ancestorGenerations;
            RequestProcessing(session, 3);
            RunProcessing(session);
        }
    }

    std::string Export(GedcomExportKind kind = GedcomExportKind::AsRead) {
        std::ostringstream out;
        WriteGedcom(GedcomExportPartsOf(ReportPartsOf(session)), out, kind);
        return out.str();
    }

    int Person(std::string_view id) const {
        return FindIndi(session.model, "1@" + std::string(id) + "@");
    }

    testing::TestHost host;
    Session session{host};
    TempFolder fixtures_;
};

// tests/fixtures/export/family.ged read with one ancestor generation: John Smith's family,
// his parents Joseph and Hannah, Joseph's second wife Ruth, John's children and grandchildren.
// His grandfather Isaac (P9) is beyond the limit and so is not in the report.
TEST_F(GedcomWriterTest, ThePeopleFamiliesAndRecordsOfTheReport) {
    Open({Fixture("family.ged")}, 1);
    EXPECT_EQ(Export(), "\xEF\xBB\xBF"
                        // The file's header, its CHAR made UTF-8.
                        "0 HEAD\r\n"
                        "1 SOUR FamilyApp\r\n"
                        "2 VERS 3.1\r\n"
                        "2 NAME Family App\r\n"
                        "1 DATE 5 JAN 2020\r\n"
                        "1 SUBM @U1@\r\n"
                        "1 GEDC\r\n"
                        "2 VERS 5.5.1\r\n"
                        "2 FORM LINEAGE-LINKED\r\n"
                        "1 CHAR UTF-8\r\n"
                        "0 @U1@ SUBM\r\n"
                        "1 NAME Ann Archivist\r\n"
                        "0 @I1@ INDI\r\n"
                        "1 NAME John /Smith/\r\n"
                        "1 SEX M\r\n"
                        "1 BIRT\r\n"
                        "2 DATE ABT 1850\r\n"
                        "2 PLAC Leeds, Yorkshire, England\r\n"
                        "3 MAP\r\n"
                        "4 LATI N53.8\r\n"
                        "4 LONG W1.5\r\n"
                        "2 SOUR @S1@\r\n"
                        "3 PAGE p. 12\r\n"
                        "1 BIRT\r\n"
                        "2 DATE @#DJULIAN@ 1 JAN 1851\r\n"
                        "1 DEAT\r\n"
                        "2 DATE 10 FEB 1920\r\n"
                        "1 NOTE @N1@\r\n"
                        "1 SOUR @S1@\r\n"
                        "2 PAGE p. 3\r\n"
                        "1 SOUR Parish register of Leeds\r\n"
                        "1 EMAIL john@@example.com\r\n"
                        "1 FAMS @F1@\r\n"
                        "1 FAMS @F2@\r\n"
                        "1 FAMC @F3@\r\n"
                        "0 @I2@ INDI\r\n"
                        "1 NAME Mary /Jones/\r\n"
                        "1 SEX F\r\n"
                        "1 FAMS @F1@\r\n"
                        "0 @I3@ INDI\r\n"
                        "1 NAME William /Smith/\r\n"
                        "1 SEX M\r\n"
                        "1 BIRT\r\n"
                        "2 DATE 3 MAR 1875\r\n"
                        "1 FAMS @F4@\r\n"
                        "1 FAMC @F1@\r\n"
                        "2 PEDI birth\r\n"
                        "0 @I4@ INDI\r\n"
                        "1 NAME Anna /Smith/\r\n"
                        "1 SEX F\r\n"
                        "1 BIRT\r\n"
                        "2 DATE 1878\r\n"
                        "1 FAMS @F5@\r\n"
                        "1 FAMC @F1@\r\n"
                        "0 @I5@ INDI\r\n"
                        "1 NAME Sarah /Brown/\r\n"
                        "1 SEX F\r\n"
                        "1 FAMS @F2@\r\n"
                        "0 @I6@ INDI\r\n"
                        "1 NAME Emma /Taylor/\r\n"
                        "1 SEX F\r\n"
                        "1 FAMS @F4@\r\n"
                        "0 @I7@ INDI\r\n"
                        "1 NAME Robert /Smith/\r\n"
                        "1 SEX M\r\n"
                        "1 BIRT\r\n"
                        "2 DATE 1905\r\n"
                        "1 FAMC @F4@\r\n"
                        "0 @I8@ INDI\r\n"
                        "1 NAME Joseph /Smith/\r\n"
                        "1 SEX M\r\n"
                        "1 FAMS @F3@\r\n"
                        "1 FAMS @F6@\r\n"
                        "0 @I9@ INDI\r\n"
                        "1 NAME Hannah /Green/\r\n"
                        "1 SEX F\r\n"
                        "1 FAMS @F3@\r\n"
                        "0 @I10@ INDI\r\n"
                        "1 NAME Ruth /Hill/\r\n"
                        "1 SEX F\r\n"
                        "1 FAMS @F6@\r\n"
                        "0 @I11@ INDI\r\n"
                        "1 NAME Peter /Smith/\r\n"
                        "1 SEX M\r\n"
                        "1 BIRT\r\n"
                        "2 DATE 1900\r\n"
                        "1 FAMC @F5@\r\n"
                        "0 @F1@ FAM\r\n"
                        "1 MARR\r\n"
                        "2 DATE 1874\r\n"
                        "1 HUSB @I1@\r\n"
                        "1 WIFE @I2@\r\n"
                        "1 CHIL @I3@\r\n"
                        "2 _FREL Natural\r\n"
                        "1 CHIL @I4@\r\n"
                        "0 @F2@ FAM\r\n"
                        "1 MARR\r\n"
                        "2 DATE 1890\r\n"
                        "1 MARR\r\n"
                        "2 DATE 1891\r\n"
                        "1 HUSB @I1@\r\n"
                        "1 WIFE @I5@\r\n"
                        "0 @F3@ FAM\r\n"
                        "1 HUSB @I8@\r\n"
                        "1 WIFE @I9@\r\n"
                        "1 CHIL @I1@\r\n"
                        "0 @F4@ FAM\r\n"
                        "1 HUSB @I3@\r\n"
                        "1 WIFE @I6@\r\n"
                        "1 CHIL @I7@\r\n"
                        "0 @F5@ FAM\r\n"
                        "1 WIFE @I4@\r\n"
                        "1 CHIL @I11@\r\n"
                        "0 @F6@ FAM\r\n"
                        "1 HUSB @I8@\r\n"
                        "1 WIFE @I10@\r\n"
                        "0 @N1@ NOTE Family bible of the Smiths, kept in Leeds.\r\n"
                        "1 CONT Second line.\r\n"
                        "0 @S1@ SOUR\r\n"
                        "1 TITL Baptisms of Leeds\r\n"
                        "1 REPO @R1@\r\n"
                        "0 @R1@ REPO\r\n"
                        "1 NAME Leeds Archive\r\n"
                        "0 TRLR\r\n");
    // What the export left out, and why:
    // - Isaac (P9) is not in the report: John's ASSO line naming him goes with its RELA line,
    //   and Isaac's family F9, whose first spouse he is, is not exported, so Joseph has no
    //   FAMC line.
    // - @S9@ is not defined anywhere (an undefined record): John's SOUR line naming it goes.
    // - Note N2 and source S2 ("Census of 1880") are referred to by nothing in the report.
    // What was translated:
    // - ids: people and families renumbered in file order, records by their report numbers
    //   (S1: the inline source, titled by its text, sorts after "Baptisms of Leeds");
    // - the second BIRT of John (stored as ALT-BIRT-1) and the second MARR of F2 under their
    //   own tags; dates from their stored form back into GEDCOM words, the Julian escape kept;
    // - the place and its MAP lines, and both citations with their PAGE lines at the levels
    //   under their pointer (2 and 3 under a level-2 SOUR, 2 under a level-1 SOUR);
    // - the inline source back to a SOUR line with its text; the at sign of the e-mail doubled;
    // - N1's own text with its CONC line, on its level-0 line.
}

TEST_F(GedcomWriterTest, AFamilyIsExportedOnlyWithItsFirstTwoSpousesInTheReport) {
    Open({Fixture("family.ged")}, 1);
    // Ruth (P11) taken out of the report: Joseph's second family F8 is not exported, and his
    // FAMS line for it goes; his first family is still listed.
    session.model.Indis[static_cast<std::size_t>(Person("P11"))].FirstReportIndi = -1;
    const GedcomExportIds ids = BuildExportIds(GedcomExportPartsOf(ReportPartsOf(session)));
    EXPECT_EQ(ids.IndiIDs[static_cast<std::size_t>(Person("P11"))], "");
    EXPECT_EQ(ids.IndiIDs[static_cast<std::size_t>(Person("P12"))], "@I10@");
    EXPECT_EQ(ids.FamIDs[static_cast<std::size_t>(FindFam(session.model, "1@F8@"))], "");
    EXPECT_EQ(ids.FamIDs[static_cast<std::size_t>(FindFam(session.model, "1@F9@"))], "");
    // F4 has only a wife, Anna: exported.
    EXPECT_EQ(ids.FamIDs[static_cast<std::size_t>(FindFam(session.model, "1@F4@"))], "@F5@");
    const std::string text = Export();
    EXPECT_NE(text.find("0 @I8@ INDI\r\n1 NAME Joseph /Smith/\r\n1 SEX M\r\n1 FAMS @F3@\r\n"
                        "0 @I9@ INDI"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Ruth"), std::string::npos);
}

TEST_F(GedcomWriterTest, Gedcom551NamesKinletAndKeepsLinesShort) {
    TempFolder dir;
    std::string note;
    for (int i = 0; i < 60; ++i)
        note += "Word" + std::to_string(i) + " @ ";
    note += "\xC3\xA9t\xC3\xA9 ";
    note += std::string(300, 'x');
    const std::string file =
        dir.Write("long.ged", "0 HEAD\r\n1 SOUR FTM\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR UTF-8\r\n"
                              "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n1 NOTE " +
                                  Doubled(note) + "\r\n0 TRLR\r\n");
    Open({file});
    const std::string asRead = Export();
    EXPECT_NE(asRead.find("1 NOTE " + Doubled(note) + "\r\n"), std::string::npos);
    EXPECT_NE(asRead.find("1 SOUR FTM\r\n1 GEDC\r\n2 VERS 5.5\r\n"), std::string::npos);

    const std::string exported = Export(GedcomExportKind::Gedcom551);
    EXPECT_NE(exported.find("0 HEAD\r\n1 SOUR Kinlet\r\n2 VERS "), std::string::npos);
    EXPECT_NE(exported.find("1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR UTF-8\r\n"),
              std::string::npos);
    std::size_t conc = 0;
    for (std::size_t at = 0; at < exported.size();) {
        const std::size_t end = exported.find("\r\n", at);
        const std::string_view line(exported.data() + at, end - at);
        // Counted in characters (UTF-16 units) with the CR LF, as the reader counts.
        EXPECT_LE(Utf16Length(line) + 2, 255u) << line;
        if (line.starts_with("2 CONC ")) {
            ++conc;
            EXPECT_NE(line.back(), ' ') << line;
            EXPECT_NE(line[7], ' ') << line;
        }
        at = end + 2;
    }
    EXPECT_GE(conc, 3u);
    // Read back, the note is the one written.
    const std::string back = dir.Write("long-kex.ged", exported);
    testing::TestHost otherHost;
    Session other{otherHost};
    ASSERT_TRUE(OpenFiles(other, {back}, ""));
    std::ostringstream again;
    WriteGedcom(GedcomExportPartsOf(ReportPartsOf(other)), again, GedcomExportKind::AsRead);
    EXPECT_NE(again.str().find("1 NOTE " + Doubled(note) + "\r\n"), std::string::npos);
}

TEST_F(GedcomWriterTest, SeveralFilesGiveOneHeaderAndOneNumbering) {
    TempFolder dir;
    const std::string second =
        dir.Write("second.ged",
                  "0 HEAD\r\n1 SOUR Other\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Eve /Stone/\r\n"
                  "1 _REF @Q1@\r\n0 @Q1@ I\r\n1 NAME An odd record\r\n0 TRLR\r\n");
    Open({Fixture("family.ged"), second});
    const std::string text = Export();
    EXPECT_EQ(text.find("0 HEAD", 4), std::string::npos) << text;
    EXPECT_EQ(text.find("Other"), std::string::npos);
    // Eve, the first person of the second file, follows the 12 of the first.
    EXPECT_NE(text.find("0 @I13@ INDI\r\n1 NAME Eve /Stone/\r\n1 _REF @X1@\r\n"), std::string::npos)
        << text;
    // A record type "I" numbers its records I1, I2 ... in the report; as an id that is a
    // person's, so the record gets an id of its own.
    EXPECT_NE(text.find("0 @X1@ I\r\n1 NAME An odd record\r\n"), std::string::npos);
}

TEST_F(GedcomWriterTest, NothingReadGivesAHeaderAndTheTrailer) {
    EXPECT_EQ(Export(), "\xEF\xBB\xBF"
                        "0 HEAD\r\n1 CHAR UTF-8\r\n0 TRLR\r\n");
}

TEST(ExportGedcom, ProposedNames) {
    struct Case {
        std::string organizeFile;
        std::string caption;
        std::string folder;
        std::string fileName;
    };
    const Case cases[] = {
        {"/home/ann/smith.klt", "smith.klt - Kinlet", "/home/ann/", "smith-kex.ged"},
        {"", "smith.ged - Kinlet", "", "smith-kex.ged"},
        {"", "royal.ged, smith.ged - Kinlet", "", "royal-kex.ged"},
        {"", "Kinlet", "", ""},
        {"/home/ann/family", "family - Kinlet", "/home/ann/", "family-kex.ged"},
    };
    for (const Case& c : cases) {
        const ExportProposal proposal = ProposedGedcomExportName(c.organizeFile, c.caption);
        EXPECT_EQ(proposal.folder, c.folder) << c.caption;
        EXPECT_EQ(proposal.fileName, c.fileName) << c.caption;
    }
}

TEST_F(GedcomWriterTest, TheCommandAsksForTheFileAndSaysWhatBecameOfIt) {
    Open({Fixture("family.ged")});
    const GedcomExportParts parts = GedcomExportPartsOf(ReportPartsOf(session));
    TempFolder dir;

    // Cancelled: nothing written.
    host.saveAnswers = {""};
    EXPECT_FALSE(ExportGedcom(parts, host, GedcomExportKind::AsRead, "", "family.ged - Kinlet"));
    ASSERT_EQ(host.fileRequests.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].title, "Export GEDCOM");
    EXPECT_EQ(host.fileRequests[0].fileName, "family-kex.ged");
    EXPECT_EQ(host.fileRequests[0].defaultExtension, "ged");
    ASSERT_EQ(host.fileRequests[0].filters.size(), 1u);
    EXPECT_EQ(host.fileRequests[0].filters[0].name, "GEDCOM Files");
    EXPECT_EQ(host.fileRequests[0].filters[0].pattern, "*.ged");
    EXPECT_EQ(host.statusTexts.back(), "Not Exported");

    // Written: both commands write the same people.
    const std::string path = (dir / "family-kex.ged").string();
    host.saveAnswers = {path};
    EXPECT_TRUE(ExportGedcom(parts, host, GedcomExportKind::Gedcom551, "", "family.ged - Kinlet"));
    EXPECT_EQ(host.statusTexts.back(), "Exported");
    EXPECT_TRUE(host.dialogs.empty());
    const std::string written = ReadFileBytes(path);
    EXPECT_EQ(written, Export(GedcomExportKind::Gedcom551));

    // A folder that is not there: the "Error" message, and the old file stays as it was.
    host.saveAnswers = {(dir / "missing" / "family-kex.ged").string()};
    EXPECT_FALSE(ExportGedcom(parts, host, GedcomExportKind::AsRead, "", "family.ged - Kinlet"));
    ASSERT_EQ(host.dialogs.size(), 1u);
    EXPECT_EQ(host.dialogs[0].caption, "Error");
    EXPECT_TRUE(host.dialogs[0].text.starts_with(GedcomExportFailureText()))
        << host.dialogs[0].text;
    EXPECT_EQ(host.statusTexts.back(), "Not Exported");
    EXPECT_EQ(ReadFileBytes(path), written);
}

} // namespace
} // namespace kinlet
