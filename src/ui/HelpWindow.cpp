// The help window: a text browser over the help folder, its three buttons, and the rule for
// links: pages of the help folder open here, web and e-mail addresses outside, nothing else.
#include "ui/HelpWindow.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "mainwindow/HelpTopics.h"
#include "ui/QtText.h"

namespace kinlet {

namespace {

// `autoDefault` is off so that Enter in the browser never presses Back, Forward or Contents.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, QIcon icon) {
    auto* button = new QPushButton(icon, text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Web and e-mail addresses are for the desktop's own programs.
bool IsOutsideLink(const QUrl& link) {
    // The scheme is compared in lower case, so "HTTP:" counts too. Only http, https and mailto go
    // to the desktop.
    const QString scheme = link.scheme().toLower();
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

} // namespace

// Qt::Window makes the widget a top-level window even though it has a parent. An empty folder
// falls back to DefaultHelpFolder.
HelpWindow::HelpWindow(QWidget* parent, const QString& folder)
    : QWidget(parent, Qt::Window), folder_(folder.isEmpty() ? DefaultHelpFolder() : folder) {
    setObjectName("HelpWindow");
    setWindowTitle(tr("Kinlet Help"));
    resize(760, 600);

    back_ =
        MakeButton(this, "HelpBackButton", tr("Back"), style()->standardIcon(QStyle::SP_ArrowBack));
    forward_ = MakeButton(this, "HelpForwardButton", tr("Forward"),
                          style()->standardIcon(QStyle::SP_ArrowForward));
    QPushButton* contents = MakeButton(this, "HelpContentsButton", tr("Contents"),
                                       style()->standardIcon(QStyle::SP_DirHomeIcon));
    // Back and Forward start disabled. The browser's backwardAvailable and forwardAvailable
    // signals switch them as its history changes.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName("HelpBrowser");
    // Every click comes to FollowLink, which decides where it leads.
    browser_->setOpenLinks(false);
    // With both openings off, the browser neither navigates nor hands links to the desktop by
    // itself; anchorClicked is the only route.
    browser_->setOpenExternalLinks(false);

    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { ShowPage(kHelpContentsPage); });
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::FollowLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        // The window's title follows the shown page's title, falling back to the plain help title
        // for a page without one.
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Kinlet Help") : title);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
}

QString HelpWindow::DefaultHelpFolder() {
    // FindHelpFolder receives the environment variable (possibly empty), the executable's folder
    // and the built-in source path, and picks among them.
    return ToQString(FindHelpFolder(ToStdString(qEnvironmentVariable("KINLET_HELP_DIR")),
                                    ToStdString(QCoreApplication::applicationDirPath()),
                                    KINLET_SOURCE_HELP_DIR));
}

void HelpWindow::ShowTopic(const QString& topic) {
    ShowPage(HelpPageOf(ToStdString(topic)));
    BringForward();
}

void HelpWindow::ShowContents() {
    ShowPage(kHelpContentsPage);
    BringForward();
}

void HelpWindow::ShowPage(std::string_view page) {
    const QString link = ToQString(page);
    // "report.html#sources" splits into the file "report.html" and the fragment "sources".
    // Everything after the first '#' becomes the fragment.
    const QString file = link.section('#', 0, 0);
    const QString path = QDir(folder_).filePath(file);
    // A missing file shows the explanation page instead of an empty browser.
    if (!QFileInfo(path).isFile()) {
        ShowMissing(file);
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (link.contains('#')) url.setFragment(link.section('#', 1));
    browser_->setSource(url);
}

void HelpWindow::FollowLink(const QUrl& link) {
    if (IsOutsideLink(link)) {
        QDesktopServices::openUrl(link);
        return;
    }
    // Pages link each other by relative names; only files of the help folder are followed.
    const QUrl target = browser_->source().resolved(link);
    // Resolved links that are not local files are dropped without a response.
    if (!target.isLocalFile()) return;
    const QFileInfo file(target.toLocalFile());
    // The file's own directory must be the help folder itself, so files outside it or in its
    // subfolders are not opened.
    if (file.absoluteDir() != QDir(folder_)) return;
    if (!file.isFile()) {
        ShowMissing(file.fileName());
        return;
    }
    browser_->setSource(target);
}

void HelpWindow::ShowMissing(const QString& file) {
    const QString folder = QDir::toNativeSeparators(QDir(folder_).absolutePath());
    // Each translated sentence is HTML-escaped after the file and the folder are filled in, so a
    // '<' or '&' in a path shows as text.
    browser_->setHtml("<h2>" + tr("The help page could not be found").toHtmlEscaped() + "</h2><p>" +
                      tr("Kinlet looked for the page %1 in the folder %2, but it is not there.")
                          .arg(file, folder)
                          .toHtmlEscaped() +
                      "</p><p>" +
                      tr("The help pages may not have been installed. The environment variable "
                         "KINLET_HELP_DIR can name the folder that holds them.")
                          .toHtmlEscaped() +
                      "</p>");
    setWindowTitle(tr("Kinlet Help"));
}

void HelpWindow::BringForward() {
    // A minimized window is restored first, so that raising and activating it has a visible
    // effect.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace kinlet
