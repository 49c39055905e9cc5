/*
 * Owns the item's presence on the session bus. Construction registers the marshalling and attaches
 * the adaptor. RegisterWithWatcher exports the object and takes the service name once, then asks
 * the watcher again on every call. The destructor withdraws both only when exporting succeeded.
 */
#include "app/StatusNotifierItem.h"

#include "app/StatusNotifierAdaptor.h"

#include <QCoreApplication>
#include <QDBusMessage>

namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

}  // namespace

// The process id keeps the name apart from other processes; pid 4321 gives
// org.kde.StatusNotifierItem-4321-1.
StatusNotifierItem::StatusNotifierItem(const QString& tooltip, const QIcon& icon, QObject* parent)
    : QObject(parent),
      bus_(QDBusConnection::sessionBus()),
      serviceName_(QString("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid())),
      tooltip_(tooltip),
      icon_(icon) {
    StatusNotifierAdaptor::RegisterTypes();
    new StatusNotifierAdaptor(this);
}

StatusNotifierItem::~StatusNotifierItem() {
    if (!exported_) return;
    bus_.unregisterObject(kItemPath);
    bus_.unregisterService(serviceName_);
}

void StatusNotifierItem::SetToolTip(const QString& tooltip) {
    if (tooltip == tooltip_) return;
    tooltip_ = tooltip;
    emit toolTipChanged();
}

bool StatusNotifierItem::RegisterWithWatcher() {
    if (!bus_.isConnected()) return false;
    if (!exported_) {
        exported_ = bus_.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors);
        if (!exported_) return false;
        bus_.registerService(serviceName_);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kStatusNotifierWatcher, kWatcherPath, kStatusNotifierWatcher,
                                                       "RegisterStatusNotifierItem");
    call << serviceName_;
    // This is a blocking call. An error reply, as when no watcher runs, leaves registered_ false.
    registered_ = bus_.call(call).type() == QDBusMessage::ReplyMessage;
    return registered_;
}
