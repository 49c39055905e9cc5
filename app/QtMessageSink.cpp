#include "app/QtMessageSink.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

QtMessageSink::QtMessageSink() : logPath_(qEnvironmentVariable("GRABORA_MESSAGE_LOG")) {}

void QtMessageSink::ShowMessage(const std::string& text) {
    const QString message = QString::fromStdString(text);
    if (!logPath_.isEmpty()) {
        AppendToLog(message);
        return;
    }
    QWidget* window = parent_.data();
    QWidget* owner = window && window->isVisible() ? window : nullptr;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMessageCaption), message, QMessageBox::Ok, owner);
    box.exec();
}

void QtMessageSink::AppendToLog(const QString& text) const {
    QFile log(logPath_);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QJsonObject entry{{"caption", QString::fromUtf8(kMessageCaption)}, {"text", text}};
    log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}
