// Readers of exported RTF and DocX files for the tests and fuzz targets: the RTF with its
// groups balanced and its text, links, bookmarks and styles taken out; the DocX package
// opened as a zip and its XML parts parsed (well-formed or not), with the same things taken
// out. Each paragraph is one line; a table row is one line of its cells joined by spaces.
#pragma once

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/TextEncoding.h"

namespace kinlet::testing {

// What a reader found in a document.
struct DocumentReading {
    // Set by either reader at its first failure; the RTF reader stops parsing there and the DocX
    // reader returns what it has read so far.
    std::string error;                         // empty when the file is sound
    std::vector<std::string> paragraphs;       // text of each paragraph (or table row)
    std::vector<std::string> links;            // link targets in order: "#A3", "mailto:..."
    std::vector<std::string> bookmarks;        // bookmark names in order
    // Each entry is the count of paragraphs (or rows) already finished when the bookmark is met,
    // which is the index of the entry being read.
    std::vector<int> bookmarkParagraphs;       // the paragraph each bookmark stands in
    std::vector<bool> pageBreaks;              // per paragraph: it starts a new page
    std::map<int, std::string> paraStyleNames; // style number to name, as the file defines them
    // Character style number to name, from the \cs entries of an RTF style sheet or the character
    // styles with "T" ids in DocX.
    std::map<int, std::string> textStyleNames;
    // A run's style is -1 when it has no character style.
    std::vector<std::pair<int, std::string>> runs; // text style number and text of each run
    // Rows get -1; RTF paragraphs without \s get 0, while DocX paragraphs without w:pStyle get -1.
    std::vector<int> paragraphStyles;              // per paragraph
};

// Lines as a comparison of exports reads them: every text cut at its line feeds, runs of
// spaces and tabs made one space, the runs of 40 and more dashes that draw rules in the text
// export taken out, empty lines and the trailer's figures of each run (processing time,
// memory use) left out.
inline std::vector<std::string> ComparableLines(const std::vector<std::string>& texts) {
    // Each text is cut at line feeds and each line squeezed byte by byte: "  Name:\tJohn  " gives
    // "Name: John", and "x " then 45 dashes then " y" gives "x y", because the space after the
    // dropped rule meets the space already kept.
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        std::size_t at = 0;
        // The test uses <= so the text after the last line feed, even when empty, is read as a
        // line; empty lines are dropped further down.
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            const std::string_view line(text.data() + at, end - at);
            at = end + 1;
            std::string squeezed;
            std::size_t dashes = 0;
            for (std::size_t i = 0; i <= line.size(); ++i) {
                // A '\0' stands in past the end so that a pending run of dashes is written back or
                // dropped before the loop stops.
                const char c = i < line.size() ? line[i] : '\0';
                if (c == '-') {
                    ++dashes;
                    continue;
                }
                // Runs shorter than 40 are put back as they were; runs of 40 or more vanish.
                if (dashes > 0 && dashes < 40) squeezed.append(dashes, '-');
                dashes = 0;
                if (i == line.size()) break;
                const bool space = c == ' ' || c == '\t';
                // Leading spaces and every space after another space are skipped, so each run of
                // spaces and tabs becomes one space.
                if (space && (squeezed.empty() || squeezed.back() == ' ')) continue;
                squeezed += space ? ' ' : c;
            }
            // A space that stood before a rule dropped at the line's end would otherwise remain.
            while (!squeezed.empty() && squeezed.back() == ' ')
                squeezed.pop_back();
            const bool runFigure =
                squeezed.starts_with("Processing time:") || squeezed.starts_with("Memory use:");
            if (!squeezed.empty() && !runFigure) out.push_back(std::move(squeezed));
        }
    }
    return out;
}

// ---- RTF ----

class RtfReader {
public:
    // Only a view of the text is kept, so the text must outlive Read.
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

