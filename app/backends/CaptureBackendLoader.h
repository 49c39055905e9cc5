#pragma once
// Chooses, once at start, the way the program captures on this desktop: Wayland through the
// portals (even under XWayland), X11 through the toolkit's X connection, and nothing where there
// is no display the program can read. A new backend is one more case here.

#include "app/backends/CaptureBackend.h"
#include "platform/DisplaySession.h"

#include <memory>

std::unique_ptr<CaptureBackend> LoadCaptureBackend(DisplaySession session, CaptureBackendPorts ports);
