#pragma once
// "The program's folder": where the preset files, the Accents stamps, the drag-out files and
// the default auto-save name live.

#include <string>

// $GRABORA_HOME when set; else the executable's folder when it is writable; else the per-user
// data folder, created when missing. Never ends in a separator unless it is the root.
std::string ProgramFolder();

// The per-user data folder for organisation and application "Grabora":
// ($XDG_DATA_HOME, or ~/.local/share) + "/Grabora/Grabora". Only computed, not created.
std::string PerUserDataFolder();
