// The DocX writer of the report document and the package it goes into. Paragraph style n is
// the style "P" + n, text style n the character style "T" + n.
#include "export/DocxWriter.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "export/ExportText.h"
#include "export/PageLayout.h"

namespace kinlet {

namespace {

// The declaration that opens each XML part of the package.
constexpr std::string_view kXmlDeclaration =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kRelationshipsNamespace =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kOfficeRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Keeps the low 24 bits as six upper-case hex digits, the form w:color takes: 0x1FF8000 gives
// "FF8000".
std::string HexColor(std::int32_t color) {
    char text[8];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color) & 0xFFFFFFu);
    return text;
}

// Text for an attribute value, escaped by the HTML attribute rules.
std::string Attribute(std::string_view text) {
    return ExportText(text, TextEscape::HtmlAttribute);
}

// Where the page's paragraphs and a paragraph style's indents go.
std::string Indent(const ParaStyle& style) {
    // A negative first indent becomes a hanging indent of that many pixels; zero or more becomes
    // an extra first-line indent. Both are converted to twips.
    std::string ind = "<w:ind w:left=\"" + std::to_string(TwipsOfPixels(style.leftIndent)) + "\"";
    if (style.firstIndent < 0)
        ind += " w:hanging=\"" + std::to_string(TwipsOfPixels(-style.firstIndent)) + "\"";
    else
        ind += " w:firstLine=\"" + std::to_string(TwipsOfPixels(style.firstIndent)) + "\"";
    return ind + "/>";
}

// The same font for all four script ranges, so Latin, complex-script and East Asian text all use
// it.
std::string Fonts(std::string_view font) {
    const std::string name = Attribute(font);
    return "<w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:cs=\"" + name +
           "\" w:eastAsia=\"" + name + "\"/>";
}

} // namespace

// The jump targets are moved into the writer; they and the style sheet are used as items are
// written and when the styles part is made.
DocxWriter::DocxWriter(std::ostream& out, const StyleSheet& styles, JumpTargets targets)
    : BufferedDocumentWriter(out), styles_(styles), targets_(std::move(targets)) {}

DocxWriter::~DocxWriter() = default;

// The opening of the document part; the flush hands it to the stream at once, before any item.
void DocxWriter::Begin() {
    buffer_ += kXmlDeclaration;
    buffer_ += "<w:document xmlns:w=\"";
    buffer_ += kMainNamespace;
    buffer_ += "\" xmlns:r=\"";
    buffer_ += kOfficeRelationships;
    buffer_ += "\"><w:body>\n";
    Flush();
}

void DocxWriter::End() {
    // Bookmarks after the last item mark the end, in an empty paragraph of their own.
    if (!pendingBookmarks_.empty()) OpenParagraph(flow_.lastPara, false, flow_);
    // Closing here keeps the last w:p outside the w:sectPr that ends the body.
    CloseParagraph(flow_);
    const std::string margin = std::to_string(kMarginTwips);
    // Page size and the four equal margins are in twips; header and footer stand the same distance
    // from the page edge.
    buffer_ += "<w:sectPr><w:pgSz w:w=\"" + std::to_string(kPageWidthTwips) + "\" w:h=\"" +
               std::to_string(kPageHeightTwips) + "\"/><w:pgMar w:top=\"" + margin +
               "\" w:right=\"" + margin + "\" w:bottom=\"" + margin + "\" w:left=\"" + margin +
               "\" w:header=\"" + std::to_string(kHeaderTwips) + "\" w:footer=\"" +
               std::to_string(kHeaderTwips) + "\" w:gutter=\"0\"/></w:sectPr>\n";
    buffer_ += "</w:body></w:document>\n";
    Flush();
    // Besides flushing the buffer, this flushes the stream itself once the closing tags are in it.
    out_.flush();
}

