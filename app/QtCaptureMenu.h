#pragma once
// The Capture menu of the main window's menu bar, for the hotkey labels: the item at a position
// (separators counted) gets the command and the text, whose part after the tab shows as the
// key label.

#include "document/HotkeyRegistration.h"

class QMenu;
class QWidget;

class QtCaptureMenu : public CaptureMenu {
public:
    explicit QtCaptureMenu(QMenu* menu) : menu_(menu) {}
    void ReplaceItem(int32_t position, int32_t command, const std::string& text) override;

private:
    QMenu* menu_;
};

// The Capture menu ("捕捉(&C)", fourth in the menu bar) of a main window, or null.
QMenu* CaptureMenuOf(QWidget* mainWindow);
