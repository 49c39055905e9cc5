#pragma once
// The image view's capture commands: routes them to CaptureSequence (whose order of steps it is)
// and to the capture backend CaptureBackendLoader chose for this desktop, which reads the screen,
// picks windows, holds the hotkeys and hides the main window. Also the delay timers and the
// hotkeys dialog.

#include "app/CaptureDelayTimers.h"
#include "app/UnattendedMessageSink.h"
#include "app/backends/CaptureBackend.h"
#include "document/CaptureSequence.h"
#include "shell/CommandRouting.h"

#include <QObject>

#include <memory>

class CVistrelDoc;
class CVistrelView;

class CaptureCommands : public QObject, public CaptureHost, public CaptureOverlayRunner {
    Q_OBJECT
public:
    // Registers the hotkeys once the event loop runs (the main window and its menu exist then).
    CaptureCommands(CVistrelDoc& document, CVistrelView& view);
    ~CaptureCommands() override;  // the hotkeys are released

    // 32771, 32772, 32775, 32777, 32788 (captures), 32795 (crop), 32782 (hotkeys dialog).
    CommandState QueryCommand(int id) const;
    bool RunCommand(int id);

    // Registers all four again from the stored values (on Wayland, asks the desktop to bind them).
    void RegisterHotKeys();

    bool MainWindowVisible() const override;
    void MinimiseMainWindow() override;
    void ShowMainWindowNormally() override;
    void StartDelayTimer(int id, int milliseconds) override;
    void StopDelayTimer(int id) override;
    // The size of the area captures cover, in device pixels.
    ScreenSize PrimaryScreenSize() const override;
    void FitScrollExtent() override;

    OverlayOutcome Run(const OverlaySetup& setup, const RgbImage* cropImage) override;

private:
    void RunHotkey(int32_t hotkeyId);
    void EditHotkeys();
    QWidget* MainWindow() const;

    CVistrelDoc& document_;
    CVistrelView& view_;
    UnattendedMessageSink hotkeyRefusals_;
    std::unique_ptr<CaptureBackend> backend_;
    CaptureSequence sequence_;
    CaptureDelayTimers timers_;
};
