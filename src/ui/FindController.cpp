// Find and data-problem navigation in the main window.
#include "ui/FindController.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

#include "app/Process.h"
#include "app/Session.h"
#include "report/SectionWriter.h"
#include "ui/FindDialog.h"
#include "ui/QtHost.h"
#include "ui/QtText.h"
#include "ui/ReportView.h"

namespace kinlet {

namespace {

// Every action gets the same hint as its status tip and its tool tip. A shortcut is set only when
// one is given, so an empty QKeySequence leaves the action without a key.
QAction* NewAction(QObject* owner, const char* name, const QString& text, const QString& hint,
                   const QKeySequence& shortcut) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setStatusTip(hint);
    action->setToolTip(hint);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    return action;
}

// The report's selection as the dialog's text: leading line ends dropped, cut at the next one.
QString FirstLineOf(QString text) {
    // The selection's text marks line breaks with Unicode paragraph and line separators rather
    // than '\n'. Turning them into '\n' lets the strip and the cut below find them.
    text.replace(QChar::ParagraphSeparator, QChar('\n')).replace(QChar::LineSeparator, '\n');
    // Leading line ends are dropped so that a selection which starts at a break still yields text.
    // For example, "\n\nabc\ndef" becomes "abc\ndef" here.
    while (text.startsWith('\n') || text.startsWith('\r'))
        text.remove(0, 1);
    // The cut is at the first CR or LF, so "abc\ndef" gives "abc". With no line end left, the
    // whole text is returned unchanged.
    const qsizetype end = text.indexOf(QRegularExpression("[\r\n]"));
    return end < 0 ? text : text.left(end);
}

} // namespace

// The controller is a QObject child of the window, and the dialog is parented to the window, so
// both go when the window goes. The constructor wires every command to Find, FindText,
// SearchProblem or OpenDialog.
FindController::FindController(QMainWindow* window, Session& session, QtHost& host,
                               ReportView* view, QAction* stopAction)
    : QObject(window), window_(window), session_(session), host_(host), view_(view),
      stopAction_(stopAction) {
    dialog_ = new FindDialog(window);
    // The dialog's own Find Next follows the dialog's Up/Down choice. Find Next and Find Prev
    // below force down or up instead.
    connect(dialog_, &FindDialog::findRequested, this, [this] { Find(dialog_->Down()); });
    connect(dialog_, &FindDialog::closed, this, [this] {
        // Closing the dialog stops a search under way.
        if (searching_) RequestStop(session_);
        // Focus goes back to the main window so the report keeps the keyboard once the dialog is
        // gone.
        window_->activateWindow();
    });

    // Find only opens the dialog. The searching itself starts from the dialog, Find Next, Find
    // Prev, the history menu or the toolbar box.
    findAction_ = NewAction(this, "FindAction", tr("&Find"), tr("Find specified text"),
                            QKeySequence(Qt::CTRL | Qt::Key_F));
    connect(findAction_, &QAction::triggered, this, &FindController::OpenDialog);
    findNextAction_ = NewAction(this, "FindNextAction", tr("Find &Next"),
                                tr("Find the text again, further down"), QKeySequence(Qt::Key_F3));
    connect(findNextAction_, &QAction::triggered, this, [this] { Find(true); });
    findPrevAction_ = NewAction(this, "FindPrevAction", tr("Find &Prev"),
                                tr("Find the text again, further up"), QKeySequence(Qt::Key_F4));
    connect(findPrevAction_, &QAction::triggered, this, [this] { Find(false); });
    nextProblemAction_ = NewAction(this, "NextProblemAction", tr("Nex&t Data Problem"),
                                   tr("Find next data problem"), QKeySequence(Qt::Key_F5));
    connect(nextProblemAction_, &QAction::triggered, this, [this] { SearchProblem(true); });
    prevProblemAction_ = NewAction(this, "PrevProblemAction", tr("Pre&v Data Problem"),
                                   tr("Find previous data problem"), QKeySequence(Qt::Key_F6));
    connect(prevProblemAction_, &QAction::triggered, this, [this] { SearchProblem(false); });

    historyMenu_ = new QMenu(tr("Find &History"), window);
    historyMenu_->setObjectName("FindHistoryMenu");

    findBox_ = new QComboBox(window);
    findBox_->setObjectName("FindComboBox");
    findBox_->setEditable(true);
    // The drop-down shows at most as many rows as the history can hold, so no scrolling is needed
    // for a full history.
    findBox_->setMaxVisibleItems(static_cast<int>(FindHistory::kMaxEntries));
    // NoInsert keeps Enter from adding the typed text to the box. The box is refilled from the
    // history by RebuildHistoryMenu after each search instead.
    findBox_->setInsertPolicy(QComboBox::NoInsert);
    findBox_->setMinimumContentsLength(16);
    findBox_->setToolTip(tr("Enter or select text to search"));
    findBox_->lineEdit()->setPlaceholderText(tr("Find"));
    // `activated` fires when the user picks a row, so choosing an earlier search runs it at once.
    connect(findBox_, &QComboBox::activated, this,
            [this](int index) { FindText(findBox_->itemText(index)); });
    connect(findBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // Enter on an empty box does nothing. Any other text is searched in the dialog's
        // direction.
        if (!findBox_->currentText().isEmpty()) FindText(findBox_->currentText());
    });
}

