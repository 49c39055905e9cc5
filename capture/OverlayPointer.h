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
