#include "app/CaptureFeedback.h"

#include "app/Texts.h"
#include "settings/DocumentOptions.h"

#include <QMainWindow>
#include <QStatusBar>

QString CaptureStatusText(int32_t width, int32_t height, const std::optional<std::string>& savedPath) {
    const QString size = Texts::tr("%1 × %2 像素").arg(width).arg(height);
    if (!savedPath) return size;
    return size + " — " + Texts::tr("已保存到 %1").arg(QString::fromStdString(*savedPath));
}

void CaptureFeedback::Attach(QMainWindow* window, const DocumentOptions& options) {
    window_ = window;
    options_ = &options;
}

void CaptureFeedback::CaptureFinished(int32_t width, int32_t height, const std::optional<std::string>& savedPath) {
    if (!window_ || !options_) return;
    const QString text = CaptureStatusText(width, height, savedPath);
    window_->statusBar()->showMessage(text);
    if (options_->Notify) notifications_.Show(text, savedPath ? QString::fromStdString(*savedPath) : QString());
}