void DocxWriter::OpenParagraph(int para, bool pageBreak, Flow& flow, bool rule,
                               const RuleSpec* ruleStyle) {
    // Whatever paragraph is open in this flow is closed first, so paragraphs never nest. A style
    // number outside the sheet falls back to style 0.
    CloseParagraph(flow);
    if (para < 0 || para >= static_cast<int>(styles_.para.size())) para = 0;
    buffer_ += "<w:p><w:pPr><w:pStyle w:val=\"P";
    buffer_ += std::to_string(para);
    buffer_ += "\"/>";
    if (pageBreak) buffer_ += "<w:pageBreakBefore/>";
    if (rule) {
        // The rule is the bottom border of a low paragraph.
        const int width = ruleStyle ? ruleStyle->width : 1;
        // w:sz is in eighths of a point: width 1 gives 6, and any width is held between 2 and 96.
        // The paragraph mark is set at 2 points so the rule's paragraph stays low.
        buffer_ +=
            "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"" +
            std::to_string(std::clamp(width * 6, 2, 96)) + "\" w:space=\"1\" w:color=\"" +
            (ruleStyle && ruleStyle->color != kNoColor ? HexColor(ruleStyle->color) : "auto") +
            "\"/></w:pBdr><w:rPr><w:sz w:val=\"4\"/></w:rPr>";
    }
    buffer_ += "</w:pPr>";
    // afterRule makes the next text open a paragraph of its own instead of running on inside the
    // rule's paragraph. lastPara lets a later continuation or rule take the same style.
    flow.open = true;
    flow.afterRule = rule;
    flow.lastPara = para;
    // Bookmarks waiting from checkpoints go at the start of this paragraph, inside its w:p.
    WritePendingBookmarks();
}

void DocxWriter::CloseParagraph(Flow& flow) {
    if (!flow.open) return;
    buffer_ += "</w:p>\n";
    flow.open = false;
}

void DocxWriter::WriteItem(const DocItem& item, Flow& flow) {
    switch (item.kind) {
    case ItemKind::Text:
    case ItemKind::Tab:
        // A new paragraph opens when the item starts one. Otherwise text continues the open
        // paragraph; with none open, or after a rule, it opens a paragraph in the last paragraph
        // style.
        if (item.StartsParagraph())
            OpenParagraph(item.para, item.pageBreak, flow);
        else if (!flow.open || flow.afterRule)
            OpenParagraph(flow.lastPara, item.pageBreak, flow);
        // When a paragraph was already open, bookmarks still waiting are written here, just before
        // the run.
        WritePendingBookmarks();
        if (item.kind == ItemKind::Tab)
            buffer_ += "<w:r><w:tab/></w:r>";
        else if (!item.text.empty())
            WriteTextRun(item);
        break;
    case ItemKind::Rule:
        if (const RuleSpec* rule = item.Rule())
            OpenParagraph(flow.lastPara, item.pageBreak, flow, true, rule);
        break;
    case ItemKind::Table:
        // A table stands at body level, so the open paragraph ends before it.
        CloseParagraph(flow);
        if (const DocTable* table = item.Table()) WriteTable(*table, item.pageBreak);
        break;
    case ItemKind::Checkpoint:
        // The bookmark waits for what follows it, the first paragraph of its section.
        ++bookmarks_;
        // Each checkpoint takes the next id, counting from 1. The bookmark is empty, its start and
        // end side by side, and it is named by the checkpoint's text.
        pendingBookmarks_ += "<w:bookmarkStart w:id=\"" + std::to_string(bookmarks_) +
                             "\" w:name=\"" + Attribute(item.text) + "\"/><w:bookmarkEnd w:id=\"" +
                             std::to_string(bookmarks_) + "\"/>";
        break;
    }
}

void DocxWriter::WritePendingBookmarks() {
    buffer_ += pendingBookmarks_;
    pendingBookmarks_.clear();
}

// A target seen before keeps its number: the first distinct target is rIdLink1, the second
// rIdLink2, and the first again is rIdLink1. The numbers follow linkTargets_, which
// DocumentRelationshipsPart writes as rIdLink i + 1.
std::string DocxWriter::ExternalLinkId(const std::string& target) {
    auto [it, added] = linkIds_.try_emplace(target, 0);
    if (added) {
        linkTargets_.push_back(target);
        it->second = static_cast<int>(linkTargets_.size());
    }
    return "rIdLink" + std::to_string(it->second);
}

