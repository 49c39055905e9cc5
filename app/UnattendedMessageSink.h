#pragma once
// Messages that come without the user asking for anything, such as a hotkey the window manager
// already holds, told at every start: while the main window is hidden in the tray nobody is there
// to answer a box, so they become the tray icon's balloon message; otherwise they are boxes like
// any other message. With the message log on (app/MessageLog.h) a balloon is logged as
// {"caption": ..., "text": ..., "kind": "tray"} instead.

#include "document/DocumentPorts.h"

#include <functional>

class QWidget;

class UnattendedMessageSink : public MessageSink {
public:
    // boxes: where messages go while the window is shown; mainWindow: the main window, or null.
    UnattendedMessageSink(MessageSink* boxes, std::function<QWidget*()> mainWindow)
        : boxes_(boxes), mainWindow_(std::move(mainWindow)) {}

    void ShowMessage(const std::string& text) override;

private:
    MessageSink* boxes_;
    std::function<QWidget*()> mainWindow_;
};
