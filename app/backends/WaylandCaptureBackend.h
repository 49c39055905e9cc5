#pragma once
// Capturing on a Wayland desktop, which shows clients neither the screen nor other windows (even
// a client under XWayland): the whole desktop copied by the compositor where it offers the screen
// copy protocol, else (and when that read fails) through the screenshot portal, mapped to the outputs,
// windows from sway's IPC where the compositor tells them (elsewhere the portal lets the user
// choose one), hotkeys bound through the global shortcuts portal, and the main window withdrawn
// (a compositor may ignore minimising) until the compositor no longer shows it.

#include "app/backends/CaptureBackend.h"
#include "app/backends/DesktopShortcutBinding.h"
#include "platform/PortalScreenshot.h"

class WaylandCaptureBackend : public CaptureBackend {
    Q_OBJECT
public:
    explicit WaylandCaptureBackend(CaptureBackendPorts ports);
    ~WaylandCaptureBackend() override;

    ScreenRect CaptureArea(bool allScreens) const override;
    // The portal hands over one picture of the whole desktop; the overlay shows each output's part
    // of it on that output, so a region may be chosen anywhere.
    OverlayOutcome Capture(const OverlaySetup& setup, bool allScreens, QWidget* mainWindow) override;
    OverlayOutcome ShowOverlay(const OverlaySetup& setup, RgbImage frozen, const ScreenRect& area) override;
    // Asks the desktop to bind them; the menu shows what it assigned once it has.
    void RegisterHotkeys(QMenu* captureMenu) override;
    QString DesktopShortcutsNote() const override;

private:
    OverlayOutcome ChooseWindowThroughPortal();
    std::optional<RgbImage> ReadWholeDesktop();

    PortalScreenshot portal_;
    DesktopShortcutBinding shortcuts_;
};
