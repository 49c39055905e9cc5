#pragma once
// The pointer as the capture overlay sees it: read and moved in the capture area's device pixels,
// whatever the toolkit's scale and wherever the area lies on the desktop.

#include "picture/CaptureGeometry.h"

#include <optional>

class OverlayPointer {
public:
    virtual ~OverlayPointer() = default;
    virtual std::optional<ScreenPoint> Position() const = 0;  // nothing when it cannot be asked
    virtual void MoveTo(ScreenPoint point) = 0;
};

// A pointer of the overlay's own, for desktops that do not let programs move the real one
// (Wayland): the arrow keys move it, the real pointer's moves carry it along, the marks show it.
class DrawnPointer : public OverlayPointer {
public:
    std::optional<ScreenPoint> Position() const override { return position_; }
    void MoveTo(ScreenPoint point) override { position_ = point; }

private:
    ScreenPoint position_{-1, -1};
};