// Loads the history, fills the menu and the box from it, and preloads the dialog with the
// history's first entry when there is one.
void FindController::ReadSettings() {
    history_.Load(session_.settings);
    RebuildHistoryMenu();
    if (!history_.Entries().empty()) dialog_->SetFindText(ToQString(history_.Entries().front()));
}

void FindController::WriteSettings() {
    history_.Save(session_.settings);
    // The position is written only when the dialog is visible or was placed during this session.
    // Otherwise the stored place stays as it was read.
    if (dialog_->isVisible() || dialog_->property("placed").toBool()) {
        session_.settings.WriteInteger("View", "FindLeft", dialog_->x());
        session_.settings.WriteInteger("View", "FindTop", dialog_->y());
    }
}

void FindController::UpdateCommands() {
    // Every command is off while the report has no sections or a search is running, so a second
    // search cannot start inside the first.
    const bool report = !session_.report.Sections.empty() && !searching_;
    findAction_->setEnabled(report);
    // Find Next and Find Prev also need an earlier non-empty find; `findNextEnabled_` records
    // that.
    findNextAction_->setEnabled(report && findNextEnabled_);
    findPrevAction_->setEnabled(report && findNextEnabled_);
    nextProblemAction_->setEnabled(report);
    prevProblemAction_->setEnabled(report);
    historyMenu_->setEnabled(report && !history_.Entries().empty());
    findBox_->setEnabled(report);
}

