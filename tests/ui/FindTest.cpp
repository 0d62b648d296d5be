// Find and data-problem navigation on screen: a text beyond the view found from the top and
// back, the "not found" messages, the find history across a restart, and Next and Previous
// Data Problem stepping through the problem lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <stdlib.h>

#include "app/Session.h"
#include "report/SectionWriter.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"
#include "ui/FindController.h"
#include "ui/FindDialog.h"
#include "ui/MainWindow.h"
#include "ui/OpenedWindow.h"
#include "ui/ReportView.h"
#include "ui/UiWait.h"

namespace kinlet {
namespace {

using testing::Settle;
using testing::WaitFor;

class FindTest : public testing::OpenedWindow {
protected:
    void SetUp() override {
        OpenedWindow::SetUp();
        // The viewer's family, with two births whose dates are data problems: one near the
        // top of the report and one near its end.
        std::string text =
            testing::ReadFileBytes(std::string(KINLET_FIXTURE_DIR) + "/viewer/Viewer.ged");
        for (const char* date : {"2 DATE 12 MAR 1840", "2 DATE 1899"}) {
            const std::size_t at = text.find(date);
            ASSERT_NE(at, std::string::npos) << date;
            text.replace(at, std::string_view(date).size(), "2 DATE Spring 1840");
        }
        gedcom = folder.Write("Find.ged", text);
        Open();
    }

    void Open() {
        OpenWindow({gedcom});
        find = window->findChild<FindController*>();
    }

    int Position(const std::string& code) { return SectionPosition(ReportPartsOf(S()), code); }
    int Count() { return static_cast<int>(S().report.Sections.size()); }
    void Find(const QString& text) { find->FindText(text); }
    QString LastBox() { return host->boxes.empty() ? QString() : host->boxes.back().text; }
    int SelectedItem() { return view->ItemAtPosition(view->textCursor().selectionStart()); }

    std::string gedcom;
    FindController* find = nullptr;
};

TEST_F(FindTest, FindsTextBeyondTheViewAndBack) {
    EXPECT_FALSE(Action("FindNextAction")->isEnabled()); // nothing sought yet
    // The submitter's section is near the report's end, far below the header on screen.
    const std::vector<int> held = view->HeldSections();
    ASSERT_FALSE(held.empty());
    Find("submitter id is");
    EXPECT_TRUE(host->boxes.empty()) << LastBox().toStdString();
    const int last = Position(S().report.ShownSection);
    EXPECT_GT(last, held.back());
    EXPECT_GT(last, Count() - 3);
    EXPECT_EQ(view->textCursor().selectedText(), "Submitter ID is");
    EXPECT_TRUE(Action("FindNextAction")->isEnabled());
    EXPECT_FALSE(S().run.Running);

    // Nothing further down; the view stays where it is.
    Action("FindNextAction")->trigger();
    EXPECT_EQ(LastBox(), "Search string \"submitter id is\" not found");
    EXPECT_EQ(Position(S().report.ShownSection), last);

    // The header's title, from the end of the report: found going up.
    find->dialog()->SetFindText("Zozavudizi");
    Action("FindPrevAction")->trigger();
    EXPECT_EQ(S().report.ShownSection, "H");
    EXPECT_EQ(view->textCursor().selectedText(), "Zozavudizi");
    Action("FindPrevAction")->trigger();
    EXPECT_EQ(LastBox(), "Search string \"Zozavudizi\" not found\n\nsearching up");
}

TEST_F(FindTest, StopEndsASearchAndRunsWaitForIt) {
    Find("Anna");
    const QString selected = view->textCursor().selectedText();
    ASSERT_EQ(selected, "Anna");
    // While the search walks the report, Reload is refused and Stop ends the search.
    bool reloaded = false;
    host->onEvents = [&] {
        if (!S().run.Running || reloaded) return;
        reloaded = true;
        Action("ReloadAction")->trigger();
        Action("StopAction")->trigger();
    };
    Find("a text the report does not hold");
    host->onEvents = nullptr;
    EXPECT_TRUE(reloaded);
    EXPECT_EQ(LastBox(), "Search interrupted");
    EXPECT_EQ(view->textCursor().selectedText(), selected);
    EXPECT_FALSE(S().run.Running);
    EXPECT_FALSE(S().run.StopRequested);
    EXPECT_EQ(S().report.ShownSection, "H"); // no reload ran
}

TEST_F(FindTest, HistoryKeepsItsEntriesAcrossARestart) {
    Find("Miller");
    Find("Anna");
    Find("miller"); // the same as the first but for case: it moves up with its new spelling
    QMenu* menu = window->findChild<QMenu*>("FindHistoryMenu");
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "miller");

    window->close();
    window.reset();
    Open();
    menu = window->findChild<QMenu*>("FindHistoryMenu");
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "miller");
    EXPECT_EQ(menu->actions()[1]->text(), "Anna");
    auto* box = window->findChild<QComboBox*>("FindComboBox");
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(find->dialog()->FindText(), "miller");

    // Choosing an entry finds it.
    menu->actions()[1]->trigger();
    EXPECT_EQ(view->textCursor().selectedText(), "Anna");
}

TEST_F(FindTest, NextDataProblemVisitsEachProblemLineInOrder) {
    std::vector<int> sections;
    for (int step = 0; step < 10 && host->boxes.empty(); ++step) {
        Action("NextProblemAction")->trigger();
        if (!host->boxes.empty()) break;
        const int item = SelectedItem();
        ASSERT_GE(item, 0);
        EXPECT_EQ(S().document.ItemStyle(item), tsMessage);
        sections.push_back(Position(view->SectionOfItem(item)));
    }
    EXPECT_EQ(LastBox(), "No more data problems searching Down");
    ASSERT_GE(sections.size(), 2u); // the two births at least
    EXPECT_TRUE(std::is_sorted(sections.begin(), sections.end()));
    EXPECT_GT(sections.back(), sections.front());

    // Back up again: the same lines in reverse order.
    host->boxes.clear();
    std::vector<int> back;
    for (int step = 0; step < 10 && host->boxes.empty(); ++step) {
        Action("PrevProblemAction")->trigger();
        if (host->boxes.empty())
            back.insert(back.begin(), Position(view->SectionOfItem(SelectedItem())));
    }
    EXPECT_EQ(LastBox(), "No more data problems searching Up");
    back.push_back(sections.back()); // where the walk down ended, and the walk up began
    EXPECT_EQ(back, sections);
}

} // namespace
} // namespace kinlet
