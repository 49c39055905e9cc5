#include "document/CaptureRuns.h"

#include "document/CVistrelDoc.h"

namespace {

// A confirmed choice is remembered even when its pixels could not be made; SetRawImage then
// leaves the raw capture as it was and only tells the views.
void TakeCapture(CVistrelDoc& document, const OverlayOutcome& outcome) {
    if (!outcome.confirmed) return;
    document.LastCapture = outcome.resultRect;
    document.SetRawImage(outcome.picture ? &*outcome.picture : nullptr);
}

}  // namespace

void CaptureRegion(CVistrelDoc& document, CaptureOverlayRunner& overlays, bool magnifierOn) {
    TakeCapture(document, overlays.Run(OverlaySetup::Region(magnifierOn), nullptr));
}

void CaptureWindow(CVistrelDoc& document, CaptureOverlayRunner& overlays) {
    TakeCapture(document, overlays.Run(OverlaySetup::Window(document.Shade != 0), nullptr));
}

void RepeatCapture(CVistrelDoc& document, CaptureOverlayRunner& overlays) {
    TakeCapture(document, overlays.Run(OverlaySetup::Repeat(document.LastCapture), nullptr));
}

void CropRawImage(CVistrelDoc& document, CaptureOverlayRunner& overlays) {
    const RgbImage* raw = document.RawImage();
    if (!raw) return;
    const OverlayOutcome outcome = overlays.Run(OverlaySetup::Crop({raw->width, raw->height}), raw);
    if (outcome.confirmed) document.SetRawImage(outcome.picture ? &*outcome.picture : nullptr);
}
