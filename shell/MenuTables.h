#pragma once
// The menus, the toolbar, the tray menu, the accelerators and the status bar texts as data,
// so that the main frame is built from them and tests can hold them against the real widgets.
// Texts are UTF-8 catalogue sources, translated where they are shown; "&" marks the mnemonic
// and "\t" starts the shortcut shown in the menu.

#include "codec/TextCatalogue.h"

#include <vector>

// A menu entry; id kSeparator is a separator line. Prompt (status bar) and tooltip are null
// where the command has none.
struct MenuItemEntry {
    int id;
    const char* label;
    const char* prompt;
    const char* tooltip;
};

struct MenuEntry {
    const char* title;
    std::vector<MenuItemEntry> items;
};

// A key combination in QKeySequence's portable text form and the command it sends.
struct AcceleratorEntry {
    const char* keys;
    int id;
};

inline constexpr int kSeparator = 0;

// The menu bar, left to right.
const std::vector<MenuEntry>& MainMenus();
// The tray icon's menu, top to bottom; its first entry is the default item. The tray labels
// differ from the menu bar's; prompts come from the menu bar entry of the same id.
const std::vector<MenuItemEntry>& TrayMenu();
// Toolbar buttons left to right, kSeparator between groups.
const std::vector<int>& ToolbarButtons();
const std::vector<AcceleratorEntry>& Accelerators();

// The menu bar entry of a command, or null.
const MenuItemEntry* FindMenuItem(int id);

// The message pane's text while nothing else is shown.
inline constexpr const char* kIdlePrompt = GRABORA_TRANSLATE_NOOP("Grabora", "就绪");

// The lock key panes right of the message pane, in order, with the text each shows while its
// lock is on.
enum class LockKey { Caps, Num, Scroll };
struct LockPaneEntry {
    LockKey key;
    const char* text;
};
const std::vector<LockPaneEntry>& LockPanes();
