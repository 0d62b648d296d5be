// A royal pedigree full of intermarriage (royal92.ged of the corpus) through a whole run: the
// relationship walk stays small and quick, and Queen Victoria's and her son's sections show
// their relatives' events, relationships and survivors.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>

#include "app/Session.h"
#include "export/ExportReport.h"
#include "support/Corpus.h"
#include "support/OpenedReport.h"
#include "support/ReportText.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

std::string FirstSectionOf(Session& session, std::string_view key) {
    const int person = FindIndi(session.model, key);
    if (person < 0) return {};
    return testing::SectionText(session,
                                "I" + std::to_string(session.model.Indis[person].FirstReportIndi));
}

TEST(CorpusRelatives, RoyalPedigree) {
    const std::filesystem::path file =
        testing::CorpusFolder() / "arbre-public-gedcoms" / "royal92.ged";
    SKIP_IF_ABSENT_FROM_CORPUS(file);
    testing::TestHost host;
    Session session(host);
    const auto start = std::chrono::steady_clock::now();
    testing::OpenForReport(session, {file});
    const testing::TempFolder folder;
    std::string error;
    ASSERT_TRUE(ExportReportFile(ReportPartsOf(session), (folder / "royal92.txt").string(),
                                 ReportFormat::Text, &error))
        << error;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::size_t entries = 0;
    for (const TIndi& person : session.model.Indis)
        entries += static_cast<std::size_t>(
            std::count(person.RelativePaths.begin(), person.RelativePaths.end(), '\n'));
    std::cout << "royal92.ged: " << session.model.Indis.size() << " people, " << entries
              << " relationship entries, report in " << seconds << " s\n";
    // The unbounded walk makes hundreds of millions of entries for one root of this file.
    EXPECT_LT(entries, 200000u);
    EXPECT_LT(seconds, 30.0); // a few tenths of a second; generous for a busy machine

    const std::string victoria = FirstSectionOf(session, "1@I1@");
    for (const char* line : {
             "Father, Mother: Edward Augustus Hanover (age 51) married 10m to Victoria Mary "
             "Louisa (?\?\?) Hanover (age 32)\n",
             "Marriage to Husband: Albert Augustus Charles ?\?\? (age 20, married 0 to Victoria) "
             "in Chapel Royal, St. James Palace, England, Mon 10 Feb 1840, age 20, married 0 to "
             "Albert Augustus Charles\n",
             "Birth of Son 2: Edward_VII Wettin in Buckingham, Palace, London, England, Tue 9 Nov "
             "1841, age 22, married 1y to Albert Augustus Charles\n",
             "Death of Husband: Albert Augustus Charles ?\?\? (age 42) in Windsor Castle, "
             "Berkshire, England, Sat 14 Dec 1861, age 42, married 21y to Albert Augustus "
             "Charles\n",
             "Survived by 6 children: Victoria (Frederick_III ?\?\?), Edward_VII (Alexandra "
             "\"Alix\"), ",
             "Predeceased by husband: Albert, 3 children: Alice, Alfred, Leopold, ",
             "Albert Augustus Charles ?\?\?'s 1st cousin Path: FRDD\n",
         })
        EXPECT_NE(victoria.find(line), std::string::npos) << line << "\n" << victoria;

    // Her son Edward VII: the lines from both roots, his parents, his brothers and sisters.
    const std::string edward = FirstSectionOf(session, "1@I4@");
    for (const char* line : {
             "Relationships:\nVictoria Hanover's son Path: S\n",
             // Cousins of his mother through other lines, as the intermarriage makes him.
             "Victoria Hanover's 3rd cousin's daughter's husband  Path: FFFRDSSDDh\n",
             "Albert Augustus Charles ?\?\?'s son Path: S\n",
             "Father, Mother: Albert Augustus Charles ?\?\? (age 22) married 1y to Victoria "
             "Hanover (age 22)\n",
             "Older sister 1: Victoria Adelaide Mary ?\?\? (age 11m)\n",
             "Birth of Younger sister 3: Alice Maud Mary ??",
             "Death of Father: Albert Augustus Charles ?\?\? (age 42",
             "Survived by wife: Alexandra",
         })
        EXPECT_NE(edward.find(line), std::string::npos) << line << "\n" << edward;
}

} // namespace
} // namespace kinlet
