/*
 * Lists an X screen's monitors through RandR 1.5's GetMonitors and derives the capture area: the
 * whole screen, or whatever CaptureAreaRect chooses from the monitors and the screen size.
 */
#include "platform/XcbMonitors.h"

#include "platform/XcbScreenSource.h"

#include <xcb/randr.h>

#include <cstdlib>
#include <memory>

namespace {

// xcb replies are allocated with malloc, so free releases them.
template <typename Reply>
std::unique_ptr<Reply, decltype(&std::free)> Own(Reply* reply) {
    return {reply, &std::free};
}

bool HasMonitorRequests(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (!extension || !extension->present) return false;
    auto version = Own(xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr));
    // Asks for 1.5 and requires the server's answer to be at least 1.5.
    return version && (version->major_version > 1 || version->minor_version >= 5);
}

}  // namespace

std::vector<MonitorInfo> XcbMonitors(xcb_connection_t* connection, xcb_window_t root) {
    std::vector<MonitorInfo> monitors;
    if (!connection || xcb_connection_has_error(connection) || !HasMonitorRequests(connection)) return monitors;
    // Active monitors only: a primary whose output is disconnected is not among them.
    auto reply = Own(xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, root, 1), nullptr));
    if (!reply) return monitors;
    for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem; xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t& m = *it.data;
        // Width and height become right and bottom: 2560×1440 at (1920,0) gives
        // {1920,0,4480,1440}.
        monitors.push_back({{m.x, m.y, m.x + m.width, m.y + m.height}, m.primary != 0});
    }
    return monitors;
}

ScreenRect XcbCaptureArea(xcb_connection_t* connection, const xcb_screen_t& screen, bool allMonitors) {
    const ScreenSize size = XcbScreenSize(screen);
    if (allMonitors) return ScreenRectOf(size);
    // Without RandR 1.5 the list is empty, and CaptureAreaRect gets only the screen size to go by.
    return CaptureAreaRect(XcbMonitors(connection, screen.root), size, false);
}
