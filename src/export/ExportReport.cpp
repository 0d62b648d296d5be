// Exporting the report section by section.
#include "export/ExportReport.h"

#include <algorithm>
#include <utility>

#include "export/DocxWriter.h"
#include "export/ExportFile.h"
#include "export/HtmlWriter.h"
#include "export/RtfWriter.h"
#include "export/TextWriter.h"
#include "output/Output.h"
#include "person/ReportParts.h"
#include "report/Contents.h"
#include "report/SectionWriter.h"

namespace kinlet {

void WriteReport(const ReportParts& parts, DocumentWriter& writer, int outputMode,
                 const ExportProgress& progress) {
    ReportData& report = parts.report;
    // The export renders into a document of its own; the view's items and the navigation
    // entries they carry stay untouched.
    Document view = std::move(parts.document);
    parts.document = Document();
    parts.document.Styles() = view.Styles();
    const OutputState savedOutput = parts.output;
    const std::size_t viewJumps = report.LocJumps.size();

    OutputState& out = parts.output;
    out.OutputMode = outputMode;
    out.CurLocJump = -1;
    out.CurTag.clear();
    out.StyleBase = 0;
    out.IndentLevel = 0;

    writer.Begin();
    for (std::size_t i = 0; i < report.Sections.size(); ++i) {
        const std::size_t before = report.LocJumps.size();
        parts.document.AddCheckpoint(AnchorName(static_cast<int>(i)));
        WriteSection(parts, report.Sections[i]);
        WriteAllButLast(writer, parts.document);
        // The items handed over have their links resolved: their navigation entries can go,
        // all but the one of the item held back, which may still become part of a link. That
        // entry moves down to the first free place, so that the list never holds more than one
        // section's entries, whatever the tag of the last item.
        std::size_t keep = before;
        const DocItem* kept = parts.document.LastItem();
        if (kept && kept->tag >= 0 && static_cast<std::size_t>(kept->tag) >= before) {
            const std::size_t tag = static_cast<std::size_t>(kept->tag);
            if (tag > before) {
                report.LocJumps[before] = std::move(report.LocJumps[tag]);
                parts.document.SetItemTag(parts.document.ItemCount() - 1,
                                          static_cast<std::int32_t>(before));
            }
            keep = before + 1;
        }
        report.LocJumps.resize(keep);
        out.CurLocJump = -1;
        out.CurTag.clear();
        if (progress) progress(i + 1, report.Sections.size());
    }
    writer.Write(parts.document);
    writer.End();

    report.LocJumps.resize(viewJumps);
    parts.output = savedOutput;
    parts.document = std::move(view);
}

bool ExportReportFile(const ReportParts& parts, const std::string& path, ReportFormat format,
                      std::string* error, const ExportProgress& progress) {
    const JumpTargets targets{&parts.report.LocJumps, [&parts](std::string_view code) {
                                  return SectionPosition(parts, code);
                              }};
    const StyleSheet styles = parts.document.Styles();
    const std::string title = HtmlExportTitle(parts.texts, MainPeopleText(parts));
    if (format == ReportFormat::Docx) {
        DocxPackage package;
        if (!package.Open(path, title, error)) return false;
        DocxWriter writer(package.DocumentStream(), styles, targets);
        WriteReport(parts, writer, omDocx, progress);
        return package.Finish(writer, error);
    }
    ExportFile file;
    if (!file.Open(path, error)) return false;
    switch (format) {
    case ReportFormat::Html: {
        HtmlWriter writer(file.Stream(), styles, title, targets);
        WriteReport(parts, writer, omHtml, progress);
        break;
    }
    case ReportFormat::Rtf: {
        RtfWriter writer(file.Stream(), styles, title, targets);
        WriteReport(parts, writer, omRtf, progress);
        break;
    }
    case ReportFormat::Docx:
    case ReportFormat::Text: {
        // The print mode: the text shows what a printout shows (e-mail addresses as they are;
        // the page breaks of that mode do not reach plain text).
        TextWriter writer(file.Stream());
        WriteReport(parts, writer, omPrint, progress);
        break;
    }
    }
    return file.Commit(error);
}

std::string ExportFailureText(ReportFormat format) {
    const char* name = "text";
    switch (format) {
    case ReportFormat::Html:
        name = "HTML";
        break;
    case ReportFormat::Rtf:
        name = "RTF";
        break;
    case ReportFormat::Docx:
        name = "DocX";
        break;
    case ReportFormat::Text:
        break;
    }
    return std::string("Unable to export to the ") + name +
           " file. Maybe another program has the file open.";
}

} // namespace kinlet
