/*
 * Registers the program's application id with the portal's host registry in one blocking call and
 * keeps that id for later portal code. The reply is sorted into registered, not offered, or
 * failed.
 */
#include "platform/PortalRegistry.h"

#include "platform/PortalRequest.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QVariantMap>

namespace {

constexpr int kRegisterWaitMilliseconds = 2000;

// A function-local static, so every caller shares the id. It stays empty until a registration
// succeeds.
QString& RegisteredId() {
    static QString id;
    return id;
}

}  // namespace

PortalRegistrationResult RegisterWithPortal(const QDBusConnection& bus, const QString& appId) {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kPortalRegistryInterface,
                                                       QStringLiteral("Register"));
    call.setArguments({appId, QVariantMap()});
    const QDBusMessage reply = bus.call(call, QDBus::Block, kRegisterWaitMilliseconds);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        RegisteredId() = appId;
        return {PortalRegistration::Registered, {}};
    }
    // Portals before the registry answer that the method or interface is unknown; without a portal
    // the bus says that nobody owns its name.
    const QDBusError::ErrorType error = QDBusError(reply).type();
    if (error == QDBusError::UnknownMethod || error == QDBusError::UnknownInterface ||
        error == QDBusError::UnknownObject || error == QDBusError::ServiceUnknown)
        return {PortalRegistration::NotOffered, {}};
    // Any other error, including no reply within the two seconds, counts as Failed and carries the
    // bus's own message.
    return {PortalRegistration::Failed, reply.errorMessage()};
}

QString PortalAppId() {
    return RegisteredId();
}
