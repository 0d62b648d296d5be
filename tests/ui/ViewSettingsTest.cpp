// The view settings and Instant Organize on screen: each command changes the report as it
// should and shows the state the session holds afterwards.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QTreeView>

#include "app/Session.h"
#include "core/Model.h"
#include "mainwindow/ViewSettings.h"
#include "report/SectionWriter.h"
#include "support/FileBytes.h"
#include "ui/OpenedWindow.h"
#include "ui/ReportView.h"
#include "ui/SectionTreeModel.h"
#include "ui/UiWait.h"

namespace kinlet {
namespace {

using testing::Settle;

// Three generations: the grandparents and parents have died, the grandchild lives; the
// grandfather and the grandchild each carry a hidden fact tag.
constexpr const char* kFamily = "0 HEAD\n1 CHAR UTF-8\n"
                                "0 @I1@ INDI\n1 NAME Walter /Grove/\n1 SEX M\n"
                                "1 BIRT\n2 DATE 1900\n1 DEAT\n2 DATE 1980\n1 _UID GROVE1900\n"
                                "1 FAMS @F1@\n"
                                "0 @I2@ INDI\n1 NAME Edith /Lane/\n1 SEX F\n"
                                "1 BIRT\n2 DATE 1902\n1 DEAT\n2 DATE 1990\n1 FAMS @F1@\n"
                                "0 @I3@ INDI\n1 NAME Harold /Grove/\n1 SEX M\n"
                                "1 BIRT\n2 DATE 1930\n1 DEAT\n2 DATE 2000\n"
                                "1 FAMC @F1@\n1 FAMS @F2@\n"
                                "0 @I4@ INDI\n1 NAME Joan /Marsh/\n1 SEX F\n"
                                "1 BIRT\n2 DATE 1935\n1 DEAT\n2 DATE 2010\n1 FAMS @F2@\n"
                                "0 @I5@ INDI\n1 NAME Lily /Grove/\n1 SEX F\n"
                                "1 BIRT\n2 DATE 1990\n1 _UID GROVE1990\n1 FAMC @F2@\n"
                                "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
                                "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I4@\n1 CHIL @I5@\n"
                                "0 TRLR\n";

// Each test opens a fresh window on kFamily, written to the temporary folder. It starts only once
// the first run is done.
class ViewSettingsTest : public testing::OpenedWindow {
protected:
    void SetUp() override {
        OpenedWindow::SetUp();
        OpenWindow({folder.Write("Grove.ged", kFamily)});
    }

