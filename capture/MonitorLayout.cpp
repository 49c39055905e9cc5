/*
 * Chooses the screen rectangle a capture covers; a single pass returns the first non-empty primary
 * monitor while remembering the first non-empty monitor as the fallback.
 */
#include "capture/MonitorLayout.h"

ScreenRect PrimaryMonitorRect(const std::vector<MonitorInfo>& monitors, ScreenSize screen) {
    const MonitorInfo* first = nullptr;
    for (const MonitorInfo& monitor : monitors) {
        if (monitor.rect.IsEmpty()) continue;
        if (monitor.primary) return monitor.rect;
        if (!first) first = &monitor;
    }
    return first ? first->rect : ScreenRectOf(screen);
}

ScreenRect CaptureAreaRect(const std::vector<MonitorInfo>& monitors, ScreenSize screen, bool allMonitors) {
    return allMonitors ? ScreenRectOf(screen) : PrimaryMonitorRect(monitors, screen);
}
