// Writing the report document's items into the view's rich text.
#include "ui/ReportView.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include "platform/Document.h"
#include "ui/QtText.h"

namespace kinlet {

namespace {

QTextCharFormat CharFormat(const StyleSheet& styles, int style) {
    QTextCharFormat format;
    if (style < 0 || style >= static_cast<int>(styles.text.size())) return format;
    const TextStyle& s = styles.text[static_cast<std::size_t>(style)];
    format.setFontFamilies({ToQString(s.font)});
    format.setFontPointSize(s.size);
    format.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(s.italic);
    format.setFontUnderline(s.underline);
    if (s.color != kNoColor) format.setForeground(QColor::fromRgb(static_cast<QRgb>(s.color)));
    return format;
}

QTextBlockFormat BlockFormat(const StyleSheet& styles, int para) {
    QTextBlockFormat format;
    if (para < 0 || para >= static_cast<int>(styles.para.size())) return format;
    const ParaStyle& p = styles.para[static_cast<std::size_t>(para)];
    format.setAlignment(p.align == Alignment::Center  ? Qt::AlignHCenter
                        : p.align == Alignment::Right ? Qt::AlignRight
                                                      : Qt::AlignLeft);
    format.setLeftMargin(p.leftIndent);
    format.setTextIndent(p.firstIndent);
    return format;
}

// The text of a table's cells, one after the other.
void InsertTable(QTextCursor& cursor, const StyleSheet& styles, const DocTable& table) {
    bool first = true;
    for (const TableCell& cell : table.cells) {
        for (const DocItem& item : cell.items.Items()) {
            if (item.kind != ItemKind::Text || item.text.empty()) continue;
            if (!first) cursor.insertText(QStringLiteral("  "));
            cursor.insertText(ToQString(item.text), CharFormat(styles, item.style));
            first = false;
        }
    }
}

} // namespace

ReportView::ReportView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName("ReportView");
    setReadOnly(true);
    setOpenLinks(false);
    setAcceptDrops(false); // the report never takes dropped files
}

void ReportView::ShowDocument(const Document& report) {
    clear();
    const StyleSheet& styles = report.Styles();
    QTextCursor cursor(document());
    bool firstParagraph = true;
    for (const DocItem& item : report.Items()) {
        if (item.StartsParagraph() || firstParagraph) {
            const QTextBlockFormat block = BlockFormat(styles, item.para);
            if (firstParagraph)
                cursor.setBlockFormat(block);
            else
                cursor.insertBlock(block);
            firstParagraph = false;
        }
        switch (item.kind) {
        case ItemKind::Text:
            cursor.insertText(ToQString(item.text), CharFormat(styles, item.style));
            break;
        case ItemKind::Tab:
            cursor.insertText(QStringLiteral("\t"), CharFormat(styles, item.style));
            break;
        case ItemKind::Rule: {
            QTextBlockFormat rule = cursor.blockFormat();
            rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength());
            cursor.setBlockFormat(rule);
            break;
        }
        case ItemKind::Table:
            if (const DocTable* table = item.Table()) InsertTable(cursor, styles, *table);
            break;
        case ItemKind::Checkpoint:
            break;
        }
    }
}

} // namespace kinlet