void DocxWriter::WriteTextRun(const DocItem& item) {
    // A text style outside the sheet is written as tsNormal.
    const int style = item.style >= 0 && item.style < static_cast<int>(styles_.text.size())
                          ? static_cast<int>(item.style)
                          : static_cast<int>(tsNormal);
    std::string open;
    switch (LinkKindOfStyle(styles_, style)) {
    case LinkKind::Internal:
        // An internal link points at the bookmark named by the link target without its first
        // character.
        open = "<w:hyperlink w:anchor=\"" +
               Attribute(InternalLinkTarget(targets_, item.tag).substr(1)) + "\" w:history=\"1\">";
        break;
    case LinkKind::File:
        // A file link whose target comes out empty gets no hyperlink, and the text is written as a
        // plain run.
        if (const std::string target = FileLinkTarget(item.text); !target.empty())
            open = "<w:hyperlink r:id=\"" + ExternalLinkId(target) + "\" w:history=\"1\">";
        break;
    case LinkKind::EMail:
        open = "<w:hyperlink r:id=\"" + ExternalLinkId(EMailLinkTarget(item.text)) +
               "\" w:history=\"1\">";
        break;
    case LinkKind::None:
        break;
    }
    buffer_ += open;
    WriteRunText(style, item.text);
    // Only a hyperlink that was opened is closed.
    if (!open.empty()) buffer_ += "</w:hyperlink>";
}

// One run in the text style; tabs and line feeds in the text become their own elements.
void DocxWriter::WriteRunText(int style, std::string_view text) {
    std::string& b = buffer_;
    b += "<w:r><w:rPr><w:rStyle w:val=\"T";
    b += std::to_string(style);
    b += "\"/></w:rPr>";
    // Each tab or line feed splits the text: a, tab, b, line feed gives a w:t with a, then a
    // w:tab, a w:t with b, and a w:br. Empty pieces are skipped, so two tabs in a row give no
    // empty w:t.
    while (!text.empty()) {
        const std::size_t stop = text.find_first_of("\t\n");
        const std::string_view piece = text.substr(0, stop);
        if (!piece.empty()) {
            // preserve keeps the spaces at either end of a piece, which would otherwise be
            // dropped.
            b += "<w:t xml:space=\"preserve\">";
            AppendExportText(b, piece, TextEscape::Html);
            b += "</w:t>";
        }
        if (stop == std::string_view::npos) break;
        b += text[stop] == '\t' ? "<w:tab/>" : "<w:br/>";
        text.remove_prefix(stop + 1);
    }
    b += "</w:r>";
}

