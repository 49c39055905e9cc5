#pragma once
// "登录时启动" (Settings/Autostart, default 0): the advanced dialog's switch for starting at
// login, kept in step with the XDG autostart entry.

#include <cstdint>

class MessageSink;
class ProfileStore;

inline constexpr const char* kAutostartSection = "Settings";
inline constexpr const char* kAutostartName = "Autostart";

int32_t ReadAutostartSetting(const ProfileStore& store);

// Writes or removes the entry when the choice differs from the stored one, then stores what
// holds: an entry that cannot be written is reported through `messages` and the setting stays off.
void ApplyAutostartSetting(bool wanted, ProfileStore& store, MessageSink& messages);
