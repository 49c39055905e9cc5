#pragma once
// The desktop's windows as the X server knows them, for picking the window under the pointer.
// Each question is answered live, with the requests for all siblings sent before any reply is
// awaited. A window that vanishes between the requests becomes an entry without a window.
// Rectangles are given relative to an origin in root coordinates: the capture area's top-left.

#include "capture/WindowTree.h"

#include <xcb/xcb.h>

class XcbWindowTree : public WindowTree {
public:
    XcbWindowTree(xcb_connection_t* connection, xcb_window_t root) : connection_(connection), root_(root) {}

    std::vector<WindowInfo> TopLevelWindows() const override { return ChildrenOf(root_); }
    std::vector<WindowInfo> Children(WindowId parent) const override { return ChildrenOf(xcb_window_t(parent)); }

    void SetOrigin(ScreenPoint origin) { origin_ = origin; }

private:
    std::vector<WindowInfo> ChildrenOf(xcb_window_t parent) const;

    xcb_connection_t* connection_;
    xcb_window_t root_;
    ScreenPoint origin_;
};
