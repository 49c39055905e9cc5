#pragma once
// What the user hears after a capture: the picture's size and the file it went to, in the main
// window's status bar and, with the Notify option on, as a desktop notification.

#include "app/DesktopNotifications.h"
#include "document/DocumentPorts.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <string>

class QMainWindow;
struct DocumentOptions;

// "1920 × 1080 pixels", then " — Saved to PATH" when a file was written.
QString CaptureStatusText(int32_t width, int32_t height, const std::optional<std::string>& savedPath);

class CaptureFeedback : public CaptureReport {
public:
    // The window whose status bar speaks and the options that say whether to notify; both set
    // once they exist. Before that nothing is said.
    void Attach(QMainWindow* window, const DocumentOptions& options);

    void CaptureFinished(int32_t width, int32_t height, const std::optional<std::string>& savedPath) override;

private:
    QPointer<QMainWindow> window_;
    const DocumentOptions* options_ = nullptr;
    DesktopNotifications notifications_;
};
