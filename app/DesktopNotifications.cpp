/*
 * Sends notifications through the freedesktop notification service on the session bus and, for a
 * saved file, opens the file or its folder when the user picks an action. Show sends Notify
 * asynchronously, and when the service replies with the notification's id, that id is mapped to
 * the file in files_. ActionInvoked looks the file up in that map and NotificationClosed drops the
 * entry. Whether the service takes body markup is asked once, with a blocking call, and the answer
 * is cached in markup_.
 */
#include "app/DesktopNotifications.h"

#include "app/Texts.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>

namespace {
constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kOpenFolderAction = "open-folder";
constexpr const char* kOpenAction = "open";
// How long the one capabilities question may hold the program up.
constexpr int kCapabilitiesTimeoutMilliseconds = 1000;

QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}
}  // namespace

DesktopNotifications::DesktopNotifications(QObject* parent) : QObject(parent), bus_(QDBusConnection::sessionBus()) {
    // These signals are broadcast for every notification on the service, so the slots ignore ids
    // that are not in files_.
    bus_.connect(kService, kPath, kInterface, "ActionInvoked", this, SLOT(OnActionInvoked(uint, QString)));
    bus_.connect(kService, kPath, kInterface, "NotificationClosed", this, SLOT(OnClosed(uint, uint)));
}

bool DesktopNotifications::ServiceRunning() const {
    // When this is false, Show sends nothing at all.
    return bus_.isConnected() && bus_.interface() && bus_.interface()->isServiceRegistered(kService);
}

bool DesktopNotifications::ServiceTakesMarkup() {
    if (!markup_) {
        // Only the first call can block, for up to a second. An error or a timed-out reply counts
        // as no markup, and that answer is cached too.
        const QDBusMessage reply = bus_.call(Call("GetCapabilities"), QDBus::Block, kCapabilitiesTimeoutMilliseconds);
        markup_ = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                  reply.arguments().first().toStringList().contains("body-markup");
    }
    return *markup_;
}

void DesktopNotifications::Show(const QString& body, const QString& file) {
    if (!ServiceRunning()) return;
    QStringList actions;
    // The actions alternate a key and its label. A notification without a file gets no actions.
    if (!file.isEmpty()) actions << kOpenFolderAction << Texts::tr("打开文件夹") << kOpenAction << Texts::tr("打开");
    QDBusMessage notify = Call("Notify");
    // A file name may hold '&' or '<': a service that reads markup gets them escaped.
    const QString text = ServiceTakesMarkup() ? body.toHtmlEscaped() : body;
    // The arguments are the app name, a replaces id of 0 (a new notification), the icon, the
    // summary, the body, the actions, the hints and an expiry of -1, which leaves the timeout to
    // the server.
    notify << QString("Grabora") << 0u << QString("grabora") << QString("Grabora") << text << actions
           << QVariantMap{{"desktop-entry", QString("grabora")}} << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, file] {
        const QDBusPendingReply<uint> reply = *watcher;
        // On an error reply no id is stored, so the notification's actions later do nothing.
        if (!reply.isError() && !file.isEmpty()) files_[reply.value()] = file;
        watcher->deleteLater();
    });
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action) {
    const auto found = files_.find(id);
    if (found == files_.end()) return;
    const QString& file = found->second;
    // Actions with any other key are ignored.
    if (action == kOpenAction) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    if (action == kOpenFolderAction) QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
}

void DesktopNotifications::OnClosed(uint id, uint /*reason*/) {
    // Erasing an id that was never stored is a no-op.
    files_.erase(id);
}
