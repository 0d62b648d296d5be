// Streaming a document that is still being written into a writer, and the writers' buffer.
#include "export/DocumentWriter.h"

namespace kinlet {

namespace {

// Once the buffer holds 64 KiB (1 << 16 bytes), it goes to the stream even in the middle of a
// Write.
constexpr std::size_t kFlushSize = 1 << 16;

} // namespace

void BufferedDocumentWriter::Write(const ItemList& items, int first, int last) {
    // A start or end outside the list is clamped to it, so an empty or reversed range writes
    // nothing.
    if (first < 0) first = 0;
    if (last > items.ItemCount()) last = items.ItemCount();
    for (int i = first; i < last; ++i) {
        WriteItem(items.Item(i));
        if (buffer_.size() >= kFlushSize) Flush();
    }
    Flush();
}

void BufferedDocumentWriter::Flush() {
    if (buffer_.empty()) return;
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
}

void WriteWholeDocument(DocumentWriter& writer, const ItemList& items) {
    writer.Begin();
    writer.Write(items);
    writer.End();
}

const char* AlignmentName(Alignment align) {
    switch (align) {
    case Alignment::Center:
        return "center";
    case Alignment::Right:
        return "right";
    case Alignment::Left:
        break;
    }
    return "left";
}

// With five items, done is 4: items 0 to 3 are written and deleted and item 4 stays. A list of
// zero or one item is left untouched.
void WriteAllButLast(DocumentWriter& writer, ItemList& items) {
    const int done = items.ItemCount() - 1;
    if (done <= 0) return;
    writer.Write(items, 0, done);
    items.DeleteItems(0, done);
}

} // namespace kinlet