void DocxWriter::WriteTable(const DocTable& table, bool pageBreak) {
    // The page break is an empty paragraph of its own before the table. It uses a flow of its own,
    // so the body's open paragraph and last style stay as they are.
    if (pageBreak) {
        Flow breakFlow;
        OpenParagraph(0, true, breakFlow);
        CloseParagraph(breakFlow);
    }
    const std::vector<int> widths = CellWidths(table, kTextWidthTwips);
    // One border serves the table's edges and the lines between cells, taken from the larger of
    // the two widths in eighths of a point (width 2 gives 12). When both widths are zero there are
    // no borders.
    const std::string border =
        table.borderWidth > 0 || table.cellBorderWidth > 0
            ? "w:val=\"single\" w:sz=\"" +
                  std::to_string(std::max(table.borderWidth, table.cellBorderWidth) * 6) + "\""
            : std::string("w:val=\"nil\"");
    std::string& b = buffer_;
    // In pct, w:tblW counts fiftieths of a percent, so 100 percent gives 5000; the percent is held
    // between 1 and 100.
    b += "<w:tbl><w:tblPr><w:tblW w:w=\"" +
         std::to_string(std::clamp(table.widthPercent, 1, 100) * 50) +
         "\" w:type=\"pct\"/><w:tblBorders>";
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        b += std::string("<w:") + side + " " + border + "/>";
    const std::string padding = std::to_string(TwipsOfPixels(table.cellPadding));
    // The fixed layout keeps the grid widths; the cell padding, in twips, is the same on all four
    // sides.
    b += "</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:top w:w=\"" + padding +
         "\" w:type=\"dxa\"/><w:left w:w=\"" + padding + "\" w:type=\"dxa\"/><w:bottom w:w=\"" +
         padding + "\" w:type=\"dxa\"/><w:right w:w=\"" + padding +
         "\" w:type=\"dxa\"/></w:tblCellMar></w:tblPr><w:tblGrid>";
    for (const int width : widths)
        b += "<w:gridCol w:w=\"" + std::to_string(width) + "\"/>";
    // The table is a single row, with one w:tc for each cell.
    b += "</w:tblGrid><w:tr>";
    for (std::size_t c = 0; c < table.cells.size(); ++c) {
        b += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(widths[c]) +
             "\" w:type=\"dxa\"/><w:vAlign w:val=\"center\"/></w:tcPr>";
        // Each cell writes its items in a fresh flow, so its paragraphs open and close inside the
        // w:tc.
        Flow cellFlow;
        for (const DocItem& item : table.cells[c].items.Items())
            WriteItem(item, cellFlow);
        // Every cell ends with a paragraph.
        if (!cellFlow.open) OpenParagraph(0, false, cellFlow);
        CloseParagraph(cellFlow);
        b += "</w:tc>";
    }
    b += "</w:tr></w:tbl>\n";
}

std::string DocxWriter::StylesPart() const {
    std::string b(kXmlDeclaration);
    b += "<w:styles xmlns:w=\"";
    b += kMainNamespace;
    b += "\"><w:docDefaults><w:rPrDefault><w:rPr>";
    // The document defaults come from the first text style's font (Arial for an empty sheet) and
    // the base text size. w:sz is in half-points, so 10 points gives 20.
    const std::string plainFont = styles_.text.empty() ? "Arial" : styles_.text.front().font;
    const std::string plainSize = std::to_string(2 * BaseFontSize(styles_.textSize));
    // No space before or after a paragraph and single line spacing (240), so paragraphs get only
    // the spacing their styles give.
    b += Fonts(plainFont) + "<w:sz w:val=\"" + plainSize + "\"/><w:szCs w:val=\"" + plainSize +
         "\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:before=\"0\" "
         "w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault>"
         "</w:docDefaults>\n";
    // Normal and DefaultParagraphFont are the bases every P and T style names in w:basedOn.
    b += "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
         "w:val=\"Normal\"/></w:style>\n<w:style w:type=\"character\" w:default=\"1\" "
         "w:styleId=\"DefaultParagraphFont\"><w:name w:val=\"Default Paragraph Font\"/>"
         "</w:style>\n";
    // Style P n is paragraph style n, the name OpenParagraph writes in w:pStyle.
    for (std::size_t n = 0; n < styles_.para.size(); ++n) {
        const ParaStyle& p = styles_.para[n];
        b += "<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"P" + std::to_string(n) +
             "\"><w:name w:val=\"" + ExportParagraphStyleName(static_cast<int>(n)) +
             "\"/><w:basedOn w:val=\"Normal\"/><w:qFormat/><w:pPr><w:jc w:val=\"" +
             AlignmentName(p.align) + "\"/>" + Indent(p) + "</w:pPr></w:style>\n";
    }
    // Style T n is text style n, the name WriteRunText writes in w:rStyle; its point size is
    // doubled into half-points.
    for (std::size_t n = 0; n < styles_.text.size(); ++n) {
        const TextStyle& s = styles_.text[n];
        const std::string size = std::to_string(2 * s.size);
        b += "<w:style w:type=\"character\" w:customStyle=\"1\" w:styleId=\"T" + std::to_string(n) +
             "\"><w:name w:val=\"" + Attribute(ExportStyleName(styles_, static_cast<int>(n))) +
             "\"/><w:basedOn w:val=\"DefaultParagraphFont\"/><w:rPr>" + Fonts(s.font);
        if (s.bold) b += "<w:b/><w:bCs/>";
        if (s.italic) b += "<w:i/><w:iCs/>";
        b += "<w:color w:val=\"" + HexColor(s.color) + "\"/><w:sz w:val=\"" + size +
             "\"/><w:szCs w:val=\"" + size + "\"/>";
        if (s.underline) b += "<w:u w:val=\"single\"/>";
        b += "</w:rPr></w:style>\n";
    }
    b += "</w:styles>\n";
    return b;
}

