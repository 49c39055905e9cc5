#include "platform/DisplaySession.h"

#include <cstdlib>
#include <cstring>

namespace {
// Read without the toolkit: the launcher asks before any library of it is loaded.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

DisplaySession CurrentDisplaySession() {
    const bool wayland = IsSet("WAYLAND_DISPLAY");
    const bool x11 = IsSet("DISPLAY");
    if (wayland) return DisplaySession::Wayland;
    if (!x11) return DisplaySession::None;
    // An X display inside a Wayland session is XWayland, whose root cannot be read.
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return type && std::strcmp(type, "wayland") == 0 ? DisplaySession::Wayland : DisplaySession::X11;
}
