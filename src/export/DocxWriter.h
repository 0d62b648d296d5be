// Writes a report document as a DocX file (a zip package of WordprocessingML parts, put
// together with libzip): the document part streamed into a scratch file as the report is
// written, then the package of it with the style part (every text style a character style,
// every paragraph style a paragraph style), the relationships of the outside links and the
// title. Paragraphs, rules as bottom borders, one-row tables, page breaks before a paragraph,
// every checkpoint as a bookmark at the start of what follows it, internal jumps as links to
// those bookmarks and file, web and e-mail items as links where the address is safe; all text
// escaped. A4 pages with margins of 20 mm.
#pragma once

#include <zip.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <thread>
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
                       const RuleSpec* ruleStyle = nullptr);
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

// The stream the document part is written to, carried in chunks to the thread that packs it.
// The writing side blocks while the packing is some chunks behind; once the packing has ended
// (failed), what is written is dropped.
class PartPipe : public std::streambuf {
public:
    // The writing side: the part is complete; or it never will be (the packing then fails).
    void Close();
    void Abandon();
    // The packing side: up to length bytes into data; 0 at the end, -1 when abandoned.
    zip_int64_t Read(void* data, zip_uint64_t length);
    void ReaderGone();

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int_type overflow(int_type c) override;

private:
    static constexpr std::size_t kChunkSize = 1 << 20;
    static constexpr std::size_t kQueuedChunks = 8;
    void Push();

    std::string filling_; // the writing side's chunk
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queue_;
    bool closed_ = false;
    bool abandoned_ = false;
    bool readerGone_ = false;
    std::string reading_; // the packing side's chunk
    std::size_t readAt_ = 0;
};

// A DocX file being written: [Content_Types].xml, the package relationships, the title in the
// core properties, the document part as a DocxWriter writes it to DocumentStream(), then the
// style part and the document's relationships. libzip packs it on a thread of its own while
// the report is written, into a temporary file beside the path that takes the path only when
// the package is complete: a failure, or a package dropped before Finish, leaves the old file
// as it was.
class DocxPackage {
public:
    DocxPackage();
    DocxPackage(const DocxPackage&) = delete;
    DocxPackage& operator=(const DocxPackage&) = delete;
    ~DocxPackage();

    // Starts the package; false with the reason when it cannot be written there.
    [[nodiscard]] bool Open(const std::string& path, std::string_view title,
                            std::string* error = nullptr);
    std::ostream& DocumentStream();
    // Once the writer has ended: adds its style part and relationships and completes the file;
    // false with the reason when it could not be written.
    [[nodiscard]] bool Finish(const DocxWriter& writer, std::string* error = nullptr);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace kinlet
