// The report on screen: the header after Open, links that jump, Back and Forward, the section
// tree and the view following each other, the end of the report, text size, Save As and
// Reload, the recent files, and links that leave the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeView>
#include <stdlib.h>
#include <sys/stat.h>

#include "app/Session.h"
#include "mainwindow/HelpTopics.h"
#include "report/SectionWriter.h"
#include "support/TempFolder.h"
#include "ui/HelpWindow.h"
#include "ui/MainWindow.h"
#include "ui/ReportView.h"
#include "ui/ScriptedQtHost.h"
#include "ui/SectionTreeModel.h"
#include "ui/UiWait.h"

namespace kinlet {
namespace {

using testing::ScriptedQtHost;
using testing::Settle;
using testing::TempFolder;
using testing::WaitFor;

class ReportViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("KINLET_CONFIG_DIR", (folder.Folder() + "config").c_str(), 1);
        gedcom = folder.Folder() + "Viewer.ged";
        std::filesystem::copy_file(std::string(KINLET_FIXTURE_DIR) + "/viewer/Viewer.ged", gedcom);
        const std::string program = folder.Write("run.sh", "#!/bin/sh\necho hello\n");
        chmod(program.c_str(), 0755);

        auto scripted = std::make_unique<ScriptedQtHost>();
        host = scripted.get();
        window =
            std::make_unique<MainWindow>(std::vector<std::string>{gedcom}, std::move(scripted));
        window->setGeometry(0, 0, 1000, 700);
        window->show();
        ASSERT_TRUE(WaitFor([&] { return Ran(); }));
        view = window->findChild<ReportView*>("ReportView");
        tree = window->findChild<QTreeView*>("SectionTree");
        Settle();
    }
    void TearDown() override {
        if (window) window->close();
    }

    bool Ran() const {
        return !window->session().run.Running &&
               window->findChild<QLabel*>("StatusText")->text() == "Done";
    }
    Session& S() { return window->session(); }
    std::string Shown() { return S().report.ShownSection; }
    QString ViewText() { return view->toPlainText(); }
    // The text of the view's first screen.
    QString TopText() {
        const QTextCursor top = view->cursorForPosition(QPoint(5, 5));
        return view->document()->findBlock(top.position()).text();
    }

    // The first item on screen that links to a section of the given kind.
    int LinkItem(char kind) {
        const Document& document = S().document;
        for (int item = 0; item < document.ItemCount(); ++item) {
            const TLocJump* entry = LocJumpOfTag(S().report, document.ItemTag(item));
            const int style = document.ItemStyle(item);
            if (!entry || entry->JumpID.empty() || entry->JumpID[0] != kind || style < 0 ||
                !document.Styles().text[static_cast<std::size_t>(style)].jump)
                continue;
            if (view->viewport()->rect().contains(view->ItemRect(item).center())) return item;
        }
        return -1;
    }
    int ItemWithText(std::string_view text) {
        const Document& document = S().document;
        for (int item = 0; item < document.ItemCount(); ++item)
            if (document.ItemText(item) == text) return item;
        return -1;
    }
    void Click(int item) {
        const QRect rect = view->ItemRect(item);
        const QPointF at(rect.left() + 2, rect.center().y());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
        Settle();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(view, &press);
        Settle();
    }
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    int TreePosition() {
        return tree->currentIndex().data(SectionTreeModel::kPositionRole).toInt();
    }

    TempFolder folder;
    std::string gedcom;
    ScriptedQtHost* host = nullptr;
    std::unique_ptr<MainWindow> window;
    ReportView* view = nullptr;
    QTreeView* tree = nullptr;
};

TEST_F(ReportViewerTest, OpenShowsTheHeaderAndALinkShowsThePerson) {
    EXPECT_EQ(Shown(), "H");
    EXPECT_TRUE(ViewText().contains("The Zozavudizi Divaru"));
    EXPECT_TRUE(ViewText().contains("for John Miller"));
    EXPECT_TRUE(ViewText().contains("and Anna (Baker) Miller"));
    // The window holds more than the header: the contents and sections after it.
    EXPECT_GT(view->HeldSections().size(), 2u);

    const int link = LinkItem('I');
    ASSERT_GE(link, 0);
    const std::string target = LocJumpOfTag(S().report, S().document.ItemTag(link))->JumpID;
    Click(link);
    EXPECT_EQ(Shown(), target);
    // The person's section stands at the top of the view.
    EXPECT_EQ(S().report.Sections[static_cast<std::size_t>(view->MoveRVScrollbar())], target);
    EXPECT_TRUE(TopText().isEmpty() || TopText().contains("Miller"));
}

