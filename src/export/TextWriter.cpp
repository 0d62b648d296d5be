// The plain-text writer of the report document.
#include "export/TextWriter.h"

#include "export/ExportText.h"

namespace kinlet {

namespace {

// Turns a report document into plain text in a buffer that End flushes to the stream. WriteItem
// decides the lines: text and tabs continue the open line unless they start a paragraph, while
// rules and tables each take a line of their own and close it. NewLine writes the newline before
// every line but the first, so End adds only the last one. Checkpoints write nothing, and
// WriteCell keeps a whole table on one line.
constexpr std::size_t kRuleWidth = 72;     // a rule across the page
constexpr std::size_t kCellRuleWidth = 40; // a rule inside a table cell

} // namespace

TextWriter::TextWriter(std::ostream& out) : BufferedDocumentWriter(out) {}

TextWriter::~TextWriter() = default;

void TextWriter::Begin() {}

void TextWriter::End() {
    // An empty document stays empty, with no lone newline.
    if (started_) buffer_ += '\n';
    Flush();
    out_.flush();
}

void TextWriter::NewLine() {
    if (started_) buffer_ += '\n';
    started_ = true;
}

void TextWriter::WriteItem(const DocItem& item) {
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Tab:
        // After a rule or table lineOpen_ is false, so even text that continues a paragraph begins
        // a new line.
        if (item.StartsParagraph() || !lineOpen_) {
            NewLine();
            lineOpen_ = true;
        }
        if (item.kind == ItemKind::Tab)
            buffer_ += '\t';
        else
            AppendExportText(buffer_, item.text, TextEscape::Plain);
        break;
    case ItemKind::Rule:
        NewLine();
        buffer_.append(kRuleWidth, '-');
        lineOpen_ = false;
        break;
    case ItemKind::Table:
        NewLine();
        if (const DocTable* table = item.Table()) {
            bool firstCell = true;
            for (const TableCell& cell : table->cells) {
                if (!firstCell) buffer_ += ' ';
                firstCell = false;
                WriteCell(cell.items);
            }
        }
        lineOpen_ = false;
        break;
    case ItemKind::Checkpoint:
        break;
    }
}

// A cell's paragraphs are joined by spaces: the table stays on one line.
void TextWriter::WriteCell(const ItemList& items) {
    bool firstPiece = true;
    for (const DocItem& item : items.Items()) {
        const bool newPiece = item.kind == ItemKind::Rule || item.StartsParagraph();
        // For example, a cell with paragraph "a", a rule and paragraph "b" gives "a ---...--- b".
        if (newPiece && !firstPiece) buffer_ += ' ';
        firstPiece = false;
        switch (item.kind) {
        case ItemKind::Text:
            AppendExportText(buffer_, item.text, TextEscape::Plain);
            break;
        case ItemKind::Tab:
            buffer_ += '\t';
            break;
        case ItemKind::Rule:
            buffer_.append(kCellRuleWidth, '-');
            break;
        // A nested table and a checkpoint add nothing inside a cell, though a paragraph-starting
        // one may still have added its separating space.
        case ItemKind::Table:
        case ItemKind::Checkpoint:
            break;
        }
    }
}

} // namespace kinlet
