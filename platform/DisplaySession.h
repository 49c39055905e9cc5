#pragma once
// Which desktop the program runs in decides how the screen is read, windows are found and
// hotkeys are bound: a Wayland session shows clients neither the screen nor other windows, even
// a client that itself runs under XWayland, so there everything goes through the desktop portals
// and the compositor.

enum class DisplaySession {
    None,  // no display at all
    X11,
    Wayland,  // WAYLAND_DISPLAY set, or the session says it is one
};

DisplaySession CurrentDisplaySession();