TEST_F(ReportViewerTest, BackAndForwardRetraceJumps) {
    ASSERT_FALSE(Action("BackAction")->isEnabled());
    const int first = LinkItem('I');
    ASSERT_GE(first, 0);
    Click(first);
    const std::string a = Shown();
    ASSERT_NE(a, "H");
    ASSERT_TRUE(Action("BackAction")->isEnabled());
    // From the person on to a place the person's facts name.
    const int second = LinkItem('S');
    ASSERT_GE(second, 0);
    Click(second);
    const std::string b = Shown();

    Action("BackAction")->trigger();
    EXPECT_EQ(Shown(), a);
    Action("BackAction")->trigger();
    EXPECT_EQ(Shown(), "H");
    EXPECT_FALSE(Action("BackAction")->isEnabled());
    Action("ForwardAction")->trigger();
    EXPECT_EQ(Shown(), a);
    Action("ForwardAction")->trigger();
    EXPECT_EQ(Shown(), b);
    EXPECT_FALSE(Action("ForwardAction")->isEnabled());

    // The back menu offers where you were, never where you are.
    QMenu* menu = window->findChild<QMenu*>("BackMenu");
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_TRUE(menu->actions()[0]->text().startsWith("&1 "));
    EXPECT_EQ(menu->actions()[1]->text(), "&2 Top of Report");
}

TEST_F(ReportViewerTest, TreeAndViewFollowEachOther) {
    auto* model = static_cast<SectionTreeModel*>(tree->model());
    // Titles and counts come from the core: the family row counts the people under it.
    const QModelIndex family = model->index(2, 0);
    EXPECT_TRUE(family.data().toString().startsWith("Family of John Miller ("));
    ASSERT_GT(model->rowCount(family), 0);

    // A click in the tree shows its section.
    tree->expand(family);
    const QModelIndex descendants = model->index(0, 0, family);
    tree->setCurrentIndex(descendants);
    Settle();
    const int position = model->PositionOf(descendants);
    EXPECT_EQ(Shown(), S().report.Sections[static_cast<std::size_t>(position)]);

    // Scrolling moves the tree along with the section at the top.
    const int before = TreePosition();
    for (int step = 0; step < 6; ++step)
        Key(Qt::Key_PageDown);
    ASSERT_TRUE(WaitFor([&] { return TreePosition() > before; }));
    EXPECT_TRUE(Shown().empty()); // scrolling leaves the section last shown
    EXPECT_EQ(TreePosition(), model->PositionOf(model->IndexAtOrBefore(view->MoveRVScrollbar())));
}

TEST_F(ReportViewerTest, ScrollingUpFromAJumpWritesTheSectionsAbove) {
    const std::string& last = S().report.Sections[S().report.Sections.size() / 2];
    view->ShowSection(last);
    Settle();
    const std::vector<int> held = view->HeldSections();
    ASSERT_FALSE(held.empty());
    const int shownAt = SectionPosition(ReportPartsOf(S()), last);
    // Up to two screens of earlier sections wait above, and more after it.
    EXPECT_LT(held.front(), shownAt);
    EXPECT_GT(held.back(), shownAt);
    const int above = view->verticalScrollBar()->value();
    EXPECT_GT(above, 0);
    Key(Qt::Key_Home, Qt::NoModifier);
    view->verticalScrollBar()->setValue(0);
    ASSERT_TRUE(WaitFor([&] {
        return view->HeldSections().front() < held.front() || view->HeldSections().front() == 0;
    }));
}

TEST_F(ReportViewerTest, ControlEndShowsTheEndOfTheReportAndControlHomeTheHeader) {
    Key(Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "B");
    const std::vector<int> held = view->HeldSections();
    ASSERT_FALSE(held.empty());
    // The last sections with anything in them: the index and the records before the end.
    EXPECT_GE(held.back(), static_cast<int>(S().report.Sections.size()) - 2);
    EXPECT_TRUE(ViewText().contains("Submitter Details"));
    Key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Shown(), "H");
}

