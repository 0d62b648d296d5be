// The report view: a read-only rich-text view beside the section tree that shows the core's
// report document, item by item, in the report's text and paragraph styles. For now it shows
// the whole document afresh on each change (the ready texts, notices, the report as written).
#pragma once

#include <QTextBrowser>

namespace kinlet {

class Document;

class ReportView : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Shows the document's items: text and tabs in their text styles, paragraphs in their
    // paragraph styles, rules as lines, the text of table cells in line.
    void ShowDocument(const Document& document);
};

} // namespace kinlet
