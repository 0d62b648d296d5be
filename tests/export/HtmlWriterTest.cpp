// The HTML writer: escaping, anchors, internal and external links, the title, streaming in
// pieces, and a page that HTML and XML parsers accept.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/Session.h"
#include "export/ExportText.h"
#include "export/HtmlWriter.h"
#include "export/LinkTargets.h"
#include "output/Output.h"
#include "support/HtmlCheck.h"
#include "support/TempFolder.h"
#include "support/TestHost.h"

namespace kinlet {
namespace {

// Each row runs ExportText once and compares the whole output. Html leaves quotes and apostrophes
// as they are, while HtmlAttribute turns quotes, apostrophes, tabs and newlines into character
// references. Plain keeps valid multibyte text but still drops controls and replaces bad bytes.
TEST(ExportText, CleansAndEscapes) {
    struct Case {
        const char* in;
        TextEscape escape;
        const char* out;
    };
    // Bad input gives one replacement character per offending byte. The three-byte surrogate gives
    // three, the two-byte overlong form gives two, and a lone lead byte at the end of
    // "bad\xFFz\xC3" gives one.
    const Case cases[] = {
        {"<b>Tom & \"Jerry's\"</b>", TextEscape::Html, "&lt;b&gt;Tom &amp; \"Jerry's\"&lt;/b&gt;"},
        {"a\"b'c<", TextEscape::HtmlAttribute, "a&quot;b&#39;c&lt;"},
        {"tab\there\nline", TextEscape::Html, "tab\there\nline"},
        {"tab\there\nline", TextEscape::HtmlAttribute, "tab&#9;here&#10;line"},
        {"mark\x1C"
         "ed\x1D\r\x7F",
         TextEscape::Html, "marked"}, // controls are dropped
        {"M\xC3\xBCller \xE2\x82\xAC", TextEscape::Plain, "M\xC3\xBCller \xE2\x82\xAC"}, // kept
        {"c1\xC2\x81x", TextEscape::Plain, "c1x"},                           // C1 control U+0081
        {"bad\xFFz\xC3", TextEscape::Plain, "bad\xEF\xBF\xBDz\xEF\xBF\xBD"}, // invalid UTF-8
        {"\xED\xA0\x80", TextEscape::Plain, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"\xC0\xAF", TextEscape::Plain, "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong
        {"no\xEF\xBF\xBFn", TextEscape::Plain, "non"}, // noncharacter U+FFFF
        {"\xF0\x9F\x98\x80", TextEscape::Html, "\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        // The rows are anonymous entries of one loop, so the trace tags any failure with the input
        // that caused it.
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ExportText(c.in, c.escape), c.out);
    }
}

TEST(LinkTargets, FileAndWebAddresses) {
    struct Case {
        const char* text;
        const char* target; // "" = shown, not linked
    };
    const Case cases[] = {
        {"www.example.com", "http://www.example.com"},
        {"WWW.example.com/a b", "http://WWW.example.com/a%20b"},
        {"https://example.com/a?b=1&c=2#top", "https://example.com/a?b=1&c=2#top"},
        {"HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM"},
        {"ftp://ftp.example.com/f.txt", "ftp://ftp.example.com/f.txt"},
        {"mailto:ann@example.com", "mailto:ann@example.com"},
        {"http://x.org/%41%zz", "http://x.org/%41%25zz"},
        {"https://x.org/\"onmouseover=alert(1)", "https://x.org/%22onmouseover=alert(1)"},
        {"file:///C:\\Photos\\a.jpg", "file:///C:/Photos/a.jpg"},
        {"C:\\Photos\\Me & You.jpg", "file:///C:/Photos/Me%20&%20You.jpg"},
        {"\\\\server\\share\\a.jpg", "file://server/share/a.jpg"},
        {"/home/me/photo #1?.jpg", "file:///home/me/photo%20%231%3F.jpg"},
        {"photos\\me.jpg", "photos/me.jpg"},
        {"100%.jpg", "100%25.jpg"},
        {"  www.example.com  ", "http://www.example.com"},
        // Anything else is shown, not linked.
        {"javascript:alert(1)", ""},
        {"JavaScript:alert(1)", ""},
        {" \tjavascript:alert(1)", ""},
        {"data:text/html;base64,PHNjcmlwdD4=", ""},
        {"vbscript:msgbox(1)", ""},
        {"news:comp.lang.c", ""},
        {":nothing", ""},
        {"1http://x", ""},
        {"", ""},
        {"   ", ""},
    };
    // The empty-target rows cover unknown schemes, their upper-case and leading-whitespace forms,
    // text that only has a scheme somewhere inside it, and blank input.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileLinkTarget(c.text), c.target);
    }
}

// HtmlEMailTarget turns the report's disguised form, with /@/ and /./ as separators, back into an
// address. The at sign becomes %40 and the dot a numeric character reference, all after the same
// fixed prefix. An undisguised address passes through unchanged after that prefix.
TEST(LinkTargets, EMailAndInternalTargets) {
    EXPECT_EQ(HtmlEMailTarget("john/@/example/./com"),
              "&#109;&#97;&#105;&#108;&#116;&#111;&#58;john%40example&#x2E;com");
    EXPECT_EQ(HtmlEMailTarget("ann@example.org"),
              "&#109;&#97;&#105;&#108;&#116;&#111;&#58;ann@example.org");
    // The quote becomes %22 and the space %20, so neither reaches the href attribute as raw text.
    EXPECT_EQ(HtmlEMailTarget("a\"b c/@/x/./y"),
              "&#109;&#97;&#105;&#108;&#116;&#111;&#58;a%22b%20c%40x&#x2E;y");
    // Unlike the HTML form, EMailLinkTarget gives a plain mailto: address with nothing encoded.
    EXPECT_EQ(EMailLinkTarget("ann@example.org"), "mailto:ann@example.org");

    // InternalLinkTarget takes the entry at the given tag, maps its second code to a position
    // through the lambda, and prefixes #A. Tag 1 reads {"I1","I3"}, I3 maps to 5, so the result is
    // #A5. The lambda returns 0 for any code missing from the map.
    const std::vector<TLocJump> jumps = {{"H", "T"}, {"I1", "I3"}, {"I1", ""}, {"I1", "Zzz"}};
    const std::map<std::string, int, std::less<>> positions = {{"H", 0}, {"T", 1}, {"I3", 5}};
    JumpTargets targets{&jumps, [&](std::string_view code) {
                            auto it = positions.find(code);
                            return it == positions.end() ? 0 : it->second;
                        }};
    EXPECT_EQ(InternalLinkTarget(targets, 1), "#A5");
    EXPECT_EQ(InternalLinkTarget(targets, kNoTag), "#A1"); // an empty tag reads as entry 0
    EXPECT_EQ(InternalLinkTarget(targets, 3), "#A0");      // unknown section
    EXPECT_EQ(InternalLinkTarget(targets, 99), "#A0");     // no such entry
    // A default JumpTargets has no entry list, so even tag 1, which resolved above, falls back to
    // the first anchor, A0.
    EXPECT_EQ(InternalLinkTarget(JumpTargets{}, 1), "#A0");
    EXPECT_EQ(AnchorName(12), "A12");
}

// The title comes from the session's default custom texts. Names split by the \x1D byte are joined
// with a comma, and an empty name leaves only the leading words.
TEST(HtmlExportTitle, FromTheCustomTexts) {
    testing::TestHost host;
    Session session(host);
    EXPECT_EQ(HtmlExportTitle(session.texts, "John Smith and Mary Jones\x1D"
                                             "Ann Brown"),
              "The Family of John Smith and Mary Jones, Ann Brown");
    EXPECT_EQ(HtmlExportTitle(session.texts, ""), "The Family of");
    // With the custom text ~XHTMLT2 emptied, the title leaves out the name even when one is given.
    SetCustomText(session.texts, "~XHTMLT2", "", false);
    EXPECT_EQ(HtmlExportTitle(session.texts, "John Smith"), "The Family of");
}

// A small report written through the primitives in HTML mode, section by section.
class HtmlReportTest : public ::testing::Test {
protected:
    testing::TestHost host;
    Session session{host};
    // Each code's position in this list is the number of its anchor: H is A0, I3 is A1 and S2 is
    // A2.
    const std::vector<std::string> sections = {"H", "I3", "S2"};

