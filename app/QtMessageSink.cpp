/*
 * Asks with a warning box, or logs the message while the message log is on.
 */
#include "app/QtMessageSink.h"

#include "app/MessageLog.h"

void QtMessageSink::ShowMessage(const std::string& text) {
    Ask(QString::fromStdString(text), QMessageBox::Ok);
}

bool QtMessageSink::Confirm(const std::string& text) {
    return Ask(QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

int QtMessageSink::Ask(const QString& message, QMessageBox::StandardButtons buttons) {
    if (MessageLogActive()) {
        AppendToMessageLog({{"caption", QString::fromUtf8(kMessageCaption)}, {"text", message}});
        // The log blocks nothing, and Confirm takes it as OK, so a confirmation always goes ahead.
        return QMessageBox::Ok;
    }
    QWidget* window = parent_.data();
    // A hidden or deleted parent leaves the box without an owner, so it still shows on its own.
    QWidget* owner = window && window->isVisible() ? window : nullptr;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMessageCaption), message, buttons, owner);
    return box.exec();
}
