#pragma once
// The image view's capture commands on this platform: the delays on the view's timers, the
// overlay over the frozen screen, the window tree and the global hotkeys over X11, and the
// hotkeys dialog. The order of the steps is CaptureSequence's.

#include "shell/CommandRouting.h"
#include "document/CaptureSequence.h"

#include <QObject>

#include <memory>

class CVistrelDoc;
class CVistrelView;
class HotkeyEventFilter;
class MessageSink;
class XcbHotkeyRegistrar;
class XcbWindowTree;
struct xcb_connection_t;
struct xcb_screen_t;

class CaptureCommands : public QObject, public CaptureHost, public CaptureOverlayRunner {
    Q_OBJECT
public:
    // Registers the hotkeys once the event loop runs (the main window and its menu exist then).
    CaptureCommands(CVistrelDoc& document, CVistrelView& view);
    ~CaptureCommands() override;  // the hotkeys are released

    // 32771, 32772, 32775, 32777, 32788 (captures), 32795 (crop), 32782 (hotkeys dialog).
    CommandState QueryCommand(int id) const;
    bool RunCommand(int id);

    // Unregisters all four and registers them again from the stored values.
    void RegisterHotKeys();

    bool MainWindowVisible() const override;
    void MinimiseMainWindow() override;
    void ShowMainWindowNormally() override;
    void StartDelayTimer(int id, int milliseconds) override;
    void StopDelayTimer(int id) override;
    ScreenSize PrimaryScreenSize() const override;
    void FitScrollExtent() override;

    OverlayOutcome Run(const OverlaySetup& setup, const RgbImage* cropImage) override;

private:
    void EditHotkeys();
    void ShowMessage(const std::string& text) const;
    QWidget* MainWindow() const;

    CVistrelDoc& document_;
    CVistrelView& view_;
    xcb_connection_t* connection_ = nullptr;  // the toolkit's; null without X11
    const xcb_screen_t* screen_ = nullptr;
    std::unique_ptr<XcbWindowTree> windows_;
    std::unique_ptr<XcbHotkeyRegistrar> registrar_;
    std::unique_ptr<HotkeyEventFilter> hotkeyFilter_;
    CaptureSequence sequence_;
};
