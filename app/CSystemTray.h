#pragma once
// The notification-area icon: a tooltip, a right-button menu, and a double-click that runs the
// menu's default item. Where the desktop has no notification area the tray stays disabled and
// every operation does nothing.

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

    // Shows the icon with the tooltip and the right-button menu (not owned). False, and
    // disabled, without a notification area.
    bool Create(const QString& tooltip, const QIcon& icon, QMenu* menu);
    void RemoveIcon();
    bool IsEnabled() const { return icon_ != nullptr; }

    // Runs the menu's default item, as a double-click on the icon does.
    void RunDefaultItem();

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    QPointer<QMenu> menu_;
};
