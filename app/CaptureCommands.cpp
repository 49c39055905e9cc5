#include "app/CaptureCommands.h"

#include "app/CHotKeysDlg.h"
#include "app/CVistrelView.h"
#include "app/CaptureOverlayWidget.h"
#include "shell/CommandIds.h"
#include "platform/HotkeyEventFilter.h"
#include "app/QtCaptureMenu.h"
#include "app/Texts.h"
#include "platform/QtProfileStore.h"
#include "platform/XcbHotkeyRegistrar.h"
#include "platform/XcbScreenSource.h"
#include "platform/XcbWindowTree.h"
#include "capture/FrozenScreen.h"
#include "document/HotkeyRegistration.h"
#include "document/CVistrelDoc.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <new>

namespace {

constexpr const char* kScreenUnreadableText = QT_TRANSLATE_NOOP("Grabora", "无法读取屏幕，本次捕捉已取消。\n");
constexpr const char* kNoX11Text = QT_TRANSLATE_NOOP("Grabora", "没有 X11 显示 (DISPLAY)：无法读取屏幕。");

xcb_connection_t* ToolkitConnection() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen the toolkit's connection opened by default (the display name's screen number).
const xcb_screen_t* DefaultScreen(xcb_connection_t* connection) {
    auto screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    const QByteArray display = qgetenv("DISPLAY");
    const int dot = display.lastIndexOf('.');
    const int colon = display.lastIndexOf(':');
    int number = dot > colon ? display.mid(dot + 1).toInt() : 0;
    for (; screens.rem > 1 && number > 0; --number) xcb_screen_next(&screens);
    return screens.rem ? screens.data : nullptr;
}

}  // namespace

CaptureCommands::CaptureCommands(CVistrelDoc& document, CVistrelView& view)
    : document_(document), view_(view), sequence_(document, *this, *this, &view) {
    connect(&view_, &CVistrelView::delayTimerFired, this, [this](int id) { sequence_.TimerFired(id); });
    connection_ = ToolkitConnection();
    if (connection_) screen_ = DefaultScreen(connection_);
    if (connection_ && screen_) {
        windows_ = std::make_unique<XcbWindowTree>(connection_, screen_->root);
        registrar_ = std::make_unique<XcbHotkeyRegistrar>(connection_, screen_->root);
        hotkeyFilter_ = std::make_unique<HotkeyEventFilter>(*registrar_, [this](int32_t id) {
            // Queued: the capture must not start inside the toolkit's reading of X events.
            QTimer::singleShot(0, this, [this, id] {
                if (const std::optional<int32_t> command = CommandForHotkey(id)) sequence_.RunCommand(*command);
            });
        });
        QCoreApplication::instance()->installNativeEventFilter(hotkeyFilter_.get());
    }
    QTimer::singleShot(0, this, [this] { RegisterHotKeys(); });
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

void CaptureCommands::EditHotkeys() {
    QtProfileStore store;
    CHotKeysDlg dialog(store, MainWindow());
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
    if (QWidget* window = MainWindow()) window->setWindowState((window->windowState() & ~Qt::WindowActive) | Qt::WindowMinimized);
}

void CaptureCommands::ShowMainWindowNormally() {
    if (QWidget* window = MainWindow()) {
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

void CaptureCommands::StartDelayTimer(int id, int milliseconds) {
    view_.SetDelayTimer(id, milliseconds);
}

void CaptureCommands::StopDelayTimer(int id) {
    view_.KillDelayTimer(id);
}

ScreenSize CaptureCommands::PrimaryScreenSize() const {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return {};
    const QSize size = primary->geometry().size() * primary->devicePixelRatio();
    return {size.width(), size.height()};
}

void CaptureCommands::FitScrollExtent() {
    view_.OnDocumentUpdated();
}

void CaptureCommands::ShowMessage(const std::string& text) const {
    if (MessageSink* messages = document_.Ports().messages) messages->ShowMessage(text);
}

OverlayOutcome CaptureCommands::Run(const OverlaySetup& setup, const RgbImage* cropImage) {
    const ScreenSize screen = PrimaryScreenSize();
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
        // What is waiting is dispatched first: windows uncovered by the minimised main window
        // repaint before the screen is read.
        QCoreApplication::processEvents();
        if (!connection_ || !screen_) {
            ShowMessage(Texts::tr(kNoX11Text).toStdString());
            return {};
        }
        ScreenReadResult read = ReadXcbScreen(connection_, *screen_, screen);
        if (!read.image) {
            ShowMessage(Texts::tr(kScreenUnreadableText).toStdString() + read.error);
            return {};
        }
        frozen = std::move(*read.image);
    }
    CaptureOverlayWidget overlay(setup, std::move(frozen), screen, windows_.get());
    return overlay.Run();
}
