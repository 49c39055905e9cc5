#pragma once
// The File menu's capture history: its window, and clearing it after the user confirms. Both are
// there only where the document keeps a history.

#include "shell/CommandRouting.h"

#include <QPointer>

class CVistrelDoc;
class HistoryWindow;
class QWidget;

class HistoryCommands {
public:
    HistoryCommands(CVistrelDoc& document, QWidget* view) : document_(document), view_(view) {}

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
    QPointer<HistoryWindow> window_;
};
