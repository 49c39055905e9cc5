#include "app/QtMessageSink.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

QtMessageSink::QtMessageSink() : logPath_(qEnvironmentVariable("GRABORA_MESSAGE_LOG")) {}

void QtMessageSink::ShowMessage(const std::string& text) {
    Ask(QString::fromStdString(text), QMessageBox::Ok);
}

bool QtMessageSink::Confirm(const std::string& text) {
    return Ask(QString::fromStdString(text), QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

int QtMessageSink::Ask(const QString& message, QMessageBox::StandardButtons buttons) {
    if (!logPath_.isEmpty()) {
        AppendToLog(message);
        return QMessageBox::Ok;
    }
    QWidget* window = parent_.data();
    QWidget* owner = window && window->isVisible() ? window : nullptr;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kMessageCaption), message, buttons, owner);
    return box.exec();
}

void QtMessageSink::AppendToLog(const QString& text) const {
    QFile log(logPath_);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QJsonObject entry{{"caption", QString::fromUtf8(kMessageCaption)}, {"text", text}};
    log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}
