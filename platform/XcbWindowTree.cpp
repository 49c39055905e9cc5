/*
 * Lists a window's children with each one's map state and its bordered rectangle relative to
 * origin_. ChildrenOf queries the tree, then sends the attributes, geometry and translate requests
 * for every child, topmost first. Only after all of them are sent does it collect the replies, in
 * the same order. A child whose replies fail still yields a default WindowInfo in its place, so
 * the entries keep the stacking order.
 */
#include "platform/XcbWindowTree.h"

#include <cstdlib>
#include <memory>

namespace {

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> Own(Reply* reply) {
    return ReplyPtr<Reply>(reply, &std::free);
}

// The cookies of one child's three requests, held until its replies are read.
struct PendingWindow {
    xcb_window_t window;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
};

}  // namespace

std::vector<WindowInfo> XcbWindowTree::ChildrenOf(xcb_window_t parent) const {
    if (!connection_ || xcb_connection_has_error(connection_)) return {};
    auto tree = Own(xcb_query_tree_reply(connection_, xcb_query_tree(connection_, parent), nullptr));
    if (!tree) return {};
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());

    // The server lists children bottom to top; the walk wants the topmost first.
    std::vector<PendingWindow> pending;
    pending.reserve(size_t(count));
    for (int i = count - 1; i >= 0; --i) {
        const xcb_window_t w = children[i];
        pending.push_back({w, xcb_get_window_attributes(connection_, w), xcb_get_geometry(connection_, w),
                           xcb_translate_coordinates(connection_, w, root_, 0, 0)});
    }
    std::vector<WindowInfo> windows;
    windows.reserve(pending.size());
    for (const PendingWindow& p : pending) {
        auto attributes = Own(xcb_get_window_attributes_reply(connection_, p.attributes, nullptr));
        auto geometry = Own(xcb_get_geometry_reply(connection_, p.geometry, nullptr));
        auto position = Own(xcb_translate_coordinates_reply(connection_, p.position, nullptr));
        WindowInfo info;
        if (attributes && geometry && position) {
            info.id = p.window;
            info.visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            // The translated origin is inside the border; the rectangle takes the border in.
            const int32_t border = geometry->border_width;
            const int32_t x = position->dst_x - origin_.x;
            const int32_t y = position->dst_y - origin_.y;
            // Example: translated corner (110, 60), origin_ (100, 0), border 2, size 200 x 100
            // gives {8, 58, 212, 162}.
            info.rect = {x - border, y - border, x + geometry->width + border, y + geometry->height + border};
        }
        windows.push_back(info);
    }
    return windows;
}
