// The report view: the Zozavudizi Divaru on screen. It never holds the whole report: it shows
// a window of consecutive sections around what is on screen, written on demand by the core's
// section writer into the session's document, and keeps that window filled as the reader
// scrolls (ExtendView). It mirrors the document into its rich text with an item table, item
// to text position, so that a click, the hover, the caret and the reading position map back to
// items and their navigation tags. A section scroll bar beside it stands for the whole report.
#pragma once

#include <QTextCharFormat>
#include <QTextEdit>
#include <string>
#include <string_view>
#include <vector>

class QScrollBar;

namespace kinlet {

class Document;
class ItemList;
struct Session;

class ReportView : public QTextEdit {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // The session whose document the view mirrors, and the section scroll bar it drives.
    void Attach(Session& session, QScrollBar* sectionBar);

    // Shows one section alone at the top and fills the window around it.
    void ShowSection(std::string_view code);
    // Brings the view in line with the document after others wrote to it: all of it after the
    // document was cleared, else what was added at its end.
    void SyncWithDocument();
    // The document was cleared for a run: the view empties.
    void ClearView();
    // The styles changed (text size): everything is drawn again at the same reading position.
    void RestyleView();

    // Keeps about two screens of sections above the view and one to three below it.
    void ExtendView();
    // Sets the section scroll bar to the section at the top of the view; answers its position.
    int MoveRVScrollbar();

    // The tag of the item at the top of the view (the reading position); empty when none.
    std::string VisibleReportTag() const;
    // The document item at a text position, and at the caret; -1 when there is none.
    int ItemAtPosition(int position) const;
    int CaretItem() const;
    // The code of the section an item belongs to; empty when none.
    std::string SectionOfItem(int item) const;
    // The sections the view holds, by their positions in the report's section list.
    std::vector<int> HeldSections() const;
    // Where an item begins on screen, in the viewport's coordinates; empty when it is not held.
    QRect ItemRect(int item) const;

signals:
    // The left button was released over a link item.
    void linkClicked(int item);
    // The caret moved to another item.
    void caretItemChanged(int item);
    // What the item under the pointer leads to (empty when it is not a link).
    void hoverHintChanged(const QString& hint);
    // The section at the top of the view, by position; after scrolling and showing.
    void topSectionChanged(int position);
    // Overwrite mode was switched with the Insert key.
    void overwriteModeChanged(bool overwrite);
    // The context menu is about to show: others may add their commands.
    void contextMenuRequested(QMenu* menu);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A section the view holds: its position in the section list and its first item.
    struct Held {
        int position = 0;
        int firstItem = 0;
    };

    void BuildFormats();
    // Draws the whole document afresh and scrolls to top.
    void RenderAll(int top);
    // Draws the document's items from first on at the end of the rich text.
    void RenderTail(int first);
    // Appends the section at position to the document and draws it.
    void AppendSection(int position);
    // The height of a section's items drawn alone at the view's width.
    double MeasuredHeight(const ItemList& items) const;
    void RebuildHeld();

    double ItemTop(int item) const;
    int ViewTop() const;
    int ViewHeight() const;
    double DocumentHeight() const;
    void ScrollTo(int top);
    void ScheduleExtend();
    void Scrolled();
    void SectionBarAction(int action);
    void SectionBarDragged(int position);
    void ContentsChanged(int from, int removed, int added);
    void CaretMoved();
    void UpdateHover(const QPoint& point);
    int ItemAtPoint(const QPoint& point) const;

    Session* session_ = nullptr;
    QScrollBar* sectionBar_ = nullptr;
    std::vector<QTextCharFormat> formats_;
    // The item table: the text position where each document item begins.
    std::vector<int> itemStart_;
    std::vector<Held> held_;
    bool rendering_ = false;
    bool extending_ = false;
    bool extendPending_ = false;
    int pendingBarPosition_ = -1;
    int shownPosition_ = -1; // the section ShowSection showed last
    int hoverItem_ = -1;
    int caretItem_ = -1;
};

} // namespace kinlet
