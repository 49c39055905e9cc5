#pragma once
// Global hotkeys over X11: passive key grabs on the root window, one per lock state (CapsLock,
// NumLock) so a combination works whatever lock is on. A grab the server refuses (another client
// holds the combination), a key code without a key symbol or a symbol no key produces, and a
// combination this program already holds for another id are refused registrations.

#include "document/HotkeyRegistration.h"

#include <xcb/xcb.h>

#include <map>
#include <optional>
#include <vector>

class XcbHotkeyRegistrar : public HotkeyRegistrar {
public:
    XcbHotkeyRegistrar(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {}
    ~XcbHotkeyRegistrar() override;  // releases every grab still held
    XcbHotkeyRegistrar(const XcbHotkeyRegistrar&) = delete;
    XcbHotkeyRegistrar& operator=(const XcbHotkeyRegistrar&) = delete;

    bool Register(int32_t hotkeyId, uint32_t modifierFlags, int32_t virtualKey) override;
    void Unregister(int32_t hotkeyId) override;

    // The id whose combination a key press with this key code and modifier state is; the lock
    // modifiers are ignored.
    std::optional<int32_t> HotkeyFor(uint8_t keycode, uint16_t state) const;

    // After a change of the keyboard map: whether a held combination's key code no longer produces
    // its key, so that the grabs must be renewed. (The server also reports a mere switch between
    // keyboards, and tools that type map spare keys for a moment; renewing then, while the
    // hotkey's key may be down, would fail.)
    bool KeysMoved() const;

    // The ids whose combinations are grabbed now, in order.
    std::vector<int32_t> HeldIds() const;

private:
    struct Grab {
        xcb_keycode_t keycode;
        uint16_t modifiers;
        uint32_t keysym;
    };

    // The first key code that produces the key symbol: among all, or among count codes from first.
    std::optional<xcb_keycode_t> KeycodeOf(uint32_t keysym) const;
    std::optional<xcb_keycode_t> KeycodeOf(uint32_t keysym, xcb_keycode_t first, uint8_t count) const;
    void Ungrab(const Grab& grab, size_t variants);

    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::map<int32_t, Grab> grabs_;
};
