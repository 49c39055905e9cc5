/*
 * Appends JSON lines for tests to the file named by GRABORA_MESSAGE_LOG. The variable is read
 * again on every call, and each append opens the file and closes it on return.
 */
#include "app/MessageLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>

namespace {
QString LogPath() {
    return qEnvironmentVariable("GRABORA_MESSAGE_LOG");
}
}  // namespace

bool MessageLogActive() {
    return !LogPath().isEmpty();
}

void AppendToMessageLog(const QJsonObject& entry) {
    const QString path = LogPath();
    if (path.isEmpty()) return;
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    // Compact JSON keeps each object on one line, so the newline alone separates entries.
    log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

void LogHotkeysRegistered(const std::vector<int32_t>& held) {
    QJsonArray ids;
    for (const int32_t id : held) ids.append(int(id));
    AppendToMessageLog({{"event", "hotkeys-registered"}, {"held", ids}});
}

void LogMenuShown(const QString& name, const QMenu& menu) {
    // Checked first so the item list is not built when no log is kept.
    if (!MessageLogActive()) return;
    QJsonArray items;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            items.append(QJsonObject{{"text", action->text()}, {"enabled", action->isEnabled()}});
    AppendToMessageLog({{"event", "menu-shown"}, {"menu", name}, {"items", items}});
}
