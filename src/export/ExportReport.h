// Exporting the whole report: every section in report order, each after its anchor "A" + i,
// rendered through the output primitives in an export mode and streamed to a writer section
// by section, so that a report of any size is never held whole. The view's document and
// navigation list are left as they were.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kinlet {

struct ReportParts;
class DocumentWriter;

enum class ReportFormat { Html, Rtf, Docx, Text };

// Told after each section: sections written so far and the section count.
using ExportProgress = std::function<void(std::size_t done, std::size_t total)>;

// Writes every section through the writer (Begin, the sections, End) in the output mode
// (omHtml for HTML, omRtf and omDocx for those formats; the text writer takes the items of
// omPrint, in which e-mail addresses are not disguised).
void WriteReport(const ReportParts& parts, DocumentWriter& writer, int outputMode,
                 const ExportProgress& progress = {});

// Exports the report to a file, written to a temporary file and renamed into place; false
// with the reason when it could not be written (the old file is then left as it was).
[[nodiscard]] bool ExportReportFile(const ReportParts& parts, const std::string& path,
                                    ReportFormat format, std::string* error = nullptr,
                                    const ExportProgress& progress = {});

// The "Error" text of a failed export, by format.
std::string ExportFailureText(ReportFormat format);

} // namespace kinlet
