/*
 * Decides how the program reads the screen and builds the matching backend. ChooseCaptureBackend
 * looks at the display session and, for an X11 session, at whether the toolkit holds an X
 * connection with a usable screen. It records the kind, a translated reason and, for X11, that
 * connection and screen. LoadCaptureBackend acts on the choice: it registers with the portal
 * before building a Wayland backend, and falls back to the null backend in every other case.
 * CaptureBackendName gives the kind's short name.
 */
#include "app/backends/CaptureBackendLoader.h"

#include "app/Texts.h"
#include "app/backends/NullCaptureBackend.h"
#include "app/backends/WaylandCaptureBackend.h"
#include "app/backends/X11CaptureBackend.h"
#include "codec/TextCatalogue.h"
#include "platform/PortalRegistry.h"
#include "platform/Translations.h"

#include <QtGui/qguiapplication_platform.h>
#include <QByteArray>
#include <QDebug>
#include <QGuiApplication>

namespace {

// The installed desktop file is grabora.desktop (app/grabora.desktop).
const QString kDesktopFileId = QStringLiteral("grabora");

// Null when no application exists yet, or when the toolkit runs on a platform other than X11, such
// as the offscreen one.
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
    // The screen number follows the last dot only when that dot comes after the last colon: ":0.1"
    // gives 1, while "host.example:0" and an unset DISPLAY give 0.
    int number = dot > colon ? display.mid(dot + 1).toInt() : 0;
    // Stops on the last screen rather than walking past the end, so a number larger than the
    // screen count picks the last screen.
    for (; screens.rem > 1 && number > 0; --number) xcb_screen_next(&screens);
    return screens.rem ? screens.data : nullptr;
}

// `grabora --diagnose` reports the choice before the application's translator exists.
QString Translate(const char* text) {
    return TranslatedText(kTextContext, text);
}

void RegisterForThePortals() {
    // Only a failed registration is reported; any other outcome passes silently, and the Wayland
    // backend is built either way.
    const PortalRegistrationResult registration = RegisterWithPortal(QDBusConnection::sessionBus(), kDesktopFileId);
    if (registration.outcome == PortalRegistration::Failed)
        qWarning().noquote() << Texts::tr("桌面门户没有登记 Grabora 的应用标识：%1").arg(registration.error);
}

}  // namespace

CaptureBackendChoice ChooseCaptureBackend(DisplaySession session) {
    CaptureBackendChoice choice;
    if (session == DisplaySession::Wayland) {
        choice.kind = CaptureBackendChoice::Kind::Wayland;
        // Both branches choose the portal; only the reason differs, by whether WAYLAND_DISPLAY is
        // set.
        choice.reason = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                            ? Translate(QT_TRANSLATE_NOOP(
                                  "Grabora", "XDG_SESSION_TYPE 为 wayland：XWayland 读不到屏幕，屏幕通过桌面门户读取"))
                            : Translate(QT_TRANSLATE_NOOP("Grabora", "WAYLAND_DISPLAY 已设置：屏幕通过桌面门户读取"));
        return choice;
    }
    if (session == DisplaySession::None) {
        choice.reason = Translate(QT_TRANSLATE_NOOP("Grabora", "没有图形界面（WAYLAND_DISPLAY 和 DISPLAY 均未设置）"));
        return choice;
    }
    // Whatever the environment says, only a toolkit that talks to an X server gives a screen to read
    // (the offscreen platform of the tests gives none).
    if (xcb_connection_t* connection = ToolkitConnection()) {
        // X11 is chosen only when both the connection and a screen exist, which lets
        // LoadCaptureBackend dereference the screen without a check.
        if (const xcb_screen_t* screen = DefaultScreen(connection)) {
            choice.kind = CaptureBackendChoice::Kind::X11;
            choice.reason = Translate(QT_TRANSLATE_NOOP("Grabora", "工具包连接着 X 服务器：屏幕从根窗口读取"));
            choice.connection = connection;
            choice.screen = screen;
            return choice;
        }
    }
    // Every remaining case, including a connection without a screen, stays Kind::None and names
    // the toolkit's platform.
    choice.reason = Translate(QT_TRANSLATE_NOOP("Grabora", "工具包（平台 %1）没有可读取屏幕的 X 连接"))
                        .arg(QGuiApplication::platformName());
    return choice;
}

const char* CaptureBackendName(CaptureBackendChoice::Kind kind) {
    switch (kind) {
        case CaptureBackendChoice::Kind::Wayland: return "wayland";
        case CaptureBackendChoice::Kind::X11: return "x11";
        case CaptureBackendChoice::Kind::None: break;
    }
    // Reached for None and for any value outside the enum.
    return "none";
}

std::unique_ptr<CaptureBackend> LoadCaptureBackend(DisplaySession session, CaptureBackendPorts ports) {
    const CaptureBackendChoice choice = ChooseCaptureBackend(session);
    switch (choice.kind) {
        case CaptureBackendChoice::Kind::Wayland:
            // The portal registration runs before the Wayland backend is constructed; a failure
            // there only logs a warning.
            RegisterForThePortals();
            return std::make_unique<WaylandCaptureBackend>(ports);
        case CaptureBackendChoice::Kind::X11:
            return std::make_unique<X11CaptureBackend>(ports, choice.connection, *choice.screen);
        case CaptureBackendChoice::Kind::None: break;
    }
    return std::make_unique<NullCaptureBackend>(ports);
}
