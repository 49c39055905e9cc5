#pragma once
// Hands the key presses of registered hotkeys to the program: every X key press passes here
// before the toolkit sees it, whichever window it is reported to (the root window for a passive
// grab, the capture overlay while it holds the keyboard), so a hotkey also works during a
// capture. A change of the keyboard map (a layout switch, setxkbmap, xmodmap) moves keys to other
// key codes; it is reported so that the hotkeys are grabbed again with the new ones.

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <functional>

class XcbHotkeyRegistrar;

class HotkeyEventFilter : public QAbstractNativeEventFilter {
public:
    // Both callbacks run inside the toolkit's event reading: they should only queue the work.
    HotkeyEventFilter(xcb_connection_t* connection, const XcbHotkeyRegistrar& registrar,
                      std::function<void(int32_t)> onHotkey, std::function<void()> onKeymapChanged);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const XcbHotkeyRegistrar& registrar_;
    std::function<void(int32_t)> onHotkey_;
    std::function<void()> onKeymapChanged_;
    uint8_t xkbFirstEvent_ = 0;  // the keyboard extension's event code; 0 without it
};
