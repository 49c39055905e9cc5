#include "app/X11FocusKeeper.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

}  // namespace

X11FocusKeeper::X11FocusKeeper() {
    xcb_connection_t* connection = X11Connection();
    if (!connection) return;
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    // None and PointerRoot name no window to give the focus back to.
    if (reply && reply->focus != XCB_NONE && reply->focus != XCB_INPUT_FOCUS_POINTER_ROOT) window_ = reply->focus;
}

X11FocusKeeper::~X11FocusKeeper() {
    xcb_connection_t* connection = X11Connection();
    if (!connection || !window_) return;
    // Checked, so that a window gone meanwhile costs an error reply here rather than one in the
    // toolkit's event stream.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME));
    std::free(error);
}
