#pragma once
// What the user hears about a capture: while its delay runs, the seconds left in the tray icon's
// tooltip; afterwards the picture's size and the file it went to, in the main window's status bar
// and, with the Notify option on, as a desktop notification.

#include "app/DesktopNotifications.h"
#include "document/DocumentPorts.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <optional>
#include <string>

class CSystemTray;
class QMainWindow;
struct DocumentOptions;

// "1920 × 1080 pixels", then " — Saved to PATH" when a file was written.
QString CaptureStatusText(int32_t width, int32_t height, const std::optional<std::string>& savedPath);
// The tray icon's tooltip: "Grabora", then " — NOTICE" when there is a notice.
QString TrayTooltip(const QString& notice);
// The tray icon's tooltip with that many milliseconds left before a capture: "Grabora — capture
// in N s", whole seconds rounded up; plain "Grabora" when none are left.
QString CountdownTooltip(qint64 millisecondsLeft);

class CaptureFeedback : public CaptureReport {
public:
    CaptureFeedback();

    // The window whose status bar speaks, its tray icon (may be null) and the options that say
    // whether to notify; set once they exist. Before that nothing is said.
    void Attach(QMainWindow* window, CSystemTray* tray, const DocumentOptions& options);

    void DelayStarted(int milliseconds) override;
    void CaptureFinished(int32_t width, int32_t height, const std::optional<std::string>& savedPath) override;

private:
    void ShowCountdown();

    QPointer<QMainWindow> window_;
    QPointer<CSystemTray> tray_;
    QTimer countdown_;  // ticks while a delay runs
    QDeadlineTimer captureAt_;
    const DocumentOptions* options_ = nullptr;
    DesktopNotifications notifications_;
};
