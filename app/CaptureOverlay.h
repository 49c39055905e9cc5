#pragma once
// The capture overlay on the screen: shows the frozen picture on one or more surfaces (one over
// the capture area on X11, one full-screen surface per output on Wayland), holds the keyboard and
// the pointer while it runs, forwards every input to the overlay logic and paints exactly the
// areas the logic names, with the pixels the core renders for them. It lives for one capture; a
// change of the monitor layout while it runs cancels it, since the frozen picture no longer
// matches the screen, and so does a surface closed by the desktop or the program's end.

#include "app/OverlaySurface.h"
#include "capture/OverlayPainter.h"
#include "capture/OverlayPointer.h"
#include "capture/OverlayStateMachine.h"
#include "document/CaptureRuns.h"

#include <QEventLoop>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

class CaptureOverlay : public QObject {
    Q_OBJECT
public:
    // frozen: the picture the overlay shows and captures from, in capture coordinates; surfaces:
    // where its parts are shown (at least one); windows: the window tree in the same coordinates
    // for window mode (may be null otherwise); ownWindowsComparable: the tree's ids are the
    // toolkit's own (X11), so picking can skip the overlay's window by id; pointer: the desktop's
    // pointer, or null where a program cannot move it (Wayland): then the overlay keeps a pointer
    // of its own that the arrow keys move and the marks show. steering: how the surfaces reach
    // their outputs where the compositor needs help (may be null).
    CaptureOverlay(const OverlaySetup& setup, RgbImage frozen, const std::vector<OverlaySurfacePlacement>& surfaces,
                   const WindowTree* windows, bool ownWindowsComparable, OverlayPointer* pointer,
                   OverlaySurfaceSteering* steering = nullptr);
    ~CaptureOverlay() override;

    // Runs the overlay to its end and returns what was chosen. A repeat with a stored rectangle
    // ends at once without ever showing.
    OverlayOutcome Run();

    // From the surfaces, in the picture's pixels.
    OverlayPicture Paint(const ScreenRect& area) const;
    void KeyPressed(const QKeyEvent& event, const OverlaySurface& surface);
    void KeyReleased(const QKeyEvent& event);
    void PointerMoved(ScreenPoint point);
    void Button(MouseButton button, ButtonAction action);
    void Cancel();

private:
    void Apply(const OverlayReaction& reaction);
    bool Finished() const;
    void CancelOnLayoutChange();
    void GrabInput(int triesLeft);
    void ReleaseInput();
    OverlaySurface& Main() const { return *surfaces_.front(); }
    OverlayOutcome Outcome() const;
    void ReleaseSettled();
    QStringList ReadoutText() const;
    QFont ReadoutFont() const;

    OverlaySetup setup_;
    RgbImage frozen_;
    const WindowTree* windows_;
    bool ownWindowsComparable_;
    DrawnPointer drawnPointer_;  // follows the real pointer's moves; used when none was given
    OverlayPointer* pointer_;
    OverlaySurfaceSteering* steering_;
    std::vector<std::unique_ptr<OverlaySurface>> surfaces_;  // the main one (keyboard, grabs) first
    std::optional<CaptureOverlayLogic> logic_;
    TextMask helpText_;
    mutable QStringList readoutText_;  // the guided selection's readout as last rendered
    mutable TextMask readoutMask_;
    OverlayLook look_;
    QEventLoop loop_;
    QTimer releaseSettle_;
    std::optional<OverlayKey> releasedKey_;  // let go, unless a press follows before releaseSettle_ ends
    bool cancelled_ = false;
};
