#pragma once
// Where the capture history lies: ($XDG_DATA_HOME or ~/.local/share)/grabora/history.

#include <string>

// Only computed, not created: a history that keeps nothing leaves no folder behind.
std::string UserHistoryFolder();
