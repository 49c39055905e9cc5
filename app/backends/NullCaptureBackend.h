#pragma once
// Capturing where nothing can read the screen (no display the program knows, and in tests): every
// capture ends with the message that says so, no hotkey is registered (the Capture menu still
// shows the stored combinations), and the main window is minimised through the toolkit.

#include "app/backends/CaptureBackend.h"

class NullCaptureBackend : public CaptureBackend {
    Q_OBJECT
public:
    explicit NullCaptureBackend(CaptureBackendPorts ports);

    // The toolkit's primary screen, for the size of a full-screen repeat and of the crop canvas.
    ScreenRect CaptureArea(bool allScreens) const override;
    OverlayOutcome Capture(const OverlaySetup& setup, bool area, QWidget* mainWindow) override;
    void RegisterHotkeys(QMenu* captureMenu) override;
};