    // Resolves a section code by its position in sections, so I3 gives 1 and S2 gives 2. Any
    // unknown code gives 0, the first section.
    JumpTargets Targets() {
        return JumpTargets{&session.report.LocJumps, [this](std::string_view code) {
                               for (std::size_t i = 0; i < sections.size(); ++i)
                                   if (sections[i] == code) return static_cast<int>(i);
                               return 0;
                           }};
    }

    void Text(std::string_view text, int style, int para) {
        ReportAddText(ReportOutputOf(session), text, style, para, session.output.CurTag);
    }

    // The checkpoint goes in before the section's first text so that its anchor opens the
    // section's first paragraph.
    void WriteSection(int i) {
        session.document.AddCheckpoint(AnchorName(i));
        SetLocation(ReportOutputOf(session), sections[static_cast<std::size_t>(i)]);
        if (i == 0) {
            // Section H tests escaping of markup and quotes, then a jump to I3 around a marked
            // name. The jump is cleared before the full stop so that the stop stays outside the
            // link.
            Text("Tom & \"Jerry\" <script>alert(1)</script>", 6, 0);
            Text("See ", 0, 1);
            SetJump(ReportOutputOf(session), "I3");
            // The \x1C and \x1D bytes split the name into runs of style 1 and style 3. Each run
            // becomes its own link with the same target, #A1.
            ReportAddMarked(ReportOutputOf(session), "John \x1CSmith\x1D", 1, 3, -1);
            SetJump(ReportOutputOf(session), "");
            ReportAddPunctuation(ReportOutputOf(session), '.');
        } else if (i == 1) {
            // Section I3 carries the divider, an external address, a javascript: text, a disguised
            // e-mail, a tab, a jump to S2, and a line with a control and an invalid byte.
            ReportAddDivider(ReportOutputOf(session), session.texts, "[1]", 2);
            ReportAddMarked(ReportOutputOf(session), "\x1CSMITH\x1D, John", 8, 10, 2);
            Text("Web: ", 0, 3);
            Text("www.example.com/a b", 14, -1);
            Text("; script: ", 0, -1);
            Text("javascript:alert(1)", 14, -1);
            Text("; mail: ", 0, -1);
            Text("john/@/example/./com", 16, -1);
            Text("Born\t1890 in ", 0, 3);
            SetJump(ReportOutputOf(session), "S2");
            Text("Boston", 12, -1);
            SetJump(ReportOutputOf(session), "");
            ReportAddPunctuation(ReportOutputOf(session), '.');
            // The \x01 control is dropped and \xFF becomes the replacement character, leaving
            // "Hidden fact " followed by that character in the s21 span.
            Text("Hidden fact\x01 \xFF", 21, 3);
            Text("Age at death impossible.", 18, 3);
        } else {
            Text("Boston, Suffolk, MA", 6, 1);
            Text("", 0, 2);
        }
        // On the page the separator shows as a horizontal rule between empty paragraphs, never as
        // a page break.
        ReportAddSeparator(ReportOutputOf(session), session.output.CurTag);
    }

