#pragma once
// Global hotkeys on Wayland through org.freedesktop.portal.GlobalShortcuts: one session for the
// program's life, the four capture shortcuts bound with the stored combinations as preferred
// triggers (the desktop decides the real ones and may ask the user), and Activated reported by
// the shortcut's hotkey id. Everything is asynchronous: the desktop may keep its dialog open.
// Version 1 of the portal (KDE Plasma 5.27) registers the shortcuts given when the session is
// created, and its BindShortcuts only opens the system settings: there the four rows go with the
// session and what the desktop assigned is listed afterwards.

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
inline const QString kGlobalShortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
QString PreferredTrigger(const HotkeyCombination& combination);

class PortalGlobalShortcuts : public QObject {
    Q_OBJECT
public:
    // `version`: the portal's, as PortalInterfaceVersion tells it.
    explicit PortalGlobalShortcuts(uint32_t version, QDBusConnection bus = QDBusConnection::sessionBus(),
                                   QObject* parent = nullptr);
    ~PortalGlobalShortcuts() override;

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
    void Answered(const PortalAnswer& answer);
    void ReadShortcuts(const QVariantMap& results);
    void Fail(const PortalAnswer& answer);

    QDBusConnection bus_;
    uint32_t version_;
    QString session_;
    bool opening_ = false;
    HotkeySet pending_{};
    bool bindPending_ = false;
    PortalRequest* request_ = nullptr;
    std::map<int32_t, QString> assigned_;
};
