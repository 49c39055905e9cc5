#pragma once
// What the portal tests say to tests/portal/fake_portal.py: how it answers, and the calls it got.

#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QStringList>

#include <vector>

inline QDBusInterface FakePortalControl() {
    return QDBusInterface("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                          "org.grabora.FakePortal");
}

// The calls the fake got since last asked, each as [name, arguments...].
inline std::vector<QJsonArray> TakeFakePortalCalls() {
    const QDBusReply<QStringList> reply = FakePortalControl().call("TakeCalls");
    std::vector<QJsonArray> calls;
    for (const QString& call : reply.value()) calls.push_back(QJsonDocument::fromJson(call.toUtf8()).array());
    return calls;
}

// The interfaces the fake offers, by version; an empty map is its defaults (Screenshot 1,
// GlobalShortcuts 2, no Registry).
inline QDBusMessage OfferFakePortalVersions(const QMap<QString, uint>& versions) {
    qDBusRegisterMetaType<QMap<QString, uint>>();
    return FakePortalControl().call("OfferVersions", QVariant::fromValue(versions));
}
