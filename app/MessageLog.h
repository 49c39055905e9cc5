#pragma once
// For tests that run the real program without a person: with GRABORA_MESSAGE_LOG=FILE in the
// environment, what the program would tell the user is appended to FILE instead, one JSON object
// a line, and so are the events such tests wait on. Without the variable nothing is written.

#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <vector>

class QMenu;

bool MessageLogActive();
// Appends one line; nothing when the log is off or cannot be opened.
void AppendToMessageLog(const QJsonObject& entry);
// {"event": "hotkeys-registered", "held": [ids]}: a registration pass has ended.
void LogHotkeysRegistered(const std::vector<int32_t>& held);
// {"event": "menu-shown", "menu": name, "items": [{"text": ..., "enabled": ...}]}: a menu opened,
// its entries without the separators.
void LogMenuShown(const QString& name, const QMenu& menu);
