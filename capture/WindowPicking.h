#pragma once
// Which window the pointer is over, for the window capture.

#include "capture/WindowTree.h"
#include "picture/CaptureGeometry.h"

#include <optional>

// The rectangle of the innermost visible window under the point. Only the top-level windows
// stacked below the overlay count (all of them when the overlay is not in the list); the overlay
// itself, entries without a window and invisible windows are skipped at every level. Nothing when
// no top-level window contains the point.
std::optional<ScreenRect> PickWindowRect(const WindowTree& tree, ScreenPoint point, WindowId overlay);
