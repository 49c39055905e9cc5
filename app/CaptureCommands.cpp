#include "app/CaptureCommands.h"

#include "app/CHotKeysDlg.h"
#include "app/CVistrelView.h"
#include "app/CaptureOverlayWidget.h"
#include "app/MainWindowHider.h"
#include "app/QtCaptureMenu.h"
#include "app/Texts.h"
#include "capture/FrozenScreen.h"
#include "document/CVistrelDoc.h"
#include "document/HotkeyRegistration.h"
#include "platform/HotkeyEventFilter.h"
#include "platform/PortalGlobalShortcuts.h"
#include "platform/PortalScreenshot.h"
#include "platform/QtProfileStore.h"
#include "platform/SwayWindowTree.h"
#include "platform/XcbHotkeyRegistrar.h"
#include "platform/XcbMonitors.h"
#include "platform/XcbPointer.h"
#include "platform/XcbScreenSource.h"
#include "platform/XcbWindowTree.h"
#include "shell/CommandIds.h"

#include <QtGui/qguiapplication_platform.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <new>
#include <optional>

namespace {

constexpr const char* kScreenUnreadableText = QT_TRANSLATE_NOOP("Grabora", "无法读取屏幕，本次捕捉已取消。\n");
constexpr const char* kNoX11Text = QT_TRANSLATE_NOOP("Grabora", "没有 X11 显示 (DISPLAY)：无法读取屏幕。");
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kAllScreensName = "AllScreens";
constexpr int kKeymapSettleMilliseconds = 200;
constexpr const char* kWindowStaysText =
    QT_TRANSLATE_NOOP("Grabora", "Grabora 的主窗口无法从屏幕上移开，本次捕捉已取消。");
constexpr const char* kShortcutCommands = "grabora --region\ngrabora --window\ngrabora --full\ngrabora --repeat";

// The toolkit's own screen name for the primary screen: the compositor's output name on Wayland.
QString PrimaryScreenName() {
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->name() : QString();
}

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

CaptureCommands::CaptureCommands(CVistrelDoc& document, CVistrelView& view)
    : document_(document), view_(view), session_(CurrentDisplaySession()), sequence_(document, *this, *this, &view) {
    connect(&view_, &CVistrelView::delayTimerFired, this, [this](int id) { sequence_.TimerFired(id); });
    if (session_ == DisplaySession::Wayland) {
        SetUpWayland();
    } else {
        SetUpX11();
    }
    // Without X the window can only be minimised through the toolkit.
    if (!hider_) hider_ = std::make_unique<MainWindowHider>(nullptr, 0);
    QTimer::singleShot(0, this, [this] { RegisterHotKeys(); });
}

void CaptureCommands::SetUpX11() {
    connection_ = ToolkitConnection();
    screen_ = connection_ ? DefaultScreen(connection_) : nullptr;
    if (!screen_) return;
    hider_ = std::make_unique<MainWindowHider>(connection_, screen_->root);
    screenSource_ = std::make_unique<XcbScreen>(connection_, *screen_);
    windows_ = std::make_unique<XcbWindowTree>(connection_, screen_->root);
    registrar_ = std::make_unique<XcbHotkeyRegistrar>(connection_, screen_->root);
    keymapChange_.setSingleShot(true);
    keymapChange_.setInterval(kKeymapSettleMilliseconds);
    connect(&keymapChange_, &QTimer::timeout, this, [this] {
        if (registrar_->KeysMoved()) RegisterHotKeys();
    });
    hotkeyFilter_ = std::make_unique<HotkeyEventFilter>(
        connection_, *registrar_,
        [this](int32_t id) {
            // Queued: the capture must not start inside the toolkit's reading of X events.
            QTimer::singleShot(0, this, [this, id] { RunHotkey(id); });
        },
        // One keyboard switch sends several notifications: the grabs are renewed once, after them.
        [this] { keymapChange_.start(); });
    QCoreApplication::instance()->installNativeEventFilter(hotkeyFilter_.get());
}

// Even under XWayland: its root window cannot be read and its key grabs see only its own
// windows, so the portals stand in.
void CaptureCommands::SetUpWayland() {
    auto portal = std::make_unique<PortalScreenshot>();
    portal_ = portal.get();
    screenSource_ = std::move(portal);
}

void CaptureCommands::RunHotkey(int32_t hotkeyId) {
    if (const std::optional<int32_t> command = CommandForHotkey(hotkeyId)) sequence_.RunCommand(*command);
}

CaptureCommands::~CaptureCommands() {
    if (hotkeyFilter_ && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(hotkeyFilter_.get());
    if (registrar_) UnregisterHotKeys(*registrar_);
}

CommandState CaptureCommands::QueryCommand(int id) const {
    if (DelayTimerOf(id) || id == CommandId::CropCapture || id == CommandId::Hotkeys) return CommandState::Enabled;
    return CommandState::NotHandled;
}

bool CaptureCommands::RunCommand(int id) {
    if (sequence_.RunCommand(id)) return true;
    if (id == CommandId::CropCapture) {
        sequence_.Crop();
        return true;
    }
    if (id == CommandId::Hotkeys) {
        EditHotkeys();
        return true;
    }
    return false;
}

void CaptureCommands::RegisterHotKeys() {
    if (session_ == DisplaySession::Wayland) {
        BindDesktopShortcuts();
        return;
    }
    QtProfileStore store;
    QMenu* menu = CaptureMenuOf(MainWindow());
    QtCaptureMenu captureMenu(menu);
    if (!registrar_) {
        // Without X11 nothing can be grabbed; the labels still show the combinations.
        struct Refusing : HotkeyRegistrar {
            bool Register(int32_t, uint32_t, int32_t) override { return false; }
            void Unregister(int32_t) override {}
        } refusing;
        ::RegisterHotKeys(store, refusing, menu ? &captureMenu : nullptr, nullptr);
        return;
    }
    UnregisterHotKeys(*registrar_);
    ::RegisterHotKeys(store, *registrar_, menu ? &captureMenu : nullptr, document_.Ports().messages);
}

// Where the desktop has no shortcuts portal the Capture menu keeps its plain texts: it shows
// no combinations that nobody listens to.
void CaptureCommands::BindDesktopShortcuts() {
    if (!desktopShortcuts_) {
        desktopShortcutsOffered_ = PortalGlobalShortcuts::IsOffered();
        if (!desktopShortcutsOffered_) return;
        desktopShortcuts_ = std::make_unique<PortalGlobalShortcuts>();
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::activated, this, &CaptureCommands::RunHotkey);
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::bound, this, &CaptureCommands::LabelDesktopShortcuts);
        connect(desktopShortcuts_.get(), &PortalGlobalShortcuts::failed, this, [this](const QString& reason) {
            ShowMessage(Texts::tr("桌面没有接受 Grabora 的全局快捷键：%1").arg(reason).toStdString());
        });
    }
    desktopShortcuts_->Bind(ReadHotkeys(QtProfileStore(), HotkeyDefaults::Registration));
}