    // Reads byte by byte over a stack of groups: '{' pushes a group that inherits its parent's
    // destination and character style, '}' pops it, a backslash starts a control word or symbol,
    // and any other byte except CR and LF is text. The root group stays at the bottom, so anything
    // but one group at the end means the braces did not match.
    DocumentReading Read() {
        groups_.push_back(Group{});
        while (at_ < rtf_.size() && out_.error.empty()) {
            const char c = rtf_[at_++];
            if (c == '{') {
                Group group;
                group.destination = Destination::Inherit;
                group.charStyle = groups_.back().charStyle;
                groups_.push_back(group);
            } else if (c == '}') {
                CloseGroup();
            } else if (c == '\\') {
                ControlWord();
            } else if (c != '\r' && c != '\n') {
                Text(std::string(1, c));
            }
        }
        if (out_.error.empty() && groups_.size() != 1) out_.error = "unbalanced groups at end";
        // The text after the last \par becomes a final paragraph, so paragraphs always ends with
        // one entry here, even an empty one.
        EndParagraph(false);
        return out_;
    }

private:
    // Body and FieldResult text goes into paragraphs and runs, FieldInstruction, Bookmark and
    // Style text into their own buffers, Skip text nowhere; Inherit defers to the enclosing group.
    enum class Destination { Inherit, Body, Skip, FieldInstruction, FieldResult, Bookmark, Style };
    struct Group {
        Destination destination = Destination::Body;
        // charStyle is -1 for none; starred marks a group opened with \*; styleNumber and
        // charStyleDefinition are set only when the group is an entry of the style sheet.
        int charStyle = -1;
        bool starred = false;
        int styleNumber = -1;
        bool charStyleDefinition = false;
    };

    // The innermost group with a destination of its own decides; the root group is Body, so the
    // stack always yields one while it is not empty.
    Destination Current() const {
        for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
            if (it->destination != Destination::Inherit) return it->destination;
        return Destination::Body;
    }

    // Closing a group finishes what it gathered: a field instruction may yield a link, a bookmark
    // group a name tied to the current paragraph, a style entry a style name.
    void CloseGroup() {
        if (groups_.size() <= 1) {
            out_.error = "a } without its {";
            return;
        }
        const Group group = groups_.back();
        if (group.destination == Destination::FieldInstruction) {
            std::string instruction = fieldText_;
            fieldText_.clear();
            // The target lies between the first and the last quote: the instruction HYPERLINK \l
            // "A3" (its backslash written escaped in the RTF) gives "#A3", and without \l the
            // target stays bare; with one quote or none, quote equals end and no link is taken.
            const std::size_t quote = instruction.find('"');
            const std::size_t end = instruction.rfind('"');
            if (instruction.find("HYPERLINK") != std::string::npos && quote != end) {
                std::string target = instruction.substr(quote + 1, end - quote - 1);
                if (instruction.find("\\l") != std::string::npos) target = "#" + target;
                out_.links.push_back(target);
            }
        } else if (group.destination == Destination::Bookmark) {
            out_.bookmarks.push_back(bookmarkText_);
            out_.bookmarkParagraphs.push_back(static_cast<int>(out_.paragraphs.size()));
            bookmarkText_.clear();
        } else if (group.destination == Destination::Style) {
            std::string name = styleText_;
            // Style sheet names end with ';': "Heading;" is stored as "Heading".
            if (name.ends_with(';')) name.pop_back();
            if (group.styleNumber >= 0) {
                if (group.charStyleDefinition)
                    out_.textStyleNames[group.styleNumber] = name;
                else
                    out_.paraStyleNames[group.styleNumber] = name;
            }
            styleText_.clear();
        }
        groups_.pop_back();
        // A run ends when the group that set its character style closes, so styled text becomes a
        // run of its own.
        if (!runText_.empty() && groups_.back().charStyle != runStyle_) FlushRun();
    }

