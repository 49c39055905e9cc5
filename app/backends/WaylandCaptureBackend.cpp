#include "app/backends/WaylandCaptureBackend.h"

#include "app/CHotKeysDlg.h"
#include "app/CaptureOverlayWidget.h"
#include "app/QtCaptureMenu.h"
#include "app/Texts.h"
#include "platform/QtProfileStore.h"
#include "platform/SwayWindowTree.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace {

constexpr const char* kShortcutCommands = "grabora --region\ngrabora --window\ngrabora --full\ngrabora --repeat";

// The toolkit's own screen name for the primary screen: the compositor's output name.
QString PrimaryScreenName() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->name() : QString();
}

}  // namespace

WaylandCaptureBackend::WaylandCaptureBackend(CaptureBackendPorts ports)
    : CaptureBackend(ports, MainWindowHider(nullptr, 0)) {}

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
    std::optional<RgbImage> frozen = PictureOrMessage(portal_.ReadScreen(area));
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
