#pragma once
// The four capture hotkeys as the settings store keeps them (section "HotKeys"), their defaults,
// and the texts built from them: the Capture menu labels and the refusal messages.

#include "settings/ProfileStore.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr const char* kHotkeysSection = "HotKeys";
inline constexpr int kHotkeyRowCount = 4;

// Row 1 region, 2 window, 3 full screen, 4 repeat last capture (index = row - 1).
struct HotkeyRow {
    int32_t hotkeyId;      // what the system reports when the combination is pressed
    int32_t command;       // the capture command it starts
    int32_t menuPosition;  // its item in the Capture menu
    const char* menuPrefix;
    const char* refusalText;
    const char* defaultKeyName;
};
const std::array<HotkeyRow, kHotkeyRowCount>& HotkeyRows();

struct HotkeyCombination {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    bool windows = false;
    std::string keyName;  // as the user typed it

    friend bool operator==(const HotkeyCombination& a, const HotkeyCombination& b) {
        return a.alt == b.alt && a.ctrl == b.ctrl && a.shift == b.shift && a.windows == b.windows &&
               a.keyName == b.keyName;
    }
};
using HotkeySet = std::array<HotkeyCombination, kHotkeyRowCount>;

// Missing values read differently for registration (Ctrl + Alt) and in the hotkeys dialog
// (Ctrl + Shift); only the dialog's OK writes, so until then the two disagree.
enum class HotkeyDefaults { Registration, Dialog };

HotkeySet ReadHotkeys(const ProfileStore& store, HotkeyDefaults defaults);
// The dialog's OK: all twenty values, row by row, each row Alt, Ctrl, Shift, Windows, key name.
void WriteHotkeys(ProfileStore& store, const HotkeySet& hotkeys);

uint32_t ModifierFlags(const HotkeyCombination& combination);
// "Alt + Ctrl + Shift + Windows + " for the held modifiers, always in this order, then the key
// name exactly as stored.
std::string HotkeyLabel(const HotkeyCombination& combination);
// The Capture menu item of a row (index 0 ... 3): its prefix and the label.
std::string HotkeyMenuText(int rowIndex, const HotkeyCombination& combination);
// The message shown when the system refuses a row's combination.
std::string HotkeyRefusalMessage(int rowIndex, const HotkeyCombination& combination);