    // A non-letter after the backslash is a control symbol handled at once; otherwise the letters
    // form the word, an optional '-' and digits its number, and one space after them is the
    // delimiter and is consumed.
    void ControlWord() {
        if (at_ >= rtf_.size()) {
            out_.error = "a backslash at the end";
            return;
        }
        const char c = rtf_[at_];
        if (!IsLetter(c)) {
            ++at_;
            if (c == '\\' || c == '{' || c == '}') {
                Text(std::string(1, c));
            } else if (c == '*') {
                groups_.back().starred = true;
            } else if (c == '\'') {
                at_ += 2; // a hex byte; Kinlet writes none
            } else if (c == '\r' || c == '\n') {
                // A backslash right before a line break ends a paragraph as \par does.
                EndParagraph(false);
            }
            return;
        }
        const std::size_t start = at_;
        while (at_ < rtf_.size() && IsLetter(rtf_[at_]))
            ++at_;
        const std::string_view word = rtf_.substr(start, at_ - start);
        std::optional<long long> number;
        const std::size_t numberStart = at_;
        if (at_ < rtf_.size() && (rtf_[at_] == '-' || IsDigit(rtf_[at_]))) {
            ++at_;
            while (at_ < rtf_.size() && IsDigit(rtf_[at_]))
                ++at_;
            number = std::stoll(std::string(rtf_.substr(numberStart, at_ - numberStart)));
        }
        // Only one space is consumed; any further spaces are text.
        if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;
        Apply(word, number);
    }

    // Destination words take effect even inside skipped groups, but every other word is ignored
    // inside Skip, Style, FieldInstruction and Bookmark groups, so for example a \par there ends
    // no paragraph.
    void Apply(std::string_view word, std::optional<long long> number) {
        Group& group = groups_.back();
        const Destination current = Current();
        if (word == "fonttbl" || word == "colortbl" || word == "info") {
            group.destination = Destination::Skip;
        } else if (word == "stylesheet") {
            group.destination = Destination::Skip;
            inStyleSheet_ = true;
        } else if (word == "fldinst") {
            group.destination = Destination::FieldInstruction;
        } else if (word == "fldrslt") {
            group.destination = Destination::FieldResult;
        } else if (word == "bkmkstart") {
            group.destination = Destination::Bookmark;
        } else if (word == "bkmkend") {
            group.destination = Destination::Skip;
        } else if ((word == "s" || word == "cs") && number && GroupIsStyleDefinition()) {
            group.destination = Destination::Style;
            group.styleNumber = static_cast<int>(*number);
            group.charStyleDefinition = word == "cs";
        } else if (current == Destination::Skip || current == Destination::Style ||
                   current == Destination::FieldInstruction || current == Destination::Bookmark) {
            return;
        } else if (word == "par") {
            EndParagraph(false);
        } else if (word == "cell") {
            EndParagraph(true);
        } else if (word == "row") {
            FlushRow();
        } else if (word == "pard") {
            // \pard resets the paragraph properties to style 0 and no page break; \s and \pagebb
            // then hold until the next \pard.
            paragraphStyle_ = 0;
            pageBreak_ = false;
        } else if (word == "s" && number) {
            paragraphStyle_ = static_cast<int>(*number);
        } else if (word == "pagebb") {
            pageBreak_ = true;
        } else if (word == "cs" && number) {
            // The text so far is closed as a run of the old style before the new style starts.
            if (!runText_.empty()) FlushRun();
            group.charStyle = static_cast<int>(*number);
            runStyle_ = group.charStyle;
        } else if (word == "tab") {
            Text("\t");
        } else if (word == "line") {
            Text("\n");
        } else if (word == "u" && number) {
            std::uint32_t unit = static_cast<std::uint16_t>(static_cast<std::int16_t>(*number));
            if (unit >= 0xD800 && unit < 0xDC00) {
                highSurrogate_ = unit;
            } else {
                if (unit >= 0xDC00 && unit < 0xE000 && highSurrogate_)
                    unit = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
                highSurrogate_ = 0;
                std::string text;
                AppendUtf8(text, static_cast<char32_t>(unit));
                Text(text);
            }
            if (at_ < rtf_.size() && rtf_[at_] == '?') ++at_; // the fallback of \uc1
        } else if (group.starred && current != Destination::FieldResult) {
            group.destination = Destination::Skip; // an unknown \* destination
        }
    }

