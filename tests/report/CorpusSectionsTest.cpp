// Real-world files through the person and record section writers: every person's section,
// every record's section and the file's header are written from what the loader read, and no
// line shows an internal error or a label the catalogues do not know.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Session.h"
#include "gedcom/Loader.h"
#include "organize/OrganizeTables.h"
#include "output/Output.h"
#include "person/PersonSection.h"
#include "report/RecordSections.h"
#include "support/Corpus.h"
#include "support/FixtureModel.h"

namespace kinlet {
namespace {

namespace fs = std::filesystem;

class CorpusSectionsTest : public testing::WriterTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(CorpusSectionsTest, EverySectionIsWritten) {
    const fs::path file = testing::CorpusFolder() / GetParam();
    SKIP_IF_ABSENT_FROM_CORPUS(file);
    ASSERT_TRUE(AddGedcom(session.organize.GedcomElTree, file.string()));
    UpdateGedcomNumbers(session.organize, session.texts);
    ASSERT_TRUE(LoadGedcomFile(FileLoadOf(session), file.string(), 1).hasData);

    // Everyone in one section, every record numbered and every reference shown, as the
    // planner and the numbering would leave them for a report of everybody.
    std::vector<testing::Appearance> everyone;
    for (const TIndi& person : session.model.Indis)
        everyone.push_back({person.IndiKey});
    testing::PlanSection(session, "Unconnected Individuals", "X-", everyone);
    for (std::size_t i = 0; i < session.model.Structures.size(); ++i) {
        TStructure0& record = session.model.Structures[i];
        record.SNum = (record.SType.empty() ? "Z" : record.SType.substr(0, 1)) + std::to_string(i);
        record.NumRefs = record.FirstToXRef >= 0 ? 1 : 0;
    }
    for (TXRef& xref : session.model.XRefs)
        xref.Referenced = true;

    session.document.Clear();
    for (std::size_t i = 0; i < session.report.ReportIndis.size(); ++i)
        WritePersonSection(ReportPartsOf(session), "I" + std::to_string(i));
    for (std::size_t i = 0; i < session.model.Structures.size(); ++i)
        WriteRecord(ReportPartsOf(session), "S" + std::to_string(i));
    WriteFileHeader(ReportPartsOf(session), "HEAD!1");
    EXPECT_GT(session.document.ItemCount(), static_cast<int>(everyone.size()));
    for (const DocItem& item : session.document.Items()) {
        EXPECT_EQ(item.text.find("+++Internal Error"), std::string::npos) << item.text;
        EXPECT_EQ(item.text.find("-fix-this"), std::string::npos) << item.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, CorpusSectionsTest,
                         ::testing::Values("mdf-torture55/TGC551.ged",
                                           "gramps-debian-5.1.5/sample.ged",
                                           "mdf-others/sample-5.51.ged",
                                           "mdf-gedcom555samples/555SAMPLE.GED",
                                           "findmypast-samples/GoT.ged"));

} // namespace
} // namespace kinlet
