// The busy state of a processing run as the main window's commands meet it: the
// "Still Processing..." refusal, the close query during a run, and what the notice window
// says once the run is over.
#pragma once

#include <string>
#include <string_view>

namespace kinlet {

struct Session;

inline constexpr std::string_view kStillProcessingCaption = "Still Processing...";
inline constexpr std::string_view kPleaseWaitText =
    "Please wait until the current operation completes.";
inline constexpr std::string_view kStoppingCaption = "Stopping...";
// A stop point shows the stopping notice with this text in place of the please-wait line.
inline constexpr std::string_view kStoppingText = " ";

// The busy check of every command that would start a run. While a run is under way it shows
// the "Still Processing..." notice and answers true: the command must then do nothing.
bool StillProcessing(Session& session);

// The main window's close query: during a run it asks the run to stop and refuses (false);
// otherwise it offers to save changed organize settings and answers whether to close.
bool MainWindowCloseQuery(Session& session);

struct NoticeText {
    std::string caption;
    std::string text;
    bool alsoInReport = false; // the text ends the report too, after an empty line
};

// What a visible notice window shows when the run has ended, given its caption and the
// progress bar's text (" 40%"): a stop reports where the run stopped, in the report as well;
// a wait is thanked.
NoticeText NoticeAfterRun(std::string_view caption, std::string_view progressText);
// Ends the report with an empty line and the text, as a centred subheading.
void ReportAddLastWord(Session& session, std::string_view text);

} // namespace kinlet
