#include "app/backends/NullCaptureBackend.h"

#include "app/QtCaptureMenu.h"
#include "app/Texts.h"
#include "document/HotkeyRegistration.h"
#include "platform/QtProfileStore.h"

namespace {

constexpr const char* kNoX11Text = QT_TRANSLATE_NOOP("Grabora", "没有 X11 显示 (DISPLAY)：无法读取屏幕。");

// Takes nothing: the menu labels are written as every registration writes them, and no refusal is
// told since nothing could have been accepted.
class RefusingRegistrar : public HotkeyRegistrar {
public:
    bool Register(int32_t, uint32_t, int32_t) override { return false; }
    void Unregister(int32_t) override {}
};

}  // namespace

NullCaptureBackend::NullCaptureBackend(CaptureBackendPorts ports)
    : CaptureBackend(ports, MainWindowHider(nullptr, 0)) {}

ScreenRect NullCaptureBackend::CaptureArea(bool /*allScreens*/) const {
    return PrimaryScreenArea();
}

OverlayOutcome NullCaptureBackend::Capture(const OverlaySetup&, bool, QWidget*) {
    ShowMessage(Texts::tr(kNoX11Text));
    return {};
}

void NullCaptureBackend::RegisterHotkeys(QMenu* captureMenu) {
    QtCaptureMenu menu(captureMenu);
    RefusingRegistrar refusing;
    ::RegisterHotKeys(QtProfileStore(), refusing, captureMenu ? &menu : nullptr, nullptr);
    emit hotkeysRegistered({});
}
