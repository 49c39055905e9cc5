#pragma once
// The XDG autostart entry behind "登录时启动": a desktop file that the session starts at login,
// running the program hidden in the tray. Only an entry that carries our mark is ever replaced
// or removed; one the user or another tool wrote is left alone.

#include <string>

// $XDG_CONFIG_HOME/autostart/grabora.desktop (a relative or empty XDG_CONFIG_HOME means
// ~/.config, as the XDG rules say).
std::string AutostartEntryPath();

// The entry's text for the executable at that path.
std::string AutostartEntryText(const std::string& executable);

// Whether the file at path is an entry we wrote (it carries our mark).
bool IsOwnAutostartEntry(const std::string& path);

struct AutostartChange {
    bool done = false;
    std::string error;  // why not, for the user: the system's reason, or that the entry is not ours
};

// Writes the entry (creating the folder), unless a file we did not write is in the way.
AutostartChange WriteAutostartEntry(const std::string& path, const std::string& executable);

// Removes our entry; nothing there is already done; a file we did not write is left alone.
AutostartChange RemoveAutostartEntry(const std::string& path);
