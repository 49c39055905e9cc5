/*
 * Turns mouse and key input on the picture view into edits of the document's marks. A press starts
 * a gesture (draw, move or resize) that keeps the mark as it was at the press and the mark as it
 * is now. Each drag previews the whole markup with that mark in place; release either commits it
 * or restores the document's marks. Commit is the only place marks are stored, and it records the
 * selection as an index plus a copy of that mark, so DocumentChanged can drop a selection whose
 * mark changed elsewhere. While a text box is open, the mark it edits is left out of the preview
 * until it closes.
 */
#include "app/MarkEditor.h"

#include "app/CVistrelView.h"
#include "app/MarkTextBox.h"
#include "app/MarkToolBar.h"
#include "app/Texts.h"
#include "document/CVistrelDoc.h"
#include "markup/MarkupFile.h"
#include "platform/QtMarkPainter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace {

constexpr int32_t kHitTolerance = 4;     // picture pixels around what a mark draws
constexpr int32_t kHandleTolerance = 5;  // around a handle's centre
// Paint draws each handle as a square of this side centred on its point: 7 puts 3 pixels on each
// side.
constexpr int kHandleSize = 7;
constexpr int32_t kPixelateBlock = 10;

QColor ColourOf(MarkColour colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// Where the painter puts the text: from its point, never wrapped.
MarkArea MeasuredText(const TextMark& text) {
    // A box far larger than any text, so boundingRect never wraps or clips it; only its origin
    // matters.
    constexpr int kOpen = 1 << 24;
    const QRect box = QFontMetrics(MarkTextFont(text))
                          .boundingRect(QRect(text.at.x, text.at.y, kOpen, kOpen), Qt::AlignLeft | Qt::AlignTop,
                                        QString::fromStdString(text.text));
    return {box.x(), box.y(), box.width(), box.height()};
}

// A drawn mark worth keeping: a click without a drag draws nothing (but the pen's dot).
bool HasExtent(const MarkupItem& item) {
    // A stroke is judged by its ends, not its box, so a horizontal or vertical line counts even if
    // its box would have no height.
    if (const auto* stroke = std::get_if<StrokeMark>(&item)) return !(stroke->from == stroke->to);
    // A pen mark is always kept, even a single click's dot.
    if (std::holds_alternative<PenMark>(item)) return true;
    const MarkArea box = MarkBounds(item, MeasuredText);
    return box.width > 0 && box.height > 0;
}

}  // namespace

MarkEditor::MarkEditor(CVistrelDoc& document, CVistrelView& view)
    : document_(document), view_(view), toolBar_(new MarkToolBar(&view)) {
    connect(toolBar_, &MarkToolBar::toolChosen, this, &MarkEditor::ChooseTool);
    connect(toolBar_, &MarkToolBar::restyled, this, &MarkEditor::Restyle);
    connect(toolBar_, &MarkToolBar::pickColourRequested, this, [this] {
        pickingColour_ = true;
        UpdateCursor();
    });
    tool_ = toolBar_->Settings().tool;
    // Mouse tracking delivers moves without a button held, which Hover needs to set the cursor.
    view_.viewport()->setMouseTracking(true);
    UpdateCursor();
}

MarkEditor::~MarkEditor() = default;

bool MarkEditor::Press(Qt::MouseButton button, MarkPoint at) {
    // The click that took the focus from a text box only finishes it.
    if (std::exchange(swallowPress_, false)) return true;
    if (textBox_) {
        // Any press while a text box is open closes it, keeping the text, and starts nothing else.
        CloseTextBox(true);
        return true;
    }
    // Only the left button edits, and only over a picture; false tells the caller the press was
    // not used.
    if (button != Qt::LeftButton || !document_.HasImage()) return false;
    if (pickingColour_) {
        PickColour(at);
        return true;
    }
    const MarkToolSettings& style = toolBar_->Settings();
    switch (tool_) {
        case MarkTool::Select: {
            if (selected_) {
                // The selected mark's handles are tried first, so a handle that overlaps another
                // mark still resizes the selected one.
                if (const std::optional<MarkHandle> handle = HandleAt(selectedMark_, at, kHandleTolerance)) {
                    handle_ = *handle;
                    StartGesture(Gesture::Resize, at, selectedMark_);
                    return true;
                }
            }
            // A miss clears the selection and returns false.
            const std::optional<size_t> hit = MarkAt(document_.Marks(), at, kHitTolerance, MeasuredText);
            Select(hit);
            if (!hit) return false;
            StartGesture(Gesture::Move, at, selectedMark_);
            return true;
        }
        case MarkTool::Text:
            OpenTextBox(TextMark{at, "", style.textSize, style.colour, style.font}, std::nullopt);
            return true;
        case MarkTool::Step: {
            Markup marks = document_.Marks();
            // A step mark is placed at once with the number NextStepNumber gives; no drag follows.
            marks.items.push_back(StepMark{at, NextStepNumber(marks), style.colour, kDefaultStepSize});
            Commit(std::move(marks), std::nullopt);
            return true;
        }
        // Every other tool draws, starting from a mark of no size at the press point.
        default: StartGesture(Gesture::Draw, at, NewMark(at)); return true;
    }
}

