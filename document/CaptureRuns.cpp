#include "document/CaptureRuns.h"

#include "document/CVistrelDoc.h"

#include <algorithm>

namespace {

// The desktop place of the picture's top-left pixel: the chosen rectangle is cut to the overlay's
// area, which starts at its origin.
std::optional<ScreenPoint> CapturedAt(const OverlayOutcome& outcome) {
    if (!outcome.areaOrigin) return std::nullopt;
    return ScreenPoint{outcome.areaOrigin->x + std::max(0, outcome.resultRect.left),
                       outcome.areaOrigin->y + std::max(0, outcome.resultRect.top)};
}

// A confirmed choice is remembered even when its pixels could not be made; the raw capture then
// stays as it was.
bool TakeCapture(CVistrelDoc& document, const OverlayOutcome& outcome) {
    if (!outcome.confirmed) return false;
    document.LastCapture = outcome.resultRect;
    if (!outcome.picture || outcome.picture->empty()) return false;
    document.SetRawImage(&*outcome.picture, CapturedAt(outcome));
    return true;
}

// The user's choice of the guided selection for the overlays where corners are chosen.
OverlaySetup Guided(const CVistrelDoc& document, OverlaySetup setup) {
    setup.guided = document.DragSelect != 0;
    return setup;
}

}  // namespace

bool CaptureRegion(CVistrelDoc& document, CaptureOverlayRunner& overlays, bool magnifierOn) {
    return TakeCapture(document, overlays.Run(Guided(document, OverlaySetup::Region(magnifierOn)), nullptr));
}

bool CaptureWindow(CVistrelDoc& document, CaptureOverlayRunner& overlays) {
    return TakeCapture(document, overlays.Run(OverlaySetup::Window(document.Shade != 0), nullptr));
}

bool RepeatCapture(CVistrelDoc& document, CaptureOverlayRunner& overlays) {
    return TakeCapture(document, overlays.Run(Guided(document, OverlaySetup::Repeat(document.LastCapture)), nullptr));
}

bool CaptureFullScreen(CVistrelDoc& document, CaptureOverlayRunner& overlays) {
    return TakeCapture(document, overlays.Run(OverlaySetup::FullScreen(document.LastCapture), nullptr));
}

bool CropRawImage(CVistrelDoc& document, CaptureOverlayRunner& overlays) {
    const RgbImage* raw = document.RawImage();
    if (!raw) return false;
    const OverlayOutcome outcome = overlays.Run(Guided(document, OverlaySetup::Crop({raw->width, raw->height})), raw);
    if (!outcome.confirmed || !outcome.picture || outcome.picture->empty()) return false;
    document.CropRawTo(*outcome.picture);
    return true;
}
