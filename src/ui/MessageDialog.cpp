// The caption table of the message box and the mapping of its buttons to dialog results.
#include "ui/MessageDialog.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include "core/Host.h"
#include "ui/QtText.h"

namespace kinlet {

namespace {

struct CaptionRow {
    std::string_view caption;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

// One row per caption; any other caption takes the last row.
const CaptionRow kCaptionRows[] = {
    {"Confirm", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
    {"Cancel", QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
     QMessageBox::Yes},
    {"Warning", QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok},
    {"Error", QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
    {"", QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok},
};

const CaptionRow& RowFor(std::string_view caption) {
    for (const CaptionRow& row : kCaptionRows)
        if (row.caption == caption) return row;
    return kCaptionRows[std::size(kCaptionRows) - 1];
}

// Texts of the core break lines with CR LF or CR.
QString PlainLines(std::string_view text) {
    QString lines = ToQString(text);
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return lines;
}

} // namespace

void ConfigureMessageBox(QMessageBox& box, std::string_view caption, std::string_view text) {
    const CaptionRow& row = RowFor(caption);
    box.setWindowTitle(ToQString(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(PlainLines(text));
    box.setIcon(row.icon);
    box.setStandardButtons(row.buttons);
    box.setDefaultButton(row.defaultButton);
    // Closing a Yes/No question without an answer is not No: the caller decides what an
    // unanswered question means (the save question, for one, then keeps the changes).
    if (!row.buttons.testAnyFlags(QMessageBox::Cancel | QMessageBox::Ok)) {
        QAbstractButton* closed = box.addButton(QMessageBox::Cancel);
        closed->hide();
        box.setEscapeButton(closed);
    } else {
        box.setEscapeButton(box.button(
            row.buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok));
    }
}

int MessageBoxResult(const QMessageBox& box) {
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes:
        return kDialogYes;
    case QMessageBox::No:
        return kDialogNo;
    case QMessageBox::Cancel:
        return kDialogCancel;
    case QMessageBox::Ok:
        return kDialogOK;
    default:
        return kDialogNotShown;
    }
}

} // namespace kinlet
