#include "app/CVistrelView.h"

#include "app/ExportDialog.h"
#include "app/MarkToolBar.h"
#include "app/OpenDialog.h"
#include "app/QtClipboardPort.h"
#include "app/RgbQImage.h"
#include "app/Texts.h"
#include "app/ViewGeometry.h"
#include "document/CVistrelDoc.h"
#include "document/DocumentFiles.h"
#include "platform/QtProfileStore.h"
#include "settings/RecentFileList.h"
#include "shell/CommandIds.h"
#include "shell/PictureCommands.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <new>

namespace {

// A drop names a picture file when its first URL is a local file; the others are not looked at.
QString FirstDroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().isEmpty()) return {};
    const QUrl first = data->urls().first();
    return first.isLocalFile() ? first.toLocalFile() : QString();
}

// The place in the recent-file list a File menu entry stands for, or -1 for another command.
int RecentFileSlot(int id) {
    const int slot = id - CommandId::RecentFile;
    return slot >= 0 && slot < int(kRecentFileCount) ? slot : -1;
}

void SetScrollRange(QScrollBar* bar, int extent, int visible) {
    bar->setRange(0, std::max(0, extent - visible));
    bar->setPageStep(std::max(1, visible));
    bar->setSingleStep(std::max(1, visible / 10));
}

}  // namespace

CVistrelView::CVistrelView(CVistrelDoc& document, QWidget* parent)
    : QAbstractScrollArea(parent), document_(document), printing_(document) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Drops arrive at the drawing area, which hands them on to the view.
    viewport()->setAcceptDrops(true);
    // Every paint covers the whole pane, so nothing needs erasing first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    document_.AddObserver(this);
    SetScrollExtent(QSize(document_.ProcessedWidth(), document_.ProcessedHeight()));
    // The mark tool bar takes a strip above the drawing area.
    setViewportMargins(0, editor_.ToolBar()->sizeHint().height(), 0, 0);
}

CVistrelView::~CVistrelView() {
    document_.RemoveObserver(this);
}

CommandState CVistrelView::QueryCommand(int id) const {
    if (NeedsPicture(id) && !document_.HasImage()) return CommandState::Disabled;
    if (const int slot = RecentFileSlot(id); slot >= 0)
        return size_t(slot) < ReadRecentFiles(QtProfileStore()).size() ? CommandState::Enabled : CommandState::Disabled;
    if (const CommandState state = annotations_.QueryCommand(id); state != CommandState::NotHandled) return state;
    if (const CommandState state = markFiles_.QueryCommand(id); state != CommandState::NotHandled) return state;
    if (const CommandState state = textReading_.QueryCommand(id); state != CommandState::NotHandled) return state;
    if (const CommandState state = history_.QueryCommand(id); state != CommandState::NotHandled) return state;
    if (const CommandState state = captures_.QueryCommand(id); state != CommandState::NotHandled) return state;
    switch (id) {
        case CommandId::OpenImage:
        case CommandId::SaveAs:
        case CommandId::Copy:
        case CommandId::Paste:
        case CommandId::PinToScreen:
        case CommandId::Print:
        case CommandId::PrintDirect:
        case CommandId::PrintPreview:
        case CommandId::PrintSetup: return CommandState::Enabled;
        default: return CommandState::NotHandled;
    }
}

void CVistrelView::RunCommand(int id) {
    if (annotations_.RunCommand(id)) return;
    if (markFiles_.RunCommand(id)) return;
    if (textReading_.RunCommand(id)) return;
    if (history_.RunCommand(id)) return;
    if (captures_.RunCommand(id)) return;
    if (const int slot = RecentFileSlot(id); slot >= 0) {
        OpenRecentFile(size_t(slot));
        return;
    }
    switch (id) {
        case CommandId::OpenImage: OpenImage(); break;
        case CommandId::SaveAs: {
            QtProfileStore store;
            ExportImage(document_, store, this);
            break;
        }
        case CommandId::Copy: document_.CopyToClipboard(this); break;
        case CommandId::Paste: Paste(); break;
        case CommandId::PinToScreen:
            if (const RgbImage* picture = document_.ProcessedImage())
                pins_.PinPicture(*picture, document_.CapturePlace());
            break;
        case CommandId::Print: printing_.PrintWithDialog(this); break;
        case CommandId::PrintDirect: printing_.PrintDirect(); break;
        case CommandId::PrintPreview: printing_.Preview(this); break;
        case CommandId::PrintSetup: printing_.PageSetup(this); break;
        default: break;
    }
}

