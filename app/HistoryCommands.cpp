/*
 * Routes the two capture history commands. QueryCommand enables them only while the document has a
 * history port, and RunCommand opens the window or clears the history. The window is created on
 * first use and held through a QPointer, so it is made again if it was destroyed. Its clear and
 * pin signals come back into Clear and the pin callback.
 */
#include "app/HistoryCommands.h"

#include "app/HistoryWindow.h"
#include "app/Texts.h"
#include "document/CVistrelDoc.h"
#include "history/HistoryFolder.h"
#include "shell/CommandIds.h"

CommandState HistoryCommands::QueryCommand(int id) const {
    switch (id) {
        case CommandId::CaptureHistory:
        case CommandId::ClearCaptureHistory:
            return document_.Ports().history ? CommandState::Enabled : CommandState::Disabled;
        default: return CommandState::NotHandled;
    }
}

bool HistoryCommands::RunCommand(int id) {
    switch (id) {
        case CommandId::CaptureHistory: ShowWindow(); return true;
        case CommandId::ClearCaptureHistory: Clear(); return true;
        default: return false;
    }
}

HistoryWindow* HistoryCommands::Window() const {
    return window_;
}

void HistoryCommands::ShowWindow() {
    if (!document_.Ports().history) return;
    if (!window_) {
        window_ = new HistoryWindow(document_, UserHistoryFolder(), view_->window());
        // The window is the receiver, so these connections end when the window is destroyed.
        QObject::connect(window_, &HistoryWindow::clearRequested, window_, [this] { Clear(); });
        QObject::connect(window_, &HistoryWindow::pinRequested, window_, [this] {
            if (std::optional<RgbImage> picture = window_->SelectedPicture()) pin_(*picture);
        });
    }
    // The list as it is now: captures may have come since it was last shown.
    window_->Refresh();
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void HistoryCommands::Clear() {
    HistoryPort* history = document_.Ports().history;
    if (!history) return;
    MessageSink* messages = document_.Ports().messages;
    // Without a message sink nothing asks, and the history is cleared at once.
    if (messages && !messages->Confirm(Texts::tr(kClearHistoryQuestion).toStdString())) return;
    history->Clear();
    if (window_) window_->ShowCleared();
}
