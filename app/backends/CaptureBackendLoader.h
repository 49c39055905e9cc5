#pragma once
// Chooses, once at start, the way the program captures on this desktop: Wayland through the
// portals (even under XWayland), X11 through the toolkit's X connection, and nothing where there
// is no display the program can read. A new backend is one more case here.

#include "app/backends/CaptureBackend.h"
#include "platform/DisplaySession.h"

#include <QString>

#include <memory>

#include <xcb/xcb.h>

struct CaptureBackendChoice {
    enum class Kind { Wayland, X11, None };
    Kind kind = Kind::None;
    QString reason;  // why, in the user's language
    // X11: the toolkit's connection and the screen it opened.
    xcb_connection_t* connection = nullptr;
    const xcb_screen_t* screen = nullptr;
};

// The decision alone, without starting anything; `grabora --diagnose` reports it.
CaptureBackendChoice ChooseCaptureBackend(DisplaySession session);
// "wayland", "x11" or "none".
const char* CaptureBackendName(CaptureBackendChoice::Kind kind);

// In a Wayland session this first registers the program with the portal (PortalRegistry.h).
std::unique_ptr<CaptureBackend> LoadCaptureBackend(DisplaySession session, CaptureBackendPorts ports);
