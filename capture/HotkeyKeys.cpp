/*
 * Translates hotkey names into Windows-style virtual-key codes, and those codes and modifier flags
 * into X11 keysyms and modifier masks. KeyNameToVirtualKey reads a name case-insensitively;
 * VirtualKeyToKeysym maps letters, digits, keypad digits and function keys as ranges and other
 * keys through a small table; XModifierMask turns the flag bits into X mask bits.
 */
#include "capture/HotkeyKeys.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kVkF1 = 0x70;
// F1 to F12 are recognised by name, while keysym mapping accepts codes for F1 through F24; both
// ranges count from kVkF1.
constexpr int32_t kFunctionKeysNamed = 12;  // names F1 ... F12; the codes go up to F24
constexpr int32_t kFunctionKeyCodes = 24;
constexpr uint32_t kXkF1 = 0xFFBE;

// One virtual-key code and its keysym, for keys outside the ranges.
struct KeysymEntry {
    int32_t virtualKey;
    uint32_t keysym;
};

// Named keys; letters, digits and function keys are ranges (VirtualKeyToKeysym).
constexpr KeysymEntry kNamedKeys[] = {
    {0x08, 0xFF08},  // BackSpace
    {0x09, 0xFF09},  // Tab
    {0x0D, 0xFF0D},  // Return
    {0x1B, 0xFF1B},  // Escape
    {0x20, 0x0020},  // space
    {0x21, 0xFF55},  // Prior
    {0x22, 0xFF56},  // Next
    {0x23, 0xFF57},  // End
    {0x24, 0xFF50},  // Home
    {0x25, 0xFF51},  // Left
    {0x26, 0xFF52},  // Up
    {0x27, 0xFF53},  // Right
    {0x28, 0xFF54},  // Down
    {0x2C, 0xFF61},  // Print
    {0x2D, 0xFF63},  // Insert
    {0x2E, 0xFFFF},  // Delete
    {0x6A, 0xFFAA},  // KP_Multiply
    {0x6B, 0xFFAB},  // KP_Add
    {0x6C, 0xFFAC},  // KP_Separator
    {0x6D, 0xFFAD},  // KP_Subtract
    {0x6E, 0xFFAE},  // KP_Decimal
    {0x6F, 0xFFAF},  // KP_Divide
};

std::string UpperCaseAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

int32_t KeyNameToVirtualKey(const std::string& name) {
    const std::string upper = UpperCaseAscii(name);
    // Names compare after upper-casing, so "f5" gives kVkF1 + 4; "f13" matches no name here and
    // falls through to the first-letter rule.
    for (int32_t n = 1; n <= kFunctionKeysNamed; ++n) {
        if (upper == "F" + std::to_string(n)) return kVkF1 + n - 1;
    }
    if (upper == "PRINT SCREEN" || upper == "PRINTSCREEN") return 0x2C;
    // An empty name is mapped to space before upper[0] is read.
    if (upper == "SPACE" || upper.empty()) return 0x20;
    if (upper == "TAB") return 0x09;
    // Any other name becomes its first upper-cased character, so "a" and "apple" both give 'A';
    // the signed char cast makes bytes above 127 negative.
    return int32_t(static_cast<signed char>(upper[0]));
}

std::optional<uint32_t> VirtualKeyToKeysym(int32_t virtualKey) {
    // Letter codes are upper-case ASCII and map to lower-case keysyms, e.g. 'C' gives 'c'.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return uint32_t(virtualKey - 'A' + 'a');
    if (virtualKey >= '0' && virtualKey <= '9') return uint32_t(virtualKey);
    // The ten keypad digit codes map in order onto ten consecutive keysyms.
    if (virtualKey >= 0x60 && virtualKey <= 0x69) return uint32_t(0xFFB0 + (virtualKey - 0x60));  // KP_0 ... KP_9
    // E.g. kVkF1 + 11 gives kXkF1 + 11.
    if (virtualKey >= kVkF1 && virtualKey < kVkF1 + kFunctionKeyCodes) return kXkF1 + uint32_t(virtualKey - kVkF1);
    const auto* entry = std::find_if(std::begin(kNamedKeys), std::end(kNamedKeys),
                                     [virtualKey](const KeysymEntry& e) { return e.virtualKey == virtualKey; });
    // A code matched by no range and no table entry gives no keysym.
    if (entry == std::end(kNamedKeys)) return std::nullopt;
    return entry->keysym;
}

uint16_t XModifierMask(uint32_t modifierFlags) {
    uint16_t mask = 0;
    // Each flag adds its own X mask bit independently, so combinations add up and other flag bits
    // are ignored.
    if (modifierFlags & kModAlt) mask |= kXMod1Mask;
    if (modifierFlags & kModControl) mask |= kXControlMask;
    if (modifierFlags & kModShift) mask |= kXShiftMask;
    if (modifierFlags & kModWindows) mask |= kXMod4Mask;
    return mask;
}