    // True only when the nearest Skip group is the parent of the current group, as in root, style
    // sheet, entry; groups nested deeper inside an entry are not entries. A style sheet must have
    // been met first.
    bool GroupIsStyleDefinition() const {
        if (!inStyleSheet_) return false;
        // A style entry is a group right inside the style sheet's group.
        for (std::size_t i = groups_.size(); i-- > 0;)
            if (groups_[i].destination == Destination::Skip) return i + 1 == groups_.size() - 1;
        return false;
    }

    // Only Body and FieldResult text reaches the paragraph; a change of character style first
    // closes the run read so far.
    void Text(const std::string& text) {
        switch (Current()) {
        case Destination::FieldInstruction:
            fieldText_ += text;
            return;
        case Destination::Bookmark:
            bookmarkText_ += text;
            return;
        case Destination::Style:
            styleText_ += text;
            return;
        case Destination::Skip:
            return;
        default:
            break;
        }
        if (groups_.back().charStyle != runStyle_ && !runText_.empty()) FlushRun();
        runStyle_ = groups_.back().charStyle;
        runText_ += text;
        paragraph_ += text;
    }

    void FlushRun() {
        out_.runs.emplace_back(runStyle_, runText_);
        runText_.clear();
    }

    // Ends a paragraph: a cell's goes to the row being read.
    void EndParagraph(bool cell) {
        if (!runText_.empty()) FlushRun();
        // Once a \cell has been met, every paragraph end up to \row joins the row text: a space
        // goes before a nonempty paragraph when the row already holds text, and one after each
        // cell.
        if (cell || inRow_) {
            inRow_ = true;
            if (!rowText_.empty() && !paragraph_.empty()) rowText_ += ' ';
            rowText_ += paragraph_;
            if (cell) rowText_ += ' ';
        } else {
            out_.paragraphs.push_back(paragraph_);
            out_.pageBreaks.push_back(pageBreak_);
            out_.paragraphStyles.push_back(paragraphStyle_);
        }
        paragraph_.clear();
    }

    // A row becomes one entry, with no page break and style -1.
    void FlushRow() {
        out_.paragraphs.push_back(rowText_);
        out_.pageBreaks.push_back(false);
        out_.paragraphStyles.push_back(-1);
        rowText_.clear();
        inRow_ = false;
    }

    static bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view rtf_;
    std::size_t at_ = 0;
    std::vector<Group> groups_;
    DocumentReading out_;
    std::string paragraph_, rowText_, runText_, fieldText_, bookmarkText_, styleText_;
    // The character style of the text in runText_, -1 for none.
    int runStyle_ = -1;
    int paragraphStyle_ = 0;
    bool pageBreak_ = false;
    bool inRow_ = false;
    bool inStyleSheet_ = false;
    std::uint32_t highSurrogate_ = 0;
};

// A fresh reader per call, since a reader's state is not reset after Read.
inline DocumentReading ReadRtf(std::string_view rtf) {
    return RtfReader(rtf).Read();
}

// ---- XML ----

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children; // text nodes have an empty name and their text in text
    std::string text;

    // Returns the first attribute of that name, or "" when it is absent, so a missing attribute
    // and an empty one read the same.
    std::string Attribute(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return v;
        return {};
    }
};

