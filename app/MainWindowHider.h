#pragma once
// Gets the main window off the screen before a capture reads it, and brings it back exactly as
// it was. Minimising is only a request: a window manager may ignore it (some do for maximised
// or full-screen windows), so the X server is asked whether the window really left, for a
// bounded time, and a window still there is withdrawn instead. A Wayland compositor may ignore it
// too and never says whether it did (sway does), so there the window is withdrawn at once.

#include <QWidget>

#include <functional>
#include <optional>

#include <xcb/xcb.h>

class MainWindowHider {
public:
    // Without a connection nothing can be checked: the request is then trusted.
    MainWindowHider(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {}
    // Withdraws the window instead of minimising it. compositorShowsIt tells whether the
    // compositor still shows one of the program's windows; without it the unmapping is trusted.
    static MainWindowHider Withdrawing(std::function<bool()> compositorShowsIt);

    // Asks for the window to be minimised without activating another, remembering whether it
    // was maximised or full screen (the toolkit forgets that once the window is iconic; the
    // window manager keeps it).
    void Minimise(QWidget& window);
    // Before the screen is read: true once the window is off the screen. Waits for the window
    // manager to act, then withdraws a window it left in place and waits for that too.
    bool MakeSureItIsOff(QWidget& window);
    // After the capture: a window that had to be withdrawn comes back in the state it had (the
    // window manager did not minimise it when asked). One withdrawn at once instead of minimised
    // is asked to be minimised again when it is to stay so.
    void ReturnWithdrawn(QWidget& window, bool stayMinimised);
    // Shows the window in the state it had before Minimise (or has now, when it was not
    // minimised by us): maximised, full screen or normal; raised and active.
    void ShowAsBefore(QWidget& window);

private:
    bool WaitUntilOff(QWidget& window) const;
    bool WaitUntilCompositorHides() const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::optional<Qt::WindowStates> stateBefore_;  // set by Minimise, used once by ShowAsBefore
    bool withdrawn_ = false;
    bool withdrawAtOnce_ = false;
    std::function<bool()> compositorShowsIt_;
};
