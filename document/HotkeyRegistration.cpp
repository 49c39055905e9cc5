/*
 * Walks the hotkey rows in table order. For each row it registers the combination read from the
 * profile, relabels the menu item and reports a refusal. The same table maps reported ids back to
 * commands.
 */
#include "document/HotkeyRegistration.h"

#include "capture/HotkeyKeys.h"

bool RegisterHotKeys(const ProfileStore& store, HotkeyRegistrar& registrar, CaptureMenu* menu, MessageSink* messages) {
    const HotkeySet hotkeys = ReadHotkeys(store, HotkeyDefaults::Registration);
    bool allAccepted = true;
    // A refusal does not stop the loop, so later rows are still registered and labelled.
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        const HotkeyCombination& combination = hotkeys[size_t(row)];
        const HotkeyRow& info = HotkeyRows()[size_t(row)];
        const bool accepted =
            registrar.Register(info.hotkeyId, ModifierFlags(combination), KeyNameToVirtualKey(combination.keyName));
        if (menu) menu->ReplaceItem(info.menuPosition, info.command, HotkeyMenuText(row, combination));
        if (!accepted) {
            allAccepted = false;
            if (messages) messages->ShowMessage(HotkeyRefusalMessage(row, combination));
        }
    }
    return allAccepted;
}

void UnregisterHotKeys(HotkeyRegistrar& registrar) {
    for (const HotkeyRow& row : HotkeyRows()) registrar.Unregister(row.hotkeyId);
}

std::optional<int32_t> CommandForHotkey(int32_t hotkeyId) {
    for (const HotkeyRow& row : HotkeyRows()) {
        // The first row whose id matches gives the command.
        if (row.hotkeyId == hotkeyId) return row.command;
    }
    return std::nullopt;
}