// A strict reader of the XML Kinlet writes: declaration, elements, attributes, text and the
// five named and the numeric character references. The error names what is not well-formed.
class XmlReader {
public:
    // Only a view is kept, so the XML must outlive Read.
    explicit XmlReader(std::string_view xml) : xml_(xml) {}

    // Accepts leading whitespace, an optional declaration, exactly one root element and nothing
    // but whitespace after it; comments, CDATA and other markup starting with "<!" or "<?" past
    // the declaration fail as an element without a name.
    std::optional<XmlElement> Read(std::string* error) {
        SkipSpace();
        if (xml_.substr(at_).starts_with("<?xml")) {
            const std::size_t end = xml_.find("?>", at_);
            if (end == std::string_view::npos) return Fail(error, "unclosed declaration");
            at_ = end + 2;
        }
        SkipSpace();
        XmlElement root;
        // error_ already carries the byte offset.
        if (!Element(root)) return Fail(error, error_);
        SkipSpace();
        if (at_ != xml_.size()) return Fail(error, "content after the root element");
        return root;
    }

private:
    static std::optional<XmlElement> Fail(std::string* error, const std::string& text) {
        if (error) *error = text;
        return std::nullopt;
    }

    // The stack holds pointers into children vectors; they stay valid because only the innermost
    // open element gains children, and no element on the stack lives in that element's vector.
    bool Element(XmlElement& element) {
        // An explicit stack: documents may nest deeply.
        std::vector<XmlElement*> open;
        if (!StartTag(element)) return false;
        if (selfClosed_) return true;
        open.push_back(&element);
        while (!open.empty()) {
            if (at_ >= xml_.size()) return Error("unclosed element " + open.back()->name);
            // Everything up to the next '<', whitespace included, becomes one text child.
            if (xml_[at_] != '<') {
                const std::size_t end = std::min(xml_.find('<', at_), xml_.size());
                XmlElement text;
                if (!Decode(xml_.substr(at_, end - at_), text.text)) return false;
                open.back()->children.push_back(std::move(text));
                at_ = end;
                continue;
            }
            if (xml_.substr(at_).starts_with("</")) {
                at_ += 2;
                const std::string name = Name();
                SkipSpace();
                if (at_ >= xml_.size() || xml_[at_] != '>') return Error("bad end tag");
                ++at_;
                // Tags must close in order: "<a><b></a>" fails naming both elements.
                if (name != open.back()->name)
                    return Error("</" + name + "> closes <" + open.back()->name + ">");
                open.pop_back();
                continue;
            }
            XmlElement& child = open.back()->children.emplace_back();
            if (!StartTag(child)) return false;
            // StartTag sets selfClosed_ and it is read at once; a self-closing child is never
            // pushed.
            if (!selfClosed_) open.push_back(&child);
        }
        return true;
    }

    // Reads "<name", then attributes until ">" or "/>"; selfClosed_ tells the caller which of the
    // two ended the tag.
    bool StartTag(XmlElement& element) {
        if (at_ >= xml_.size() || xml_[at_] != '<') return Error("expected <");
        ++at_;
        element.name = Name();
        if (element.name.empty()) return Error("element without a name");
        while (true) {
            SkipSpace();
            if (at_ >= xml_.size()) return Error("unclosed start tag");
            if (xml_[at_] == '>') {
                ++at_;
                selfClosed_ = false;
                return true;
            }
            if (xml_.substr(at_).starts_with("/>")) {
                at_ += 2;
                selfClosed_ = true;
                return true;
            }
            const std::string key = Name();
            if (key.empty()) return Error("bad attribute in <" + element.name + ">");
            SkipSpace();
            if (at_ + 1 >= xml_.size() || xml_[at_] != '=') return Error("attribute without =");
            ++at_;
            SkipSpace();
            const char quote = xml_[at_];
            if (quote != '"' && quote != '\'') return Error("unquoted attribute");
            const std::size_t end = xml_.find(quote, at_ + 1);
            if (end == std::string_view::npos) return Error("unclosed attribute");
            std::string value;
            const std::string_view raw = xml_.substr(at_ + 1, end - at_ - 1);
            // A raw '<' in an attribute value is an error, as XML requires.
            if (raw.find('<') != std::string_view::npos) return Error("< in an attribute");
            if (!Decode(raw, value)) return false;
            // A repeated attribute name is rejected.
            for (const auto& [k, v] : element.attributes)
                if (k == key) return Error("attribute " + key + " twice");
            element.attributes.emplace_back(key, value);
            at_ = end + 1;
        }
    }

