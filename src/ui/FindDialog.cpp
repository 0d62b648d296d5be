// The find dialog.
#include "ui/FindDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace kinlet {

// The dialog is non-modal, so the report stays usable while it is open. The label's buddy makes
// Alt+N focus the text box.
FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("FindDialog");
    setWindowTitle(tr("Find"));
    setModal(false);

    text_ = new QLineEdit(this);
    text_->setObjectName("FindText");
    auto* label = new QLabel(tr("Fi&nd what:"), this);
    label->setBuddy(text_);
    matchCase_ = new QCheckBox(tr("Match &case"), this);
    matchCase_->setObjectName("MatchCase");
    wholeWord_ = new QCheckBox(tr("Match &whole word only"), this);
    wholeWord_->setObjectName("WholeWord");

    auto* direction = new QGroupBox(tr("Direction"), this);
    up_ = new QRadioButton(tr("&Up"), direction);
    up_->setObjectName("Up");
    down_ = new QRadioButton(tr("&Down"), direction);
    down_->setObjectName("Down");
    // Down is the starting direction. Find passes the dialog's choice on through Down().
    down_->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(up_);
    directionLayout->addWidget(down_);

    auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
    QPushButton* findNext = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    findNext->setObjectName("FindNextButton");
    // As the default button, Find Next is pressed by Enter in the text box, which emits
    // findRequested.
    findNext->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(findNext, &QPushButton::clicked, this, &FindDialog::findRequested);
    // Cancel goes through reject and so through done, where closed is emitted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(text_, &QLineEdit::textChanged, this,
            [findNext](const QString& text) { findNext->setEnabled(!text.isEmpty()); });
    findNext->setEnabled(false);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(text_, 0, 1, 1, 2);
    layout->addWidget(matchCase_, 1, 0, 1, 2);
    layout->addWidget(wholeWord_, 2, 0, 1, 2);
    layout->addWidget(direction, 1, 2, 2, 1);
    layout->addWidget(buttons, 0, 3, 3, 1);
}

QString FindDialog::FindText() const {
    return text_->text();
}

void FindDialog::SetFindText(const QString& text) {
    text_->setText(text);
    // The whole text is selected so that typing replaces a prefilled search rather than adding to
    // it.
    text_->selectAll();
}

bool FindDialog::MatchCase() const {
    return matchCase_->isChecked();
}

bool FindDialog::WholeWord() const {
    return wholeWord_->isChecked();
}

bool FindDialog::Down() const {
    return down_->isChecked();
}

void FindDialog::SetDown(bool down) {
    (down ? down_ : up_)->setChecked(true);
}

// Every path that ends the dialog through done emits closed afterwards, so listeners see the
// dialog already hidden.
void FindDialog::done(int result) {
    QDialog::done(result);
    emit closed();
}

} // namespace kinlet
