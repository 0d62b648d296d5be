// The help window: Kinlet's help pages (docs/help/) in a browser of their own, with Back,
// Forward and Contents. Links between pages are followed inside the window; web and e-mail
// links go to the desktop's browser and mail program. Non-modal; the main window asks it for
// the page of a help topic (F1, the Help menu).
#pragma once

#include <QString>
#include <QWidget>
#include <string_view>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace kinlet {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // folder: where the pages are; DefaultHelpFolder() when empty.
    explicit HelpWindow(QWidget* parent = nullptr, const QString& folder = QString());

    // Shows the page of a help topic ("UGQuickStart"), the contents page for a topic that has
    // none, and brings the window forward.
    void ShowTopic(const QString& topic);
    // Shows the contents page (the User Guide) and brings the window forward.
    void ShowContents();

    const QString& Folder() const { return folder_; }

    // KINLET_HELP_DIR when set; else the installed pages beside the executable
    // (../share/kinlet/help); else the source tree's docs/help.
    static QString DefaultHelpFolder();

private:
    // page: relative to the folder, with an optional anchor ("report.html#sources").
    void ShowPage(std::string_view page);
    void FollowLink(const QUrl& link);
    void ShowMissing(const QString& file);
    void BringForward();

    QString folder_;
    QTextBrowser* browser_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};

} // namespace kinlet
