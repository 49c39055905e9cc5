#pragma once
// One picture pinned to the screen: a frameless window that stays above the others, showing the
// picture at its own device pixels until it is zoomed. Dragging with the left button moves it;
// the wheel zooms it about the pointer, Ctrl+wheel makes it more or less translucent; Ctrl+C
// copies the picture, Ctrl and a drag drags it out as a file, as the image view does; Escape
// closes it. The right-button menu offers the same and "close all pins". Where the desktop keeps
// no ordinary window on top (Wayland), the menu says so.

#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"

#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class CVistrelDoc;
class DragOutSource;

class PinWindow : public QWidget {
    Q_OBJECT
public:
    struct Ports {
        CVistrelDoc& document;  // its clipboard, and the drag-out format and switch
        DragOutSource& dragOut;
        std::function<void(const QString&)> report;  // the drag-out's size line
        std::function<void()> closeAll;
    };

    PinWindow(const RgbImage& picture, Ports ports);

    // Shows the pin with its top-left pixel at the desktop place (device pixels), or centred on
    // the screen under the pointer.
    void ShowAt(std::optional<ScreenPoint> place);

    const RgbImage& Picture() const { return picture_; }
    int ZoomPercent() const { return zoom_; }
    int OpacityPercent() const { return opacity_; }
    // The zoom about a point inside the pin, which stays where it is on the screen.
    void SetZoom(int percent, QPointF about);
    void SetOpacity(int percent);
    void CopyToClipboard();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The window's size for the zoom on its screen now.
    void FitSize();

    RgbImage picture_;
    Ports ports_;
    int zoom_ = 100;
    int opacity_ = 100;
    // Where a left-button press began, inside the pin; a press with Ctrl drags the file out.
    std::optional<QPoint> pressedAt_;
    bool dragOutPress_ = false;
    int wheelRemainder_ = 0;
};
