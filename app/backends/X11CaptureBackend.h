#pragma once
// Capturing on an X11 desktop: the primary monitor (or every monitor, Settings/AllScreens) read
// from the root window, windows picked from the X window tree under the real pointer, hotkeys as
// passive key grabs (renewed once a change of the keyboard map has settled), and the main window
// minimised through the window manager and withdrawn where the window manager will not.

#include "app/backends/CaptureBackend.h"
#include "platform/HotkeyEventFilter.h"
#include "platform/XcbHotkeyRegistrar.h"
#include "platform/XcbScreenSource.h"
#include "platform/XcbWindowTree.h"

#include <QTimer>

#include <xcb/xcb.h>

class X11CaptureBackend : public CaptureBackend {
    Q_OBJECT
public:
    // The toolkit's connection and the screen it opened; both outlive the backend.
    X11CaptureBackend(CaptureBackendPorts ports, xcb_connection_t* connection, const xcb_screen_t& screen);
    ~X11CaptureBackend() override;  // the hotkeys are released

    ScreenRect CaptureArea(bool allScreens) const override;
    OverlayOutcome Capture(const OverlaySetup& setup, bool allScreens, QWidget* mainWindow) override;
    OverlayOutcome ShowOverlay(const OverlaySetup& setup, RgbImage frozen, const ScreenRect& area) override;
    void RegisterHotkeys(QMenu* captureMenu) override;

private:
    xcb_connection_t* connection_;
    const xcb_screen_t& screen_;
    XcbScreen screenSource_;
    XcbWindowTree windows_;
    XcbHotkeyRegistrar registrar_;
    HotkeyEventFilter hotkeyFilter_;
    QTimer keymapChange_;  // renews the grabs once the keyboard map has settled
};