// On the first open, the dialog goes to the stored place or a third of the way into the window.
// The "placed" property then keeps later opens where the user left it.
void FindController::OpenDialog() {
    const QString selected = FirstLineOf(view_->textCursor().selectedText());
    // A non-empty selection replaces the dialog's text; an empty one keeps the previous search
    // text.
    if (!selected.isEmpty()) dialog_->SetFindText(selected);
    if (!dialog_->property("placed").toBool()) {
        const int left = static_cast<int>(session_.settings.ReadInteger("View", "FindLeft", -1));
        const int top = static_cast<int>(session_.settings.ReadInteger("View", "FindTop", -1));
        const QRect frame = window_->geometry();
        // -1 is the default for a missing setting, so both coordinates must have been stored.
        // Otherwise, with the window at (100, 50) and 900×600, the dialog goes to (400, 250).
        if (left >= 0 && top >= 0)
            dialog_->move(left, top);
        else
            dialog_->move(frame.left() + frame.width() / 3, frame.top() + frame.height() / 3);
        dialog_->setProperty("placed", true);
    }
    // Raising and activating as well as showing brings an already visible dialog to the front.
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

// The text goes into the dialog first because Find reads the text and the options from the dialog,
// not from its argument.
void FindController::FindText(const QString& text) {
    dialog_->SetFindText(text);
    Find(dialog_->Down());
}

void FindController::Find(bool down) {
    // A search under way refuses another request. Its settings, history and dialog are left
    // untouched.
    if (searching_) return;
    FindRequest request{ToStdString(dialog_->FindText()), dialog_->MatchCase(),
                        dialog_->WholeWord(), down};
    if (!request.text.empty()) {
        searching_ = true;
        // The text the view already holds is searched first. Only a miss there walks the remaining
        // sections through the core.
        if (!FindInView(request)) {
            const std::vector<int> held = view_->HeldSections();
            const int count = static_cast<int>(session_.report.Sections.size());
            // The walk begins just past `from`, beyond the sections the view holds: after the last
            // one going down, before the first one going up. With 10 sections and none held, it
            // starts from -1 or 10 and so covers every section.
            const int from =
                held.empty() ? (down ? -1 : count) : (down ? held.back() : held.front());
            host_.ShowStatusText(SearchingForTextStatus(request.text));
            host_.SetBusy(true);
            // While the walk runs, Stop is enabled and the search counts as a run. SetStopEnabled
            // also clears any stale stop request.
            SetStopEnabled(true);
            const SectionSearch found = FindSectionWithText(
                ReportPartsOf(session_), host_, session_.run.StopRequested, from, request);
            SetStopEnabled(false);
            host_.SetBusy(false);
            host_.ShowStatusText("");
            if (found.end == SearchEnd::Stopped) {
                // The stop request is cleared after use so that the next search or run does not
                // end at once.
                session_.run.StopRequested = false;
                host_.ShowMessageDialog(kSearchCaption, kSearchInterrupted);
            } else if (found.end == SearchEnd::Found) {
                ShowFoundSection(found.position, request);
            } else {
                host_.ShowMessageDialog(kSearchCaption, TextNotFoundMessage(request.text, down));
            }
        }
        // The text is added to the history whether it was found, not found or stopped. Only an
        // empty text is left out.
        searching_ = false;
        AddToHistory(dialog_->FindText());
    }
    // Find Next and Find Prev are enabled by any non-empty request, even one that found nothing.
    // An empty text disables them again.
    findNextEnabled_ = !request.text.empty();
    UpdateCommands();
    // The dialog is hidden after every Find, including one with empty text.
    CloseDialog();
}

// The request's options become QTextDocument flags. The view's find searches from its cursor,
// selects the hit, and returns false when there is none.
bool FindController::FindInView(const FindRequest& request) {
    QTextDocument::FindFlags flags;
    if (!request.down) flags |= QTextDocument::FindBackward;
    if (request.matchCase) flags |= QTextDocument::FindCaseSensitively;
    if (request.wholeWord) flags |= QTextDocument::FindWholeWords;
    return view_->find(ToQString(request.text), flags);
}

void FindController::ShowFoundSection(int position, const FindRequest& request) {
    // `position` indexes `report.Sections`, which the section walk reported as holding the text.
    const std::string code = session_.report.Sections[static_cast<std::size_t>(position)];
    view_->ShowSection(code);
    // Search the section shown from its start (down) or its end (up): that selects the
    // occurrence the walk found.
    const auto [start, end] = view_->SectionTextRange(position);
    // A negative start means the section's text was not located in the view. The cursor is then
    // left where it is, and find runs from there.
    if (start >= 0) {
        QTextCursor cursor = view_->textCursor();
        // Down puts the cursor at the section's start and up at its end, so the directed find
        // selects the section's first or last occurrence respectively.
        cursor.setPosition(request.down ? start : end);
        view_->setTextCursor(cursor);
    }
    FindInView(request);
    // The view scrolls so that the selected occurrence is on screen.
    view_->ensureCursorVisible();
}

// Works like Find but for data-problem lines. It refreshes the commands at the start so they are
// off during the walk, and it does not mark the host busy.
void FindController::SearchProblem(bool down) {
    if (searching_ || session_.report.Sections.empty()) return;
    searching_ = true;
    UpdateCommands();
    // The selection is saved so that a stopped walk can put the caret back where it was.
    const QTextCursor selection = view_->textCursor();
    const int startItem = view_->ItemAtPosition(selection.selectionStart());
    // Problem lines within the sections the view holds are tried first, starting from the item at
    // the selection's start.
    if (!view_->SelectProblemLine(startItem, down)) {
        const std::vector<int> held = view_->HeldSections();
        const int count = static_cast<int>(session_.report.Sections.size());
        const int from = held.empty() ? (down ? -1 : count) : (down ? held.back() : held.front());
        host_.ShowStatusText(SearchingForProblemStatus(down));
        SetStopEnabled(true);
        const SectionSearch found = FindSectionWithProblem(ReportPartsOf(session_), host_,
                                                           session_.run.StopRequested, from, down);
        host_.ShowStatusText("");
        SetStopEnabled(false);
        if (found.end == SearchEnd::Stopped) {
            session_.run.StopRequested = false;
            host_.ShowMessageDialog(kSearchCaption, kSearchInterrupted);
            // After a stop, the cursor is restored because the walk may have moved the view.
            view_->setTextCursor(selection);
        } else if (found.end == SearchEnd::Found) {
            view_->ShowSection(session_.report.Sections[static_cast<std::size_t>(found.position)]);
            const auto [start, end] = view_->SectionTextRange(found.position);
            const int first = view_->ItemAtPosition(start);
            const int after = view_->ItemAtPosition(end);
            // Searching down starts one item before the section's first item, so a problem on its
            // first line is found; searching up starts at the item after its end. For a section
            // spanning items 40–55, down starts at 39.
            if (start >= 0) view_->SelectProblemLine(down ? first - 1 : after, down);
        } else {
            host_.ShowMessageDialog(kSearchCaption, NoMoreProblemsMessage(down));
        }
    }
    searching_ = false;
    UpdateCommands();
}

void FindController::AddToHistory(const QString& text) {
    // Empty text is never stored, so the history and the box hold only real searches.
    if (text.isEmpty()) return;
    history_.Add(ToStdString(text));
    RebuildHistoryMenu();
}

// The menu's actions and the box's rows are rebuilt from the history each time. Each menu action
// keeps its own copy of its text for FindText.
void FindController::RebuildHistoryMenu() {
    historyMenu_->clear();
    const std::vector<std::string>& entries = history_.Entries();
    for (const std::string& entry : entries) {
        const QString text = ToQString(entry);
        // The caption as it is: an ampersand is no accelerator here.
        QAction* action = historyMenu_->addAction(QString(text).replace('&', "&&"));
        connect(action, &QAction::triggered, this, [this, text] { FindText(text); });
    }
    // Clearing the box would also wipe what the user typed, so the edit text is saved here. It is
    // restored after index -1 stops the box from showing the first row.
    const QString typed = findBox_->currentText();
    findBox_->clear();
    for (const std::string& entry : entries)
        findBox_->addItem(ToQString(entry));
    findBox_->setCurrentIndex(-1);
    findBox_->setEditText(typed);
    // The menu is enabled only with entries here. UpdateCommands additionally requires a report
    // and no search.
    historyMenu_->setEnabled(!entries.empty());
}

void FindController::SetStopEnabled(bool enabled) {
    // While a search walks the report it counts as a run: commands that would start one are
    // refused, and Stop or closing the window ends the search.
    session_.run.Running = enabled;
    // Clearing the flag when a search starts keeps an earlier Stop from ending this search at
    // once.
    if (enabled) session_.run.StopRequested = false;
    stopAction_->setEnabled(enabled);
}

void FindController::CloseDialog() {
    // Closing is skipped when the dialog is already hidden.
    if (!dialog_->isVisible()) return;
    // With the dialog's signals blocked, nothing it emits while being hidden reaches this
    // controller. The window is activated here directly instead.
    dialog_->blockSignals(true);
    dialog_->hide();
    dialog_->blockSignals(false);
    window_->activateWindow();
}

} // namespace kinlet
