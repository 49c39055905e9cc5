#pragma once
// "The program's folder": where the preset files, the Accents stamps and the drag-out files live;
// and the user's own folders the program reads.

#include <string>

// $GRABORA_HOME when set; else the executable's folder when it is writable; else the per-user
// data folder, created when missing. Never ends in a separator unless it is the root.
std::string ProgramFolder();

// The per-user data folder for organisation and application "Grabora":
// ($XDG_DATA_HOME, or ~/.local/share) + "/Grabora/Grabora". Only computed, not created.
std::string PerUserDataFolder();

// $XDG_CONFIG_HOME when it is absolute, else ~/.config. Only computed, not created.
std::string UserConfigFolder();

// $HOME, or the password database's home folder when it is not set.
std::string HomeFolder();

// The folder of the running executable; empty when it cannot be told.
std::string ExecutableFolder();

// Where the files shipped with the program (Accents, translations) are: the folder of that name
// beside the executable in a build tree, else <prefix>/share/grabora/<name> of an installed one
// (the executable being <prefix>/bin/...). Only computed.
std::string ShippedDataFolder(const std::string& name);