// Made at Finish, after the whole document is written, so it lists every target ExternalLinkId
// handed out.
std::string DocxWriter::DocumentRelationshipsPart() const {
    std::string b(kXmlDeclaration);
    b += "<Relationships xmlns=\"";
    b += kRelationshipsNamespace;
    b += "\"><Relationship Id=\"rIdStyles\" Type=\"";
    b += kOfficeRelationships;
    b += "/styles\" Target=\"styles.xml\"/>\n";
    for (std::size_t i = 0; i < linkTargets_.size(); ++i) {
        b += "<Relationship Id=\"rIdLink" + std::to_string(i + 1) + "\" Type=\"";
        b += kOfficeRelationships;
        b += "/hyperlink\" Target=\"" + Attribute(linkTargets_[i]) +
             "\" TargetMode=\"External\"/>\n";
    }
    b += "</Relationships>\n";
    return b;
}

namespace {

std::string ContentTypesPart() {
    std::string b(kXmlDeclaration);
    b += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" "
         "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
         "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
         "<Override PartName=\"/word/styles.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
         "</Types>\n";
    return b;
}

std::string PackageRelationshipsPart() {
    std::string b(kXmlDeclaration);
    b += "<Relationships xmlns=\"";
    b += kRelationshipsNamespace;
    b += "\"><Relationship Id=\"rIdDocument\" Type=\"";
    b += kOfficeRelationships;
    b += "/officeDocument\" Target=\"word/document.xml\"/><Relationship Id=\"rIdCore\" "
         "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
         "core-properties\" Target=\"docProps/core.xml\"/></Relationships>\n";
    return b;
}

// The title is escaped as element text; the creator is fixed.
std::string CorePropertiesPart(std::string_view title) {
    std::string b(kXmlDeclaration);
    b += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
         "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"><dc:title>";
    AppendExportText(b, title, TextEscape::Html);
    b += "</dc:title><dc:creator>Kinlet</dc:creator></cp:coreProperties>\n";
    return b;
}

// A null error pointer takes no message.
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// A part of the package as libzip reads it: bytes made before the packing reaches them, or
// the document part coming through the pipe.
struct PartSource {
    // In Open, bytes is set for every part but the document part, which gets pipe instead.
    const std::string* bytes = nullptr;
    PartPipe* pipe = nullptr;
    // How far into bytes the reading has come.
    std::size_t at = 0;
    // What ZIP_SOURCE_ERROR hands back to libzip.
    zip_error_t error{};
};

zip_int64_t ReadPart(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    PartSource& part = *static_cast<PartSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Each open starts the part again from its first byte.
        part.at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        if (part.pipe) {
            // A negative count from the pipe (an abandoned document) is reported as an internal
            // error, which makes the packing fail.
            const zip_int64_t read = part.pipe->Read(data, length);
            if (read < 0) zip_error_set(&part.error, ZIP_ER_INTERNAL, 0);
            return read;
        }
        // At most length bytes from where the last read stopped; once the string is used up, 0
        // ends the part.
        const std::size_t n =
            std::min(static_cast<std::size_t>(length), part.bytes->size() - part.at);
        std::memcpy(data, part.bytes->data() + part.at, n);
        part.at += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // The size is not known beforehand; libzip writes it once the part is packed.
        zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &part.error);
        if (!stat) return -1;
        zip_stat_init(stat);
        // The part is dated with the current time, the only field marked valid.
        stat->mtime = std::time(nullptr);
        stat->valid |= ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&part.error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        // Only the commands handled above are offered; the list ends with -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        // Any other command is refused.
        zip_error_set(&part.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// Bytes gather in filling_ and move to the queue once kChunkSize of them are there; the whole
// count is always reported as taken.
std::streamsize PartPipe::xsputn(const char* text, std::streamsize count) {
    filling_.append(text, static_cast<std::size_t>(count));
    if (filling_.size() >= kChunkSize) Push();
    return count;
}

PartPipe::int_type PartPipe::overflow(int_type c) {
    // EOF is no character: it is answered with success and nothing is added.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    filling_ += traits_type::to_char_type(c);
    if (filling_.size() >= kChunkSize) Push();
    return c;
}

void PartPipe::Push() {
    // The writer waits while kQueuedChunks chunks are queued, so the document held in memory stays
    // bounded however far the packing lags. Once the reader is gone, the chunk is dropped instead
    // of queued.
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.size() < kQueuedChunks || readerGone_; });
    if (!readerGone_) queue_.push_back(std::move(filling_));
    filling_.clear();
    changed_.notify_all();
}

