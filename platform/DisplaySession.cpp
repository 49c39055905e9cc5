#include "platform/DisplaySession.h"

#include <QByteArray>
#include <QtGlobal>

DisplaySession CurrentDisplaySession() {
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (wayland) return DisplaySession::Wayland;
    if (!x11) return DisplaySession::None;
    // An X display inside a Wayland session is XWayland, whose root cannot be read.
    return qgetenv("XDG_SESSION_TYPE") == "wayland" ? DisplaySession::Wayland : DisplaySession::X11;
}
