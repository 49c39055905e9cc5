#pragma once
// Hands the key presses of registered hotkeys to the program: every X key press passes here
// before the toolkit sees it, whichever window it is reported to (the root window for a passive
// grab, the capture overlay while it holds the keyboard), so a hotkey also works during a
// capture.

#include <QAbstractNativeEventFilter>

#include <functional>

class XcbHotkeyRegistrar;

class HotkeyEventFilter : public QAbstractNativeEventFilter {
public:
    // onHotkey runs inside the toolkit's event reading: it should only queue the work.
    HotkeyEventFilter(const XcbHotkeyRegistrar& registrar, std::function<void(int32_t)> onHotkey)
        : registrar_(registrar), onHotkey_(std::move(onHotkey)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    const XcbHotkeyRegistrar& registrar_;
    std::function<void(int32_t)> onHotkey_;
};