void PartPipe::Close() {
    // The last partial chunk is queued before closed_ is set, so Read hands it out before it
    // returns 0.
    if (!filling_.empty()) Push();
    const std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

// Read returns -1 the next time it needs a new chunk, whatever is still queued.
void PartPipe::Abandon() {
    const std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_all();
}

zip_int64_t PartPipe::Read(void* data, zip_uint64_t length) {
    // A new chunk is taken only once the current one is used up, so one read may return fewer than
    // length bytes.
    if (readAt_ == reading_.size()) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !queue_.empty() || closed_ || abandoned_; });
        if (abandoned_) return -1;
        if (queue_.empty()) return 0; // closed: the part is complete
        reading_ = std::move(queue_.front());
        queue_.pop_front();
        readAt_ = 0;
        // Wakes a writer waiting in Push for room in the queue.
        changed_.notify_all();
    }
    const std::size_t n = std::min(static_cast<std::size_t>(length), reading_.size() - readAt_);
    std::memcpy(data, reading_.data() + readAt_, n);
    readAt_ += n;
    return static_cast<zip_int64_t>(n);
}

// Called once the packing has ended, failed or not. Queued chunks are dropped and a writer blocked
// in Push is woken, so the writing never waits on a reader that is gone.
void PartPipe::ReaderGone() {
    const std::lock_guard lock(mutex_);
    readerGone_ = true;
    queue_.clear();
    changed_.notify_all();
}

// Everything the packing thread and the writer share. It sits behind a pointer, so its address
// stays fixed for the thread and the part sources.
struct DocxPackage::State {
    std::string path;
    zip_t* archive = nullptr;
    PartPipe pipe;
    // The document stream writes into the pipe.
    std::ostream stream{&pipe};
    std::string contentTypes = ContentTypesPart();
    std::string packageRelationships = PackageRelationshipsPart();
    std::string core;
    std::string styles;
    std::string documentRelationships;
    // libzip reads these while packing; they live until the archive is closed.
    std::vector<std::unique_ptr<PartSource>> sources;
    std::thread packer;
    // packed and packError are set by the packing thread and read in Finish after the join.
    bool packed = false;
    std::string packError;
};

DocxPackage::DocxPackage() = default;

DocxPackage::~DocxPackage() {
    // A package that was never opened, failed to open or has finished holds no state.
    if (!state_) return;
    // Not finished: the packing fails, so the half-written file never takes the path.
    state_->pipe.Abandon();
    // After Abandon, zip_close fails; the join waits for that, and the archive it leaves is
    // discarded.
    if (state_->packer.joinable()) state_->packer.join();
    if (state_->archive) zip_discard(state_->archive);
}