    // FindIndi gives a negative number for an unknown key. A FirstReportIndi of -1 marks a person
    // the report leaves out.
    bool InReport(const char* key) {
        const int person = FindIndi(S().model, key);
        return person >= 0 && S().model.Indis[person].FirstReportIndi != -1;
    }
    // The people of the report's first section about someone.
    std::string FirstPersonKeys() {
        // Sections are walked in report order. Sections about no one, such as the header, give
        // empty keys and are skipped; an empty result means no section is about anyone.
        for (const std::string& code : S().report.Sections)
            if (std::string keys = SectionPersonKeys(ReportPartsOf(S()), code); !keys.empty())
                return keys;
        return {};
    }
    // Clicks the tree row of the first section about the person.
    bool ChooseInTree(const std::string& key) {
        const auto& sections = S().report.Sections;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            // The match is on the start of the keys because a section's keys can name more than
            // one person.
            if (!SectionPersonKeys(ReportPartsOf(S()), sections[i]).starts_with(key)) continue;
            auto* tree = window->findChild<QTreeView*>("SectionTree");
            auto* model = static_cast<SectionTreeModel*>(tree->model());
            // IndexAtOrBefore can fall back to the row of an earlier section. When it does, the
            // positions differ and no row is clicked, so the wrong section is never chosen.
            const QModelIndex row = model->IndexAtOrBefore(static_cast<int>(i));
            if (model->PositionOf(row) != static_cast<int>(i)) return false;
            // The clicked signal is emitted directly rather than sent as a mouse event, so the
            // test does not depend on where the row is drawn.
            emit tree->clicked(row);
            Settle();
            return true;
        }
        return false;
    }
    // This gives the whole text held by the view, not just what is on screen.
    QString Shown() { return view->document()->toPlainText(); }
    void Trigger(const char* action) {
        Action(action)->trigger();
        Settle();
    }
};

TEST_F(ViewSettingsTest, GenerationLimitCutsTheDescendants) {
    // Lily is two generations below Walter (Walter, then Harold, then Lily), so a limit of one
    // must keep Harold and drop her.
    ASSERT_TRUE(InReport("1@I5@"));
    auto* box = window->findChild<QComboBox*>("DesGenBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentText(), "D: All");
    // The combo box is driven through activated, the signal a user's choice sends. Setting the
    // index in code would not emit it.
    emit box->activated(1);
    Settle();
    EXPECT_EQ(S().organize.DesGen, 1);
    EXPECT_TRUE(InReport("1@I3@"));
    EXPECT_FALSE(InReport("1@I5@"));
    EXPECT_TRUE(Action("DesGen1Action")->isChecked());
    // Everyone Else needs both limits at All: it only informs, and shows off.
    EXPECT_FALSE(Action("EveryoneElseAction")->isChecked());
    // The count is taken first so that exactly one new box can be checked, whatever came before.
    const std::size_t boxes = host->boxes.size();
    Trigger("EveryoneElseAction");
    ASSERT_EQ(host->boxes.size(), boxes + 1);
    EXPECT_EQ(host->boxes.back().text, "Everyone Else requires A: and D: to both be \"All\"");
    EXPECT_FALSE(Action("EveryoneElseAction")->isChecked());

    // The menu gives all the generations back; the box follows.
    Trigger("DesGen12Action");
    EXPECT_EQ(box->currentText(), "D: All");
    EXPECT_TRUE(InReport("1@I5@"));
}

// Lily is the only person in kFamily without a DEAT fact. She is the one expected to go, while
// Harold stays.
TEST_F(ViewSettingsTest, IncludeLivingOffHidesTheLiving) {
    QAction* living = Action("IncludeLivingAction");
    ASSERT_TRUE(living->isChecked());
    Trigger("IncludeLivingAction");
    EXPECT_FALSE(S().organize.IncludeLiving);
    EXPECT_FALSE(living->isChecked());
    EXPECT_EQ(living->statusTip(), "Living People Are Excluded");
    EXPECT_FALSE(InReport("1@I5@"));
    EXPECT_TRUE(InReport("1@I3@"));
    Trigger("IncludeLivingAction");
    EXPECT_TRUE(living->isChecked());
    EXPECT_TRUE(InReport("1@I5@"));
}

// GROVE1900 is Walter's _UID value, a tag the report shows only while all tags are on. Walter's
// name must stay either way.
TEST_F(ViewSettingsTest, HiddenTagsAppearAndDisappear) {
    QAction* tags = Action("ShowAllTagsAction");
    ASSERT_TRUE(tags->isChecked());
    ASSERT_TRUE(Shown().contains("GROVE1900"));
    Trigger("ShowAllTagsAction");
    EXPECT_FALSE(tags->isChecked());
    EXPECT_FALSE(Shown().contains("GROVE1900"));
    EXPECT_TRUE(Shown().contains("Walter"));
    Trigger("ShowAllTagsAction");
    EXPECT_TRUE(tags->isChecked());
    EXPECT_TRUE(Shown().contains("GROVE1900"));
}

TEST_F(ViewSettingsTest, RelatedThroughMarriageFollowsTheFamiliesTable) {
    QAction* rm = Action("RelatedThroughMarriageAction");
    const bool before = rm->isChecked();
    Trigger("RelatedThroughMarriageAction");
    // After each toggle, the session's indeterminate flag is expected to equal the check state
    // from before the first toggle.
    EXPECT_EQ(rm->isChecked(), !before);
    EXPECT_EQ(S().commands.relatedThroughMarriageIndeterminate, before);
    Trigger("RelatedThroughMarriageAction");
    EXPECT_EQ(rm->isChecked(), before);
}

TEST_F(ViewSettingsTest, RefusedWhileRunning) {
    // The running flag is set by hand, with no real run behind it. It is cleared again before the
    // checks, so the window is not left marked as running.
    S().run.Running = true;
    Trigger("IncludeLivingAction");
    S().run.Running = false;
    EXPECT_TRUE(S().organize.IncludeLiving);
    EXPECT_TRUE(Action("IncludeLivingAction")->isChecked());
}

TEST_F(ViewSettingsTest, InstantOrganizeFromTheTreeStartsWithThatFamily) {
    QAction* instant = Action("InstantOrganizeAction");
    // Instant Organize needs a person chosen in the tree first. The next check makes sure Lily
    // does not already lead, or the test would prove nothing.
    EXPECT_FALSE(instant->isEnabled());
    ASSERT_NE(FirstPersonKeys(), "1@I5@");
    // The grandchild's row in the section tree.
    ASSERT_TRUE(ChooseInTree("1@I5@"));
    ASSERT_TRUE(instant->isEnabled());
    EXPECT_TRUE(instant->text().startsWith("Instant Organize: Lily"))
        << instant->text().toStdString();

    Trigger("InstantOrganizeAction");
    const TreeList& families = S().organize.FamiliesList;
    // Row 0 of the families table is the family the report starts from.
    EXPECT_EQ(families.Row(0).Cell(kFamIndiID), "1@I5@");
    // The report's first section about someone is now the grandchild's.
    EXPECT_EQ(FirstPersonKeys(), "1@I5@");
}

TEST_F(ViewSettingsTest, TheHistoryTakesAnInstantOrganizeBack) {
    // Four organizes alternate between two people. The history keeps one entry for each person,
    // with the latest (Walter) on top.
    for (const char* key : {"1@I5@", "1@I1@", "1@I5@", "1@I1@"}) {
        ASSERT_TRUE(ChooseInTree(key)) << key;
        Trigger("InstantOrganizeAction");
    }
    // One pair a person, the newest first.
    QMenu* menu = window->findChild<QMenu*>("InstantOrgHistoryMenu");
    ASSERT_TRUE(menu->isEnabled());
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(items[0]->text().startsWith("&1 Walter")) << items[0]->text().toStdString();
    EXPECT_TRUE(items[1]->text().startsWith("&2 Lily")) << items[1]->text().toStdString();
    EXPECT_TRUE(items[1]->statusTip().startsWith("File has: Lily"));
    // Only the first five characters are compared because Walter's first section can name more
    // people after him; "1@I1@" is five characters long.
    EXPECT_EQ(FirstPersonKeys().substr(0, 5), "1@I1@");

    // Taking the older entry from the history puts Lily first again and moves her to the top of
    // the history.
    items[1]->trigger();
    Settle();
    EXPECT_EQ(S().organize.FamiliesList.Row(0).Cell(kFamIndiID), "1@I5@");
    EXPECT_EQ(FirstPersonKeys(), "1@I5@");
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[0]->text().startsWith("&1 Lily"));
}

// The history goes into the open organize file at once, nothing else with it.
TEST_F(ViewSettingsTest, TheHistoryIsStoredInTheOrganizeFileAtOnce) {
    const std::string klt = folder.Folder() + "Grove.klt";
    // Save As is answered from the scripted queue, so the organize file is the test's own. Before
    // any Instant Organize it must not mention Lily.
    host->fileAnswers = {{QString::fromStdString(klt)}};
    Trigger("SaveAsAction");
    ASSERT_EQ(S().organize.OrganizeFileName, klt);
    ASSERT_EQ(testing::ReadFileBytes(klt).find("Lily"), std::string::npos);

    ASSERT_TRUE(ChooseInTree("1@I5@"));
    Trigger("InstantOrganizeAction");
    const std::string stored = testing::ReadFileBytes(klt);
    EXPECT_NE(stored.find("[InstantOrgHist]"), std::string::npos) << stored;
    EXPECT_NE(stored.find("Lily Grove"), std::string::npos) << stored;
    // The families put first are not saved with it.
    EXPECT_EQ(stored.find("1@I5@"), stored.rfind("1@I5@")) << stored;
}

} // namespace
} // namespace kinlet