void CVistrelView::OnDocumentUpdated() {
    // Also when the picture was released (out of memory): the view shows at once that nothing is
    // left to save or copy.
    SetScrollExtent(QSize(document_.ProcessedWidth(), document_.ProcessedHeight()));
    editor_.DocumentChanged();
    viewport()->update();
    // Only a resize to a zero side leaves a picture without pixels; the empty view alone would
    // not say why the picture vanished.
    const RgbImage* picture = document_.ProcessedImage();
    const bool noPixels = picture && picture->empty();
    if (noPixels) {
        ShowStatusText(Texts::tr("调整大小后的图像没有像素 (%1 × %2)。").arg(picture->width).arg(picture->height));
    } else if (noPixelsShown_) {
        ShowStatusText({});
    }
    noPixelsShown_ = noPixels;
}

void CVistrelView::OpenImage() {
    std::string path;
    {
        QtProfileStore store;
        path = ChooseImageToOpen(store, this);
    }
    if (!path.empty()) Open(path);
}

void CVistrelView::Open(const std::string& path) {
    if (!ImportImage(document_, this, path, gifReader_)) return;
    QtProfileStore store;
    NoteRecentFile(store, QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
}

void CVistrelView::OpenRecentFile(size_t slot) {
    QtProfileStore store;
    const std::vector<std::string> files = ReadRecentFiles(store);
    if (slot >= files.size()) return;
    const std::string& path = files[slot];
    if (!QFileInfo::exists(QString::fromStdString(path))) {
        ForgetRecentFile(store, path);
        if (MessageSink* sink = document_.Ports().messages)
            sink->ShowMessage(Texts::tr(kRecentFileMissingText)
                                  .arg(QDir::toNativeSeparators(QString::fromStdString(path)))
                                  .toStdString());
        return;
    }
    Open(path);
}

void CVistrelView::Paste() {
    std::optional<RgbImage> picture;
    try {
        picture = ClipboardPicture();
    } catch (const std::bad_alloc&) {
        if (MessageSink* sink = document_.Ports().messages) sink->ShowMessage(Translated(kOutOfMemoryText));
    }
    PasteImage(document_, this, picture ? &*picture : nullptr);
}

void CVistrelView::ShowStatusText(const QString& text) {
    if (auto* frame = qobject_cast<QMainWindow*>(window())) frame->statusBar()->showMessage(text);
}

void CVistrelView::SetScrollExtent(QSize extent) {
    extent_ = extent;
    UpdateScrollBars();
}

void CVistrelView::UpdateScrollBars() {
    const QSize visible = viewport()->size();
    SetScrollRange(horizontalScrollBar(), extent_.width(), visible.width());
    SetScrollRange(verticalScrollBar(), extent_.height(), visible.height());
}

void CVistrelView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const RgbImage* picture = document_.ProcessedImage();
    if (!picture || picture->empty()) {
        painter.fillRect(viewport()->rect(), QColor(kEmptyViewColour));
        return;
    }
    painter.fillRect(viewport()->rect(), QColor(kPictureSurroundColour));
    const QImage image = RgbImageView(*picture);
    placement_ = ScreenPlacement(viewport()->size(), image.size());
    // Logical coordinates are the viewport's shifted by the scroll position.
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect onScreen = placement_.translated(-scroll);
    // Only the exposed part of the picture is converted for drawing.
    const QRect exposed = onScreen.intersected(event->rect());
    if (!exposed.isEmpty()) painter.drawImage(exposed.topLeft(), image, exposed.translated(-onScreen.topLeft()));
    editor_.Paint(painter, onScreen.topLeft());
    textReading_.Paint(painter, onScreen.topLeft());
}

