#pragma once
// The X pointer in the coordinates of a capture area whose top-left corner lies at `origin` of the
// root window: queried and warped in root pixels, which are device pixels.

#include "capture/OverlayPointer.h"

#include <xcb/xcb.h>

class XcbPointer : public OverlayPointer {
public:
    XcbPointer(xcb_connection_t* connection, xcb_window_t root, ScreenPoint origin)
        : connection_(connection), root_(root), origin_(origin) {}

    std::optional<ScreenPoint> Position() const override;
    void MoveTo(ScreenPoint point) override;

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    ScreenPoint origin_;
};
