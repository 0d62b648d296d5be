// Find and the data-problem search beyond the view: sections written one by one as plain text
// or as a probe, whole-word matching, the stop request, and the find history.
#include "mainwindow/FindInReport.h"

#include <gtest/gtest.h>

#include "app/Session.h"
#include "mainwindow/OpenFiles.h"
#include "platform/SettingsStore.h"
#include "report/SectionWriter.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

TEST(FindKeyTest, WholeWordsAndLetterCase) {
    struct Case {
        std::string_view text;
        std::string_view sought;
        bool wholeWord;
        bool found;
    } cases[] = {
        {"Joanna Hale", "ann", false, true},
        {"Joanna Hale", "ann", true, false},
        {"Ann, the eldest", "ann", true, true},
        {"(Ann)", "ann", true, true},
        {"Ann", "ann", true, true},                // the whole text
        {"Marie-Ann", "ann", true, true},          // a hyphen parts words
        {"\u201CAnn\u201D", "ann", true, true},    // curly quotes too
        {"Ann\u00A0Hale", "ann", true, true},      // and the no-break space
        {"Joanna and Ann", "ann", true, true},     // a later occurrence counts
        {"\u00C9lise", "\u00E9lise", false, true}, // letter case beyond ASCII
        {"Hale\x1C"
         "Ann",
         "ann", true, true}, // a paragraph mark parts words
        {"Annie", "ann", true, false},
        {"anything", "", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContainsFindKey(FindKey(c.text, false), FindKey(c.sought, false), c.wholeWord),
                  c.found)
            << c.text << " / " << c.sought;
    EXPECT_FALSE(ContainsFindKey(FindKey("Ann Hale", true), FindKey("ann", true), false));
}

TEST(FindKeyTest, Messages) {
    EXPECT_EQ(TextNotFoundMessage("Zed", true), "Search string \"Zed\" not found");
    EXPECT_EQ(TextNotFoundMessage("Zed", false), "Search string \"Zed\" not found\n\nsearching up");
    EXPECT_EQ(NoMoreProblemsMessage(true), "No more data problems searching Down");
    EXPECT_EQ(NoMoreProblemsMessage(false), "No more data problems searching Up");
    EXPECT_EQ(SearchingForTextStatus("Zed"), "Searching for \"Zed\"");
    EXPECT_EQ(SearchingForProblemStatus(false), "Searching Up for data problem");
}

class FindInReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string gedcom =
            folder.Write("Find.ged", testing::ReadFileBytes(std::string(KINLET_FIXTURE_DIR) +
                                                            "/mainwindow/Find.ged"));
        ASSERT_TRUE(OpenFiles(session, {gedcom}, ""));
        ASSERT_GT(Count(), 5);
        ShowSection(ReportPartsOf(session), session.report.Sections[0]);
    }

    int Count() const { return static_cast<int>(session.report.Sections.size()); }
    SectionSearch Find(std::string text, int from, bool down, bool wholeWord = false) {
        FindRequest request{std::move(text), false, wholeWord, down};
        return FindSectionWithText(ReportPartsOf(session), host, stop, from, request);
    }
    SectionSearch Problem(int from, bool down) {
        return FindSectionWithProblem(ReportPartsOf(session), host, stop, from, down);
    }
    std::string TitleAt(int position) const {
        return SectionTitleText(ReportPartsOf(const_cast<Session&>(session)),
                                session.report.Sections[static_cast<std::size_t>(position)]);
    }

    testing::TempFolder folder;
    testing::TestHost host;
    Session session{host};
    bool stop = false;
};

