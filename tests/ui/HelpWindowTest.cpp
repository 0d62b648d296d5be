// The help window shows the page of a topic, follows links between pages inside itself with
// Back, Forward and Contents, hands web and e-mail links to the desktop and nothing else,
// finds its pages by KINLET_HELP_DIR or the source tree, and explains a missing folder.
#include "ui/HelpWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <stdlib.h>

#include "support/TempFolder.h"

namespace kinlet {
namespace {

using testing::TempFolder;

const QString kSourcePages = QString(KINLET_SOURCE_DIR) + "/docs/help";

// Takes the links the window hands to the desktop, instead of a browser or mail program.
class DesktopLinks : public QObject {
    Q_OBJECT
public:
    DesktopLinks() {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~DesktopLinks() override {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "mailto", "ftp", "file"};
};

QTextBrowser* Browser(HelpWindow& window) {
    return window.findChild<QTextBrowser*>("HelpBrowser");
}

QPushButton* Button(HelpWindow& window, const char* name) {
    return window.findChild<QPushButton*>(name);
}

QString ShownFile(HelpWindow& window) {
    return QFileInfo(Browser(window)->source().toLocalFile()).fileName();
}

// Clicks, as a user would, the first link of the shown page that leads to href; false when
// the page has no such link.
bool ClickLink(HelpWindow& window, const QString& href) {
    QTextBrowser* browser = Browser(window);
    QTextDocument* document = browser->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) continue;
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            browser->setTextCursor(cursor);
            browser->ensureCursorVisible();
            const QPointF at = browser->cursorRect(cursor).center();
            const QPointF global = browser->viewport()->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(browser->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(browser->viewport(), &release);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

class HelpWindowTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("KINLET_HELP_DIR"); }
    void TearDown() override { unsetenv("KINLET_HELP_DIR"); }
};

TEST_F(HelpWindowTest, ShowTopicShowsThePageOfTheTopic) {
    HelpWindow window;
    EXPECT_EQ(window.objectName(), "HelpWindow");
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(window.isWindow());

    window.ShowTopic("UGQuickStart");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ShownFile(window), "quick-start.html");
    EXPECT_EQ(window.windowTitle(), "Kinlet Help: Quick start");
    EXPECT_TRUE(Browser(window)->toPlainText().contains("Open your files"));

    // A topic that is part of a page scrolls to its anchor.
    window.ShowTopic("RefSourceDetails");
    EXPECT_EQ(ShownFile(window), "report.html");
    EXPECT_EQ(Browser(window)->source().fragment(), "sources");
    QApplication::processEvents();
    EXPECT_GT(Browser(window)->verticalScrollBar()->value(), 0);

    window.ShowTopic("NoSuchTopic");
    EXPECT_EQ(ShownFile(window), "index.html");
}

TEST_F(HelpWindowTest, LinksBetweenPagesStayInTheWindowWithBackForwardAndContents) {
    DesktopLinks desktop;
    HelpWindow window;
    window.ShowTopic("UGQuickStart");
    EXPECT_FALSE(Button(window, "HelpBackButton")->isEnabled());

    ASSERT_TRUE(ClickLink(window, "main-window.html#recent-files"));
    EXPECT_EQ(ShownFile(window), "main-window.html");
    EXPECT_EQ(Browser(window)->source().fragment(), "recent-files");
    EXPECT_TRUE(desktop.opened.isEmpty());
    EXPECT_EQ(window.windowTitle(), "Kinlet Help: The main window");

    ASSERT_TRUE(Button(window, "HelpBackButton")->isEnabled());
    Button(window, "HelpBackButton")->click();
    EXPECT_EQ(ShownFile(window), "quick-start.html");
    ASSERT_TRUE(Button(window, "HelpForwardButton")->isEnabled());
    Button(window, "HelpForwardButton")->click();
    EXPECT_EQ(ShownFile(window), "main-window.html");
    EXPECT_FALSE(Button(window, "HelpForwardButton")->isEnabled());

    Button(window, "HelpContentsButton")->click();
    EXPECT_EQ(ShownFile(window), "index.html");
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// Only web and e-mail addresses leave the window; other schemes and files outside the help
// folder are not opened at all.
TEST_F(HelpWindowTest, OnlyWebAndMailLinksGoToTheDesktop) {
    TempFolder folder;
    folder.Write("outside.html", "<html><body>Outside</body></html>");
    folder.Write("help/index.html", "<html><body><p><a href=\"https://example.org/kinlet\">web</a> "
                                    "<a href=\"mailto:help@example.org\">mail</a> "
                                    "<a href=\"ftp://example.org/file\">ftp</a> "
                                    "<a href=\"../outside.html\">outside</a> "
                                    "<a href=\"gone.html\">gone</a></p></body></html>");
    DesktopLinks desktop;
    HelpWindow window(nullptr, QString::fromStdString(folder.Folder() + "help"));
    window.ShowContents();
    ASSERT_EQ(ShownFile(window), "index.html");

    for (const char* href : {"https://example.org/kinlet", "mailto:help@example.org",
                             "ftp://example.org/file", "../outside.html"}) {
        ASSERT_TRUE(ClickLink(window, href)) << href;
        EXPECT_EQ(ShownFile(window), "index.html") << href;
    }
    EXPECT_EQ(desktop.opened,
              (QList<QUrl>{QUrl("https://example.org/kinlet"), QUrl("mailto:help@example.org")}));

    // A link to a page that is not there explains itself in the window.
    ASSERT_TRUE(ClickLink(window, "gone.html"));
    EXPECT_TRUE(Browser(window)->toPlainText().contains("gone.html"));
}

TEST_F(HelpWindowTest, AMissingFolderIsExplainedInTheWindow) {
    TempFolder folder;
    const QString missing = QString::fromStdString(folder.Folder() + "no-help");
    HelpWindow window(nullptr, missing);
    window.ShowTopic("UGQuickStart");
    EXPECT_TRUE(window.isVisible());
    const QString text = Browser(window)->toPlainText();
    EXPECT_TRUE(text.contains("could not be found")) << text.toStdString();
    EXPECT_TRUE(text.contains("quick-start.html"));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(missing)));
    Button(window, "HelpContentsButton")->click();
    EXPECT_TRUE(Browser(window)->toPlainText().contains("index.html"));
}

TEST_F(HelpWindowTest, PagesComeFromTheVariableOrElseTheSourceTree) {
    // The test program has no installed pages beside it.
    EXPECT_EQ(QDir(HelpWindow::DefaultHelpFolder()), QDir(kSourcePages));
    setenv("KINLET_HELP_DIR", "/opt/kinlet-help", 1);
    EXPECT_EQ(HelpWindow::DefaultHelpFolder(), "/opt/kinlet-help");
    EXPECT_EQ(HelpWindow().Folder(), "/opt/kinlet-help");
}

} // namespace
} // namespace kinlet

#include "HelpWindowTest.moc"
