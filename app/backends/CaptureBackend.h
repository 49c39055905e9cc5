#pragma once
// One way of capturing on this desktop: reading the screen, picking windows on the frozen picture,
// the global hotkeys and getting the program's own window out of the way. CaptureBackendLoader
// chooses one for the program's life; CaptureCommands routes the commands to it.

#include "app/MainWindowHider.h"
#include "capture/ScreenSource.h"
#include "document/CaptureRuns.h"
#include "document/DocumentPorts.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QMenu;
class QWidget;

// Where a backend tells the user what went wrong: capture failures, and hotkey refusals (which may
// come at a start in the tray, with nobody at the window).
struct CaptureBackendPorts {
    MessageSink* messages = nullptr;
    MessageSink* hotkeyRefusals = nullptr;
};

class CaptureBackend : public QObject {
    Q_OBJECT
public:
    ~CaptureBackend() override = default;

    // Where captures read the desktop, in device pixels; every monitor's area when allScreens is
    // set and the backend can read them all.
    virtual ScreenRect CaptureArea(bool allScreens) const = 0;
    // Freezes the screen (the main window off it first) and lets the user choose on it, over
    // CaptureArea(allScreens).
    virtual OverlayOutcome Capture(const OverlaySetup& setup, bool allScreens, QWidget* mainWindow) = 0;
    // The overlay over a picture prepared for it (the crop's canvas), covering `area`.
    virtual OverlayOutcome ShowOverlay(const OverlaySetup& setup, RgbImage frozen, const ScreenRect& area);

    // Registers the four hotkeys afresh from the stored values and labels the Capture menu (may be
    // null); hotkeysRegistered follows once the pass has ended, at once or later.
    virtual void RegisterHotkeys(QMenu* captureMenu) = 0;
    // What the hotkeys dialog tells about keys the desktop owns; empty where the program grabs them.
    virtual QString DesktopShortcutsNote() const { return {}; }

    MainWindowHider& Hider() { return hider_; }

signals:
    void hotkeyPressed(int32_t hotkeyId);
    // A registration pass has ended; `held` are the ids that now start captures.
    void hotkeysRegistered(const std::vector<int32_t>& held);
    // The held hotkeys no longer match the keyboard: they must be registered again.
    void hotkeysMoved();

protected:
    CaptureBackend(CaptureBackendPorts ports, MainWindowHider hider) : ports_(ports), hider_(hider) {}

    // The main window has left the screen and what it uncovered has repainted; false (and said so)
    // when it stays.
    bool ClearScreenOf(QWidget* mainWindow);
    // The picture read, or nothing once the failure has been told (a read without an error has
    // told it already).
    std::optional<RgbImage> PictureOrMessage(ScreenReadResult read) const;
    void ShowMessage(const QString& text) const;
    MessageSink* RefusalSink() const { return ports_.hotkeyRefusals; }
    // The toolkit's primary screen from its top-left, in device pixels.
    static ScreenRect PrimaryScreenArea();

private:
    CaptureBackendPorts ports_;
    MainWindowHider hider_;
};
