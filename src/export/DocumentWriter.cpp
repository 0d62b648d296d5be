// Streaming a document that is still being written into a writer.
#include "export/DocumentWriter.h"

namespace kinlet {

void WriteAllButLast(DocumentWriter& writer, ItemList& items) {
    const int done = items.ItemCount() - 1;
    if (done <= 0) return;
    writer.Write(items, 0, done);
    items.DeleteItems(0, done);
}

} // namespace kinlet