// The menu shows what the desktop assigned, which need not be what was asked for.
void CaptureCommands::LabelDesktopShortcuts() {
    QMenu* menu = CaptureMenuOf(MainWindow());
    if (!menu || !desktopShortcuts_) return;
    QtCaptureMenu captureMenu(menu);
    for (const HotkeyRow& row : HotkeyRows()) {
        const auto assigned = desktopShortcuts_->AssignedTriggers().find(row.hotkeyId);
        if (assigned == desktopShortcuts_->AssignedTriggers().end()) continue;
        captureMenu.ReplaceItem(row.menuPosition, row.command, row.menuPrefix + assigned->second.toStdString());
    }
}

QString CaptureCommands::DesktopShortcutsNote() const {
    if (session_ != DisplaySession::Wayland) return {};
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

void CaptureCommands::EditHotkeys() {
    QtProfileStore store;
    CHotKeysDlg dialog(store, MainWindow());
    dialog.SetDesktopNote(DesktopShortcutsNote());
    if (dialog.exec() != QDialog::Accepted) return;
    RegisterHotKeys();
}

QWidget* CaptureCommands::MainWindow() const {
    QWidget* window = view_.window();
    return window && window->isWindow() && window != &view_ ? window : nullptr;
}

bool CaptureCommands::MainWindowVisible() const {
    QWidget* window = MainWindow();
    return window && window->isVisible();
}

void CaptureCommands::MinimiseMainWindow() {
    if (QWidget* window = MainWindow()) hider_->Minimise(*window);
}

void CaptureCommands::ShowMainWindowNormally() {
    if (QWidget* window = MainWindow()) hider_->ShowAsBefore(*window);
}

void CaptureCommands::StartDelayTimer(int id, int milliseconds) {
    view_.SetDelayTimer(id, milliseconds);
}

void CaptureCommands::StopDelayTimer(int id) {
    view_.KillDelayTimer(id);
}

ScreenRect CaptureCommands::CaptureArea() const {
    const bool allScreens = QtProfileStore().GetInt(kSettingsSection, kAllScreensName, 0) != 0;
    if (connection_ && screen_) return XcbCaptureArea(connection_, *screen_, allScreens);
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return {};
    const QSize size = primary->geometry().size() * primary->devicePixelRatio();
    return ScreenRectOf({size.width(), size.height()});
}

ScreenSize CaptureCommands::PrimaryScreenSize() const {
    const ScreenRect area = CaptureArea();
    return {int32_t(area.Width()), int32_t(area.Height())};
}

void CaptureCommands::FitScrollExtent() {
    view_.OnDocumentUpdated();
}

void CaptureCommands::ShowMessage(const std::string& text) const {
    if (MessageSink* messages = document_.Ports().messages) messages->ShowMessage(text);
}

OverlayOutcome CaptureCommands::Run(const OverlaySetup& setup, const RgbImage* cropImage) {
    // A main window that had to be withdrawn comes back once the capture is over, whatever its end.
    const auto returnWindow = qScopeGuard([this] {
        if (QWidget* window = MainWindow()) hider_->ReturnWithdrawn(*window);
    });
    const ScreenRect area = CaptureArea();
    const ScreenSize screen{int32_t(area.Width()), int32_t(area.Height())};
    RgbImage frozen;
    if (setup.mode == OverlayMode::Crop) {
        if (!cropImage) return {};
        try {
            frozen = BuildCropCanvas(*cropImage, screen);
        } catch (const std::bad_alloc&) {
            ShowMessage(Translated(kOutOfMemoryText));
            return {};
        }
    } else {
        if (!screenSource_) {
            ShowMessage(Texts::tr(kNoX11Text).toStdString());
            return {};
        }
        // The program must not capture itself: the main window has left the screen (or been
        // withdrawn) before anything is read.
        QWidget* window = MainWindow();
        if (window && !hider_->MakeSureItIsOff(*window)) {
            ShowMessage(Texts::tr(kWindowStaysText).toStdString());
            return {};
        }
        // What is waiting is dispatched first: windows uncovered by the minimised main window
        // repaint before the screen is read.
        QCoreApplication::processEvents();
        // Where the compositor does not tell its windows, the portal lets the user choose one.
        std::optional<SwayWindowTree> swayWindows;
        if (portal_ && setup.mode == OverlayMode::Window) {
            swayWindows = SwayWindowTree::Read(PrimaryScreenName());
            if (!swayWindows) return ChooseWindowThroughPortal();
        }
        ScreenReadResult read = screenSource_->ReadScreen(area);
        if (!read.image) {
            ShowMessage(Texts::tr(kScreenUnreadableText).toStdString() + read.error);
            return {};
        }
        frozen = std::move(*read.image);
        if (swayWindows) {
            CaptureOverlayWidget overlay(setup, std::move(frozen), area, &*swayWindows, nullptr);
            return overlay.Run();
        }
    }
    // On X11 the window tree and the pointer work in the area's coordinates; on Wayland the
    // overlay draws a pointer of its own.
    const ScreenPoint origin{area.left, area.top};
    std::optional<XcbPointer> pointer;
    if (windows_) {
        windows_->SetOrigin(origin);
        pointer.emplace(connection_, screen_->root, origin);
    }
    CaptureOverlayWidget overlay(setup, std::move(frozen), area, windows_.get(), pointer ? &*pointer : nullptr);
    return overlay.Run();
}

// The chosen picture goes through the chain as it is; repeat then takes the same rectangle
// of the whole screen.
OverlayOutcome CaptureCommands::ChooseWindowThroughPortal() {
    ScreenReadResult read = portal_->ChooseInteractively();
    if (!read.image) {
        ShowMessage(Texts::tr(kScreenUnreadableText).toStdString() + read.error);
        return {};
    }
    OverlayOutcome outcome;
    outcome.confirmed = true;
    outcome.resultRect = {0, 0, read.image->width, read.image->height};
    outcome.picture = std::move(read.image);
    return outcome;
}
