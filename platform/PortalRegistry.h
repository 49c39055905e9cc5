#pragma once
// A program outside any sandbox has no application id the portal can find for itself; from
// xdg-desktop-portal 1.21 on, GlobalShortcuts refuses such a program. Where the portal offers
// org.freedesktop.host.portal.Registry, the program gives its id (its desktop file's name without
// ".desktop") once, before it uses any portal: the portal accepts it only before the first call.

#include <QDBusConnection>
#include <QString>

inline const QString kPortalRegistryInterface = QStringLiteral("org.freedesktop.host.portal.Registry");

enum class PortalRegistration {
    Registered,
    NotOffered,  // an older portal, or none at all
    Failed,      // offered, but the portal said no (`error` says why)
};

struct PortalRegistrationResult {
    PortalRegistration outcome = PortalRegistration::NotOffered;
    QString error;
};

// Asks synchronously, for at most two seconds.
PortalRegistrationResult RegisterWithPortal(const QDBusConnection& bus, const QString& appId);

// The id the portal knows this program by: the one registered, else empty (the id the portal
// gives every program it cannot name, under which it keeps their permissions).
QString PortalAppId();
