#pragma once
// Keys and modifiers of the global hotkeys. Combinations are stored and registered as the
// reference platform knows them (virtual-key codes, MOD_* flags); the X11 registrar translates
// them with the tables here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Modifier flags of a combination, or-ed together.
inline constexpr uint32_t kModAlt = 1;
inline constexpr uint32_t kModControl = 2;
inline constexpr uint32_t kModShift = 4;
inline constexpr uint32_t kModWindows = 8;

// The key code a typed key name stands for. The name is upper-cased (ASCII letters only; bytes of
// multi-byte characters stay as they are) and compared exactly, without trimming:
// "F1" ... "F12" -> 0x70 ... 0x7B, "PRINT SCREEN" / "PRINTSCREEN" -> 0x2C, "SPACE" -> 0x20,
// "TAB" -> 0x09; any other entry -> its first byte, so "r" -> 0x52 and "Esc" -> 0x45 (the E key).
// A first byte of 0x80 or more gives a negative code, which no registration accepts. An empty
// entry names the space key.
int32_t KeyNameToVirtualKey(const std::string& name);

// The X keysym of a key code, or nothing when the code has none (the registration is refused).
// Letters give their lower-case keysyms, the ones keyboards list first.
std::optional<uint32_t> VirtualKeyToKeysym(int32_t virtualKey);

// X modifier masks.
inline constexpr uint16_t kXShiftMask = 1 << 0;
inline constexpr uint16_t kXLockMask = 1 << 1;
inline constexpr uint16_t kXControlMask = 1 << 2;
inline constexpr uint16_t kXMod1Mask = 1 << 3;  // Alt
inline constexpr uint16_t kXMod2Mask = 1 << 4;  // NumLock
inline constexpr uint16_t kXMod4Mask = 1 << 6;  // the Windows key

// Alt -> Mod1, Ctrl -> Control, Shift -> Shift, Windows -> Mod4.
uint16_t XModifierMask(uint32_t modifierFlags);

// The lock states a key grab must also cover, or the hotkey dies while CapsLock or NumLock is on.
inline constexpr std::array<uint16_t, 4> kXLockVariants = {0, kXLockMask, kXMod2Mask, kXLockMask | kXMod2Mask};
