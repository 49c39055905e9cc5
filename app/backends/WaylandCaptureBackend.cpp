#include "app/backends/WaylandCaptureBackend.h"

#include "app/CaptureOverlayWidget.h"
#include "app/backends/PortalRefusal.h"
#include "platform/SwayWindowTree.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// The toolkit's own screen name for the primary screen: the compositor's output name.
QString PrimaryScreenName() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->name() : QString();
}

}  // namespace

WaylandCaptureBackend::WaylandCaptureBackend(CaptureBackendPorts ports)
    : CaptureBackend(ports, MainWindowHider(nullptr, 0)) {
    connect(&shortcuts_, &DesktopShortcutBinding::pressed, this, &WaylandCaptureBackend::hotkeyPressed);
    connect(&shortcuts_, &DesktopShortcutBinding::registered, this, &WaylandCaptureBackend::hotkeysRegistered);
}

WaylandCaptureBackend::~WaylandCaptureBackend() = default;

ScreenRect WaylandCaptureBackend::CaptureArea(bool /*allScreens*/) const {
    return PrimaryScreenArea();
}

OverlayOutcome WaylandCaptureBackend::Capture(const OverlaySetup& setup, const ScreenRect& area, QWidget* mainWindow) {
    if (!ClearScreenOf(mainWindow)) return {};
    // Where the compositor does not tell its windows, the portal lets the user choose one.
    std::optional<SwayWindowTree> swayWindows;
    if (setup.mode == OverlayMode::Window) {
        swayWindows = SwayWindowTree::Read(PrimaryScreenName());
        if (!swayWindows) return ChooseWindowThroughPortal();
    }
    std::optional<RgbImage> frozen =
        PictureOrMessage(OfferInteractiveRetry(portal_, portal_.ReadScreenOrRefusal(area), area));
    if (!frozen) return {};
    if (!swayWindows) return ShowOverlay(setup, std::move(*frozen), area);
    CaptureOverlayWidget overlay(setup, std::move(*frozen), area, &*swayWindows, nullptr);
    return overlay.Run();
}

// The chosen picture goes through the chain as it is; repeat then takes the same rectangle of the
// whole screen.
OverlayOutcome WaylandCaptureBackend::ChooseWindowThroughPortal() {
    std::optional<RgbImage> picture = PictureOrMessage(portal_.ChooseInteractively());
    if (!picture) return {};
    OverlayOutcome outcome;
    outcome.confirmed = true;
    outcome.resultRect = {0, 0, picture->width, picture->height};
    outcome.picture = std::move(picture);
    return outcome;
}

void WaylandCaptureBackend::RegisterHotkeys(QMenu* captureMenu) {
    shortcuts_.Register(captureMenu);
}

QString WaylandCaptureBackend::DesktopShortcutsNote() const {
    return shortcuts_.Note();
}
