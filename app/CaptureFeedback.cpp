/*
 * Builds the capture status and tray tooltip texts and reports on captures: a delay sets a
 * deadline and a timer ticking every 200 ms that refreshes the tray tooltip until the deadline
 * passes, and a finished capture is written to the status bar and, if asked, shown as a
 * notification. Attach has to come first; before it, CaptureFinished says nothing and the
 * countdown reaches no tray.
 */
#include "app/CaptureFeedback.h"

#include "app/CSystemTray.h"
#include "app/Texts.h"
#include "settings/DocumentOptions.h"

#include <QMainWindow>
#include <QStatusBar>

namespace {
// Often enough that the shown second is never more than a little late.
constexpr int kCountdownTickMilliseconds = 200;
}  // namespace

QString CaptureStatusText(int32_t width, int32_t height, const std::optional<std::string>& savedPath) {
    QString size = Texts::tr("%1 × %2 像素").arg(width).arg(height);
    if (!savedPath) return size;
    return size + " — " + Texts::tr("已保存到 %1").arg(QString::fromStdString(*savedPath));
}

QString TrayTooltip(const QString& notice) {
    const QString name = "Grabora";
    return notice.isEmpty() ? name : name + " — " + notice;
}

QString CountdownTooltip(qint64 millisecondsLeft) {
    if (millisecondsLeft <= 0) return TrayTooltip({});
    // Seconds are rounded up: 1500 ms gives (1500 + 999) / 1000 = 2, and 1 ms still shows 1.
    return TrayTooltip(Texts::tr("%1 秒后捕捉").arg((millisecondsLeft + 999) / 1000));
}

CaptureFeedback::CaptureFeedback() {
    countdown_.setInterval(kCountdownTickMilliseconds);
    QObject::connect(&countdown_, &QTimer::timeout, [this] { ShowCountdown(); });
}

void CaptureFeedback::Attach(QMainWindow* window, CSystemTray* tray, const DocumentOptions& options) {
    window_ = window;
    tray_ = tray;
    options_ = &options;
}

void CaptureFeedback::DelayStarted(int milliseconds) {
    captureAt_ = QDeadlineTimer(milliseconds);
    countdown_.start();
    // Shown at once rather than after the first 200 ms tick.
    ShowCountdown();
}

void CaptureFeedback::ShowCountdown() {
    const qint64 left = captureAt_.remainingTime();
    // Once the deadline has passed, ticking stops and this last call puts back the plain tooltip.
    if (left <= 0) countdown_.stop();
    if (tray_) tray_->SetTooltip(CountdownTooltip(left));
}

void CaptureFeedback::CaptureFinished(int32_t width, int32_t height, const std::optional<std::string>& savedPath) {
    // The window pointer becomes null if the window is destroyed, so no status bar is used after
    // that.
    if (!window_ || !options_) return;
    const QString text = CaptureStatusText(width, height, savedPath);
    window_->statusBar()->showMessage(text);
    if (options_->Notify) notifications_.Show(text, savedPath ? QString::fromStdString(*savedPath) : QString());
}
