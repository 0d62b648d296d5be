// Writing the ready texts and notices into the report view.
#include "ui/ReportView.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace kinlet {

ReportView::ReportView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("ReportView");
    setReadOnly(true);
    setOpenLinks(false);
    setAcceptDrops(false); // the report never takes dropped files
}

void ReportView::AppendLine(const QString& text, bool heading) {
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    QTextCharFormat chars;
    chars.setFontWeight(QFont::Bold);
    chars.setFontPointSize(font().pointSizeF() + (heading ? 4 : 1));
    if (lines_++ > 0) {
        cursor.insertBlock(block, chars);
    } else {
        cursor.setBlockFormat(block);
        cursor.setCharFormat(chars);
    }
    cursor.insertText(text, chars);
}

void ReportView::ClearReport() {
    clear();
    lines_ = 0;
}

void ReportView::ShowReadyTexts(const QString& ready, const QString& ready2) {
    ClearReport();
    AppendLine(QString(), true);
    AppendLine(ready, true);
    AppendLine(QString(), true);
    AppendLine(ready2, true);
}

void ReportView::AppendNotice(const QString& text) {
    AppendLine(QString(), false);
    AppendLine(QString(), false);
    AppendLine(text, false);
}

void ReportView::AppendLastWord(const QString& text) {
    AppendLine(QString(), false);
    AppendLine(text, false);
}

} // namespace kinlet