bool DocxPackage::Open(const std::string& path, std::string_view title, std::string* error) {
    state_ = std::make_unique<State>();
    State& s = *state_;
    s.path = path;
    // libzip creates the file only when it closes the archive: a folder that is not there
    // fails now, before the report is written.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        SetError(error, path + ": " + std::strerror(ENOENT));
        state_.reset();
        return false;
    }
    int code = 0;
    // ZIP_TRUNCATE ignores anything already at the path, so the package is built from nothing.
    s.archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!s.archive) {
        zip_error_t reason;
        // libzip reports only a code here, and it is turned into a message through a zip_error_t.
        zip_error_init_with_code(&reason, code);
        SetError(error, path + ": " + zip_error_strerror(&reason));
        zip_error_fini(&reason);
        state_.reset();
        return false;
    }
    // The core part needs only the title, so it is made now; the styles and document relationships
    // stay empty until Finish.
    s.core = CorePropertiesPart(title);
    // The parts in package order; the document part comes through the pipe, and the parts
    // after it are made once the document is written (Finish).
    const std::pair<const char*, const std::string*> parts[] = {
        {"[Content_Types].xml", &s.contentTypes},
        {"_rels/.rels", &s.packageRelationships},
        {"docProps/core.xml", &s.core},
        {"word/document.xml", nullptr},
        {"word/styles.xml", &s.styles},
        {"word/_rels/document.xml.rels", &s.documentRelationships},
    };
    for (const auto& [name, bytes] : parts) {
        // Each source is kept in s.sources, so it stays at its address until the archive is
        // closed.
        auto part = std::make_unique<PartSource>();
        part->bytes = bytes;
        if (!bytes) part->pipe = &s.pipe;
        zip_error_init(&part->error);
        zip_source_t* source = zip_source_function(s.archive, ReadPart, part.get());
        s.sources.push_back(std::move(part));
        const zip_int64_t index =
            source ? zip_file_add(s.archive, name, source, ZIP_FL_ENC_UTF_8) : -1;
        // A failed add frees the source still held here, discards the archive so no file is
        // written, and drops the state.
        if (index < 0) {
            if (source) zip_source_free(source);
            SetError(error, path + ": " + zip_strerror(s.archive));
            zip_discard(s.archive);
            state_.reset();
            return false;
        }
        // The document part is most of the package: the fastest compression keeps a large
        // report's export quick and still shrinks the XML several times.
        if (!bytes)
            zip_set_file_compression(s.archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                     1);
    }
    // The packing runs beside the writing: libzip compresses the document part as it comes.
    s.packer = std::thread([&s] {
        // zip_close reads the parts in order, so it blocks on the pipe while the document part is
        // written. On success it frees the archive; on failure the archive stays to be discarded.
        if (zip_close(s.archive) == 0) {
            s.archive = nullptr;
            s.packed = true;
        } else {
            s.packError = zip_strerror(s.archive);
        }
        // Whatever the outcome, this releases a writer waiting on a full queue.
        s.pipe.ReaderGone();
    });
    return true;
}

// Only valid between a successful Open and Finish; a DocxWriter writes the document part into it.
std::ostream& DocxPackage::DocumentStream() {
    return state_->stream;
}

bool DocxPackage::Finish(const DocxWriter& writer, std::string* error) {
    State& s = *state_;
    // Flushing hands whatever the stream still holds on to the pipe.
    s.stream.flush();
    // The styles and document relationships must be in place before Close: once the document part
    // ends, the packing goes on to read them.
    s.styles = writer.StylesPart();
    s.documentRelationships = writer.DocumentRelationshipsPart();
    s.pipe.Close();
    // The join waits until the whole package is written or has failed.
    s.packer.join();
    const bool packed = s.packed;
    if (!packed) SetError(error, s.path + ": " + s.packError);
    // An archive left by a failed close is discarded, so no file takes the path.
    if (s.archive) zip_discard(s.archive);
    // With the state dropped, the destructor has nothing left to do.
    state_.reset();
    return packed;
}

} // namespace kinlet
