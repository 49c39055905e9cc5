#include "app/backends/CaptureBackend.h"

#include "app/CaptureOverlay.h"
#include "app/Texts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr const char* kScreenUnreadableText = QT_TRANSLATE_NOOP("Grabora", "无法读取屏幕，本次捕捉已取消。\n");
constexpr const char* kWindowStaysText =
    QT_TRANSLATE_NOOP("Grabora", "Grabora 的主窗口无法从屏幕上移开，本次捕捉已取消。");
}  // namespace

OverlayOutcome CaptureBackend::ShowOverlay(const OverlaySetup& setup, RgbImage frozen, const ScreenRect& area) {
    CaptureOverlay overlay(setup, std::move(frozen), {OverlaySurfacePlacement::OverArea(area)}, nullptr, false,
                           nullptr);
    return overlay.Run();
}

// The program must not capture itself: the main window has left the screen (or been withdrawn)
// before anything is read.
bool CaptureBackend::ClearScreenOf(QWidget* mainWindow) {
    if (mainWindow && !hider_.MakeSureItIsOff(*mainWindow)) {
        ShowMessage(Texts::tr(kWindowStaysText));
        return false;
    }
    // What is waiting is dispatched first: windows uncovered by the minimised main window repaint
    // before the screen is read.
    QCoreApplication::processEvents();
    return true;
}

std::optional<RgbImage> CaptureBackend::PictureOrMessage(ScreenReadResult read) const {
    if (!read.image && !read.error.empty())
        ShowMessage(Texts::tr(kScreenUnreadableText) + QString::fromStdString(read.error));
    return std::move(read.image);
}

void CaptureBackend::ShowMessage(const QString& text) const {
    if (ports_.messages) ports_.messages->ShowMessage(text.toStdString());
}

ScreenRect CaptureBackend::PrimaryScreenArea() {
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return {};
    const QSize size = primary->geometry().size() * primary->devicePixelRatio();
    return ScreenRectOf({size.width(), size.height()});
}
