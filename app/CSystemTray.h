#pragma once
// The notification-area icon: a tooltip, a right-button menu, and a double-click or a plain
// activation that runs the menu's default item. Trays that speak StatusNotifierItem (KDE, GNOME
// with AppIndicator, Xfce, LXQt) only ever report an activation (Trigger), never a double-click.
// The icon exists even while the desktop has no notification area yet: the toolkit docks it once
// a tray appears (a panel started after the program).

#include <QObject>
#include <QPointer>

#include <memory>

class QIcon;
class QMenu;
class QSystemTrayIcon;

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

    // Runs the menu's default item, as a double-click on the icon does.
    void RunDefaultItem();
    // A balloon message from the icon, with the warning icon; nothing without the icon.
    void ShowMessage(const QString& title, const QString& text);

    // Whether the desktop shows the icon now.
    static bool TrayAvailable();

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    QPointer<QMenu> menu_;
};
