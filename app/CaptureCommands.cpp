/*
 * Runs the view's capture commands: menu commands and hotkey presses go to the capture sequence,
 * which calls back into this object as its host (hiding and showing the main window, delay timers,
 * capture size, scroll extent) and as its overlay runner. The backend loaded for the current
 * display session reads the screen, shows the overlay, holds the hotkeys and hides the window.
 * Hotkeys are registered again whenever the backend reports them moved or the hotkeys dialog is
 * accepted.
 */
#include "app/CaptureCommands.h"

#include "app/CHotKeysDlg.h"
#include "app/CVistrelView.h"
#include "app/MessageLog.h"
#include "app/QtCaptureMenu.h"
#include "app/backends/CaptureBackendLoader.h"
#include "capture/FrozenScreen.h"
#include "document/CVistrelDoc.h"
#include "document/HotkeyRegistration.h"
#include "platform/DisplaySession.h"
#include "platform/QtProfileStore.h"
#include "shell/CommandIds.h"

#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <new>

// Members are built in their declared order, which these initialisers need: the backend is given
// the address of hotkeyRefusals_, and the timers report to sequence_.
CaptureCommands::CaptureCommands(CVistrelDoc& document, CVistrelView& view)
    : document_(document),
      view_(view),
      hotkeyRefusals_(document.Ports().messages, [this] { return MainWindow(); }),
      backend_(LoadCaptureBackend(CurrentDisplaySession(), {document.Ports().messages, &hotkeyRefusals_})),
      sequence_(document, *this, *this, &view),
      timers_([this](int id) { sequence_.TimerFired(id); }) {
    connect(backend_.get(), &CaptureBackend::hotkeyPressed, this, &CaptureCommands::RunHotkey);
    connect(backend_.get(), &CaptureBackend::hotkeysMoved, this, &CaptureCommands::RegisterHotKeys);
    connect(backend_.get(), &CaptureBackend::hotkeysRegistered, this, &LogHotkeysRegistered);
    QTimer::singleShot(0, this, [this] { RegisterHotKeys(); });
}

CaptureCommands::~CaptureCommands() = default;

void CaptureCommands::RunHotkey(int32_t hotkeyId) {
    // A hotkey id that CommandForHotkey does not know is ignored.
    if (const std::optional<int32_t> command = CommandForHotkey(hotkeyId)) sequence_.RunCommand(*command);
}

CommandState CaptureCommands::QueryCommand(int id) const {
    // The delay commands, crop and the hotkeys dialog are always enabled; any other id is left to
    // the view's other handlers.
    if (DelayTimerOf(id) || id == CommandId::CropCapture || id == CommandId::Hotkeys) return CommandState::Enabled;
    return CommandState::NotHandled;
}

bool CaptureCommands::RunCommand(int id) {
    // The sequence gets the first say; crop and the hotkeys dialog run only when it does not take
    // the id, and false lets the view try its other handlers.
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
    backend_->RegisterHotkeys(CaptureMenuOf(MainWindow()));
}

void CaptureCommands::EditHotkeys() {
    QtProfileStore store;
    CHotKeysDlg dialog(store, MainWindow());
    dialog.SetDesktopNote(backend_->DesktopShortcutsNote());
    // A cancelled dialog keeps the hotkeys as they are.
    if (dialog.exec() != QDialog::Accepted) return;
    RegisterHotKeys();
}

QWidget* CaptureCommands::MainWindow() const {
    QWidget* window = view_.window();
    // A view without a top-level parent is its own window, so null is returned then and every
    // caller that needs the window does nothing.
    return window && window->isWindow() && window != &view_ ? window : nullptr;
}

bool CaptureCommands::MainWindowVisible() const {
    QWidget* window = MainWindow();
    return window && window->isVisible();
}

void CaptureCommands::MinimiseMainWindow() {
    if (QWidget* window = MainWindow()) backend_->Hider().Minimise(*window);
}

void CaptureCommands::ShowMainWindowNormally() {
    if (QWidget* window = MainWindow()) backend_->Hider().ShowAsBefore(*window);
}

void CaptureCommands::StartDelayTimer(int id, int milliseconds) {
    timers_.Start(id, milliseconds);
}

void CaptureCommands::StopDelayTimer(int id) {
    timers_.Stop(id);
}

ScreenSize CaptureCommands::PrimaryScreenSize() const {
    // The document's AllScreens setting picks which area the backend measures.
    const ScreenRect area = backend_->CaptureArea(document_.AllScreens != 0);
    return {int32_t(area.Width()), int32_t(area.Height())};
}

void CaptureCommands::FitScrollExtent() {
    // The view's update handler refits the scroll extent to the new picture and redraws.
    view_.OnDocumentUpdated();
}

OverlayOutcome CaptureCommands::Run(const OverlaySetup& setup, const RgbImage* cropImage) {
    // A main window that had to be withdrawn comes back once the capture is over, whatever its end.
    const auto returnWindow = qScopeGuard([this] {
        if (QWidget* window = MainWindow()) backend_->Hider().ReturnWithdrawn(*window, document_.Restore == 0);
    });
    // Modes other than crop are handed whole to the backend; crop shows the given picture on a
    // canvas the size of the capture area, and without a picture the result is an empty outcome.
    if (setup.mode != OverlayMode::Crop) return backend_->Capture(setup, document_.AllScreens != 0, MainWindow());
    const ScreenRect area = backend_->CaptureArea(document_.AllScreens != 0);
    if (!cropImage) return {};
    RgbImage canvas;
    try {
        canvas = BuildCropCanvas(*cropImage, {int32_t(area.Width()), int32_t(area.Height())});
    } catch (const std::bad_alloc&) {
        if (MessageSink* messages = document_.Ports().messages) messages->ShowMessage(Translated(kOutOfMemoryText));
        return {};
    }
    return backend_->ShowOverlay(setup, std::move(canvas), area);
}
