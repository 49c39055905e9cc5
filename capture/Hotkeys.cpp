/*
 * Moves the four hotkey rows between the settings store and HotkeyCombination values, and builds
 * the strings shown for them. ReadHotkeys and WriteHotkeys walk rows 0 to 3 in order and name each
 * row's five values through ValueName. The static table from HotkeyRows supplies each row's
 * default key, menu prefix and refusal text. HotkeyLabel depends on the combination alone, and the
 * menu and refusal texts wrap it in translated row texts.
 */
#include "capture/Hotkeys.h"

#include "capture/HotkeyKeys.h"
#include "codec/TextCatalogue.h"

namespace {

// The value names of one row: "ALT1", "CTR1", "SHT1", "WIN1", "CHAR1" for row 1.
std::string ValueName(const char* stem, int rowIndex) {
    // Row index 0 gives suffix "1", so stem "CHAR" with index 3 gives "CHAR4".
    return stem + std::to_string(rowIndex + 1);
}

}  // namespace

const std::array<HotkeyRow, kHotkeyRowCount>& HotkeyRows() {
    // Built once on first call and kept for the program's life, so the returned reference and the
    // text pointers in it stay valid.
    static const std::array<HotkeyRow, kHotkeyRowCount> rows = {{
        {1001, 32771, 0, GRABORA_TRANSLATE_NOOP("Grabora", "选定区\t"),
         GRABORA_TRANSLATE_NOOP("Grabora", "Grabora 不能指定“捕捉选定区域”的快捷键，\n因为该快捷键已被使用。\n"), "R"},
        {1002, 32772, 2, GRABORA_TRANSLATE_NOOP("Grabora", "窗口\t"),
         GRABORA_TRANSLATE_NOOP("Grabora", "Grabora 不能指定“捕捉窗口”的快捷键，\n因为该快捷键已被使用。\n"), "W"},
        {1003, 32775, 3, GRABORA_TRANSLATE_NOOP("Grabora", "全屏幕\t"),
         GRABORA_TRANSLATE_NOOP("Grabora", "Grabora 不能指定“捕捉屏幕”的快捷键，\n因为该快捷键已被使用。\n"), "S"},
        {1004, 32777, 4, GRABORA_TRANSLATE_NOOP("Grabora", "重复上次捕捉\t"),
         GRABORA_TRANSLATE_NOOP("Grabora", "Grabora 不能指定“重复上次捕捉”的快捷键，\n因为该快捷键已被使用。\n"), "L"},
    }};
    return rows;
}

HotkeySet ReadHotkeys(const ProfileStore& store, HotkeyDefaults defaults) {
    const bool forDialog = defaults == HotkeyDefaults::Dialog;
    HotkeySet hotkeys;
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        HotkeyCombination& combination = hotkeys[size_t(row)];
        // Any non-zero stored integer counts as held. With nothing stored for row 1, a
        // registration read gives Alt + Ctrl + R and a dialog read gives Ctrl + Shift + R.
        combination.alt = store.GetInt(kHotkeysSection, ValueName("ALT", row), forDialog ? 0 : 1) != 0;
        combination.ctrl = store.GetInt(kHotkeysSection, ValueName("CTR", row), 1) != 0;
        combination.shift = store.GetInt(kHotkeysSection, ValueName("SHT", row), forDialog ? 1 : 0) != 0;
        combination.windows = store.GetInt(kHotkeysSection, ValueName("WIN", row), 0) != 0;
        // The key name comes back exactly as stored; nothing here checks that it names a usable
        // key.
        combination.keyName =
            store.GetString(kHotkeysSection, ValueName("CHAR", row), HotkeyRows()[size_t(row)].defaultKeyName);
    }
    return hotkeys;
}

void WriteHotkeys(ProfileStore& store, const HotkeySet& hotkeys) {
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        const HotkeyCombination& combination = hotkeys[size_t(row)];
        // Values are normalised to 1 or 0, so a stored 7 that is read and written back becomes 1.
        store.WriteInt(kHotkeysSection, ValueName("ALT", row), combination.alt ? 1 : 0);
        store.WriteInt(kHotkeysSection, ValueName("CTR", row), combination.ctrl ? 1 : 0);
        store.WriteInt(kHotkeysSection, ValueName("SHT", row), combination.shift ? 1 : 0);
        store.WriteInt(kHotkeysSection, ValueName("WIN", row), combination.windows ? 1 : 0);
        store.WriteString(kHotkeysSection, ValueName("CHAR", row), combination.keyName);
    }
}

uint32_t ModifierFlags(const HotkeyCombination& combination) {
    // Ctrl + Alt gives 2 | 1 = 3.
    return (combination.alt ? kModAlt : 0) | (combination.ctrl ? kModControl : 0) |
           (combination.shift ? kModShift : 0) | (combination.windows ? kModWindows : 0);
}

std::string HotkeyLabel(const HotkeyCombination& combination) {
    std::string label;
    if (combination.alt) label += "Alt + ";
    if (combination.ctrl) label += "Ctrl + ";
    if (combination.shift) label += "Shift + ";
    if (combination.windows) label += "Windows + ";
    // Alt and Ctrl held with key "R" gives "Alt + Ctrl + R"; with no modifiers the label is the
    // key name alone.
    return label + combination.keyName;
}

std::string HotkeyMenuText(int rowIndex, const HotkeyCombination& combination) {
    // at() throws std::out_of_range for an index outside 0 to 3.
    return Translated(HotkeyRows().at(size_t(rowIndex)).menuPrefix) + HotkeyLabel(combination);
}

std::string HotkeyRefusalMessage(int rowIndex, const HotkeyCombination& combination) {
    return Translated(HotkeyRows().at(size_t(rowIndex)).refusalText) + HotkeyLabel(combination) +
           Translated(GRABORA_TRANSLATE_NOOP("Grabora", "\n转到菜单「设置 - 快捷键」设置其他组合键。"));
}
