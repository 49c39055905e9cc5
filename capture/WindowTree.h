#pragma once
// The desktop's windows as window picking sees them. The X11 implementation in platform/ answers from
// QueryTree (whose children come bottom to top, so it reverses them), GetWindowAttributes and
// GetGeometry + TranslateCoordinates; tests use a fake. Every list is ordered top-down: the window
// drawn over all its siblings comes first.

#include "picture/CaptureGeometry.h"

#include <cstdint>
#include <vector>

using WindowId = uint64_t;
// An entry that names no window (a slot the system could not fill); picking skips it.
inline constexpr WindowId kNoWindow = 0;

struct WindowInfo {
    WindowId id = kNoWindow;
    bool visible = false;  // mapped and viewable; disabled or transparent windows still count
    ScreenRect rect;       // the whole window with its frame, in screen pixels, right/bottom exclusive
};

class WindowTree {
public:
    virtual ~WindowTree() = default;
    // The top-level windows, top-down.
    virtual std::vector<WindowInfo> TopLevelWindows() const = 0;
    // The direct children of a window, top-down; empty when it has none or is gone.
    virtual std::vector<WindowInfo> Children(WindowId parent) const = 0;
};
