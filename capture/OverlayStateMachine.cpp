/*
 * Turns overlay input into state changes and reactions. The constructor fixes the mode and
 * starting phase, and Open() either finishes a stored repeat at once or asks for a full repaint.
 * The event methods then move the two points through FirstCorner and SecondCorner until Finish()
 * or Cancel() ends the session. Each change to the marks is reported as the bounding box of what
 * they covered before and after it.
 */
#include "capture/OverlayStateMachine.h"

#include "capture/FrozenScreen.h"
#include "capture/WindowPicking.h"

#include <algorithm>
#include <cstdlib>

OverlaySetup OverlaySetup::Region(bool magnifierOn) {
    OverlaySetup setup;
    setup.magnifierOn = magnifierOn;
    return setup;
}

OverlaySetup OverlaySetup::Window(bool maskOutside) {
    OverlaySetup setup;
    setup.mode = OverlayMode::Window;
    setup.maskOutside = maskOutside;
    return setup;
}

OverlaySetup OverlaySetup::Repeat(const ScreenRect& storedRect) {
    OverlaySetup setup;
    setup.mode = OverlayMode::Repeat;
    setup.storedRect = storedRect;
    return setup;
}

OverlaySetup OverlaySetup::FullScreen(const ScreenRect& expectedScreen) {
    OverlaySetup setup = Repeat(expectedScreen);
    setup.fullScreen = true;
    return setup;
}

OverlaySetup OverlaySetup::Crop(ScreenSize imageSize) {
    OverlaySetup setup;
    setup.mode = OverlayMode::Crop;
    setup.cropImageSize = imageSize;
    return setup;
}

namespace {

// Nothing stored yet: repeat falls back to choosing a region, magnifier off.
OverlayMode EffectiveMode(const OverlaySetup& setup) {
    // Only a zero width counts as nothing stored; a rectangle with width but no height still
    // repeats, and Finish then cancels it as empty.
    if (setup.mode == OverlayMode::Repeat && setup.storedRect.right == setup.storedRect.left)
        return OverlayMode::Region;
    return setup.mode;
}

}  // namespace

// magnifierOn_ tests the requested mode, so a repeat that falls back to Region starts with the
// magnifier off. Masking applies only to Window, and guidance only to Region or Crop.
CaptureOverlayLogic::CaptureOverlayLogic(const OverlaySetup& setup, ScreenSize screen, const WindowTree* windows,
                                         WindowId overlayWindow)
    : mode_(EffectiveMode(setup)),
      screen_(screen),
      windows_(windows),
      overlayWindow_(overlayWindow),
      magnifierOn_(setup.mode == OverlayMode::Region && setup.magnifierOn),
      maskOutside_(mode_ == OverlayMode::Window && setup.maskOutside),
      guided_((mode_ == OverlayMode::Region || mode_ == OverlayMode::Crop) && setup.guided),
      phase_(mode_ == OverlayMode::Window ? OverlayPhase::PickingWindow : OverlayPhase::FirstCorner),
      result_(mode_ == OverlayMode::Repeat ? setup.storedRect : ScreenRect{}) {
    if (mode_ == OverlayMode::Crop) imageRect_ = CropImagePlacement(setup.cropImageSize, screen);
}

OverlayReaction CaptureOverlayLogic::Open() {
    if (mode_ == OverlayMode::Repeat) {
        // Repeat ends through the same Finish path as a click, so the stored rectangle is clamped
        // to the screen like a chosen one.
        first_ = {result_.left, result_.top};
        second_ = {result_.right, result_.bottom};
        return Finish();
    }
    OverlayReaction reaction = RepaintEverything();
    reaction.cursor = Cursor();
    return reaction;
}

OverlayCursor CaptureOverlayLogic::Cursor() const {
    if (IsWindowMode()) return OverlayCursor::Arrow;
    if (magnifierOn_) return OverlayCursor::Magnifier;
    return phase_ == OverlayPhase::SecondCorner ? OverlayCursor::SecondCorner : OverlayCursor::FirstCorner;
}

OverlayReaction CaptureOverlayLogic::PointerMoved(ScreenPoint pointer) {
    if (phase_ == OverlayPhase::PickingWindow) {
        OverlayReaction reaction = PickWindow(pointer);
        reaction.cursor = Cursor();
        return reaction;
    }
    if (!Choosing()) return {};
    const ScreenRect before = MarksArea();
    (phase_ == OverlayPhase::FirstCorner ? first_ : second_) = KeptInsideImage(pointer);
    secondPointSet_ = phase_ == OverlayPhase::SecondCorner;
    colourCopied_ = false;
    OverlayReaction reaction;
    // Old and new mark areas are joined. For example, with neither magnifier nor guidance, a
    // first-corner cross moving from (100,100) to (105,100) repaints (80,80)-(125,120).
    reaction.repaint = BoundingRect(before, MarksArea());
    reaction.cursor = Cursor();
    return reaction;
}

