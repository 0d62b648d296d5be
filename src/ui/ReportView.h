// The report view: a read-only rich-text view beside the section tree. Until the report
// document is mirrored here it shows the ready texts when nothing is open and the notices
// of runs ("There were no valid input files to process.").
#pragma once

#include <QTextBrowser>

namespace kinlet {

class ReportView : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Empties the view (a run is about to write the report afresh).
    void ClearReport();
    // An empty line, the first text, an empty line and the second, as headings.
    void ShowReadyTexts(const QString& ready, const QString& ready2);
    // Two empty lines and the notice, as a centred subheading, at the end of the view.
    void AppendNotice(const QString& text);
    // An empty line and the text, as a centred subheading, at the end of the view.
    void AppendLastWord(const QString& text);

private:
    void AppendLine(const QString& text, bool heading);

    int lines_ = 0; // lines written since the view was last emptied
};

} // namespace kinlet