MarkupItem MarkEditor::NewMark(MarkPoint at) const {
    const MarkToolSettings& style = toolBar_->Settings();
    // Box marks start as an empty box at the press; Follow grows it by its bottom-right corner.
    const MarkArea none{at.x, at.y, 0, 0};
    switch (tool_) {
        case MarkTool::Arrow: return StrokeMark{StrokeMark::Kind::Arrow, at, at, style.colour, style.line};
        case MarkTool::Line: return StrokeMark{StrokeMark::Kind::Line, at, at, style.colour, style.line};
        case MarkTool::Ellipse: return ShapeMark{ShapeMark::Kind::Ellipse, none, style.colour, style.line, style.fill};
        case MarkTool::Pen: return PenMark{{at}, style.colour, style.line};
        case MarkTool::Highlighter: return HighlightMark{none, style.colour};
        case MarkTool::Redact: return RedactMark{none, style.colour};
        case MarkTool::Pixelate: return PixelateMark{none, kPixelateBlock};
        // A rectangle is also what any tool not listed here draws.
        default: return ShapeMark{ShapeMark::Kind::Rectangle, none, style.colour, style.line, style.fill};
    }
}

void MarkEditor::StartGesture(Gesture gesture, MarkPoint at, const MarkupItem& mark) {
    gesture_ = gesture;
    start_ = at;
    // Both copies start equal. Follow always derives gestureMark_ from gestureStart_, so each
    // movement is applied to the mark at the press, never to the last result.
    gestureStart_ = mark;
    gestureMark_ = mark;
    // Nothing is previewed until the first drag.
    previewed_ = false;
}

void MarkEditor::Follow(MarkPoint at) {
    switch (gesture_) {
        case Gesture::None: break;
        case Gesture::Draw:
            // A stroke's end, a box's far corner; the pen gathers its points.
            if (auto* pen = std::get_if<PenMark>(&gestureMark_)) {
                // Repeated points are skipped, and the pen stops adding points at
                // kMarkupPointLimit even though the drag goes on.
                if (!(pen->points.back() == at) && pen->points.size() < kMarkupPointLimit) pen->points.push_back(at);
            } else {
                const bool stroke = std::holds_alternative<StrokeMark>(gestureStart_);
                // A stroke is drawn by moving its end and a box by its bottom-right corner: a
                // press at (10, 10) dragged to (50, 30) spans from the press to the drag point.
                gestureMark_ = ResizedMark(gestureStart_, stroke ? MarkHandle::To : MarkHandle::BottomRight, at);
            }
            break;
        // The offset is taken from the press: pressed at (5, 5) and now at (8, 4), the starting
        // mark moves by (3, -1).
        case Gesture::Move: gestureMark_ = MovedMark(gestureStart_, at.x - start_.x, at.y - start_.y); break;
        case Gesture::Resize: gestureMark_ = ResizedMark(gestureStart_, handle_, at); break;
    }
}

// The document's marks with the gesture applied: a drawn mark goes on top, and a moved or resized
// one replaces the selected slot.
Markup MarkEditor::Tentative() const {
    Markup marks = document_.Marks();
    if (gesture_ == Gesture::Draw) {
        marks.items.push_back(gestureMark_);
    } else if (selected_ && *selected_ < marks.items.size()) {
        marks.items[*selected_] = gestureMark_;
    }
    return marks;
}

void MarkEditor::Drag(MarkPoint at) {
    if (gesture_ == Gesture::None) return;
    Follow(at);
    previewed_ = true;
    // Only previewed; Commit alone calls SetMarks.
    document_.PreviewMarks(Tentative());
}

