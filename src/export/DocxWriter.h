// Writes a report document as a DocX file (a zip package of WordprocessingML parts, put
// together with libzip): the document part streamed into a scratch file as the report is
// written, then the package of it with the style part (every text style a character style,
// every paragraph style a paragraph style), the relationships of the outside links and the
// title. Paragraphs, rules as bottom borders, one-row tables, page breaks before a paragraph,
// every checkpoint as a bookmark at the start of what follows it, internal jumps as links to
// those bookmarks and file, web and e-mail items as links where the address is safe; all text
// escaped. A4 pages with margins of 20 mm.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/Model.h"
#include "export/DocumentWriter.h"
#include "export/LinkTargets.h"

namespace kinlet {

class DocxWriter : public BufferedDocumentWriter {
public:
    // Writes the document part (word/document.xml) to out. The style sheet and the jump
    // targets must outlive the writer.
    DocxWriter(std::ostream& out, const StyleSheet& styles, JumpTargets targets);
    ~DocxWriter() override;

    void Begin() override;
    void End() override;

    // The other parts of the package, complete once End has run.
    std::string StylesPart() const;
    std::string DocumentRelationshipsPart() const;

private:
    // The paragraph being written: of the page, or of a table cell.
    struct Flow {
        bool open = false;      // a <w:p> is open
        bool afterRule = false; // the open paragraph is a rule: text goes on in a new one
        int lastPara = 0;
    };

    void WriteItem(const DocItem& item) override { WriteItem(item, flow_); }
    void WriteItem(const DocItem& item, Flow& flow);
    void OpenParagraph(int para, bool pageBreak, Flow& flow, bool rule = false,
                       const RuleSpec* spec = nullptr);
    void CloseParagraph(Flow& flow);
    void WriteTextRun(const DocItem& item);
    void WriteRunText(int style, std::string_view text);
    void WriteTable(const DocTable& table, bool pageBreak);
    void WritePendingBookmarks();
    // The relationship id of an outside link target, made on first use.
    std::string ExternalLinkId(const std::string& target);

    const StyleSheet& styles_;
    JumpTargets targets_;
    Flow flow_;
    std::string pendingBookmarks_;
    int bookmarks_ = 0;
    StringMap<int> linkIds_;
    std::vector<std::string> linkTargets_; // by id number - 1
};

// Puts the package together at path: [Content_Types].xml, the package relationships, the
// document part read from documentPartFile, the style part and the document's relationships
// from the writer, and the title in the core properties. libzip writes it to a temporary file
// beside path and renames it into place, so a failure leaves the old file as it was; false
// with the reason then.
[[nodiscard]] bool WriteDocxPackage(const std::string& path, const std::string& documentPartFile,
                                    const DocxWriter& writer, std::string_view title,
                                    std::string* error = nullptr);

} // namespace kinlet
