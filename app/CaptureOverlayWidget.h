#pragma once
// The capture overlay on the screen: a borderless, top-most, override-redirect window over the
// capture area (the primary monitor, or every monitor) that shows the frozen picture, holds the
// keyboard and the pointer while it runs, forwards every input to the overlay logic and paints
// exactly the areas the logic names, with the pixels the core renders for them. On Wayland it is
// a full-screen window on the primary output. It lives for one capture; a change of the monitor
// layout while it runs cancels it, since the frozen picture no longer matches the screen.

#include "capture/OverlayPainter.h"
#include "capture/OverlayPointer.h"
#include "capture/OverlayStateMachine.h"
#include "document/CaptureRuns.h"

#include <QDialog>

#include <optional>

class CaptureOverlayWidget : public QDialog {
    Q_OBJECT
public:
    // frozen: the area-sized picture the overlay shows and captures from; area: where it lies on
    // the desktop, in device pixels; windows: the window tree in the area's coordinates for window
    // mode (may be null otherwise); pointer: the desktop's pointer, or null where a program cannot
    // move it (Wayland): then the overlay keeps a pointer of its own that the arrow keys move and
    // the marks show.
    CaptureOverlayWidget(const OverlaySetup& setup, RgbImage frozen, const ScreenRect& area, const WindowTree* windows,
                         OverlayPointer* pointer);
    ~CaptureOverlayWidget() override;

    // Runs the overlay modally to its end and returns what was chosen. A repeat with a stored
    // rectangle ends at once without ever showing.
    OverlayOutcome Run();

    const CaptureOverlayLogic& Logic() const { return *logic_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Apply(const OverlayReaction& reaction);
    void PlaceOverArea();
    void CancelOnLayoutChange();
    void GrabInput(int triesLeft);
    void ReleaseInput();
    ScreenPoint ToScreen(const QPointF& local) const;
    OverlayOutcome Outcome() const;

    OverlaySetup setup_;
    RgbImage frozen_;
    ScreenRect area_;
    ScreenSize screen_;
    const WindowTree* windows_;
    DrawnPointer drawnPointer_;  // follows the real pointer's moves; used when none was given
    OverlayPointer* pointer_;
    std::optional<CaptureOverlayLogic> logic_;
    TextMask helpText_;
    OverlayLook look_;
};
