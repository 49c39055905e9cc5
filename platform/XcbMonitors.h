#pragma once
// The monitors of an X screen as RandR 1.5 reports them (xrandr --setmonitor included), and the
// area of the root window that captures cover. Plain xcb, shared with the command-line tool.

#include "capture/MonitorLayout.h"

#include <xcb/xcb.h>

#include <vector>

// In the server's order; empty when the server lacks RandR 1.5 or the connection is gone.
std::vector<MonitorInfo> XcbMonitors(xcb_connection_t* connection, xcb_window_t root);

// The primary monitor's rectangle in root coordinates (or the whole screen with allMonitors, and
// without RandR).
ScreenRect XcbCaptureArea(xcb_connection_t* connection, const xcb_screen_t& screen, bool allMonitors);
