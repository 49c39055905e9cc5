#pragma once
// Global hotkeys on Wayland through org.freedesktop.portal.GlobalShortcuts: one session for the
// program's life, the four capture shortcuts bound with the stored combinations as preferred
// triggers (the desktop decides the real ones and may ask the user), and Activated reported by
// the shortcut's hotkey id. Everything is asynchronous: the desktop may keep its dialog open.

#include "capture/Hotkeys.h"

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <array>
#include <map>

class PortalRequest;
struct PortalAnswer;

// The portal's shortcut id of each row (index = row - 1) and the trigger it prefers, in the
// shortcuts format of the desktop ("CTRL+ALT+r"); empty when the key has no name there.
extern const std::array<const char*, kHotkeyRowCount> kPortalShortcutIds;
QString PreferredTrigger(const HotkeyCombination& combination);

class PortalGlobalShortcuts : public QObject {
    Q_OBJECT
public:
    explicit PortalGlobalShortcuts(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
    ~PortalGlobalShortcuts() override;

    // Whether the desktop offers the portal at all (asked once, synchronously, briefly).
    static bool IsOffered(const QDBusConnection& bus = QDBusConnection::sessionBus());

    // Binds the four rows; opens the session first when there is none yet. `bound` or `failed`
    // follows.
    void Bind(const HotkeySet& hotkeys);

    // The triggers the desktop assigned, by hotkey id (1001 ... 1004); empty before `bound`.
    const std::map<int32_t, QString>& AssignedTriggers() const { return assigned_; }

signals:
    void activated(int32_t hotkeyId);
    void bound();
    void failed(const QString& reason);

private slots:
    void OnActivated(const QDBusObjectPath& session, const QString& shortcut, qulonglong timestamp,
                     const QVariantMap& options);

private:
    void OpenSession();
    void SendBind();
    void ReadShortcuts(const QVariantMap& results);
    void Fail(const PortalAnswer& answer);

    QDBusConnection bus_;
    QString session_;
    bool opening_ = false;
    HotkeySet pending_{};
    bool bindPending_ = false;
    PortalRequest* request_ = nullptr;
    std::map<int32_t, QString> assigned_;
};
