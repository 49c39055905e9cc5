#pragma once
// The File menu's capture history: its window, and clearing it after the user confirms. Both are
// there only where the document keeps a history.

#include "picture/RgbImage.h"
#include "shell/CommandRouting.h"

#include <QPointer>

#include <functional>

class CVistrelDoc;
class HistoryWindow;
class QWidget;

class HistoryCommands {
public:
    // `pin` shows a finished picture pinned to the screen.
    HistoryCommands(CVistrelDoc& document, QWidget* view, std::function<void(const RgbImage&)> pin)
        : document_(document), view_(view), pin_(std::move(pin)) {}

    // NotHandled for other commands.
    CommandState QueryCommand(int id) const;
    // False for other commands.
    bool RunCommand(int id);
    // The window once it has been shown; null before.
    HistoryWindow* Window() const;

private:
    void ShowWindow();
    void Clear();

    CVistrelDoc& document_;
    QWidget* view_;
    std::function<void(const RgbImage&)> pin_;
    QPointer<HistoryWindow> window_;
};
