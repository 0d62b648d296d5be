// The busy check, the close query and the notice window's last words.
#include "mainwindow/ProcessingControl.h"

#include "app/Session.h"
#include "mainwindow/OpenFiles.h"
#include "output/Output.h"

namespace kinlet {

bool StillProcessing(Session& session) {
    if (!session.run.Running) return false;
    session.host.ShowNotice(kStillProcessingCaption, kPleaseWaitText);
    return true;
}

bool MainWindowCloseQuery(Session& session) {
    // During a run the close is refused after asking for a stop, so the save offer is never made
    // while processing; closing again after the run ends reaches it.
    if (session.run.Running) {
        RequestStop(session);
        return false;
    }
    return SavePrevOrganizeFile(session);
}

NoticeText NoticeAfterRun(std::string_view caption, std::string_view progressText) {
    // Example: the progress text " 40%" gives "Stopped Processing at 40%", the progress text's own
    // leading space supplying the gap.
    if (caption == kStoppingCaption)
        return {std::string(caption), "Stopped Processing at" + std::string(progressText), true};
    return {"Processing Completed", "Thanks for waiting.", false};
}

void ReportAddLastWord(Session& session, std::string_view text) {
    const ReportOutput out = ReportOutputOf(session);
    // The first, empty text is the blank line that separates the last word from the report above
    // it.
    ReportAddText(out, "", tsSubheading, 0, session.output.CurTag);
    ReportAddText(out, text, tsSubheading, 0, session.output.CurTag);
}

} // namespace kinlet
