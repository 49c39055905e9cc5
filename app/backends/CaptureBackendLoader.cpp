#include "app/backends/CaptureBackendLoader.h"

#include "app/backends/NullCaptureBackend.h"
#include "app/backends/WaylandCaptureBackend.h"
#include "app/backends/X11CaptureBackend.h"

#include <QtGui/qguiapplication_platform.h>
#include <QByteArray>
#include <QGuiApplication>

namespace {

xcb_connection_t* ToolkitConnection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen the toolkit's connection opened by default (the display name's screen number).
const xcb_screen_t* DefaultScreen(xcb_connection_t* connection) {
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    const QByteArray display = qgetenv("DISPLAY");
    const qsizetype dot = display.lastIndexOf('.');
    const qsizetype colon = display.lastIndexOf(':');
    int number = dot > colon ? display.mid(dot + 1).toInt() : 0;
    for (; screens.rem > 1 && number > 0; --number) xcb_screen_next(&screens);
    return screens.rem ? screens.data : nullptr;
}

}  // namespace

std::unique_ptr<CaptureBackend> LoadCaptureBackend(DisplaySession session, CaptureBackendPorts ports) {
    if (session == DisplaySession::Wayland) return std::make_unique<WaylandCaptureBackend>(ports);
    // Whatever the environment says, only a toolkit that talks to an X server gives a screen to read
    // (the offscreen platform of the tests gives none).
    if (xcb_connection_t* connection = ToolkitConnection()) {
        if (const xcb_screen_t* screen = DefaultScreen(connection))
            return std::make_unique<X11CaptureBackend>(ports, connection, *screen);
    }
    return std::make_unique<NullCaptureBackend>(ports);
}
