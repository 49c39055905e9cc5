#pragma once
// Which part of the X screen a capture covers. The X screen (the root window) spans every
// monitor; the monitors are rectangles in it, anywhere, one of them the primary. Captures cover
// the primary monitor, or with the "all monitors" setting the whole screen. The capture code
// then works in that area's own coordinates (CaptureGeometry.h), so only the platform layer
// ever adds the area's origin.

#include "picture/CaptureGeometry.h"

#include <vector>

struct MonitorInfo {
    ScreenRect rect;  // in root coordinates, device pixels; may reach past the root's edges
    bool primary = false;
};

// The primary monitor; without one (no primary set, or its output disconnected) the first
// monitor; without any monitor (no RandR) the whole screen. Empty monitors do not count.
ScreenRect PrimaryMonitorRect(const std::vector<MonitorInfo>& monitors, ScreenSize screen);

// The area captures cover: the primary monitor, or the whole screen when allMonitors.
ScreenRect CaptureAreaRect(const std::vector<MonitorInfo>& monitors, ScreenSize screen, bool allMonitors);
