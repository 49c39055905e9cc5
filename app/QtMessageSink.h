#pragma once
// Message boxes with the caption "Grabora", an OK button (and Cancel, to confirm) and the
// warning icon, over the main window when it is shown. With GRABORA_MESSAGE_LOG=FILE in the environment (for tests that
// run the real program without a person), each message is instead appended to FILE as one
// JSON line {"caption": ..., "text": ...} and nothing blocks.

#include "document/DocumentPorts.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

inline constexpr const char* kMessageCaption = "Grabora";

class QtMessageSink : public MessageSink {
public:
    QtMessageSink();

    void SetParentWindow(QWidget* window) { parent_ = window; }
    void ShowMessage(const std::string& text) override;
    // OK and Cancel buttons; a logged message counts as OK.
    bool Confirm(const std::string& text) override;

private:
    // The box with these buttons, or the log; the button pressed (OK for the log).
    int Ask(const QString& message, QMessageBox::StandardButtons buttons);
    void AppendToLog(const QString& text) const;

    QPointer<QWidget> parent_;
    QString logPath_;
};
