/*
 * Keeps X11 passive grabs for registered hotkeys. Register turns the virtual key into a key symbol
 * and then the first key code producing it. It grabs the combination on the root window once per
 * lock variant and records it in grabs_ by id. Unregister and the destructor release every
 * variant. HotkeyFor maps a key event back to its id, and KeysMoved decides after a keyboard map
 * change whether the grabs need renewing.
 */
#include "platform/XcbHotkeyRegistrar.h"

#include "capture/HotkeyKeys.h"

#include <cstdlib>
#include <memory>

namespace {
// The CapsLock and NumLock bits; the grab variants cover them, so key events are matched with them
// removed.
constexpr uint16_t kLockModifiers = kXLockMask | kXMod2Mask;
// Modifiers a combination can hold; button and other bits of a key event's state are not part of it.
constexpr uint16_t kCombinationModifiers = kXShiftMask | kXControlMask | kXMod1Mask | kXMod4Mask;
}  // namespace

// Ungrab only queues requests, so they are flushed here, unless the connection is broken.
XcbHotkeyRegistrar::~XcbHotkeyRegistrar() {
    for (const auto& [id, grab] : grabs_) Ungrab(grab, kXLockVariants.size());
    if (connection_ && !xcb_connection_has_error(connection_)) xcb_flush(connection_);
}

std::optional<xcb_keycode_t> XcbHotkeyRegistrar::KeycodeOf(uint32_t keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    // Counts every code, e.g. 8 to 255 gives 248, which fits the uint8_t.
    return KeycodeOf(keysym, setup->min_keycode, uint8_t(setup->max_keycode - setup->min_keycode + 1));
}

std::optional<xcb_keycode_t> XcbHotkeyRegistrar::KeycodeOf(uint32_t keysym, xcb_keycode_t first, uint8_t count) const {
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> mapping(
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, first, count), nullptr),
        &std::free);
    // A failed request gives no reply, which becomes nullopt.
    if (!mapping || mapping->keysyms_per_keycode == 0) return std::nullopt;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    const int total = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    // The symbols come in groups of perKey per code, so index i belongs to first + i / perKey:
    // with 7 per key, index 30 is first + 4. Any level matches, and the lowest code wins.
    for (int i = 0; i < total; ++i) {
        if (keysyms[i] == keysym) return xcb_keycode_t(first + i / perKey);
    }
    return std::nullopt;
}

// Releases the first `variants` lock variants, so Register can undo just those that succeeded.
void XcbHotkeyRegistrar::Ungrab(const Grab& grab, size_t variants) {
    if (!connection_ || xcb_connection_has_error(connection_)) return;
    for (size_t i = 0; i < variants; ++i) {
        xcb_ungrab_key(connection_, grab.keycode, root_, uint16_t(grab.modifiers | kXLockVariants[i]));
    }
}

bool XcbHotkeyRegistrar::Register(int32_t hotkeyId, uint32_t modifierFlags, int32_t virtualKey) {
    // An id registered again gives up its old grab first; if the new one is refused, the id holds
    // none.
    Unregister(hotkeyId);
    if (!connection_ || xcb_connection_has_error(connection_)) return false;
    const std::optional<uint32_t> keysym = VirtualKeyToKeysym(virtualKey);
    if (!keysym) return false;
    const std::optional<xcb_keycode_t> keycode = KeycodeOf(*keysym);
    if (!keycode) return false;
    const Grab grab{*keycode, XModifierMask(modifierFlags), *keysym};
    // The server lets a client grab a combination it already holds; the second id must not get it.
    for (const auto& [id, held] : grabs_) {
        if (held.keycode == grab.keycode && held.modifiers == grab.modifiers) return false;
    }
    for (size_t i = 0; i < kXLockVariants.size(); ++i) {
        xcb_void_cookie_t cookie =
            xcb_grab_key_checked(connection_, 0, root_, uint16_t(grab.modifiers | kXLockVariants[i]), grab.keycode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // Checking each request waits for the server's answer, so a refusal of one variant is
        // known before the next is asked.
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            std::free(error);
            Ungrab(grab, i);  // none of a refused combination stays held
            xcb_flush(connection_);
            return false;
        }
        if (xcb_connection_has_error(connection_)) return false;
    }
    grabs_[hotkeyId] = grab;
    return true;
}

void XcbHotkeyRegistrar::Unregister(int32_t hotkeyId) {
    const auto found = grabs_.find(hotkeyId);
    if (found == grabs_.end()) return;
    Ungrab(found->second, kXLockVariants.size());
    grabs_.erase(found);
    if (connection_ && !xcb_connection_has_error(connection_)) xcb_flush(connection_);
}

bool XcbHotkeyRegistrar::KeysMoved() const {
    if (!connection_ || xcb_connection_has_error(connection_)) return false;
    for (const auto& [id, grab] : grabs_) {
        // Only the held code is checked: it no longer producing the symbol counts, another code
        // gaining it does not.
        if (!KeycodeOf(grab.keysym, grab.keycode, 1)) return true;
    }
    return false;
}

std::optional<int32_t> XcbHotkeyRegistrar::HotkeyFor(uint8_t keycode, uint16_t state) const {
    // Shift|Control|Lock|Button1 becomes Shift|Control; equality is exact, so Ctrl+Shift does not
    // trigger a Ctrl grab.
    const uint16_t modifiers = uint16_t(state & ~kLockModifiers & kCombinationModifiers);
    for (const auto& [id, grab] : grabs_) {
        if (grab.keycode == keycode && grab.modifiers == modifiers) return id;
    }
    return std::nullopt;
}

// Ascending by id, as the map keeps them.
std::vector<int32_t> XcbHotkeyRegistrar::HeldIds() const {
    std::vector<int32_t> ids;
    for (const auto& [id, grab] : grabs_) ids.push_back(id);
    return ids;
}