    // Reads letters, digits, ':', '_', '-' and '.'; the result may be empty, which callers treat
    // as an error.
    std::string Name() {
        const std::size_t start = at_;
        while (at_ < xml_.size() &&
               (std::isalnum(static_cast<unsigned char>(xml_[at_])) || xml_[at_] == ':' ||
                xml_[at_] == '_' || xml_[at_] == '-' || xml_[at_] == '.'))
            ++at_;
        return std::string(xml_.substr(start, at_ - start));
    }

    // Checks UTF-8 first, then copies byte by byte, rejecting control characters other than tab,
    // LF and CR as well as "]]>", and replacing references: "&#233;" and "&#xE9;" both append é as
    // UTF-8, while 0, codes past 0x10FFFF and trailing characters as in "&#12a;" are errors.
    bool Decode(std::string_view raw, std::string& out) {
        if (!IsValidUtf8(raw)) return Error("text that is not UTF-8");
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto c = static_cast<unsigned char>(raw[i]);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                return Error("a control character in the text");
            if (raw[i] == '>' && i >= 2 && raw.substr(i - 2, 3) == "]]>") return Error("]]>");
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const std::size_t semi = raw.find(';', i);
            if (semi == std::string_view::npos) return Error("an & without ;");
            const std::string_view ref = raw.substr(i + 1, semi - i - 1);
            if (ref == "amp") {
                out += '&';
            } else if (ref == "lt") {
                out += '<';
            } else if (ref == "gt") {
                out += '>';
            } else if (ref == "quot") {
                out += '"';
            } else if (ref == "apos") {
                out += '\'';
            } else if (ref.size() > 1 && ref[0] == '#') {
                const bool hex = ref[1] == 'x';
                const std::string digits(ref.substr(hex ? 2 : 1));
                if (digits.empty()) return Error("an empty character reference");
                char* end = nullptr;
                const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
                if (*end != '\0' || code == 0 || code > 0x10FFFF) return Error("bad reference");
                AppendUtf8(out, static_cast<char32_t>(code));
            } else {
                return Error("unknown entity &" + std::string(ref) + ";");
            }
            // Moves to the ';'; the loop's ++i then steps past it.
            i = semi;
        }
        return true;
    }

    void SkipSpace() {
        while (at_ < xml_.size() &&
               (xml_[at_] == ' ' || xml_[at_] == '\n' || xml_[at_] == '\r' || xml_[at_] == '\t'))
            ++at_;
    }

    // Every message ends with the byte offset where reading stopped; returning false lets callers
    // return the call directly.
    bool Error(const std::string& text) {
        error_ = text + " at byte " + std::to_string(at_);
        return false;
    }

    std::string_view xml_;
    std::size_t at_ = 0;
    bool selfClosed_ = false;
    std::string error_;
};

// ---- DocX ----

// The parts of a zip package by name; empty with an error when it is no zip.
inline std::map<std::string, std::string> ZipParts(const std::string& path, std::string* error) {
    std::map<std::string, std::string> parts;
    int code = 0;
    // Opens with libzip's consistency checks and reads each entry whole into memory; entries that
    // cannot be stat'ed or opened are left out silently, and a short read records an error naming
    // the entry, leaves it out and goes on, so a later short read replaces the message.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        // code is the libzip error code that zip_open reported.
        if (error) *error = "not a zip (" + std::to_string(code) + ")";
        return parts;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file) continue;
        std::string bytes(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(stat.size)) {
            if (error) *error = std::string("cannot read ") + stat.name;
            continue;
        }
        parts[stat.name] = std::move(bytes);
    }
    zip_close(archive);
    return parts;
}