void MarkEditor::Release(MarkPoint at) {
    if (gesture_ == Gesture::None) return;
    Follow(at);
    // A draw counts once the mark has an extent, and a move or resize once the mark differs from
    // where it started, so a plain click on a mark changes nothing.
    const bool changed = gesture_ == Gesture::Draw ? HasExtent(gestureMark_) : !(gestureMark_ == gestureStart_);
    const bool onSelection = gesture_ != Gesture::Draw && selected_ && *selected_ < document_.Marks().items.size();
    // Tentative must run before gesture_ is reset, since the gesture decides whether it adds or
    // replaces a mark.
    Markup marks = Tentative();
    const Gesture ended = std::exchange(gesture_, Gesture::None);
    // A move or resize whose selection no longer points into the list is dropped rather than
    // written into another slot.
    if (!changed || (ended != Gesture::Draw && !onSelection)) {
        CancelPreview();
        return;
    }
    // A drawn mark is left unselected; a moved or resized one stays selected at its index.
    Commit(std::move(marks), ended == Gesture::Draw ? std::nullopt : selected_);
}

void MarkEditor::CancelPreview() {
    // The document is told only if a preview was shown. The repaint always happens, so the frame
    // and handles go back to the selected mark.
    if (std::exchange(previewed_, false)) document_.PreviewMarks(document_.Marks());
    view_.viewport()->update();
}

void MarkEditor::Hover(MarkPoint at) {
    // Hover changes the cursor only for the select tool at rest; otherwise the cursor set by
    // UpdateCursor stays.
    if (tool_ != MarkTool::Select || pickingColour_ || gesture_ != Gesture::None || !document_.HasImage()) return;
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Over a handle of the selected mark a sizing cursor, over any mark a pointing hand, elsewhere
    // the arrow.
    if (selected_ && HandleAt(selectedMark_, at, kHandleTolerance)) {
        shape = Qt::SizeAllCursor;
    } else if (MarkAt(document_.Marks(), at, kHitTolerance, MeasuredText)) {
        shape = Qt::PointingHandCursor;
    }
    view_.viewport()->setCursor(shape);
}

bool MarkEditor::DoubleClick(MarkPoint at) {
    if (tool_ != MarkTool::Select || !document_.HasImage()) return false;
    const std::optional<size_t> hit = MarkAt(document_.Marks(), at, kHitTolerance, MeasuredText);
    if (!hit) return false;
    const auto* text = std::get_if<TextMark>(&document_.Marks().items[*hit]);
    // A double-click on a mark that is not text is still consumed, doing nothing.
    if (!text) return true;
    OpenTextBox(*text, hit);
    return true;
}

bool MarkEditor::ContextMenu(MarkPoint at, QPoint globalPosition) {
    if (tool_ != MarkTool::Select || !document_.HasImage()) return false;
    const std::optional<size_t> hit = MarkAt(document_.Marks(), at, kHitTolerance, MeasuredText);
    if (!hit) return false;
    // The mark under the pointer becomes the selection, so the menu's actions apply to it.
    Select(hit);
    QMenu menu(&view_);
    menu.addAction(Texts::tr("置于顶层"), this, [this] { Restack(StackMove::ToFront); });
    // The shortcut is shown beside the entry; Key handles the same keys outside the menu.
    menu.addAction(Texts::tr("上移一层"), this, [this] { Restack(StackMove::Forward); })
        ->setShortcut(QKeySequence(Qt::Key_PageUp));
    menu.addAction(Texts::tr("下移一层"), this, [this] { Restack(StackMove::Backward); })
        ->setShortcut(QKeySequence(Qt::Key_PageDown));
    menu.addAction(Texts::tr("置于底层"), this, [this] { Restack(StackMove::ToBack); });
    menu.addSeparator();
    menu.addAction(Texts::tr("删除"), this, &MarkEditor::Remove)->setShortcut(QKeySequence(Qt::Key_Delete));
    // exec blocks until the menu closes, and a chosen action runs before it returns.
    menu.exec(globalPosition);
    return true;
}

bool MarkEditor::Key(const QKeyEvent& event) {
    // Any modifier except the keypad one leaves the key to others, so Ctrl+Delete does not delete.
    if (event.modifiers() & ~Qt::KeypadModifier) return false;
    switch (event.key()) {
        case Qt::Key_Escape:
            // Escape undoes one thing at a time: first a gesture, then colour picking, then the
            // selection. With none of these it is not consumed.
            if (gesture_ != Gesture::None) {
                gesture_ = Gesture::None;
                CancelPreview();
            } else if (pickingColour_) {
                pickingColour_ = false;
                UpdateCursor();
            } else if (selected_) {
                Select(std::nullopt);
            } else {
                return false;
            }
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (!selected_ || gesture_ != Gesture::None) return false;
            Remove();
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!selected_ || gesture_ != Gesture::None) return false;
            Restack(event.key() == Qt::Key_PageUp ? StackMove::Forward : StackMove::Backward);
            return true;
        default: break;
    }
    // Any other plain key is a tool shortcut when MarkToolOfKey knows it; the tool does not change
    // during a gesture.
    const MarkToolEntry* entry = MarkToolOfKey(event.key());
    if (!entry || gesture_ != Gesture::None) return false;
    toolBar_->ChooseTool(entry->tool);
    return true;
}

