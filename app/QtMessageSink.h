#pragma once
// Message boxes with the caption "Grabora", an OK button (and Cancel, to confirm) and the
// warning icon, over the main window when it is shown. With the message log on (app/MessageLog.h)
// each message is instead appended to it as {"caption": ..., "text": ...} and nothing blocks.

#include "document/DocumentPorts.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

inline constexpr const char* kMessageCaption = "Grabora";

class QtMessageSink : public MessageSink {
public:
    void SetParentWindow(QWidget* window) { parent_ = window; }
    void ShowMessage(const std::string& text) override;
    // OK and Cancel buttons; a logged message counts as OK.
    bool Confirm(const std::string& text) override;

private:
    // The box with these buttons, or the log; the button pressed (OK for the log).
    int Ask(const QString& message, QMessageBox::StandardButtons buttons);

    QPointer<QWidget> parent_;
};
