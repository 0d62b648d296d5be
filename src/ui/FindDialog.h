// The find dialog: the text to find with match case, whole word and the direction. It is not
// modal: the report stays usable beside it, and its Find Next runs the main window's find.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kinlet {

class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    QString FindText() const;
    void SetFindText(const QString& text);
    bool MatchCase() const;
    bool WholeWord() const;
    bool Down() const;
    void SetDown(bool down);

signals:
    // The dialog's Find Next button (or Enter in its text box).
    void findRequested();
    // The dialog was closed (Cancel, Escape or its close button).
    void closed();

protected:
    void done(int result) override;

private:
    QLineEdit* text_;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
    QRadioButton* up_;
    QRadioButton* down_;
};

} // namespace kinlet
