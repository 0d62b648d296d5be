// Exporting the report section by section.
#include "export/ExportReport.h"

#include <algorithm>
#include <utility>

#include "core/Session.h"
#include "export/ExportFile.h"
#include "export/HtmlWriter.h"
#include "export/TextWriter.h"
#include "report/Contents.h"
#include "report/Output.h"
#include "report/SectionWriter.h"

namespace kinlet {

void WriteReport(Session& session, DocumentWriter& writer, int outputMode) {
    ReportData& report = session.report;
    // The export renders into a document of its own; the view's items and the navigation
    // entries they carry stay untouched.
    Document view = std::move(session.document);
    session.document = Document();
    session.document.Styles() = view.Styles();
    const OutputState savedOutput = session.output;
    const std::size_t viewJumps = report.LocJumps.size();

    OutputState& out = session.output;
    out.OutputMode = outputMode;
    out.CurLocJump = -1;
    out.CurTag.clear();
    out.StyleBase = 0;
    out.IndentLevel = 0;

    writer.Begin();
    for (std::size_t i = 0; i < report.Sections.size(); ++i) {
        const std::size_t before = report.LocJumps.size();
        session.document.AddCheckpoint(AnchorName(static_cast<int>(i)));
        WriteSection(session, report.Sections[i]);
        WriteAllButLast(writer, session.document);
        // The items handed over have their links resolved: their navigation entries can go,
        // all but the one of the item held back, which may still become part of a link.
        const DocItem* kept = session.document.LastItem();
        const std::size_t keep =
            kept && kept->tag >= 0 ? static_cast<std::size_t>(kept->tag) + 1 : 0;
        report.LocJumps.resize(std::max(before, keep));
        out.CurLocJump = -1;
        out.CurTag.clear();
    }
    writer.Write(session.document);
    writer.End();

    report.LocJumps.resize(viewJumps);
    session.output = savedOutput;
    session.document = std::move(view);
}

bool ExportReportFile(Session& session, const std::string& path, ReportFormat format,
                      std::string* error) {
    ExportFile file;
    if (!file.Open(path, error)) return false;
    if (format == ReportFormat::Html) {
        const JumpTargets targets{&session.report.LocJumps, [&session](std::string_view code) {
                                      return SectionPosition(session, code);
                                  }};
        const StyleSheet styles = session.document.Styles();
        HtmlWriter writer(file.Stream(), styles,
                          HtmlExportTitle(session.texts, MainPeopleText(session)), targets);
        WriteReport(session, writer, omHtml);
    } else {
        TextWriter writer(file.Stream());
        WriteReport(session, writer, omHtml);
    }
    return file.Commit(error);
}

std::string ExportFailureText(ReportFormat format) {
    const char* name = format == ReportFormat::Html ? "HTML" : "text";
    return std::string("Unable to export to the ") + name +
           " file. Maybe another program has the file open.";
}

} // namespace kinlet
