// The notice window: a caption, one centred line of text and a Close button.
#include "ui/NoticeWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kinlet {

// The label is made in the initializer list, so text_ is set before SetNotice or Text can run. As
// a child of the dialog, it is deleted along with it.
NoticeWindow::NoticeWindow(QWidget* parent) : QDialog(parent), text_(new QLabel(this)) {
    setObjectName("NoticeWindow");
    // The notice is non-modal, so the main window stays usable while a run shows it.
    setModal(false);
    text_->setObjectName("NoticeText");
    text_->setAlignment(Qt::AlignCenter);
    text_->setMinimumWidth(300);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close only hides the dialog. ShowNotice can then bring back the same window with a new
    // caption and text.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
}

void NoticeWindow::ShowNotice(const QString& caption, const QString& text) {
    SetNotice(caption, text);
    // show() alone does not restore a minimized window, so it is made normal first. raise() then
    // puts it above its owner.
    if (isMinimized()) showNormal();
    show();
    raise();
}

void NoticeWindow::SetNotice(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    text_->setText(text);
}

QString NoticeWindow::Text() const {
    return text_->text();
}

} // namespace kinlet
