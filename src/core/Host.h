// Everything the core asks of the outside world: questions and notices, file choosers,
// progress and status display, the clock, memory figures and opening links. The desktop
// app, kinlet-cli and the tests each implement it; the core never talks to a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinlet {

// Results of ShowMessageDialog, as the caption's buttons give them.
enum DialogResult : int {
    kDialogNotShown = 0,
    kDialogOK = 1,
    kDialogCancel = 2,
    kDialogYes = 6,
    kDialogNo = 7,
};

// A dialog that could not be shown counts as No or Cancel, never as consent.
inline bool IsYes(int result) {
    return result == kDialogYes;
}

struct FileFilter {
    std::string name;    // "GEDCOM Files"
    std::string pattern; // "*.ged"
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string folder;           // starting folder, may be empty
    std::string fileName;         // proposed name, may be empty
    bool mustExist = true;        // open dialogs
    bool multiple = false;        // open dialogs
    std::string defaultExtension; // save dialogs, without dot
};

// A local calendar date and time, as the clock reads it.
struct LocalDateTime {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Enabled states of the commands the pipeline leaves consistent after each run.
struct CommandStates {
    bool stop = false;
    bool save = false;
    bool saveAs = false;
    bool newFile = false;
    bool close = false;
    bool reload = false;
    bool viewGedcoms = false;
    bool openLogFile = false;
    bool reportCommands = false; // exports, print, find, data-problem and view toggles
    bool findNext = false;       // Find Next and Find Previous
    bool organizeAddFamily = false;
    bool organizeApply = false; // Apply and Cancel of the Organize window
    // Toolbar toggles that show an indeterminate state.
    bool relatedThroughMarriageIndeterminate = false;
    bool everyoneElseIndeterminate = false;
};

class Host {
public:
    virtual ~Host() = default;

    // The one modal question and notice box. The caption chooses the buttons:
    // "Confirm" Yes/No, "Cancel" Yes/No/Cancel, "Warning", "Error", "Information" OK.
    virtual int ShowMessageDialog(std::string_view caption, std::string_view text) = 0;

    // File choosers; an empty answer means the user cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) = 0;
    virtual std::vector<std::string> ChooseOpenFiles(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) = 0;

    // Lets pending window events run (stop points, progress steps).
    virtual void ProcessPendingEvents() = 0;

    // Progress bar value 0..100 with its text (" 42%"), status panel text, busy cursor.
    virtual void ShowProgressBar(int value, std::string_view text) = 0;
    virtual void ShowStatusText(std::string_view text) = 0;
    virtual void SetBusy(bool busy) = 0;

    // The non-modal "Stopping..." notice shown when a stop point honours a stop request.
    virtual void ShowStoppingNotice() = 0;
    // The same non-modal notice window with another caption and line of text, as the busy
    // check shows it ("Still Processing...").
    virtual void ShowNotice(std::string_view /*caption*/, std::string_view /*text*/) {}

    // A notice shown in place of the report ("There were no valid input files to process.").
    virtual void ShowReportNotice(std::string_view text) = 0;

    // The commands' enabled states changed (after a run, on Stop, ...).
    virtual void CommandStatesChanged(const CommandStates& states) = 0;

    // Today's date and the wall clock.
    virtual LocalDateTime Now() = 0;
    // Monotonic seconds, for elapsed times.
    virtual double MonotonicSeconds() = 0;
    // Bytes of heap in use by this process.
    virtual std::int64_t MemoryInUse() = 0;

    // The tag of the report item at the top of the visible area (the reading position);
    // empty when there is no view. See RememberReadingPosition in the pipeline.
    virtual std::string VisibleReportTag() = 0;

    // Opens a web address or a local file with the system's handler.
    virtual bool OpenExternal(std::string_view target) = 0;
    // Opens a local file in the user's program for plain text (GEDCOM and log files, which
    // the system may otherwise hand to a genealogy program).
    virtual bool OpenInTextViewer(std::string_view path) { return OpenExternal(path); }

    // The report view: a run cleared the document and is about to write it afresh; a run
    // asks for a section to be shown (its code); a run has finished.
    virtual void ReportCleared() {}
    virtual void ShowSection(std::string_view /*sectionCode*/) {}
    virtual void RunFinished() {}
};

} // namespace kinlet
