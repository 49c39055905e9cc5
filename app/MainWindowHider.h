#pragma once
// Gets the main window off the screen before a capture reads it, and brings it back exactly as
// it was. Minimising is only a request: a window manager may ignore it (some do for maximised
// or full-screen windows), so the X server is asked whether the window really left, for a
// bounded time, and a window still there is withdrawn instead.

#include <QWidget>

#include <optional>

#include <xcb/xcb.h>

class MainWindowHider {
public:
    // Without a connection nothing can be checked: the request is then trusted.
    MainWindowHider(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {}

    // Asks for the window to be minimised without activating another, remembering whether it
    // was maximised or full screen (the toolkit forgets that once the window is iconic; the
    // window manager keeps it).
    void Minimise(QWidget& window);
    // Before the screen is read: true once the window is off the screen. Waits for the window
    // manager to act, then withdraws a window it left in place and waits for that too.
    bool MakeSureItIsOff(QWidget& window);
    // After the capture: a window that had to be withdrawn comes back in the state it had (the
    // window manager did not minimise it when asked).
    void ReturnWithdrawn(QWidget& window);
    // Shows the window in the state it had before Minimise (or has now, when it was not
    // minimised by us): maximised, full screen or normal; raised and active.
    void ShowAsBefore(QWidget& window);

private:
    bool WaitUntilOff(QWidget& window) const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::optional<Qt::WindowStates> stateBefore_;  // set by Minimise, used once by ShowAsBefore
    bool withdrawn_ = false;
};
