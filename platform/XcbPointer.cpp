/*
 * Reads and moves the X pointer in coordinates relative to origin_: Position subtracts the origin
 * from a fresh server query, and MoveTo adds it back before warping.
 */
#include "platform/XcbPointer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

std::optional<ScreenPoint> XcbPointer::Position() const {
    if (xcb_connection_has_error(connection_)) return std::nullopt;
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr), &std::free);
    // When the pointer is on another screen of the display, its root coordinates say nothing about
    // this root.
    if (!reply || !reply->same_screen) return std::nullopt;
    return ScreenPoint{reply->root_x - origin_.x, reply->root_y - origin_.y};
}

void XcbPointer::MoveTo(ScreenPoint point) {
    // Root coordinates are 16-bit; the server keeps the pointer on the screen.
    const auto clamp16 = [](int64_t v) { return int16_t(v < INT16_MIN ? INT16_MIN : v > INT16_MAX ? INT16_MAX : v); };
    xcb_warp_pointer(connection_, XCB_NONE, root_, 0, 0, 0, 0, clamp16(int64_t(point.x) + origin_.x),
                     clamp16(int64_t(point.y) + origin_.y));
    xcb_flush(connection_);
}
