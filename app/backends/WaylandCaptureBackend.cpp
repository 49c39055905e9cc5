#include "app/backends/WaylandCaptureBackend.h"

#include "app/CaptureOverlay.h"
#include "app/Texts.h"
#include "app/backends/PortalRefusal.h"
#include "app/backends/SwaySurfaceSteering.h"
#include "platform/DesktopOutputs.h"
#include "platform/SwayIpc.h"
#include "platform/SwayWindowTree.h"
#include "platform/WaylandScreencopy.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr const char* kScreencopyFailedText =
    QT_TRANSLATE_NOOP("Grabora", "无法通过混成器的屏幕复制读取屏幕，改用桌面门户：%1");
constexpr const char* kLayoutMismatchText = QT_TRANSLATE_NOOP(
    "Grabora", "桌面门户返回的图片为 %1 × %2 像素，与显示器的布局不符：%3。请在显示器设置稳定后再捕捉。");

bool CompositorShowsUs() {
    return SwayShowsProcess(QCoreApplication::applicationPid()).value_or(false);
}

QString LayoutText(const std::vector<DesktopOutput>& outputs) {
    QStringList parts;
    for (const DesktopOutput& output : outputs) {
        const ScreenRect& r = output.logical;
        parts << QString("%1 %2×%3+%4+%5")
                     .arg(QString::fromStdString(output.name))
                     .arg(r.Width())
                     .arg(r.Height())
                     .arg(r.left)
                     .arg(r.top);
    }
    return parts.join(", ");
}

// One full-screen surface per output the toolkit knows, showing that output's part of the picture;
// the one on the output the user is on first, which keeps the keyboard.
std::vector<OverlaySurfacePlacement> SurfacesFor(const DesktopPicture& desktop) {
    std::vector<OverlaySurfacePlacement> surfaces;
    for (QScreen* screen : QGuiApplication::screens()) {
        const auto& outputs = desktop.Outputs();
        for (size_t i = 0; i < outputs.size(); ++i) {
            if (outputs[i].name != screen->name().toStdString()) continue;
            const OverlaySurfacePlacement placement = OverlaySurfacePlacement::OnScreen(screen, desktop.OutputRect(i));
            surfaces.insert(outputs[i].current ? surfaces.begin() : surfaces.end(), placement);
        }
    }
    if (surfaces.empty())
        surfaces.push_back(
            OverlaySurfacePlacement::OnScreen(QGuiApplication::primaryScreen(), ScreenRectOf(desktop.PictureSize())));
    return surfaces;
}

}  // namespace

WaylandCaptureBackend::WaylandCaptureBackend(CaptureBackendPorts ports)
    : CaptureBackend(ports, MainWindowHider::Withdrawing(&CompositorShowsUs)) {
    connect(&shortcuts_, &DesktopShortcutBinding::pressed, this, &WaylandCaptureBackend::hotkeyPressed);
    connect(&shortcuts_, &DesktopShortcutBinding::registered, this, &WaylandCaptureBackend::hotkeysRegistered);
}

WaylandCaptureBackend::~WaylandCaptureBackend() = default;

// An estimate in the toolkit's terms until the portal's picture tells the desktop's pixels.
ScreenRect WaylandCaptureBackend::CaptureArea(bool /*allScreens*/) const {
    return PrimaryScreenArea();
}

OverlayOutcome WaylandCaptureBackend::Capture(const OverlaySetup& setup, bool allScreens, QWidget* mainWindow) {
    if (!ClearScreenOf(mainWindow)) return {};
    // Where the compositor does not tell its windows, the portal lets the user choose one.
    if (setup.mode == OverlayMode::Window && !SwayIpcOffered()) return ChooseWindowThroughPortal();
    std::optional<RgbImage> frozen = ReadWholeDesktop();
    if (!frozen) return {};
    const std::vector<DesktopOutput> outputs = CurrentDesktopOutputs();
    const std::optional<DesktopPicture> desktop = DesktopPicture::Map(outputs, {frozen->width, frozen->height});
    if (!desktop) {
        ShowMessage(Texts::tr(kLayoutMismatchText).arg(frozen->width).arg(frozen->height).arg(LayoutText(outputs)));
        return {};
    }
    OverlaySetup resolved = setup;
    if (setup.fullScreen) resolved.storedRect = desktop->FullScreenRect(allScreens);
    std::optional<SwayWindowTree> windows;
    if (setup.mode == OverlayMode::Window) {
        windows = SwayWindowTree::Read(*desktop);
        if (!windows) return {};
    }
    SwaySurfaceSteering steering;
    CaptureOverlay overlay(resolved, std::move(*frozen), SurfacesFor(*desktop), windows ? &*windows : nullptr, false,
                           nullptr, SwayIpcOffered() ? &steering : nullptr);
    return overlay.Run();
}

// The compositor's copy needs no file, no encoding and no round through the portal's services; the
// portal remains the way of every other desktop and of a failed copy.
std::optional<RgbImage> WaylandCaptureBackend::ReadWholeDesktop() {
    std::string failure;
    if (std::optional<ScreenReadResult> copied = ReadDesktopBeforePortal(failure))
        return PictureOrMessage(std::move(*copied));
    if (!failure.empty()) qWarning().noquote() << Texts::tr(kScreencopyFailedText).arg(QString::fromStdString(failure));
    return PictureOrMessage(OfferInteractiveRetry(portal_, portal_.ReadWholeDesktopOrRefusal()));
}

// The crop's canvas, full screen on the primary output.
OverlayOutcome WaylandCaptureBackend::ShowOverlay(const OverlaySetup& setup, RgbImage frozen, const ScreenRect&) {
    const ScreenRect picture = ScreenRectOf({frozen.width, frozen.height});
    CaptureOverlay overlay(setup, std::move(frozen),
                           {OverlaySurfacePlacement::OnScreen(QGuiApplication::primaryScreen(), picture)}, nullptr,
                           false, nullptr);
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
