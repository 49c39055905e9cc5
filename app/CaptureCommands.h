#pragma once
// The image view's capture commands on this platform: the delays on the view's timers, the
// overlay over the frozen screen, the window tree, the global hotkeys and the hotkeys dialog.
// The session chooses the backends: X11 reads the primary monitor (or every monitor) from the
// root window, walks the X window tree and grabs keys, renewing the grabs when the keyboard map
// changes; Wayland goes through the desktop portals (and sway's IPC for the windows). The
// order of the steps is CaptureSequence's.

#include "document/CaptureSequence.h"
#include "platform/DisplaySession.h"
#include "shell/CommandRouting.h"

#include <QObject>
#include <QTimer>

#include <memory>

class CVistrelDoc;
class CVistrelView;
class HotkeyEventFilter;
class MainWindowHider;
class MessageSink;
class PortalGlobalShortcuts;
class PortalScreenshot;
class ScreenSource;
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

    // Unregisters all four and registers them again from the stored values; on Wayland, asks
    // the desktop to bind them.
    void RegisterHotKeys();

    // On Wayland: what the hotkeys dialog tells about the keys the desktop owns; empty on X11.
    QString DesktopShortcutsNote() const;

    bool MainWindowVisible() const override;
    void MinimiseMainWindow() override;
    void ShowMainWindowNormally() override;
    void StartDelayTimer(int id, int milliseconds) override;
    void StopDelayTimer(int id) override;
    // The size of the area captures cover (CaptureArea), in device pixels.
    ScreenSize PrimaryScreenSize() const override;
    void FitScrollExtent() override;

    OverlayOutcome Run(const OverlaySetup& setup, const RgbImage* cropImage) override;

private:
    void SetUpX11();
    void SetUpWayland();
    void BindDesktopShortcuts();
    void LabelDesktopShortcuts();
    void RunHotkey(int32_t hotkeyId);
    OverlayOutcome ChooseWindowThroughPortal();
    // Where captures read the desktop, in device pixels: on X11 the primary monitor as RandR
    // reports it, or the whole virtual desktop with Settings/AllScreens; on Wayland the primary
    // output, which the portal hands over (an overlay there covers one output only).
    ScreenRect CaptureArea() const;
    void EditHotkeys();
    void ShowMessage(const std::string& text) const;
    QWidget* MainWindow() const;

    CVistrelDoc& document_;
    CVistrelView& view_;
    DisplaySession session_;
    xcb_connection_t* connection_ = nullptr;  // the toolkit's, on X11
    const xcb_screen_t* screen_ = nullptr;
    std::unique_ptr<ScreenSource> screenSource_;  // null without any way to read the screen
    std::unique_ptr<XcbWindowTree> windows_;
    PortalScreenshot* portal_ = nullptr;  // the screen source, on Wayland
    std::unique_ptr<PortalGlobalShortcuts> desktopShortcuts_;
    bool desktopShortcutsOffered_ = false;
    std::unique_ptr<XcbHotkeyRegistrar> registrar_;
    std::unique_ptr<HotkeyEventFilter> hotkeyFilter_;
    std::unique_ptr<MainWindowHider> hider_;
    QTimer keymapChange_;  // renews the grabs once the keyboard map has settled
    CaptureSequence sequence_;
};
