/*
 * Finds the innermost visible window under a screen point. It drops the top-level windows stacked
 * above the overlay and takes the first remaining one that contains the point. It then descends
 * through that window's children, each time taking the first child that contains the point, until
 * no child does.
 */
#include "capture/WindowPicking.h"

#include <algorithm>
#include <iterator>

namespace {

// Lists come top-down, so the first match is the window drawn on top at that point.
const WindowInfo* FirstContaining(const std::vector<WindowInfo>& windows, ScreenPoint point, WindowId overlay) {
    for (const WindowInfo& window : windows) {
        if (window.id == kNoWindow || window.id == overlay || !window.visible) continue;
        if (window.rect.Contains(point)) return &window;
    }
    return nullptr;
}

}  // namespace

std::optional<ScreenRect> PickWindowRect(const WindowTree& tree, ScreenPoint point, WindowId overlay) {
    std::vector<WindowInfo> level = tree.TopLevelWindows();
    // The walk starts just below the overlay: windows stacked above it are not under its picture.
    auto overlayEntry =
        std::find_if(level.begin(), level.end(), [overlay](const WindowInfo& w) { return w.id == overlay; });
    if (overlayEntry != level.end()) level.erase(level.begin(), std::next(overlayEntry));

    const WindowInfo* candidate = FirstContaining(level, point, overlay);
    if (!candidate) return std::nullopt;
    WindowInfo picked = *candidate;
    for (;;) {
        std::vector<WindowInfo> children = tree.Children(picked.id);
        const WindowInfo* child = FirstContaining(children, point, overlay);
        if (!child) return picked.rect;
        picked = *child;
    }
}
