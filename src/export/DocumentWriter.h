// The interface of the writers that turn a report document into a file format (HTML and
// plain text now; RTF and DocX to come). A writer is fed the document piece by piece, so a
// whole report can be streamed to a file section by section, never held in memory at once.
#pragma once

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

// Hands every item but the last to the writer and removes them from the list. The last item
// stays: the next primitive may still add punctuation to it or drop some.
void WriteAllButLast(DocumentWriter& writer, ItemList& items);

} // namespace kinlet
