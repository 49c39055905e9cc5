#pragma once
// The image view, right pane of the main window: shows the document's processed picture
// centred (or from the corner with scroll bars where it is larger than the pane) on a light
// grey, or a plain darker grey before there is any picture. It runs the picture commands:
// open (also from the recent-file list), Save As, copy, paste, printing; those that need a
// picture are disabled without one. It opens picture files dropped on it and lets the picture be
// dragged out as a file, and pins it to the screen. The capture commands are CaptureCommands'. The
// mark editor's tool bar sits at its top, and the editor takes the clicks and keys its tools need;
// while an area is chosen for its text, the drag is TextRecognitionCommands'.

#include "app/AnnotationCommands.h"
#include "app/CaptureCommands.h"
#include "app/DragOutSource.h"
#include "app/HistoryCommands.h"
#include "app/MarkEditor.h"
#include "app/MarkFileCommands.h"
#include "app/PinBoard.h"
#include "app/TextRecognitionCommands.h"
#include "app/ViewPrinting.h"
#include "document/DocumentPorts.h"
#include "io/GifReader.h"
#include "shell/CommandRouting.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <string>

class CVistrelDoc;

inline constexpr QRgb kPictureSurroundColour = 0xD0D0D0;
inline constexpr QRgb kEmptyViewColour = 0xC0C0C0;
inline constexpr const char* kRecentFileMissingText =
    QT_TRANSLATE_NOOP("Grabora", "找不到文件 %1，已将它从最近文件列表中删除。");

class CVistrelView : public QAbstractScrollArea, public CommandHandler, public DocumentObserver {
    Q_OBJECT
public:
    CVistrelView(CVistrelDoc& document, QWidget* parent);
    ~CVistrelView() override;

    CommandState QueryCommand(int id) const override;
    void RunCommand(int id) override;
    // A new picture, or none left: the scroll extent follows its size and the view is redrawn.
    // The status bar says when a resize left a picture without pixels.
    void OnDocumentUpdated() override;

    // The scrolled area: the processed picture's size.
    QSize ScrollExtent() const { return extent_; }
    // Where the picture was last drawn on the screen, in the view's logical (unscrolled)
    // coordinates.
    QRect ImagePlacement() const { return placement_; }

    DragOutSource& DragOut() { return dragOut_; }
    // The pictures pinned to the screen; they close with the view.
    PinBoard& Pins() { return pins_; }
    MarkEditor& Editor() { return editor_; }
    HistoryCommands& History() { return history_; }
    // Where a picture pixel is on the viewport, scrolling counted.
    QPoint ViewportPoint(MarkPoint at) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool AcceptDrop(QDropEvent* event);
    // The picture pixel under a viewport point, scrolling counted.
    MarkPoint PicturePoint(QPoint viewportPoint) const;
    void PlaceMarkToolBar();
    void SetScrollExtent(QSize extent);
    void UpdateScrollBars();
    void OpenImage();
    // Opens a picture file; once it is open, it goes to the top of the recent-file list.
    void Open(const std::string& path);
    // A recent-file entry: opened, or taken off the list with a message when the file is gone.
    void OpenRecentFile(size_t slot);
    void Paste();
    void ShowStatusText(const QString& text);

    CVistrelDoc& document_;
    GifReader gifReader_;
    ViewPrinting printing_;
    DragOutSource dragOut_;
    PinBoard pins_{document_, dragOut_, [this](const QString& text) { ShowStatusText(text); }};
    QSize extent_;
    QRect placement_;
    bool noPixelsShown_ = false;  // the status bar says the picture has no pixels
    AnnotationCommands annotations_{document_, this, viewport()};
    MarkFileCommands markFiles_{document_, this};
    TextRecognitionCommands textReading_{document_, this, viewport(),
                                         [this](const QString& text) { ShowStatusText(text); }};
    HistoryCommands history_{document_, this, [this](const RgbImage& picture) { pins_.PinPicture(picture); }};
    CaptureCommands captures_{document_, *this};
    MarkEditor editor_{document_, *this};
};
