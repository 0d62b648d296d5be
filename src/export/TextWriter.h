// Writes a report document as plain UTF-8 text: one line per paragraph, tabs kept, rules as
// lines of dashes, a one-row table as one line of its cells.
#pragma once

#include <ostream>
#include <string>

#include "export/DocumentWriter.h"

namespace kinlet {

class TextWriter : public BufferedDocumentWriter {
public:
    explicit TextWriter(std::ostream& out);
    ~TextWriter() override;

    void Begin() override;
    void End() override;

private:
    void WriteItem(const DocItem& item) override;
    void WriteCell(const ItemList& items);
    void NewLine();

    bool started_ = false;  // a line has been begun
    bool lineOpen_ = false; // the current line is a paragraph that text may continue
};

} // namespace kinlet
