#pragma once
// Points and rectangles of the capture code, and the one coordinate space they live in.
//
// Coordinate space: device pixels of the primary screen, (0, 0) at its top-left corner, x to the
// right, y down. Every point, rectangle and size of the capture code is in this space:
//   - pointer positions handed to the overlay logic and positions it asks the pointer to move to;
//   - the overlay's own coordinates (it covers the primary screen from (0, 0), so they coincide);
//   - window rectangles of the window tree (X11 root coordinates; the primary screen's top-left
//     is the root origin);
//   - the frozen screen image: pixel (x, y) of the image is screen pixel (x, y), so a capture is a
//     plain copy and never resampled. On a scaled desktop the toolkit's logical coordinates must be
//     multiplied by the device pixel ratio before they reach the core, and repaint areas divided by
//     it on the way back; otherwise a capture would be blurred or shifted by the scale.
// Points may lie off the screen (the overlay starts with (-1, -1); a second monitor gives x >= the
// screen width); every reader of pixels clips.

#include <algorithm>
#include <cstdint>

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }
    friend bool operator!=(ScreenPoint a, ScreenPoint b) { return !(a == b); }
};

struct ScreenSize {
    int32_t width = 0;
    int32_t height = 0;

    friend bool operator==(ScreenSize a, ScreenSize b) { return a.width == b.width && a.height == b.height; }
};

// Covers the pixels left <= x < right, top <= y < bottom.
struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t Width() const { return int64_t(right) - left; }
    int64_t Height() const { return int64_t(bottom) - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(ScreenPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    friend bool operator==(const ScreenRect& a, const ScreenRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const ScreenRect& a, const ScreenRect& b) { return !(a == b); }
};

inline ScreenRect ScreenRectOf(ScreenSize size) {
    return {0, 0, size.width, size.height};
}

// The rectangle spanned by two corner points, whichever corner each one is.
inline ScreenRect NormalisedRect(ScreenPoint a, ScreenPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

inline ScreenRect Grown(const ScreenRect& r, int32_t by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The bounding rectangle of both (repaint areas are joined this way, empty or not).
inline ScreenRect BoundingRect(const ScreenRect& a, const ScreenRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The common part; empty (possibly with right < left) when they do not meet.
inline ScreenRect Intersection(const ScreenRect& a, const ScreenRect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}
