#pragma once
// Registering the four capture hotkeys with the system, labelling the Capture menu with them and
// telling the user about refused combinations. The X11 registrar lives in platform/; tests record.

#include "capture/Hotkeys.h"
#include "document/DocumentPorts.h"
#include "settings/ProfileStore.h"

#include <cstdint>
#include <optional>

class HotkeyRegistrar {
public:
    virtual ~HotkeyRegistrar() = default;
    // False when the system refuses (another program holds the combination, or the key code
    // names no key); a refused id holds nothing.
    virtual bool Register(int32_t hotkeyId, uint32_t modifierFlags, int32_t virtualKey) = 0;
    virtual void Unregister(int32_t hotkeyId) = 0;
};

// The main window's Capture menu; absent when there is no main window or menu.
class CaptureMenu {
public:
    virtual ~CaptureMenu() = default;
    // Replaces the item at `position` by one for `command` with `text` (the mnemonic is lost).
    virtual void ReplaceItem(int32_t position, int32_t command, const std::string& text) = 0;
};

// Rows 1 to 4 in order, with the registration defaults: register, relabel the menu item (whatever
// the outcome, so it shows what was attempted), then one message per refused row. True when all
// four were accepted.
bool RegisterHotKeys(const ProfileStore& store, HotkeyRegistrar& registrar, CaptureMenu* menu, MessageSink* messages);

// Ids 1001 to 1004, in order.
void UnregisterHotKeys(HotkeyRegistrar& registrar);

// The capture command a reported hotkey id starts; nothing for an id that is not ours.
std::optional<int32_t> CommandForHotkey(int32_t hotkeyId);
