/*
 * Runs capture on X11 over the toolkit's own connection and screen. The constructor wires the
 * hotkey filter to the registrar and queues each press as hotkeyPressed. It also debounces keymap
 * notifications through keymapChange_ before asking the registrar whether the grabs moved. Capture
 * reads the area into a frozen image and hands it to ShowOverlay, which aligns the window tree and
 * pointer to the area's origin. RegisterHotkeys and the destructor both release the grabs.
 */
#include "app/backends/X11CaptureBackend.h"

#include "app/CaptureOverlay.h"
#include "app/QtCaptureMenu.h"
#include "platform/QtProfileStore.h"
#include "platform/XcbMonitors.h"
#include "platform/XcbPointer.h"

#include <QCoreApplication>

namespace {
constexpr int kKeymapSettleMilliseconds = 200;
}  // namespace

X11CaptureBackend::X11CaptureBackend(CaptureBackendPorts ports, xcb_connection_t* connection,
                                     const xcb_screen_t& screen)
    : CaptureBackend(ports, MainWindowHider(connection, screen.root)),
      connection_(connection),
      screen_(screen),
      screenSource_(connection, screen),
      windows_(connection, screen.root),
      registrar_(connection, screen.root),
      hotkeyFilter_(
          connection, registrar_,
          [this](int32_t id) {
              // Queued: the capture must not start inside the toolkit's reading of X events.
              QTimer::singleShot(0, this, [this, id] { emit hotkeyPressed(id); });
          },
          // One keyboard switch sends several notifications: the grabs are renewed once, after them.
          [this] { keymapChange_.start(); }) {
    // start() on a running timer restarts it, so notifications 50 ms apart renew the grabs once,
    // 200 ms after the last.
    keymapChange_.setSingleShot(true);
    keymapChange_.setInterval(kKeymapSettleMilliseconds);
    connect(&keymapChange_, &QTimer::timeout, this, [this] {
        // Only a real change of the grabbed keys is reported.
        if (registrar_.KeysMoved()) emit hotkeysMoved();
    });
    // Installed last, once the registrar and timer that the filter's callbacks use are set up.
    QCoreApplication::instance()->installNativeEventFilter(&hotkeyFilter_);
}

X11CaptureBackend::~X11CaptureBackend() {
    // The filter is removed before the grabs are released, and only while the application object
    // still exists.
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(&hotkeyFilter_);
    UnregisterHotKeys(registrar_);
}

ScreenRect X11CaptureBackend::CaptureArea(bool allScreens) const {
    return XcbCaptureArea(connection_, screen_, allScreens);
}

OverlayOutcome X11CaptureBackend::Capture(const OverlaySetup& setup, bool allScreens, QWidget* mainWindow) {
    // A main window that cannot be cleared from the screen ends the capture with an empty outcome.
    if (!ClearScreenOf(mainWindow)) return {};
    const ScreenRect area = CaptureArea(allScreens);
    std::optional<RgbImage> frozen = PictureOrMessage(screenSource_.ReadScreen(area));
    if (!frozen) return {};
    return ShowOverlay(setup, std::move(*frozen), area);
}

// The window tree and the pointer work in the area's coordinates.
OverlayOutcome X11CaptureBackend::ShowOverlay(const OverlaySetup& setup, RgbImage frozen, const ScreenRect& area) {
    // With every monitor starting at left -1920, the origin is (-1920, 0); window and pointer
    // positions shift by it, and the outcome carries it back to the caller.
    const ScreenPoint origin{area.left, area.top};
    windows_.SetOrigin(origin);
    XcbPointer pointer(connection_, screen_.root, origin);
    CaptureOverlay overlay(setup, std::move(frozen), {OverlaySurfacePlacement::OverArea(area)}, &windows_, true,
                           &pointer);
    OverlayOutcome outcome = overlay.Run();
    outcome.areaOrigin = origin;
    return outcome;
}

void X11CaptureBackend::RegisterHotkeys(QMenu* captureMenu) {
    QtCaptureMenu menu(captureMenu);
    // Dropping the earlier grabs first keeps them from remaining beside the new ones.
    UnregisterHotKeys(registrar_);
    ::RegisterHotKeys(QtProfileStore(), registrar_, captureMenu ? &menu : nullptr, RefusalSink());
    emit hotkeysRegistered(registrar_.HeldIds());
}