// All XML parts are parsed first, then relationship targets and styles are gathered, and the
// body's paragraphs and tables are turned into a DocumentReading. One instance reads one package,
// since out_ and relationships_ are never cleared.
class DocxReader {
public:
    DocumentReading Read(const std::map<std::string, std::string>& parts) {
        // These five parts must all be present before anything is parsed.
        for (const char* name : {"[Content_Types].xml", "_rels/.rels", "word/document.xml",
                                 "word/styles.xml", "word/_rels/document.xml.rels"}) {
            if (!parts.contains(name)) return Failed(std::string("no part ") + name);
        }
        std::map<std::string, XmlElement> xml;
        // Every .xml and .rels part must be well-formed; they are parsed in name order and the
        // first that is not ends the reading with its name and the parser's message.
        for (const auto& [name, bytes] : parts) {
            if (!name.ends_with(".xml") && !name.ends_with(".rels")) continue;
            std::string error;
            std::optional<XmlElement> root = XmlReader(bytes).Read(&error);
            if (!root) return Failed(name + ": " + error);
            xml[name] = std::move(*root);
        }
        // Maps each relationship Id to its Target so that hyperlinks given by r:id can be
        // resolved.
        for (const XmlElement& relation : xml["word/_rels/document.xml.rels"].children)
            if (relation.name == "Relationship")
                relationships_[relation.Attribute("Id")] = relation.Attribute("Target");
        ReadStyles(xml["word/styles.xml"]);
        const XmlElement* body = Child(xml["word/document.xml"], "w:body");
        if (!body) return Failed("no body");
        // Only w:p and w:tbl directly in the body count; anything else, such as w:sectPr or
        // whitespace text, is passed over.
        for (const XmlElement& block : body->children) {
            if (block.name == "w:p") {
                Paragraph(block);
            } else if (block.name == "w:tbl") {
                // The cell paragraphs of every row of the table are joined into this one string,
                // so each w:tbl gives a single entry with no page break and style -1; row and cell
                // children that are not w:p are passed over.
                std::string row;
                for (const XmlElement& tr : block.children)
                    for (const XmlElement& tc : tr.children)
                        for (const XmlElement& p : tc.children) {
                            if (p.name != "w:p") continue;
                            const std::string text = ParagraphText(p);
                            // A space goes between two nonempty texts and after each nonempty
                            // text; empty cells add nothing.
                            if (!row.empty() && !text.empty()) row += ' ';
                            row += text;
                            if (!text.empty()) row += ' ';
                        }
                out_.paragraphs.push_back(row);
                out_.pageBreaks.push_back(false);
                out_.paragraphStyles.push_back(-1);
            }
        }
        return out_;
    }

private:
    // Returns the reading so far with the error set; entries already read remain in it.
    DocumentReading Failed(const std::string& error) {
        out_.error = error;
        return out_;
    }

    // The first direct child of that name, or null when there is none.
    static const XmlElement* Child(const XmlElement& element, std::string_view name) {
        for (const XmlElement& child : element.children)
            if (child.name == name) return &child;
        return nullptr;
    }

    // "T12" gives 12.
    static int StyleNumber(const std::string& id) {
        // Ids of one character give -1; a rest that is not numeric gives 0 through atoi.
        return id.size() > 1 ? std::atoi(id.c_str() + 1) : -1;
    }

