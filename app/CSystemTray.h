#pragma once
// The notification-area icon: a tooltip, a right-button menu, and a double-click or a plain
// activation that runs the menu's default item. Trays that speak StatusNotifierItem (KDE, GNOME
// with AppIndicator, Xfce, LXQt) only ever report an activation (Trigger), never a double-click.
// The icon exists even while the desktop has no notification area yet: the toolkit docks it once
// an XEmbed tray appears (a panel started after the program), and a StatusNotifierItem watcher
// that appears later gets an item of our own (the toolkit only looks for one at the start).

#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>

#include <memory>

class QIcon;
class QMenu;
class QSystemTrayIcon;
class StatusNotifierItem;

class CSystemTray : public QObject {
    Q_OBJECT
public:
    explicit CSystemTray(QObject* parent = nullptr);
    ~CSystemTray() override;

    // Shows the icon with the tooltip and the right-button menu (not owned). False while the
    // desktop has no notification area; the icon still appears once one comes.
    bool Create(const QString& tooltip, const QIcon& icon, QMenu* menu);
    void RemoveIcon();
    bool IsEnabled() const { return icon_ != nullptr; }
    // Nothing without an icon.
    void SetTooltip(const QString& tooltip);

    // Runs the menu's default item, as a double-click on the icon does.
    void RunDefaultItem();
    // A balloon message from the icon, with the warning icon; nothing without the icon.
    void ShowMessage(const QString& title, const QString& text);

    // Whether the desktop shows the icon now, so that the window can be found again once hidden.
    bool Shown() const;

private:
    // A StatusNotifierItem watcher came (or came back) after the toolkit chose its way.
    void WatcherAppeared();

    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<StatusNotifierItem> lateItem_;
    QPointer<QMenu> menu_;
    QDBusServiceWatcher watcher_;
};