void CVistrelView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    PlaceMarkToolBar();
}

void CVistrelView::PlaceMarkToolBar() {
    const QRect drawing = viewport()->geometry();
    editor_.ToolBar()->setGeometry(drawing.left(), 0, drawing.width(), drawing.top());
}

MarkPoint CVistrelView::PicturePoint(QPoint viewportPoint) const {
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QPoint at = viewportPoint + scroll - placement_.topLeft();
    return {at.x(), at.y()};
}

QPoint CVistrelView::ViewportPoint(MarkPoint at) const {
    const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return QPoint(at.x, at.y) + placement_.topLeft() - scroll;
}

void CVistrelView::mousePressEvent(QMouseEvent* event) {
    // An armed stamp takes the click, at the picture pixel under it; then the mark editor.
    const MarkPoint at = PicturePoint(event->position().toPoint());
    if (textReading_.Press(event->button(), at)) return;
    if (event->button() == Qt::LeftButton && annotations_.PlaceArmedStamp(QPoint(at.x, at.y))) return;
    if (editor_.Press(event->button(), at)) return;
    if (event->button() == Qt::LeftButton)
        dragOut_.Start(document_, this, [this](const QString& text) { ShowStatusText(text); });
    QAbstractScrollArea::mousePressEvent(event);
}

void CVistrelView::mouseMoveEvent(QMouseEvent* event) {
    const MarkPoint at = PicturePoint(event->position().toPoint());
    if (textReading_.Drag(at)) return;
    if (event->buttons() & Qt::LeftButton) {
        editor_.Drag(at);
    } else if (!annotations_.StampArmed()) {
        editor_.Hover(at);
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CVistrelView::mouseReleaseEvent(QMouseEvent* event) {
    const MarkPoint at = PicturePoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton && !textReading_.Release(at)) editor_.Release(at);
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CVistrelView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !annotations_.StampArmed() &&
        editor_.DoubleClick(PicturePoint(event->position().toPoint())))
        return;
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

void CVistrelView::contextMenuEvent(QContextMenuEvent* event) {
    if (!editor_.ContextMenu(PicturePoint(event->pos()), event->globalPos()) &&
        !textReading_.ContextMenu(event->globalPos()))
        QAbstractScrollArea::contextMenuEvent(event);
}

void CVistrelView::keyPressEvent(QKeyEvent* event) {
    if (editor_.Key(*event)) return;
    if (event->key() == Qt::Key_Escape && textReading_.Cancel()) return;
    QAbstractScrollArea::keyPressEvent(event);
}

// Dropped files are only ever read: the drop is taken as a copy whatever the source proposed.
// The view's last drag-out is refused, so dragging the picture back onto the view (or a press
// that never leaves it) ends as a cancelled drag and opens nothing.
bool CVistrelView::AcceptDrop(QDropEvent* event) {
    const QString path = FirstDroppedFile(event->mimeData());
    if (path.isEmpty() || path.toStdString() == dragOut_.LastPath() || !(event->possibleActions() & Qt::CopyAction))
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

void CVistrelView::dragEnterEvent(QDragEnterEvent* event) {
    AcceptDrop(event);
}

void CVistrelView::dragMoveEvent(QDragMoveEvent* event) {
    AcceptDrop(event);
}

void CVistrelView::dropEvent(QDropEvent* event) {
    if (!AcceptDrop(event)) return;
    const std::string path = FirstDroppedFile(event->mimeData()).toStdString();
    // Opened once the drop has ended, so a message about the file never holds up the program
    // the file came from.
    QTimer::singleShot(0, this, [this, path] { Open(path); });
}