void MarkEditor::DocumentChanged() {
    const std::vector<MarkupItem>& marks = document_.Marks().items;
    // The selection survives only while its slot still holds the same mark, so a change made
    // elsewhere drops it.
    if (selected_ && (*selected_ >= marks.size() || !(marks[*selected_] == selectedMark_))) {
        selected_.reset();
        view_.viewport()->update();
    }
}

void MarkEditor::ChooseTool(MarkTool tool) {
    tool_ = tool;
    if (tool != MarkTool::Select) Select(std::nullopt);
    UpdateCursor();
}

void MarkEditor::Restyle(const MarkRestyle& restyle) {
    if (textBox_) {
        // With a text box open, a style change goes to the text being edited rather than to the
        // selection, and it is stored when the box closes.
        textMark_ = std::get<TextMark>(RestyledMark(textMark_, restyle));
        textBox_->Restyle(MarkTextFont(textMark_), ColourOf(textMark_.colour));
        return;
    }
    // Ignored during a gesture and for a selection past the end of the list.
    if (!selected_ || gesture_ != Gesture::None || *selected_ >= document_.Marks().items.size()) return;
    Markup marks = document_.Marks();
    MarkupItem& mark = marks.items[*selected_];
    const MarkupItem restyled = RestyledMark(mark, restyle);
    // An unchanged style commits nothing, so no empty change reaches the document.
    if (restyled == mark) return;
    mark = restyled;
    Commit(std::move(marks), selected_);
}

void MarkEditor::PickColour(MarkPoint at) {
    // Picking happens once: it ends even when the click falls outside the picture.
    pickingColour_ = false;
    UpdateCursor();
    const RgbImage* picture = document_.ProcessedImage();
    if (!picture || at.x < 0 || at.y < 0 || at.x >= picture->width || at.y >= picture->height) return;
    // Three bytes per pixel: x = 4 starts at byte 12 of its row.
    const uint8_t* pixel = picture->row(at.y) + size_t(at.x) * 3;
    toolBar_->ChooseColour({pixel[0], pixel[1], pixel[2]});
}

void MarkEditor::Select(std::optional<size_t> index) {
    const std::vector<MarkupItem>& marks = document_.Marks().items;
    // An index past the end selects nothing.
    selected_ = index && *index < marks.size() ? index : std::nullopt;
    // The copy lets DocumentChanged tell whether the slot still holds this mark.
    if (selected_) selectedMark_ = marks[*selected_];
    view_.viewport()->update();
}

void MarkEditor::Commit(Markup marks, std::optional<size_t> selected) {
    previewed_ = false;
    // Known before the document tells the views, so the change is not taken for one made elsewhere.
    selected_ = selected && *selected < marks.items.size() ? selected : std::nullopt;
    if (selected_) selectedMark_ = marks.items[*selected_];
    document_.SetMarks(std::move(marks), static_cast<QWidget*>(&view_));
    view_.viewport()->update();
}

void MarkEditor::Remove() {
    Markup marks = document_.Marks();
    if (!selected_ || *selected_ >= marks.items.size()) return;
    marks.items.erase(marks.items.begin() + std::ptrdiff_t(*selected_));
    Commit(std::move(marks), std::nullopt);
}

void MarkEditor::Restack(StackMove move) {
    Markup marks = document_.Marks();
    if (!selected_ || *selected_ >= marks.items.size()) return;
    // ::Restack reorders the copy and returns the mark's new index; an unchanged index commits
    // nothing.
    const size_t index = ::Restack(marks, *selected_, move);
    if (index != *selected_) Commit(std::move(marks), index);
}