    // The whole report in one document.
    void WriteAll() {
        // HTML mode is set only while writing and omView restored afterwards, the same mode the
        // export test expects the session to be left in.
        session.output.OutputMode = omHtml;
        for (int i = 0; i < static_cast<int>(sections.size()); ++i)
            WriteSection(i);
        session.output.OutputMode = omView;
    }

    // Items are handed to the writer in consecutive slices, each starting where the last ended,
    // and the rest goes in one final Write. The cuts must therefore ascend and lie within
    // 0..ItemCount. An empty list gives a single Write.
    std::string Html(const ItemList& items, const std::vector<int>& cuts = {}) {
        std::ostringstream out;
        HtmlWriter writer(out, session.document.Styles(), "The Family of John & Mary", Targets());
        writer.Begin();
        int from = 0;
        for (int cut : cuts) {
            writer.Write(items, from, cut);
            from = cut;
        }
        writer.Write(items, from, items.ItemCount());
        writer.End();
        return out.str();
    }
};

TEST_F(HtmlReportTest, WritesAnchorsLinksAndEscapedText) {
    WriteAll();
    const std::string html = Html(session.document);
    auto has = [&](std::string_view piece) { return html.find(piece) != std::string::npos; };
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n"));
    EXPECT_TRUE(has("<title>The Family of John &amp; Mary</title>"));
    EXPECT_TRUE(html.ends_with("</body>\n</html>\n"));
    // Every section has its anchor, in order.
    const std::size_t a0 = html.find("<a id=\"A0\"></a>");
    const std::size_t a1 = html.find("<a id=\"A1\"></a>");
    const std::size_t a2 = html.find("<a id=\"A2\"></a>");
    // ASSERT stops the test if an anchor is missing, before the order checks compare npos values.
    ASSERT_NE(a0, std::string::npos);
    ASSERT_NE(a1, std::string::npos);
    ASSERT_NE(a2, std::string::npos);
    EXPECT_LT(a0, a1);
    EXPECT_LT(a1, a2);
    // Each anchor stands at the start of the first paragraph of its section, after the empty
    // paragraph that ends the section before it: a jump lands on the section, not a line early.
    EXPECT_TRUE(has("<body>\n<p class=\"p0\"><a id=\"A0\"></a><span class=\"s6\">Tom"));
    EXPECT_TRUE(has("<hr style=\"border-top: 1px solid\"/>\n<p class=\"p1\"><br/></p>\n"
                    "<p class=\"p0\"><a id=\"A1\"></a><br/></p>\n<table"));
    EXPECT_TRUE(has("<p class=\"p1\"><br/></p>\n<p class=\"p1\"><a id=\"A2\"></a>"
                    "<span class=\"s6\">Boston, Suffolk, MA"));
    // All text escaped; controls and bad bytes cleaned.
    EXPECT_TRUE(has("<span class=\"s6\">Tom &amp; \"Jerry\" &lt;script&gt;alert(1)&lt;/script&gt;"
                    "</span>"));
    // No raw script tag may appear anywhere, in any style.
    EXPECT_FALSE(has("<script"));
    EXPECT_TRUE(has("<span class=\"s21\">Hidden fact \xEF\xBF\xBD</span>"));
    // Internal jumps lead to the anchor of their section; the full stop is not in the link.
    EXPECT_TRUE(
        has("<a class=\"s1\" href=\"#A1\">John </a><a class=\"s3\" href=\"#A1\">Smith</a>."));
    EXPECT_TRUE(has("<a class=\"s12\" href=\"#A2\">Boston</a>."));
    // External links only where the address is safe.
    EXPECT_TRUE(
        has("<a class=\"s14\" href=\"http://www.example.com/a%20b\">www.example.com/a b</a>"));
    EXPECT_TRUE(has("<span class=\"s14\">javascript:alert(1)</span>"));
    EXPECT_FALSE(has("href=\"javascript"));
    // The href is the HtmlEMailTarget form, while the visible link text stays in the disguised
    // form.
    EXPECT_TRUE(has("<a class=\"s16\" href=\"&#109;&#97;&#105;&#108;&#116;&#111;&#58;"
                    "john%40example&#x2E;com\">john/@/example/./com</a>"));
    // Tabs stay in the text; the divider is a table; separators are rules, no page breaks.
    EXPECT_TRUE(has("<p class=\"p3\">Born\t1890 in "));
    EXPECT_TRUE(has(
        "<td style=\"padding: 0px; border: 0px solid; width: 15%\"><p class=\"p0\">[1]</p></td>"));
    EXPECT_TRUE(has("<p class=\"p1\"><br/></p>\n<hr style=\"border-top: 1px solid\"/>\n"));
    EXPECT_FALSE(has("class=\"p1 pb\""));
    // Styles appear as classes named by their numbers, so style 18 gives .s18 and paragraph style
    // 0 gives .p0.
    EXPECT_TRUE(has(".s18 { font-family: 'Arial'; font-size: 10pt; color: #FF0000;"));
    EXPECT_TRUE(has("a.s1:hover { color: #800080; text-decoration: underline; }"));
    EXPECT_TRUE(has(".p0 { text-align: center; margin-left: 0px; text-indent: 6px; }"));
}

// Every single cut from 0 to ItemCount inclusive must give the same page as one Write. The output
// therefore must not depend on where one call ends and the next begins.
TEST_F(HtmlReportTest, TheSamePageHoweverTheDocumentIsCut) {
    WriteAll();
    const std::string whole = Html(session.document);
    const int n = session.document.ItemCount();
    for (int cut = 0; cut <= n; ++cut)
        ASSERT_EQ(Html(session.document, {cut}), whole) << "cut at " << cut;
    // Several cuts in one run check that the slices also chain correctly.
    ASSERT_EQ(Html(session.document, {1, 2, 3, 5, 8, 13, 21}), whole);

    // Streamed as an export would: each section handed over once it is written.
    const std::size_t entriesBefore = session.report.LocJumps.size();
    // The stream starts from an empty document and cleared locations, so only the sections written
    // in the loop are streamed.
    session.document.Clear();
    ClearLocations(ReportOutputOf(session));
    std::ostringstream out;
    HtmlWriter writer(out, session.document.Styles(), "The Family of John & Mary", Targets());
    writer.Begin();
    session.output.OutputMode = omHtml;
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        WriteSection(i);
        // After each section, all items but the last go to the writer, leaving at most one held
        // back. The Write after the loop hands over that held-back item.
        WriteAllButLast(writer, session.document);
        EXPECT_LE(session.document.ItemCount(), 1);
    }
    session.output.OutputMode = omView;
    writer.Write(session.document);
    writer.End();
    EXPECT_EQ(out.str(), whole);
    // LocJumps ends at its earlier size, so the entries of the streamed sections did not
    // accumulate.
    EXPECT_EQ(session.report.LocJumps.size(), entriesBefore);
}

// CheckHtmlPages needs python3, so without it the test is skipped rather than failed.
TEST_F(HtmlReportTest, ParsersAcceptThePage) {
    if (!testing::HavePython()) GTEST_SKIP() << "python3 is not installed";
    WriteAll();
    // Also the edges: text continuing after a rule, a page break, a checkpoint inside a
    // paragraph, an empty table cell.
    Document& doc = session.document;
    // These items are appended after the last section. The checkpoint A9 falls inside a paragraph,
    // and the table's first cell is left empty.
    doc.AddRule(RuleSpec{2, RuleStyle::Line, 0x00FF00}, 0);
    doc.AddText("after the rule", 0, -1, 0);
    doc.AddCheckpoint("A9");
    const int broken = doc.AddText("new page", 2, 4, 0);
    doc.SetPageBreak(broken, true);
    DocTable table;
    table.cells.emplace_back();
    table.cells.emplace_back().items.AddText("x", 1, -1, 1);
    doc.AddTable(table, 0);
    doc.AddTab(0, -1);

    testing::TempFolder folder;
    const std::string path = folder.Write("page.html", Html(doc));
    // Zero from CheckHtmlPages is the passing result for the listed page.
    EXPECT_EQ(testing::CheckHtmlPages({path}), 0) << path;
}

// With no title and no items, the page still has an empty title element and an empty body. A
// default JumpTargets is enough because no links are written.
TEST(HtmlWriter, EmptyDocument) {
    const StyleSheet styles = ReportStyleSheet();
    std::ostringstream out;
    HtmlWriter writer(out, styles, "", JumpTargets{});
    writer.Begin();
    writer.Write(Document{});
    writer.End();
    EXPECT_NE(out.str().find("<title></title>"), std::string::npos);
    EXPECT_TRUE(out.str().ends_with("<body>\n</body>\n</html>\n"));
}

} // namespace
} // namespace kinlet
