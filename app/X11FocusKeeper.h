#pragma once
// The X keyboard focus as it was before the overlay took it, given back when the overlay goes.
// The overlay bypasses the window manager, which therefore never saw the focus leave the main
// window and will not hand it back: without this, keys (Ctrl+Z after a crop) went nowhere until
// the user clicked the window. Does nothing outside X11 or when the focus was on no window.

#include <cstdint>

class X11FocusKeeper {
public:
    X11FocusKeeper();
    ~X11FocusKeeper();
    X11FocusKeeper(const X11FocusKeeper&) = delete;
    X11FocusKeeper& operator=(const X11FocusKeeper&) = delete;

private:
    uint32_t window_ = 0;  // the focused window, 0 for none
};
