#pragma once
// The File menu's list of the last pictures opened or saved, newest first, kept in the settings
// store as section "Recent File List", values File1 to File4 (an empty value is an unused place).

#include <cstddef>
#include <string>
#include <vector>

class ProfileStore;

inline constexpr const char* kRecentFileSection = "Recent File List";
inline constexpr size_t kRecentFileCount = 4;

// The stored paths, newest first, without empty places.
std::vector<std::string> ReadRecentFiles(const ProfileStore& store);
// Puts the path at the top; an older entry for it goes, and the oldest falls off a full list.
void NoteRecentFile(ProfileStore& store, const std::string& path);
// Takes the path off the list; the entries after it move up.
void ForgetRecentFile(ProfileStore& store, const std::string& path);
