#pragma once
// The capture overlay on the screen: a borderless, top-most, override-redirect window over the
// whole primary screen that shows the frozen picture, holds the keyboard and the pointer while it
// runs, forwards every input to the overlay logic and paints exactly the areas the logic names,
// with the pixels the core renders for them. It lives for one capture.

#include "document/CaptureRuns.h"
#include "capture/OverlayPainter.h"
#include "capture/OverlayStateMachine.h"

#include <QDialog>

#include <optional>

// How the arrow keys move the point being chosen. Wayland clients cannot move the real pointer,
// so there the overlay keeps a pointer of its own that the keys move and the marks show.
enum class PointerKind { Real, Drawn };

class CaptureOverlayWidget : public QDialog {
    Q_OBJECT
public:
    // frozen: the screen-sized picture the overlay shows and captures from; windows: the window
    // tree for window mode (may be null otherwise).
    CaptureOverlayWidget(const OverlaySetup& setup, RgbImage frozen, ScreenSize screen, const WindowTree* windows,
                         PointerKind pointerKind = PointerKind::Real);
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
    void GrabInput(int triesLeft);
    void ReleaseInput();
    ScreenPoint ToScreen(const QPointF& local) const;
    OverlayOutcome Outcome() const;

    OverlaySetup setup_;
    RgbImage frozen_;
    ScreenSize screen_;
    const WindowTree* windows_;
    PointerKind pointerKind_;
    ScreenPoint drawnPointer_{-1, -1};  // PointerKind::Drawn: where the pointer is for the keys
    std::optional<CaptureOverlayLogic> logic_;
    TextMask helpText_;
    OverlayLook look_;
};
