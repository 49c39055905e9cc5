#pragma once
// Desktop notifications through org.freedesktop.Notifications on the session bus, sent only
// where a service owns that name. A notification about a file offers "Open folder" and "Open",
// which open it the way the desktop opens a file:// address, never through a shell.

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <map>
#include <optional>

class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    // Nothing where no notification service runs. `file` empty: no actions.
    void Show(const QString& body, const QString& file);

private Q_SLOTS:
    void OnActionInvoked(uint id, const QString& action);
    void OnClosed(uint id, uint reason);

private:
    bool ServiceRunning() const;
    bool ServiceTakesMarkup();

    QDBusConnection bus_;
    std::map<uint, QString> files_;  // the file of each notification still shown
    std::optional<bool> markup_;     // asked once: whether the body is read as markup
};
