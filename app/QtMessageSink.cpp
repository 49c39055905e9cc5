#include "app/QtMessageSink.h"

#include "app/MessageLog.h"

#include <QMessageBox>

void QtMessageSink::ShowMessage(const std::string& text) {
    const QString message = QString::fromStdString(text);
    if (MessageLogActive()) {
        AppendToMessageLog({{"caption", QString::fromUtf8(kMessageCaption)}, {"text", message}});
        return;
    }
    QWidget* window = parent_.data();
    QWidget* owner = window && window->isVisible() ? window : nullptr;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMessageCaption), message, QMessageBox::Ok, owner);
    box.exec();
}
