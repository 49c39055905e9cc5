#pragma once
// Sway's (and i3-compatible compositors') IPC socket, named by SWAYSOCK: Wayland shows clients no
// other windows and no output layout, but this compositor publishes both. Replies are outside
// input: a malformed one is no answer.

#include "capture/DesktopPicture.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

enum class SwayRequest : uint32_t { RunCommand = 0, GetOutputs = 3, GetTree = 4 };

// The session names a sway socket.
bool SwayIpcOffered();
// The reply's JSON, or nothing when SWAYSOCK is unset or the socket does not answer in time.
std::optional<QByteArray> AskSway(SwayRequest request, const QByteArray& payload = {});
// A command's argument quoted for sway's command parser.
QByteArray SwayQuoted(const QString& word);

// The active outputs of a get_outputs reply in the compositor's layout; the focused one is current.
std::vector<DesktopOutput> SwayOutputsFromReply(const QByteArray& json);
