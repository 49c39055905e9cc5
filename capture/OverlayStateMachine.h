#pragma once
// What the capture overlay does, without a window: it takes plain input (pointer moves, buttons,
// keys) and answers with the new state, the area to repaint, the cursor shape and where to move
// the pointer. The widget that shows the overlay freezes the screen, forwards every event here,
// paints what OverlayPainter renders for each repaint area and closes when a reaction says
// finished. All coordinates are screen device pixels (picture/CaptureGeometry.h).
//
// Lifecycle: construct with the setup, call Open() once the frozen image exists, forward input
// until a reaction reports finished, then read Phase(), ResultRect() and CaptureArea().

#include "capture/WindowTree.h"
#include "picture/CaptureGeometry.h"

#include <optional>

enum class OverlayMode {
    Region,  // two corners, optionally through the magnifier
    Window,  // the window under the pointer
    Repeat,  // a stored rectangle, taken at once without showing anything
    Crop,    // two corners on the raw capture, centred on a grey canvas
};

struct OverlaySetup {
    OverlayMode mode = OverlayMode::Region;
    bool magnifierOn = false;
    bool maskOutside = false;  // window mode: tint everything outside the highlighted window
    ScreenRect storedRect;     // repeat mode; used only when its right differs from its left
    // Repeat mode for a full-screen capture: the screen reader replaces storedRect by the screen
    // it finds once it has read it (on Wayland only the picture tells the output's pixels).
    bool fullScreen = false;
    ScreenSize cropImageSize;  // crop mode: the raw capture's size
    // Region and crop modes, chosen by the user: a press, a drag and a release take the region
    // (two clicks still do), the screen outside the selection is dimmed and a readout beside the
    // pointer tells the selection's size (before it, the point's position) and the colour under it.
    bool guided = false;

    static OverlaySetup Region(bool magnifierOn);
    static OverlaySetup Window(bool maskOutside);
    static OverlaySetup Repeat(const ScreenRect& storedRect);
    static OverlaySetup FullScreen(const ScreenRect& expectedScreen);
    static OverlaySetup Crop(ScreenSize imageSize);
};

enum class OverlayPhase {
    PickingWindow,  // window mode, from the start
    FirstCorner,
    SecondCorner,  // the first corner is fixed; there is no way back
    Confirmed,
    Cancelled,
};

enum class OverlayCursor {
    Arrow,         // the platform's default; window mode
    FirstCorner,   // 32 x 32, hot spot (10, 10)
    SecondCorner,  // 32 x 32, hot spot (22, 22)
    Magnifier,     // 32 x 32, hot spot (10, 10)
};

enum class MouseButton { Left, Right, Other };
// A platform double-click arrives as press, release, DoubleClick, release: the widget must forward
// the second press as DoubleClick, not as a Press.
enum class ButtonAction { Press, DoubleClick, Release };

enum class OverlayKey { Enter, Escape, Left, Up, Right, Down, Z, C, M, Other };

struct KeyModifiers {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool windows = false;
};

struct KeyPress {
    OverlayKey key = OverlayKey::Other;
    // Held modifiers do not change a key's meaning (keys held with Alt count like any other).
    KeyModifiers modifiers;
    ScreenPoint pointer;  // where the pointer is now; the arrow keys move it from here
};

struct OverlayReaction {
    std::optional<ScreenRect> repaint;         // the area to paint again (the whole screen for "everything")
    std::optional<OverlayCursor> cursor;       // set this cursor shape now
    std::optional<ScreenPoint> movePointerTo;  // move the real pointer; the platform then reports the move
    std::optional<ScreenPoint> copyColourOf;   // put this frozen pixel's colour on the clipboard as text
    bool finished = false;                     // Phase() is now Confirmed or Cancelled: close the overlay
};

// The window's title in window mode (window managers and the window tree see it).
inline constexpr const char* kWindowModeTitle = "Capture";

class CaptureOverlayLogic {
public:
    static constexpr int32_t kMagnifierSize = 40;  // side of the enlarged source square
    static constexpr int32_t kZoom = 3;
    static constexpr int32_t kMagnifierHalf = kZoom * (kMagnifierSize / 2);  // 60
    static constexpr int32_t kCrossArm = 20;                                 // the cross reaches from -20 through +19
    // Guided selection: a release this far from the press on both axes ends a drag; nearer, the
    // press was a click and the second corner is still to come.
    static constexpr int32_t kDragMinimum = 3;
    // The readout's box, this far right of and below the point (left of or above it where the
    // screen ends), in screen pixels; below the magnifier's frame while that shows. It holds two
    // lines: the position, size or measure, and the colour.
    static constexpr int32_t kReadoutOffset = 16;
    static constexpr int32_t kReadoutWidth = 280;
    static constexpr int32_t kReadoutHeight = 50;

