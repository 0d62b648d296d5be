// Writes a report document as plain UTF-8 text: one line per paragraph, tabs kept, rules as
// lines of dashes, a one-row table as one line of its cells.
#pragma once

#include <ostream>
#include <string>

#include "export/DocumentWriter.h"

namespace kinlet {

class TextWriter : public DocumentWriter {
public:
    explicit TextWriter(std::ostream& out);
    ~TextWriter() override;

    void Begin() override;
    using DocumentWriter::Write;
    void Write(const ItemList& items, int first, int last) override;
    void End() override;

private:
    void WriteItem(const DocItem& item);
    void WriteCell(const ItemList& items);
    void NewLine();
    void Flush();

    std::ostream& out_;
    bool started_ = false;  // a line has been begun
    bool lineOpen_ = false; // the current line is a paragraph that text may continue
    std::string buffer_;
};

} // namespace kinlet
