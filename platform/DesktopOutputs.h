#pragma once
// The outputs of the Wayland desktop in the compositor's logical layout: from sway's IPC where
// the compositor publishes it (exact, with the output that has the focus), else the toolkit's
// screens (their logical geometry, the primary first).

#include "capture/DesktopPicture.h"

#include <vector>

std::vector<DesktopOutput> CurrentDesktopOutputs();
