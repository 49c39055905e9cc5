#pragma once
// Whether a window can be seen on the screen, asked of the X server itself rather than of the
// toolkit's idea of the window's state: the window manager may not have done (or may refuse)
// what it was asked. And the plain request to iconify a window.

#include <xcb/xcb.h>

// True while the outermost window holding `window` below the root (the window manager's frame,
// or the window itself when it has none) is viewable and overlaps the root window. False when
// the window is unmapped, iconified, on another desktop, moved off the screen or gone.
bool XcbWindowOnScreen(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);

// Asks the window manager to iconify the window (the ICCCM WM_CHANGE_STATE message), touching
// nothing else: a maximised or full-screen window keeps that state for when it comes back.
void XcbRequestIconic(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window);