    // Only styles whose id begins with "P" and which are paragraph styles, or begin with "T" and
    // are character styles, are recorded under the number after the letter; styles without w:name
    // or with shorter ids are passed over.
    void ReadStyles(const XmlElement& styles) {
        for (const XmlElement& style : styles.children) {
            if (style.name != "w:style") continue;
            const std::string id = style.Attribute("w:styleId");
            const XmlElement* name = Child(style, "w:name");
            if (!name || id.size() < 2) continue;
            if (id[0] == 'P' && style.Attribute("w:type") == "paragraph")
                out_.paraStyleNames[StyleNumber(id)] = name->Attribute("w:val");
            if (id[0] == 'T' && style.Attribute("w:type") == "character")
                out_.textStyleNames[StyleNumber(id)] = name->Attribute("w:val");
        }
    }

    // The style is -1 without w:pStyle; the mere presence of w:pageBreakBefore marks a page break,
    // whatever its value.
    void Paragraph(const XmlElement& p) {
        int style = -1;
        bool pageBreak = false;
        if (const XmlElement* properties = Child(p, "w:pPr")) {
            if (const XmlElement* ps = Child(*properties, "w:pStyle"))
                style = StyleNumber(ps->Attribute("w:val"));
            pageBreak = Child(*properties, "w:pageBreakBefore") != nullptr;
        }
        out_.paragraphs.push_back(ParagraphText(p));
        out_.pageBreaks.push_back(pageBreak);
        out_.paragraphStyles.push_back(style);
    }

    // Takes text from runs directly in the paragraph and inside hyperlinks, recording links and
    // bookmarks as they are met; a bookmark's index is the number of entries already read, which
    // is this paragraph or the entry of the enclosing table.
    std::string ParagraphText(const XmlElement& p) {
        std::string text;
        for (const XmlElement& child : p.children) {
            if (child.name == "w:r") {
                text += Run(child);
            } else if (child.name == "w:hyperlink") {
                const std::string anchor = child.Attribute("w:anchor");
                const std::string id = child.Attribute("r:id");
                // An internal link gives "#" plus its anchor, an external one the relationship's
                // target, and an id with no relationship "?" plus the id.
                out_.links.push_back(!anchor.empty()               ? "#" + anchor
                                     : relationships_.contains(id) ? relationships_[id]
                                                                   : "?" + id);
                for (const XmlElement& run : child.children)
                    if (run.name == "w:r") text += Run(run);
            } else if (child.name == "w:bookmarkStart") {
                out_.bookmarks.push_back(child.Attribute("w:name"));
                out_.bookmarkParagraphs.push_back(static_cast<int>(out_.paragraphs.size()));
            }
        }
        return text;
    }

    // Every run is recorded with its character style (-1 without w:rStyle), including runs in
    // hyperlinks and table cells; w:tab and w:br become a tab and a line feed, as \tab and \line
    // do for RTF.
    std::string Run(const XmlElement& run) {
        std::string text;
        int style = -1;
        for (const XmlElement& child : run.children) {
            if (child.name == "w:rPr") {
                if (const XmlElement* rs = Child(child, "w:rStyle"))
                    style = StyleNumber(rs->Attribute("w:val"));
            } else if (child.name == "w:t") {
                // All text children of w:t are kept, whitespace included.
                for (const XmlElement& t : child.children)
                    text += t.text;
            } else if (child.name == "w:tab") {
                text += '\t';
            } else if (child.name == "w:br") {
                text += '\n';
            }
        }
        out_.runs.emplace_back(style, text);
        return text;
    }

    DocumentReading out_;
    std::map<std::string, std::string> relationships_;
};

// An empty map means nothing could be read: the error from ZipParts is used, or "an empty package"
// when no entry was read and no error was noted.
inline DocumentReading ReadDocx(const std::string& path) {
    std::string error;
    const std::map<std::string, std::string> parts = ZipParts(path, &error);
    if (parts.empty()) {
        DocumentReading reading;
        reading.error = error.empty() ? "an empty package" : error;
        return reading;
    }
    return DocxReader().Read(parts);
}

} // namespace kinlet::testing
