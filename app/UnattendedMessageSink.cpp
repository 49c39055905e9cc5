/*
 * Sends a message to the ordinary boxes, or, while the main window is hidden and its tray icon is
 * enabled and shown, to that icon's balloon. With the message log active, the balloon is logged
 * instead of shown.
 */
#include "app/UnattendedMessageSink.h"

#include "app/CMainFrame.h"
#include "app/CSystemTray.h"
#include "app/MessageLog.h"
#include "app/QtMessageSink.h"

namespace {

// The tray icon of a main window that is hidden in it, or null.
CSystemTray* TrayHolding(QWidget* window) {
    auto* frame = qobject_cast<CMainFrame*>(window);
    if (!frame || frame->isVisible() || !frame->Tray() || !frame->Tray()->IsEnabled()) return nullptr;
    return frame->Tray()->Shown() ? frame->Tray() : nullptr;
}

}  // namespace

void UnattendedMessageSink::ShowMessage(const std::string& text) {
    CSystemTray* tray = TrayHolding(mainWindow_());
    if (!tray) {
        // With no boxes sink the message is dropped.
        if (boxes_) boxes_->ShowMessage(text);
        return;
    }
    const QString caption = QString::fromUtf8(kMessageCaption);
    const QString message = QString::fromStdString(text);
    if (MessageLogActive()) {
        AppendToMessageLog({{"caption", caption}, {"text", message}, {"kind", "tray"}});
        return;
    }
    tray->ShowMessage(caption, message);
}
