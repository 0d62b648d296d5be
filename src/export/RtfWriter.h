// Writes a report document as an RTF file: every text style as a character style and every
// paragraph style as a paragraph style of the file's style sheet (each run and paragraph also
// carries the formatting itself, as RTF readers expect), paragraphs, rules as bottom borders,
// one-row tables as table rows, page breaks before a paragraph, every checkpoint as a bookmark
// at the start of what follows it, internal jumps as links to those bookmarks and file, web
// and e-mail items as links where the address is safe. All text escaped; A4 pages with
// margins of 20 mm.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/DocumentWriter.h"
#include "export/LinkTargets.h"

namespace kinlet {

class RtfWriter : public BufferedDocumentWriter {
public:
    // The style sheet and the jump targets must outlive the writer.
    RtfWriter(std::ostream& out, const StyleSheet& styles, std::string_view title,
              JumpTargets targets);
    ~RtfWriter() override;

    void Begin() override;
    void End() override;

private:
    // The paragraph being written: of the page, or of a table cell. A paragraph is ended when
    // the next begins (\par), or when its cell ends (\cell).
    struct Flow {
        bool inCell = false;
        bool open = false;      // a paragraph has begun and is not ended
        bool afterRule = false; // the open paragraph is a rule: text goes on in a new one
        int lastPara = 0;
    };

    void WriteItem(const DocItem& item) override { WriteItem(item, flow_); }
    void WriteItem(const DocItem& item, Flow& flow);
    void BeginParagraph(int para, bool pageBreak, Flow& flow);
    void EndParagraph(Flow& flow);
    void ParagraphFormat(int para);
    void WriteTextRun(const DocItem& item);
    void RunFormat(int style);
    void WriteRule(const RuleSpec& rule, bool pageBreak, Flow& flow);
    void WriteTable(const DocTable& table, bool pageBreak);
    void WriteStyleSheet();
    void WritePendingBookmarks();
    int ColorIndex(std::int32_t color) const;

    const StyleSheet& styles_;
    std::string title_;
    JumpTargets targets_;
    std::vector<std::string> fonts_;
    std::vector<std::int32_t> colors_;
    Flow flow_;
    std::string pendingBookmarks_;
};

} // namespace kinlet
