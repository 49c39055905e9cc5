#pragma once
// How a later start hands its action to the running program: one line with the command's number
// over a local stream socket in the user's runtime folder, beside the lock file the running program
// holds. Both sides take the paths and the message from here: the launcher sends without any
// toolkit, the program listens with its own.

#include <optional>
#include <string>

// The user's private runtime folder: XDG_RUNTIME_DIR where it is a folder of the user's own that
// only the user may enter (created so where it is missing), else runtime-USER in the temporary
// folder, likewise; the temporary folder itself only where neither can be had.
std::string RuntimeFolder();

std::string HandOverLockPath();
std::string HandOverSocketPath();

// "32780\n" and the like: what a start sends, 0 (a plain start) asking for the window back.
std::string HandOverMessage(int commandId);
// The longest line the running program takes; anything longer is no hand-over.
inline constexpr std::size_t kLongestHandOverLine = 16;
// A received line, without its end: the command, or nothing for a line that is no number.
std::optional<int> ParseHandOverLine(const std::string& line);

// Sends the command to the program listening on the socket, waiting at most two seconds for it;
// false where none listens or the message could not be written whole.
bool SendHandOver(int commandId);
