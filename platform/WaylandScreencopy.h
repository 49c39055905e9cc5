#pragma once
// The whole Wayland desktop read without the portal, where the compositor offers the wlr screen
// copy protocol (sway and other wlroots compositors): each output's next frame copied into memory
// of our own (a memfd shared with the compositor), no file, no encoding, then composed into the
// one picture of the desktop the portal would give (OutputFrames.h). It speaks on a connection of
// its own for the one read, so that it needs neither the toolkit's Wayland platform nor its event
// thread, and every wait is bounded: a compositor that never answers costs the wait, then the read
// fails.

#include "capture/ScreenSource.h"

#include <chrono>
#include <optional>
#include <string>

inline constexpr std::chrono::milliseconds kScreencopyWait{2000};
inline constexpr const char* kScreencopyProtocol = "zwlr_screencopy_manager_v1";

// How GRABORA_SCREEN_READ chooses the Wayland screen read: "portal" always asks the portal,
// "screencopy" reads through the protocol alone (its failure is the capture's); anything else
// reads through the protocol where the compositor offers it and asks the portal otherwise.
enum class ScreenReadPreference { Automatic, Portal, Screencopy };
ScreenReadPreference CurrentScreenReadPreference();

// The desktop's picture, or why there is none (in English, for the log and the message), and whether
// the compositor offers the protocol at all.
struct ScreencopyRead {
    ScreenReadResult result;
    bool offered = false;
};
ScreencopyRead ReadDesktopThroughScreencopy(std::chrono::milliseconds wait = kScreencopyWait);

// The desktop through the screen copy where GRABORA_SCREEN_READ allows it: the copy's result when
// it is the answer (a picture, or the copy asked for alone, failed or not); nothing when the portal
// is to be asked, with why the copy failed in `failure` where the compositor offered it.
std::optional<ScreenReadResult> ReadDesktopBeforePortal(std::string& failure);