TEST_F(ReportViewerTest, TextSizeChangesTheFonts) {
    const int header = ItemWithText("The Zozavudizi Divaru");
    ASSERT_GE(header, 0);
    auto sizeAt = [&](int item) {
        QTextCursor cursor(view->document());
        cursor.setPosition(view->ItemRect(item).isEmpty()
                               ? 0
                               : view->cursorForPosition(view->ItemRect(item).center()).position());
        return cursor.charFormat().fontPointSize();
    };
    const double medium = sizeAt(header);
    Action("TextSizeLargestAction")->trigger();
    Settle();
    EXPECT_EQ(sizeAt(ItemWithText("The Zozavudizi Divaru")), medium + 2);
    EXPECT_EQ(S().settings.ReadInteger("View", "TextSize", 0), 2);
    // The button cycles on to the smallest size.
    Action("TextSizeAction")->trigger();
    Settle();
    EXPECT_EQ(sizeAt(ItemWithText("The Zozavudizi Divaru")), medium - 2);
    EXPECT_EQ(Action("TextSizeAction")->toolTip(), "Text Size is Smallest");
}

TEST_F(ReportViewerTest, SaveAsThenReloadGivesTheSameReport) {
    const std::vector<std::string> sections = S().report.Sections;
    const QString header = ViewText();
    const std::string klt = folder.Folder() + "Viewer.klt";
    host->fileAnswers = {{QString::fromStdString(klt)}};
    Action("SaveAsAction")->trigger();
    EXPECT_EQ(window->findChild<QLabel*>("StatusText")->text(), "Saved");
    EXPECT_EQ(window->windowTitle(), "Viewer.klt - Kinlet");
    ASSERT_TRUE(std::filesystem::exists(klt));

    ASSERT_TRUE(Action("ReloadAction")->isEnabled());
    Action("ReloadAction")->trigger();
    ASSERT_TRUE(WaitFor([&] { return Ran(); }));
    EXPECT_EQ(S().report.Sections, sections);
    EXPECT_EQ(ViewText(), header);

    // Both files are now recent files, the organize file on top.
    QMenu* recent = window->findChild<QMenu*>("RecentFilesMenu");
    ASSERT_GE(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(), "&1  " + QString::fromStdString(klt));
    EXPECT_EQ(recent->actions()[1]->text(), "&2  " + QString::fromStdString(gedcom));
}

TEST_F(ReportViewerTest, LinksOutOfTheReportGoToTheHostAndProgramsAreRefused) {
    // John's section (the first appearance) holds his photo's web address and a link to a
    // program beside the file.
    view->ShowSection("I0");
    Settle();
    const int web = ItemWithText("https://example.org/miller.jpg");
    ASSERT_GE(web, 0);
    Click(web);
    ASSERT_EQ(host->opened.size(), 1u);
    EXPECT_EQ(host->opened[0], "https://example.org/miller.jpg");

    const int program = ItemWithText("run.sh");
    ASSERT_GE(program, 0);
    Click(program);
    EXPECT_EQ(host->opened.size(), 1u);
    ASSERT_FALSE(host->boxes.empty());
    EXPECT_EQ(host->boxes.back().title, "Warning");
    EXPECT_TRUE(host->boxes.back().text.contains("run.sh"));
    // Nothing left the report.
    EXPECT_EQ(Shown(), "I0");
}

TEST_F(ReportViewerTest, HelpShowsThePageOfWhatTheCaretIsIn) {
    auto pageShown = [&] {
        auto* help = window->findChild<HelpWindow*>("HelpWindow");
        if (!help || !help->isVisible()) return QString();
        return help->findChild<QTextBrowser*>()->source().fileName();
    };
    Action("QuickStartAction")->trigger();
    EXPECT_EQ(pageShown(), "quick-start.html");

    // Help over the report: the topic of the section at the caret.
    view->ShowSection("I0");
    Settle();
    QTextCursor caret = view->textCursor();
    caret.setPosition(1);
    view->setTextCursor(caret);
    Settle();
    Action("ReportHelpAction")->trigger();
    EXPECT_EQ(QString::fromStdString(std::string(HelpPageOf("RefPeopleFacts"))).section('#', 0, 0),
              pageShown());
}

} // namespace
} // namespace kinlet
