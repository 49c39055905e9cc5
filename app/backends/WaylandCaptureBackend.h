#pragma once
// Capturing on a Wayland desktop, which shows clients neither the screen nor other windows (even
// a client under XWayland): the primary output through the screenshot portal, windows from sway's
// IPC where the compositor tells them (elsewhere the portal lets the user choose one), hotkeys
// bound through the global shortcuts portal, and the main window minimised through the toolkit.

#include "app/backends/CaptureBackend.h"
#include "app/backends/DesktopShortcutBinding.h"
#include "platform/PortalScreenshot.h"

class WaylandCaptureBackend : public CaptureBackend {
    Q_OBJECT
public:
    explicit WaylandCaptureBackend(CaptureBackendPorts ports);
    ~WaylandCaptureBackend() override;

    // The primary output, which the portal hands over (an overlay covers one output only).
    ScreenRect CaptureArea(bool allScreens) const override;
    OverlayOutcome Capture(const OverlaySetup& setup, const ScreenRect& area, QWidget* mainWindow) override;
    // Asks the desktop to bind them; the menu shows what it assigned once it has.
    void RegisterHotkeys(QMenu* captureMenu) override;
    QString DesktopShortcutsNote() const override;

private:
    OverlayOutcome ChooseWindowThroughPortal();

    PortalScreenshot portal_;
    DesktopShortcutBinding shortcuts_;
};