    // windows: the desktop's windows, needed in window mode only (may be null otherwise);
    // overlayWindow: the overlay's own window, which picking skips.
    CaptureOverlayLogic(const OverlaySetup& setup, ScreenSize screen, const WindowTree* windows = nullptr,
                        WindowId overlayWindow = kNoWindow);

    // The frozen image exists. Repeat with a stored rectangle finishes here; every other mode
    // starts choosing and wants everything painted.
    OverlayReaction Open();
    OverlayReaction PointerMoved(ScreenPoint pointer);
    OverlayReaction Button(MouseButton button, ButtonAction action);
    OverlayReaction Key(const KeyPress& press);
    // Only the measuring key's release means anything; auto-repeated releases are not forwarded.
    OverlayReaction KeyReleased(OverlayKey key);

    // The cursor rule; the reactions to pointer events carry it already.
    OverlayCursor Cursor() const;

    // The square the magnifier shows around its point: 120 x 120, drawn with a black frame.
    static ScreenRect MagnifierFrame(ScreenPoint centre) {
        return {centre.x - kMagnifierHalf, centre.y - kMagnifierHalf, centre.x + kMagnifierHalf,
                centre.y + kMagnifierHalf};
    }

    OverlayMode Mode() const { return mode_; }
    OverlayPhase Phase() const { return phase_; }
    bool IsWindowMode() const { return mode_ == OverlayMode::Window; }
    bool MagnifierOn() const { return magnifierOn_; }
    bool MaskOutside() const { return maskOutside_; }
    ScreenSize Screen() const { return screen_; }
    ScreenPoint FirstPoint() const { return first_; }
    ScreenPoint SecondPoint() const { return second_; }
    // The marks (cross, magnifier) stay on the first point while it is chosen and after it was
    // fixed, until the pointer moves and so gives the second point a place.
    bool MarksFirstPoint() const {
        return phase_ == OverlayPhase::FirstCorner || (phase_ == OverlayPhase::SecondCorner && !secondPointSet_);
    }
    // The point the magnifier follows.
    ScreenPoint ActivePoint() const { return MarksFirstPoint() ? first_ : second_; }
    bool Guided() const { return guided_; }
    // Guided selection: the rectangle chosen so far, once the second point has a place.
    std::optional<ScreenRect> Selection() const;
    // Guided selection: where the readout goes for the point the marks follow.
    ScreenRect ReadoutBox() const;
    // The pixel the point shows: the second point lies just past the selection, so while a
    // selection has a size it is the pixel before the point.
    ScreenPoint PixelUnderPoint() const;
    // Guided selection: while the measuring key is held, where the measure starts (the first
    // corner once fixed, else where the pointer was when the key went down).
    std::optional<ScreenPoint> MeasureAnchor() const { return measureAnchor_; }
    // The colour under the point was copied, and the pointer has not moved since.
    bool ColourCopied() const { return colourCopied_; }
    // Crop mode: where the raw capture lies on the canvas; the points stay inside it.
    std::optional<ScreenRect> ImageRect() const { return imageRect_; }

    // After Confirmed: the chosen rectangle, normalised but not clamped (what repeat stores) ...
    ScreenRect ResultRect() const { return result_; }
    // ... and the same clamped to the screen: the pixels to copy from the frozen image.
    ScreenRect CaptureArea() const { return captureArea_; }

private:
    OverlayReaction Finish();
    OverlayReaction Cancel();
    OverlayReaction RepaintEverything() const;
    OverlayReaction ToggleMagnifier();
    OverlayReaction PickWindow(ScreenPoint pointer);
    ScreenPoint KeptInsideImage(ScreenPoint p) const;
    ScreenRect MarksArea() const;  // what the current marks cover, for the repaint after a move
    OverlayReaction Measure(bool on);
    OverlayReaction CopyColour();
    bool Choosing() const { return phase_ == OverlayPhase::FirstCorner || phase_ == OverlayPhase::SecondCorner; }

    OverlayMode mode_;
    ScreenSize screen_;
    const WindowTree* windows_;
    WindowId overlayWindow_;
    bool magnifierOn_;
    bool maskOutside_;
    bool guided_;
    bool dragging_ = false;  // guided: the left button went down on the first corner and is held
    std::optional<ScreenRect> imageRect_;
    OverlayPhase phase_;
    ScreenPoint first_{-1, -1};
    ScreenPoint second_{-1, -1};
    bool secondPointSet_ = false;  // a pointer move placed the second point
    std::optional<ScreenPoint> measureAnchor_;
    bool colourCopied_ = false;
    ScreenRect result_;
    ScreenRect captureArea_;
};
