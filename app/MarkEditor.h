#pragma once
// The image view's mark editor. With the select tool a click on a mark selects it (topmost first)
// and a drag moves it, its handles resize it, Delete removes it, PageUp / PageDown and the context
// menu restack it, Escape lets it go, and the tool bar's changes restyle it; a click that hits no
// mark does what it does without the editor. The other tools draw a new mark. While a mark is
// drawn or dragged the document shows it as a preview; the end of the gesture makes exactly one
// step of the document's history. The selection is drawn in the view only, never into the picture.

#include "app/MarkTools.h"
#include "markup/MarkGeometry.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <optional>

class CVistrelDoc;
class CVistrelView;
class MarkTextBox;
class MarkToolBar;
class QKeyEvent;
class QPainter;

class MarkEditor : public QObject {
    Q_OBJECT
public:
    MarkEditor(CVistrelDoc& document, CVistrelView& view);
    ~MarkEditor() override;
    MarkEditor(const MarkEditor&) = delete;
    MarkEditor& operator=(const MarkEditor&) = delete;

    MarkToolBar* ToolBar() const { return toolBar_; }

    // The view's mouse over the picture, at picture pixels. True when the editor took the press
    // (or the double-click or the context menu); otherwise it is the view's.
    bool Press(Qt::MouseButton button, MarkPoint at);
    void Drag(MarkPoint at);
    void Release(MarkPoint at);
    void Hover(MarkPoint at);
    bool DoubleClick(MarkPoint at);
    bool ContextMenu(MarkPoint at, QPoint globalPosition);
    // The tool keys, Delete, PageUp, PageDown and Escape; true when taken.
    bool Key(const QKeyEvent& event);

    // The document changed: a selected mark that is gone or was changed elsewhere (undo, a mark
    // file, a new capture) is let go.
    void DocumentChanged();
    // The selection frame and handles, and the frame of the text box; `pictureOrigin` is where the
    // picture's top-left pixel is on the viewport.
    void Paint(QPainter& painter, QPoint pictureOrigin) const;

private:
    enum class Gesture { None, Draw, Move, Resize };

    void ChooseTool(MarkTool tool);
    void Restyle(const MarkRestyle& restyle);
    void PickColour(MarkPoint at);
    // The current tool's mark, of no extent yet, at the point.
    MarkupItem NewMark(MarkPoint at) const;
    void StartGesture(Gesture gesture, MarkPoint at, const MarkupItem& mark);
    // The gesture's mark with the pointer at the point.
    void Follow(MarkPoint at);
    // The marks as they would be if the gesture ended now.
    Markup Tentative() const;
    // The document's own marks shown again after a preview.
    void CancelPreview();
    void Select(std::optional<size_t> index);
    // The marks as one step of the history, with the mark at `selected` selected.
    void Commit(Markup marks, std::optional<size_t> selected);
    void Remove();
    void Restack(StackMove move);
    // A text box for the mark (new, or the one at `replacing` while it is edited).
    void OpenTextBox(const TextMark& mark, std::optional<size_t> replacing);
    void CloseTextBox(bool keep);
    void UpdateCursor();

    CVistrelDoc& document_;
    CVistrelView& view_;
    MarkToolBar* toolBar_;
    MarkTool tool_ = MarkTool::Select;
    bool pickingColour_ = false;
    bool swallowPress_ = false;

    std::optional<size_t> selected_;
    MarkupItem selectedMark_;  // as it was when selected, to notice a change made elsewhere

    Gesture gesture_ = Gesture::None;
    MarkPoint start_;
    MarkHandle handle_ = MarkHandle::TopLeft;
    MarkupItem gestureStart_;  // the mark as the gesture found it (a new one: of no extent)
    MarkupItem gestureMark_;   // the mark as the gesture has it now
    bool previewed_ = false;   // the document shows marks other than its own

    QPointer<MarkTextBox> textBox_;
    TextMark textMark_;  // the text box's mark, its text apart
    std::optional<size_t> textReplaces_;
};
