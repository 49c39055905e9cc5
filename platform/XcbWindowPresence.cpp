/*
 * Asks the server whether a window can be seen, and sends the iconify request. XcbWindowOnScreen
 * climbs query_tree parents to the window just below the root. It then fetches that window's map
 * state, its geometry and the root's geometry together, and tests whether the bordered rectangle
 * overlaps the root. XcbRequestIconic interns WM_CHANGE_STATE and sends the client message to the
 * root.
 */
#include "platform/XcbWindowPresence.h"

#include <cstdlib>
#include <memory>

namespace {

template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
    return {reply, &std::free};
}

// Frames nest a few levels at most; the bound only guards against a broken tree.
constexpr int kMaxDepth = 32;

}  // namespace

bool XcbWindowOnScreen(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    if (!connection || xcb_connection_has_error(connection) || window == XCB_WINDOW_NONE) return false;
    xcb_window_t outermost = window;
    // A failed query, as for a window that is gone, gives false; after kMaxDepth steps the loop
    // uses whatever window it has reached.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        auto tree = Own(xcb_query_tree_reply(connection, xcb_query_tree(connection, outermost), nullptr));
        if (!tree) return false;
        if (tree->parent == root || tree->parent == XCB_WINDOW_NONE) break;
        outermost = tree->parent;
    }
    // All three requests go out before any reply is awaited: one round trip instead of three.
    const auto attributesCookie = xcb_get_window_attributes(connection, outermost);
    const auto geometryCookie = xcb_get_geometry(connection, outermost);
    const auto rootCookie = xcb_get_geometry(connection, root);
    auto attributes = Own(xcb_get_window_attributes_reply(connection, attributesCookie, nullptr));
    auto geometry = Own(xcb_get_geometry_reply(connection, geometryCookie, nullptr));
    auto rootGeometry = Own(xcb_get_geometry_reply(connection, rootCookie, nullptr));
    if (!attributes || !geometry || !rootGeometry || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return false;
    const int left = geometry->x;
    const int top = geometry->y;
    // Geometry width and height exclude the border. Example: x -500, width 400 and border 2 give
    // right -96, so the window is off screen.
    const int right = left + geometry->width + 2 * geometry->border_width;
    const int bottom = top + geometry->height + 2 * geometry->border_width;
    return right > 0 && bottom > 0 && left < rootGeometry->width && top < rootGeometry->height;
}

void XcbRequestIconic(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    if (!connection || xcb_connection_has_error(connection)) return;
    constexpr const char kChangeState[] = "WM_CHANGE_STATE";
    // only_if_exists 0 has the server create the atom if it does not exist yet.
    auto atom = Own(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(sizeof kChangeState - 1), kChangeState), nullptr));
    if (!atom) return;
    constexpr uint32_t kIconicState = 3;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom->atom;
    event.data.data32[0] = kIconicState;
    // With the substructure masks on the root, the message goes to the window manager that
    // selected them.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}
