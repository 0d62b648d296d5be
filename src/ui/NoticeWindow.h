// The small non-modal notice window of processing runs: a caption and one line of text
// ("Still Processing...", "Stopping...", and what they turn into when the run ends).
#pragma once

#include <QDialog>

class QLabel;

namespace kinlet {

class NoticeWindow : public QDialog {
    Q_OBJECT
public:
    explicit NoticeWindow(QWidget* parent = nullptr);

    // Shows the notice (restored when minimized) over its owner.
    void ShowNotice(const QString& caption, const QString& text);
    // Changes what a visible notice says, without bringing it forward.
    void SetNotice(const QString& caption, const QString& text);
    QString Text() const;

private:
    QLabel* text_;
};

} // namespace kinlet
