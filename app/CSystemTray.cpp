/*
 * Keeps one toolkit tray icon with a tooltip and a context menu. If a StatusNotifierItem watcher
 * registers on the session bus while the toolkit reports no tray, it also keeps its own
 * StatusNotifierItem with the same tooltip and icon. Both the icon and the item run the menu's
 * default action when activated. RemoveIcon tears down the watch, the item and the icon in that
 * order; Create calls it first, and so does the destructor.
 */
#include "app/CSystemTray.h"

#include "app/StatusNotifierItem.h"

#include <QAction>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

CSystemTray::CSystemTray(QObject* parent) : QObject(parent) {}

CSystemTray::~CSystemTray() {
    RemoveIcon();
}

bool CSystemTray::Create(const QString& tooltip, const QIcon& icon, QMenu* menu) {
    // Calling Create again replaces the earlier icon and item instead of adding a second one.
    RemoveIcon();
    menu_ = menu;
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    icon_->setToolTip(tooltip);
    // menu_ is a QPointer, so a menu deleted elsewhere reads as null in RunDefaultItem and in the
    // popup.
    icon_->setContextMenu(menu_);
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Trigger counts as well, because StatusNotifierItem trays never report a double-click.
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) RunDefaultItem();
    });
    icon_->show();
    watcher_.setConnection(QDBusConnection::sessionBus());
    watcher_.setWatchMode(QDBusServiceWatcher::WatchForRegistration);
    watcher_.setWatchedServices({QString::fromLatin1(kStatusNotifierWatcher)});
    // Create may run more than once, and a unique connection keeps WatcherAppeared from running
    // twice for one registration.
    connect(&watcher_, &QDBusServiceWatcher::serviceRegistered, this, &CSystemTray::WatcherAppeared,
            Qt::UniqueConnection);
    // A watcher that came while the toolkit was making its icon was not seen by it.
    const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (bus && bus->isServiceRegistered(QString::fromLatin1(kStatusNotifierWatcher))) WatcherAppeared();
    return Shown();
}

void CSystemTray::WatcherAppeared() {
    // The toolkit's own icon is seen when it uses the watcher (it registers again with one that
    // restarts) or an XEmbed tray holds it: no second icon then.
    if (!icon_ || (!lateItem_ && QSystemTrayIcon::isSystemTrayAvailable())) return;
    if (!lateItem_) {
        // The tooltip and icon are copied when the item is made; later tooltip changes reach it
        // only through SetTooltip.
        lateItem_ = std::make_unique<StatusNotifierItem>(icon_->toolTip(), icon_->icon());
        connect(lateItem_.get(), &StatusNotifierItem::activated, this, &CSystemTray::RunDefaultItem);
        connect(lateItem_.get(), &StatusNotifierItem::menuRequested, this, [this] {
            if (menu_) menu_->popup(QCursor::pos());
        });
    }
    // Runs on every registration, so a watcher that restarts gets the existing item registered
    // with it again.
    lateItem_->RegisterWithWatcher();
}

bool CSystemTray::Shown() const {
    if (!icon_) return false;
    // True if our own item is registered or the toolkit reports a tray; false whenever there is no
    // icon.
    return (lateItem_ && lateItem_->Registered()) || QSystemTrayIcon::isSystemTrayAvailable();
}

void CSystemTray::ShowMessage(const QString& title, const QString& text) {
    if (icon_) icon_->showMessage(title, text, QSystemTrayIcon::Warning);
}

void CSystemTray::RemoveIcon() {
    // Stops further registration signals before the item and icon they would act on are destroyed.
    watcher_.setWatchedServices({});
    lateItem_.reset();
    if (!icon_) return;
    icon_->hide();
    icon_.reset();
}

void CSystemTray::SetTooltip(const QString& tooltip) {
    if (icon_) icon_->setToolTip(tooltip);
    if (lateItem_) lateItem_->SetToolTip(tooltip);
}

void CSystemTray::RunDefaultItem() {
    if (!icon_ || !menu_) return;
    // A menu without a default action does nothing.
    if (QAction* item = menu_->defaultAction()) item->trigger();
}
