// The interface of the writers that turn a report document into a file format (HTML, RTF,
// DocX and plain text). A writer is fed the document piece by piece, so a whole report can be
// streamed to a file section by section, never held in memory at once.
#pragma once

#include <ostream>
#include <string>

#include "platform/Document.h"

namespace kinlet {

// Usage: Begin once; Write the items in document order, in as many pieces as convenient;
// End once. The output is the same however the items are cut into pieces: a writer keeps
// its open paragraph across Write calls.
//
// Streaming an export: for each section i, add the checkpoint AnchorName(i) and write the
// section into the document (output mode 5 for HTML), then WriteAllButLast. After the last
// section, Write the rest and End.
class DocumentWriter {
public:
    virtual ~DocumentWriter() = default;
    // Writes what stands before the first item (a file header).
    virtual void Begin() = 0;
    // Writes items [first, last) of the list.
    virtual void Write(const ItemList& items, int first, int last) = 0;
    void Write(const ItemList& items) { Write(items, 0, items.ItemCount()); }
    // Closes what is open and writes what stands after the last item.
    virtual void End() = 0;
};

// A writer that builds its output in a buffer, written to the stream whenever it has grown
// large and at the end of each Write: it only says how each item is written.
class BufferedDocumentWriter : public DocumentWriter {
public:
    explicit BufferedDocumentWriter(std::ostream& out) : out_(out) {}
    using DocumentWriter::Write;
    void Write(const ItemList& items, int first, int last) final;

protected:
    virtual void WriteItem(const DocItem& item) = 0;
    void Flush();

    std::ostream& out_;
    std::string buffer_;
};

// Begin, the whole document, End: a document that is complete already.
void WriteWholeDocument(DocumentWriter& writer, const ItemList& items);

// "left", "center" or "right": the name HTML and WordprocessingML both give an alignment.
const char* AlignmentName(Alignment align);

// Hands every item but the last to the writer and removes them from the list. The last item
// stays: the next primitive may still add punctuation to it or drop some.
void WriteAllButLast(DocumentWriter& writer, ItemList& items);

} // namespace kinlet
