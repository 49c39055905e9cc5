#pragma once
// The document's capture runs: each configures one overlay, runs it through the platform and
// hands the chosen pixels to the document. The platform decides how an overlay is shown; tests
// answer with a fake.

#include "capture/OverlayStateMachine.h"
#include "picture/CaptureGeometry.h"
#include "picture/RgbImage.h"

#include <optional>

class CVistrelDoc;

struct OverlayOutcome {
    bool confirmed = false;
    ScreenRect resultRect;            // normalised, not clamped: what repeat stores
    std::optional<RgbImage> picture;  // the chosen pixels; absent when they could not be made
    // Where the overlay's (0, 0) lies on the desktop, in device pixels, where the backend knows.
    std::optional<ScreenPoint> areaOrigin;
};

class CaptureOverlayRunner {
public:
    virtual ~CaptureOverlayRunner() = default;
    // Runs one overlay to its end. cropImage is the picture a crop shows (crop mode only).
    virtual OverlayOutcome Run(const OverlaySetup& setup, const RgbImage* cropImage) = 0;
};

// Each is true when it replaced the raw capture; a cancelled one leaves the document as it was.
bool CaptureRegion(CVistrelDoc& document, CaptureOverlayRunner& overlays, bool magnifierOn);
// Mask outside follows the document's Shade.
bool CaptureWindow(CVistrelDoc& document, CaptureOverlayRunner& overlays);
// The last capture rectangle again; with none stored, an interactive region choice.
bool RepeatCapture(CVistrelDoc& document, CaptureOverlayRunner& overlays);
// The screen stored as the last capture rectangle, as the screen reader finds it.
bool CaptureFullScreen(CVistrelDoc& document, CaptureOverlayRunner& overlays);
// Part of the raw capture becomes the raw capture (annotations dropped, as with every new
// capture) as one step of the edit history; the last capture rectangle stays. Nothing without a
// raw capture.
bool CropRawImage(CVistrelDoc& document, CaptureOverlayRunner& overlays);
