// The GEDCOM export of every file of the real-world corpus, of both kinds, read back: no
// structure error that the original did not give, exactly the people the report placed and
// the families whose spouses it placed, and for 5.5.1 no line over 255 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "app/Session.h"
#include "export/GedcomWriter.h"
#include "mainwindow/OpenFiles.h"
#include "support/Corpus.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// The structure errors a load gave ("~MGCMANY", ...).
std::set<std::string> StructureErrors(const Session& session) {
    std::set<std::string> codes;
    for (const TCustomTextInfo& entry : session.texts.Entries)
        if (entry.NumMessages > 0 && entry.CustomText.starts_with("Error: GEDCOM structure."))
            codes.insert(entry.CustomTextName);
    return codes;
}

bool Placed(const Model& model, int person) {
    return person >= 0 && model.Indis[static_cast<std::size_t>(person)].FirstReportIndi != -1;
}

// The families the report shows as couples: the first spouse placed, and the second, when
// there is one.
std::size_t PlacedFamilies(const Model& model) {
    std::size_t families = 0;
    for (const TFam& family : model.Fams) {
        if (family.FirstSPOU < 0) continue;
        const TFS& first = model.FSs[static_cast<std::size_t>(family.FirstSPOU)];
        if (!Placed(model, first.Spouse)) continue;
        if (first.NextSPOU >= 0 &&
            !Placed(model, model.FSs[static_cast<std::size_t>(first.NextSPOU)].Spouse))
            continue;
        ++families;
    }
    return families;
}

TEST(GedcomRoundTrip, EveryCorpusFileReadsBack) {
    const std::filesystem::path corpus = testing::CorpusFolder();
    SKIP_IF_ABSENT_FROM_CORPUS(corpus);
    const std::vector<std::filesystem::path> files = testing::GedcomFilesUnder(corpus);
    ASSERT_FALSE(files.empty());
    testing::TempFolder dir;
    int exported = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Read through a link in the temporary folder: the log goes beside the file read.
        const std::filesystem::path link = dir / ("input-" + std::to_string(i) + ".ged");
        std::filesystem::create_symlink(files[i], link);
        testing::TestHost host;
        Session original{host};
        if (!OpenFiles(original, {link.string()}, "") || original.report.Sections.empty()) continue;
        std::size_t people = 0;
        for (std::size_t p = 0; p < original.model.Indis.size(); ++p)
            if (Placed(original.model, static_cast<int>(p))) ++people;
        const std::size_t families = PlacedFamilies(original.model);

        const std::set<std::string> before = StructureErrors(original);
        ++exported;
        for (const GedcomExportKind kind :
             {GedcomExportKind::AsRead, GedcomExportKind::Gedcom551}) {
            const bool is551 = kind == GedcomExportKind::Gedcom551;
            const std::filesystem::path out =
                dir / (std::string(is551 ? "551-" : "export-") + std::to_string(i) + ".ged");
            std::string error;
            ASSERT_TRUE(WriteGedcomFile(GedcomExportPartsOf(ReportPartsOf(original)), out.string(),
                                        kind, &error))
                << files[i] << ": " << error;
            testing::TestHost otherHost;
            Session back{otherHost};
            ASSERT_TRUE(OpenFiles(back, {out.string()}, "")) << files[i];
            EXPECT_EQ(back.model.Indis.size(), people) << files[i] << (is551 ? " 5.5.1" : "");
            EXPECT_EQ(back.model.Fams.size(), families) << files[i] << (is551 ? " 5.5.1" : "");
            for (const std::string& code : StructureErrors(back))
                EXPECT_TRUE(before.contains(code))
                    << files[i] << ": " << code << " is new" << (is551 ? " in 5.5.1" : "");
            // The 5.5.1 export keeps every line within 255 characters.
            if (is551) {
                EXPECT_EQ(
                    back.texts.Entries[static_cast<std::size_t>(back.texts.Index.at("~MLONGLINE"))]
                        .NumMessages,
                    0)
                    << files[i];
            }
            std::filesystem::remove(out);
        }
    }
    RecordProperty("exported", exported);
    EXPECT_GE(exported * 10, static_cast<int>(files.size()) * 9);
}

} // namespace
} // namespace kinlet
