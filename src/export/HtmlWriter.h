// Writes a report document as an HTML5 page: the style sheet as CSS classes, paragraphs,
// rules and one-row tables, every checkpoint as an anchor at the start of what follows it
// (the first paragraph of its section), internal jumps as links to
// "#A" + n, file, web and e-mail items as links only where the address is safe; all text
// escaped.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/CustomTexts.h"
#include "export/DocumentWriter.h"
#include "export/LinkTargets.h"

namespace kinlet {

// The title of an exported HTML page: the "~XHTMLT1" text, followed, while "~XHTMLT2"
// prints, by a space and the main people's names (their groups, separated by U+001D, joined
// by ", ").
std::string HtmlExportTitle(const CustomTexts& texts, std::string_view mainPeopleText);

class HtmlWriter : public BufferedDocumentWriter {
public:
    // The style sheet and the jump targets must outlive the writer.
    HtmlWriter(std::ostream& out, const StyleSheet& styles, std::string_view title,
               JumpTargets targets);
    ~HtmlWriter() override;

    void Begin() override;
    void End() override;

private:
    // The paragraph being written: of the page, or of a table cell.
    struct Flow {
        bool open = false;    // a <p> is open
        bool content = false; // the open paragraph shows something
        int lastPara = 0;     // style of the last paragraph, for text after a rule or table
    };

    void WriteItem(const DocItem& item) override { WriteItem(item, flow_); }
    void WriteItem(const DocItem& item, Flow& flow);
    void OpenParagraph(int para, bool pageBreak, Flow& flow);
    void CloseParagraph(Flow& flow);
    void WriteTextRun(const DocItem& item);
    void WriteRule(const RuleSpec& rule, bool pageBreak);
    void WriteTable(const DocTable& table, bool pageBreak);
    void WriteStyleSheet();
    void WritePendingAnchors();

    const StyleSheet& styles_;
    std::string title_;
    JumpTargets targets_;
    Flow flow_;
    std::string pendingAnchors_; // checkpoints not yet placed
};

} // namespace kinlet
