#include "app/backends/WaylandCaptureBackend.h"

#include "app/CHotKeysDlg.h"
#include "app/CaptureOverlay.h"
#include "app/QtCaptureMenu.h"
#include "app/Texts.h"
#include "platform/DesktopOutputs.h"
#include "platform/QtProfileStore.h"
#include "platform/SwayIpc.h"
#include "platform/SwayWindowTree.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

constexpr const char* kShortcutCommands = "grabora --region\ngrabora --window\ngrabora --full\ngrabora --repeat";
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

// One full-screen surface per output the toolkit knows, showing that output's part of the picture.
std::vector<OverlaySurfacePlacement> SurfacesFor(const DesktopPicture& desktop) {
    std::vector<OverlaySurfacePlacement> surfaces;
    for (QScreen* screen : QGuiApplication::screens()) {
        const auto& outputs = desktop.Outputs();
        for (size_t i = 0; i < outputs.size(); ++i)
            if (outputs[i].name == screen->name().toStdString())
                surfaces.push_back(OverlaySurfacePlacement::OnScreen(screen, desktop.OutputRect(i)));
    }
    if (surfaces.empty())
        surfaces.push_back(
            OverlaySurfacePlacement::OnScreen(QGuiApplication::primaryScreen(), ScreenRectOf(desktop.PictureSize())));
    return surfaces;
}

}  // namespace

WaylandCaptureBackend::WaylandCaptureBackend(CaptureBackendPorts ports)
    : CaptureBackend(ports, MainWindowHider::Withdrawing(&CompositorShowsUs)) {}

WaylandCaptureBackend::~WaylandCaptureBackend() = default;

// An estimate in the toolkit's terms until the portal's picture tells the desktop's pixels.
ScreenRect WaylandCaptureBackend::CaptureArea(bool /*allScreens*/) const {
    return PrimaryScreenArea();
}

OverlayOutcome WaylandCaptureBackend::Capture(const OverlaySetup& setup, bool allScreens, QWidget* mainWindow) {
    if (!ClearScreenOf(mainWindow)) return {};
    // Where the compositor does not tell its windows, the portal lets the user choose one.
    if (setup.mode == OverlayMode::Window && !SwayIpcOffered()) return ChooseWindowThroughPortal();
    std::optional<RgbImage> frozen = PictureOrMessage(portal_.ReadWholeDesktop());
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
    CaptureOverlay overlay(resolved, std::move(*frozen), SurfacesFor(*desktop), windows ? &*windows : nullptr, false,
                           nullptr);
    return overlay.Run();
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

// Where the desktop has no shortcuts portal the Capture menu keeps its plain texts: it shows no
// combinations that nobody listens to.
void WaylandCaptureBackend::RegisterHotkeys(QMenu* captureMenu) {
    captureMenu_ = captureMenu;
    if (!desktopShortcuts_) {
        desktopShortcutsOffered_ = PortalGlobalShortcuts::IsOffered();
        if (!desktopShortcutsOffered_) {
            emit hotkeysRegistered({});
            return;
        }
        desktopShortcuts_ = std::make_unique<PortalGlobalShortcuts>();
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::activated, this,
                &WaylandCaptureBackend::hotkeyPressed);
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::bound, this, [this] {
            LabelDesktopShortcuts();
            std::vector<int32_t> held;
            for (const auto& [id, trigger] : desktopShortcuts_->AssignedTriggers()) held.push_back(id);
            emit hotkeysRegistered(held);
        });
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::failed, this, [this](const QString& reason) {
            if (MessageSink* refusals = RefusalSink())
                refusals->ShowMessage(Texts::tr("桌面没有接受 Grabora 的全局快捷键：%1").arg(reason).toStdString());
            emit hotkeysRegistered({});
        });
    }
    desktopShortcuts_->Bind(ReadHotkeys(QtProfileStore(), HotkeyDefaults::Registration));
}

// The menu shows what the desktop assigned, which need not be what was asked for.
void WaylandCaptureBackend::LabelDesktopShortcuts() {
    if (!captureMenu_) return;
    QtCaptureMenu menu(captureMenu_);
    for (const HotkeyRow& row : HotkeyRows()) {
        const auto assigned = desktopShortcuts_->AssignedTriggers().find(row.hotkeyId);
        if (assigned == desktopShortcuts_->AssignedTriggers().end()) continue;
        menu.ReplaceItem(row.menuPosition, row.command, row.menuPrefix + assigned->second.toStdString());
    }
}

QString WaylandCaptureBackend::DesktopShortcutsNote() const {
    if (!desktopShortcutsOffered_) {
        return Texts::tr(
                   "此桌面没有全局快捷键门户，Grabora 不能自己注册这些快捷键。\n"
                   "请在桌面的键盘快捷键设置中绑定以下命令：\n%1")
            .arg(QString::fromUtf8(kShortcutCommands));
    }
    QString assigned;
    for (int row = 0; row < kHotkeyRowCount; ++row) {
        const auto& triggers = desktopShortcuts_->AssignedTriggers();
        const auto trigger = triggers.find(HotkeyRows()[size_t(row)].hotkeyId);
        assigned += QString("\n%1: %2")
                        .arg(Texts::tr(kHotkeyRowTitles[row]), trigger == triggers.end() || trigger->second.isEmpty()
                                                                   ? Texts::tr("（未分配）")
                                                                   : trigger->second);
    }
    return Texts::tr("快捷键由桌面分配，这里的组合键只是建议。桌面当前分配的是：%1").arg(assigned);
}
