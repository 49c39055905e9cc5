#pragma once
// One window of the capture overlay: shows its part of the frozen picture and hands every input
// to the overlay in the picture's pixels. On X11 one surface lies over the capture area (an
// override-redirect window at the area's place); on Wayland, where a client cannot place itself,
// each output gets a full-screen surface of its own, showing that output's part of the desktop's
// picture at whatever scale the output has.

#include "picture/CaptureGeometry.h"

#include <QWidget>

#include <optional>

class CaptureOverlay;
class QScreen;

struct OverlaySurfacePlacement {
    ScreenRect picture;               // the part of the frozen picture shown
    QScreen* fullScreenOn = nullptr;  // covers this screen; else placed over deviceArea
    ScreenRect deviceArea;            // where on the desktop, in device pixels (X11)

    static OverlaySurfacePlacement OverArea(const ScreenRect& area) {
        return {ScreenRectOf({int32_t(area.Width()), int32_t(area.Height())}), nullptr, area};
    }
    static OverlaySurfacePlacement OnScreen(QScreen* screen, const ScreenRect& picture) {
        return {picture, screen, {}};
    }
};

// Where a compositor opens every new window on the output that has its focus and ignores the
// output a full-screen request names while the window is new (sway): each surface is shown with
// its output focused, and the next waits until the compositor shows it there.
class OverlaySurfaceSteering {
public:
    virtual ~OverlaySurfaceSteering() = default;
    virtual void BeforeShowing(const QScreen& screen) = 0;
    virtual void AfterShowing(const QScreen& screen) = 0;
};

class OverlaySurface : public QWidget {
    Q_OBJECT
public:
    OverlaySurface(CaptureOverlay& overlay, const OverlaySurfacePlacement& placement, QWidget* parent);

    void ShowInPlace(OverlaySurfaceSteering* steering);
    // Repaints the part of `area` (picture pixels) that this surface shows.
    void RepaintPicture(const ScreenRect& area);
    ScreenPoint ToPicture(const QPointF& local) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Picture pixels per logical pixel, across and down.
    QPointF Scale() const;
    void PointerAt(const QPointF& local);
    void PlaceOverArea();

    CaptureOverlay& overlay_;
    OverlaySurfacePlacement placement_;
    std::optional<QPointF> lastPointer_;
};