OverlayReaction CaptureOverlayLogic::Button(MouseButton button, ButtonAction action) {
    if (phase_ != OverlayPhase::PickingWindow && !Choosing()) return {};
    // The platform asks for the cursor before it delivers a button, so the shape follows the
    // state as it was before this event.
    const OverlayCursor cursorBefore = Cursor();
    OverlayReaction reaction;
    // Only Press counts for the left button, so the DoubleClick of a fast double click neither
    // fixes nor finishes anything.
    if (button == MouseButton::Left && action == ButtonAction::Press) {
        if (phase_ == OverlayPhase::FirstCorner) {
            const ScreenRect before = MarksArea();
            phase_ = OverlayPhase::SecondCorner;
            // In guided mode the press also starts a drag, so the matching release can end the
            // selection without a second click.
            dragging_ = guided_;
            reaction.repaint = BoundingRect(before, MarksArea());
        } else {
            reaction = Finish();
        }
    } else if (button == MouseButton::Left && action == ButtonAction::Release && dragging_) {
        dragging_ = false;
        // A release counts as a drag only if a move placed the second point at least kDragMinimum
        // from the first on both axes. Press at (10,10) and release at (14,12) is a click, so the
        // second corner still waits for a press.
        const bool dragged = secondPointSet_ && std::abs(second_.x - first_.x) >= kDragMinimum &&
                             std::abs(second_.y - first_.y) >= kDragMinimum;
        if (dragged) reaction = Finish();
    } else if (button == MouseButton::Right && action != ButtonAction::Release && !IsWindowMode()) {
        reaction = ToggleMagnifier();
    }
    reaction.cursor = cursorBefore;
    return reaction;
}

OverlayReaction CaptureOverlayLogic::Key(const KeyPress& press) {
    if (press.key == OverlayKey::Escape && (Choosing() || phase_ == OverlayPhase::PickingWindow)) return Cancel();
    if (!Choosing()) return {};
    OverlayReaction reaction;
    // The arrow keys work from the pointer's reported position and only ask the platform to move
    // it. The move event that follows updates the points.
    const ScreenPoint p = press.pointer;
    switch (press.key) {
        case OverlayKey::Enter:
            // A first Enter fixes the first corner like a left press but starts no drag; a second
            // Enter finishes.
            if (phase_ == OverlayPhase::SecondCorner) return Finish();
            {
                const ScreenRect before = MarksArea();
                phase_ = OverlayPhase::SecondCorner;
                reaction.repaint = BoundingRect(before, MarksArea());
            }
            break;
        // Left and Up stop at 0; Right and Down leave the limit to the platform's pointer.
        case OverlayKey::Left: reaction.movePointerTo = ScreenPoint{std::max(0, p.x - 1), p.y}; break;
        case OverlayKey::Up: reaction.movePointerTo = ScreenPoint{p.x, std::max(0, p.y - 1)}; break;
        case OverlayKey::Right: reaction.movePointerTo = ScreenPoint{p.x + 1, p.y}; break;
        case OverlayKey::Down: reaction.movePointerTo = ScreenPoint{p.x, p.y + 1}; break;
        case OverlayKey::Z: reaction = ToggleMagnifier(); break;
        case OverlayKey::C: reaction = CopyColour(); break;
        case OverlayKey::M: reaction = Measure(true); break;
        case OverlayKey::Escape:
        case OverlayKey::Other: break;
    }
    return reaction;
}

OverlayReaction CaptureOverlayLogic::KeyReleased(OverlayKey key) {
    if (key != OverlayKey::M || !Choosing()) return {};
    return Measure(false);
}

OverlayReaction CaptureOverlayLogic::Measure(bool on) {
    // A press while the measure already runs, such as an auto-repeat, leaves the anchor where the
    // key first went down.
    if (!guided_ || on == measureAnchor_.has_value()) return {};
    const ScreenRect before = MarksArea();
    if (on) {
        measureAnchor_ = phase_ == OverlayPhase::SecondCorner ? first_ : ActivePoint();
    } else {
        measureAnchor_.reset();
    }
    OverlayReaction reaction;
    reaction.repaint = BoundingRect(before, MarksArea());
    return reaction;
}

OverlayReaction CaptureOverlayLogic::CopyColour() {
    const ScreenPoint pixel = PixelUnderPoint();
    // Nothing is copied for a pixel off the screen, such as the initial (-1,-1) or the pixel
    // before a second point at x = 0.
    if (!ScreenRectOf(screen_).Contains(pixel)) return {};
    colourCopied_ = true;
    OverlayReaction reaction;
    reaction.copyColourOf = pixel;
    if (guided_) reaction.repaint = ReadoutBox();
    return reaction;
}

