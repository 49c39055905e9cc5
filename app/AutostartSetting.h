#pragma once
// "登录时启动" (the Autostart option): the advanced dialog's switch for starting at login, kept in
// step with the XDG autostart entry.

#include <cstdint>

class MessageSink;

// Writes or removes the entry when the choice differs from `setting`, then sets it to what
// holds: an entry that cannot be written is reported through `messages` and the setting stays off.
void ApplyAutostartSetting(bool wanted, int32_t& setting, MessageSink& messages);