TEST_F(FindInReportTest, FindsTextInSectionsNotShownEitherWay) {
    const std::size_t items = session.document.Items().size();
    const std::size_t jumps = session.report.LocJumps.size();

    // Edwin's section holds his note, and so does the note's record section further on.
    const SectionSearch edwin = Find("quarrywood", 0, true);
    ASSERT_EQ(edwin.end, SearchEnd::Found);
    EXPECT_NE(TitleAt(edwin.position).find("Edwin"), std::string::npos);
    const SectionSearch note = Find("quarrywood", edwin.position, true);
    ASSERT_EQ(note.end, SearchEnd::Found);
    EXPECT_GT(note.position, edwin.position);
    EXPECT_EQ(Find("quarrywood", note.position, true).end, SearchEnd::NotFound);

    EXPECT_EQ(Find("QUARRYWOOD", Count(), false).position, note.position);
    EXPECT_EQ(Find("QUARRYWOOD", note.position, false).position, edwin.position);
    EXPECT_EQ(Find("QUARRYWOOD", edwin.position, false).end, SearchEnd::NotFound);
    EXPECT_EQ(Find("quarry", 0, true, true).end, SearchEnd::NotFound); // not a whole word

    // Nothing a search writes reaches the view or its navigation list.
    EXPECT_EQ(session.document.Items().size(), items);
    EXPECT_EQ(session.report.LocJumps.size(), jumps);
    EXPECT_EQ(session.output.OutputMode, omView);
    EXPECT_TRUE(session.output.FindTextBuffer.empty());
}

TEST_F(FindInReportTest, VisitsEachSectionWithADataProblemInOrder) {
    std::vector<int> down;
    for (SectionSearch at = Problem(-1, true); at.end == SearchEnd::Found;
         at = Problem(at.position, true))
        down.push_back(at.position);
    ASSERT_GE(down.size(), 2u); // Walter's and Edwin's births, at least
    std::vector<int> up;
    for (SectionSearch at = Problem(Count(), false); at.end == SearchEnd::Found;
         at = Problem(at.position, false))
        up.insert(up.begin(), at.position);
    EXPECT_EQ(up, down);
    EXPECT_FALSE(session.output.ProblemFound);
}

TEST_F(FindInReportTest, StopsWhenAskedAndLetsEventsThrough) {
    const int before = host.eventsProcessed;
    EXPECT_EQ(Find("nowhere at all", -1, true).end, SearchEnd::NotFound);
    EXPECT_GE(host.eventsProcessed - before, 1); // at the start, then every few milliseconds
    // Stop pressed while the window's events run: the search ends before the next section.
    host.onEvents = [&] { stop = true; };
    EXPECT_EQ(Find("quarrywood", -1, true).end, SearchEnd::Stopped);
    stop = false;
    EXPECT_EQ(Problem(Count(), false).end, SearchEnd::Stopped);
}

TEST(FindHistoryTest, NewestFirstWithoutCaseTwinsAndAtMostTwenty) {
    FindHistory history;
    history.Add("hale");
    history.Add("");
    history.Add("Edwin");
    history.Add("HALE"); // replaces "hale", with the new spelling, on top
    EXPECT_EQ(history.Entries(), (std::vector<std::string>{"HALE", "Edwin"}));
    for (int n = 1; n <= 19; ++n)
        history.Add("text " + std::to_string(n));
    ASSERT_EQ(history.Entries().size(), 20u);
    EXPECT_EQ(history.Entries().front(), "text 19");
    EXPECT_EQ(history.Entries().back(), "HALE"); // "Edwin" was the 21st

    SettingsStore settings;
    history.Save(settings);
    EXPECT_EQ(settings.ReadString("FindHistory", "String20", ""), "text 19"); // the newest last
    EXPECT_EQ(settings.ReadString("FindHistory", "String1", ""), "HALE");
    FindHistory read;
    read.Load(settings);
    EXPECT_EQ(read.Entries(), history.Entries());

    FindHistory shorter;
    shorter.Add("one");
    shorter.Save(settings); // no stale entries stay behind
    read.Load(settings);
    EXPECT_EQ(read.Entries(), (std::vector<std::string>{"one"}));
}

} // namespace
} // namespace kinlet