void MarkEditor::OpenTextBox(const TextMark& mark, std::optional<size_t> replacing) {
    Select(std::nullopt);
    textMark_ = mark;
    textReplaces_ = replacing;
    textBox_ =
        new MarkTextBox(view_.viewport(), MarkTextFont(mark), ColourOf(mark.colour), QString::fromStdString(mark.text));
    textBox_->move(view_.ViewportPoint(mark.at));
    // finished keeps the text, and cancelled drops the edit.
    connect(textBox_, &MarkTextBox::finished, this, [this] { CloseTextBox(true); });
    connect(textBox_, &MarkTextBox::cancelled, this, [this] { CloseTextBox(false); });
    // The mark being edited is the box's until it closes.
    if (replacing) {
        Markup marks = document_.Marks();
        marks.items.erase(marks.items.begin() + std::ptrdiff_t(*replacing));
        // Set so that CancelPreview brings the hidden mark back if closing changes nothing.
        previewed_ = true;
        document_.PreviewMarks(marks);
    }
    textBox_->show();
    textBox_->setFocus(Qt::OtherFocusReason);
    view_.viewport()->update();
}

void MarkEditor::CloseTextBox(bool keep) {
    MarkTextBox* box = textBox_;
    if (!box) return;
    textBox_ = nullptr;
    // Focus is read before the box is hidden, since hiding moves it away.
    const bool hadFocus = box->hasFocus();
    // A click elsewhere on the picture only finishes the text: the press that follows is swallowed.
    if (!hadFocus && (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        swallowPress_ = true;
        // Cleared on the next pass of the event loop, so a swallowed press that never arrives
        // cannot eat a later click.
        QTimer::singleShot(0, this, [this] { swallowPress_ = false; });
    }
    const std::string text = box->toPlainText().toStdString();
    box->hide();
    box->deleteLater();
    if (hadFocus) view_.setFocus(Qt::OtherFocusReason);

    Markup marks = document_.Marks();
    const bool replacing = textReplaces_ && *textReplaces_ < marks.items.size();
    TextMark mark = textMark_;
    // Text longer than kMarkupTextLimit bytes is cut there.
    mark.text = text.substr(0, kMarkupTextLimit);
    // Keeping an emptied existing mark deletes it, and an empty new one adds nothing. Cancelling
    // leaves the marks as they were, so the comparison below restores the hidden mark.
    if (keep && replacing && text.empty()) {
        marks.items.erase(marks.items.begin() + std::ptrdiff_t(*textReplaces_));
    } else if (keep && replacing) {
        marks.items[*textReplaces_] = mark;
    } else if (keep && !text.empty()) {
        marks.items.push_back(mark);
    }
    // With no change, only the preview that hid the edited mark is undone.
    if (marks == document_.Marks()) {
        CancelPreview();
        return;
    }
    Commit(std::move(marks), std::nullopt);
}

void MarkEditor::UpdateCursor() {
    QWidget* surface = view_.viewport();
    // Colour picking and the drawing tools get a crosshair, text gets an I-beam, and selecting
    // gets the view's own cursor.
    if (pickingColour_ || (tool_ != MarkTool::Select && tool_ != MarkTool::Text)) {
        surface->setCursor(Qt::CrossCursor);
    } else if (tool_ == MarkTool::Text) {
        surface->setCursor(Qt::IBeamCursor);
    } else {
        surface->unsetCursor();
    }
}

void MarkEditor::Paint(QPainter& painter, QPoint pictureOrigin) const {
    QPen dashes(Qt::black, 1, Qt::DashLine);
    const auto frame = [&](const QRect& rect) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(rect);
        painter.setPen(dashes);
        painter.drawRect(rect);
    };
    // The frame sits just outside the box: 2 pixels out at the top left and 1 at the bottom right,
    // where drawRect's pen already adds a pixel.
    if (textBox_) frame(textBox_->geometry().adjusted(-2, -2, 1, 1));
    if (!selected_) return;
    // During a move or resize, the frame follows the mark being dragged rather than the stored
    // one.
    const MarkupItem& mark = gesture_ == Gesture::Move || gesture_ == Gesture::Resize ? gestureMark_ : selectedMark_;
    const std::vector<HandlePlace> handles = MarkHandles(mark);
    // Strokes get only their handles, with no frame.
    if (!std::holds_alternative<StrokeMark>(mark)) {
        const MarkArea box = MarkBounds(mark, MeasuredText);
        frame(
            QRect(pictureOrigin.x() + box.x, pictureOrigin.y() + box.y, box.width, box.height).adjusted(-2, -2, 1, 1));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // pictureOrigin turns picture coordinates into the painter's: a handle at (20, 30) with the
    // origin at (100, 50) is drawn from (117, 77), 6 by 6 plus the pen's pixel.
    for (const HandlePlace& place : handles)
        painter.drawRect(pictureOrigin.x() + place.at.x - kHandleSize / 2,
                         pictureOrigin.y() + place.at.y - kHandleSize / 2, kHandleSize - 1, kHandleSize - 1);
}
