#pragma once
// Message boxes with the caption "Grabora", an OK button and the warning icon, over the main
// window when it is shown. With the message log on (app/MessageLog.h) each message is instead
// appended to it as {"caption": ..., "text": ...} and nothing blocks.

#include "document/DocumentPorts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

inline constexpr const char* kMessageCaption = "Grabora";

class QtMessageSink : public MessageSink {
public:
    void SetParentWindow(QWidget* window) { parent_ = window; }
    void ShowMessage(const std::string& text) override;

private:
    QPointer<QWidget> parent_;
};