OverlayReaction CaptureOverlayLogic::Finish() {
    // result_ keeps the unclamped rectangle for repeat, and captureArea_ is cut to the screen. On
    // 1920x1080, points (-20,50) and (300,10) give result (-20,10)-(300,50) and capture area
    // (0,10)-(300,50).
    result_ = NormalisedRect(first_, second_);
    captureArea_ = {std::max(result_.left, 0), std::max(result_.top, 0), std::min(result_.right, screen_.width),
                    std::min(result_.bottom, screen_.height)};
    // A rectangle with no width or height left on screen cancels instead of confirming, for
    // example two clicks at one point.
    if (captureArea_.Width() < 1 || captureArea_.Height() < 1) return Cancel();
    phase_ = OverlayPhase::Confirmed;
    OverlayReaction reaction;
    reaction.finished = true;
    return reaction;
}

OverlayReaction CaptureOverlayLogic::Cancel() {
    phase_ = OverlayPhase::Cancelled;
    OverlayReaction reaction;
    reaction.finished = true;
    return reaction;
}

OverlayReaction CaptureOverlayLogic::RepaintEverything() const {
    OverlayReaction reaction;
    reaction.repaint = ScreenRectOf(screen_);
    return reaction;
}

OverlayReaction CaptureOverlayLogic::ToggleMagnifier() {
    magnifierOn_ = !magnifierOn_;
    return RepaintEverything();
}

OverlayReaction CaptureOverlayLogic::PickWindow(ScreenPoint pointer) {
    if (!windows_) return {};
    const std::optional<ScreenRect> picked = PickWindowRect(*windows_, pointer, overlayWindow_);
    if (!picked) return {};  // the previous highlight stays
    first_ = {picked->left, picked->top};
    second_ = {picked->right, picked->bottom};
    return RepaintEverything();
}

std::optional<ScreenRect> CaptureOverlayLogic::Selection() const {
    if (phase_ != OverlayPhase::SecondCorner || !secondPointSet_) return std::nullopt;
    return NormalisedRect(first_, second_);
}

ScreenRect CaptureOverlayLogic::ReadoutBox() const {
    const ScreenPoint p = ActivePoint();
    // Beside the point, or under the magnifier's frame (its left edges in line) while that shows.
    const int32_t below = magnifierOn_ ? kMagnifierHalf + 4 : kReadoutOffset;
    int32_t left = 0;
    if (magnifierOn_) {
        // With the magnifier, the box's left edge lines up with the frame's and is kept on screen.
        // At x = 1900 on a 1920-wide screen, left = clamp(1840, 0, 1640) = 1640.
        left = std::clamp(p.x - kMagnifierHalf, 0, std::max(0, screen_.width - kReadoutWidth));
    } else {
        left = p.x + kReadoutOffset;
        // Without the magnifier, the box flips left of the point when it would overrun. At x =
        // 1700, 1716 + 280 > 1920, so left = 1700 - 16 - 280 = 1404.
        if (left + kReadoutWidth > screen_.width) left = p.x - kReadoutOffset - kReadoutWidth;
    }
    int32_t top = p.y + below;
    if (top + kReadoutHeight > screen_.height) top = p.y - below - kReadoutHeight;
    return {left, top, left + kReadoutWidth, top + kReadoutHeight};
}

ScreenPoint CaptureOverlayLogic::PixelUnderPoint() const {
    const ScreenPoint p = ActivePoint();
    return Selection() ? ScreenPoint{p.x - 1, p.y - 1} : p;
}

ScreenPoint CaptureOverlayLogic::KeptInsideImage(ScreenPoint p) const {
    if (!imageRect_) return p;
    // Right and bottom are inclusive bounds, so the second point can sit one past the image's last
    // pixel and a selection can span the whole image.
    return {std::clamp(p.x, imageRect_->left, imageRect_->right), std::clamp(p.y, imageRect_->top, imageRect_->bottom)};
}

ScreenRect CaptureOverlayLogic::MarksArea() const {
    ScreenRect area;
    if (MarksFirstPoint()) {
        area = {first_.x - kCrossArm, first_.y - kCrossArm, first_.x + kCrossArm, first_.y + kCrossArm};
    } else {
        area = Grown(NormalisedRect(first_, second_), 1);
    }
    // The magnifier frame, readout box and measure rectangle are joined in, so moving any of them
    // repaints both its old and new place.
    if (magnifierOn_) area = BoundingRect(area, Grown(MagnifierFrame(ActivePoint()), 1));
    if (guided_) area = BoundingRect(area, ReadoutBox());
    if (measureAnchor_) area = BoundingRect(area, Grown(NormalisedRect(*measureAnchor_, ActivePoint()), 1));
    return area;
}
