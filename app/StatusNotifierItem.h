#pragma once
// The tray icon as a StatusNotifierItem of our own, for a notification area that speaks that
// protocol (KDE, GNOME with AppIndicator, sway bars) but came after the program: the toolkit
// decides once per process whether to use the protocol and never looks again, so its icon would
// stay unseen. The item carries the icon and the tooltip; an activation and a request for the
// menu are reported, the owner answers them.

#include <QDBusConnection>
#include <QIcon>
#include <QObject>
#include <QString>

inline constexpr const char* kStatusNotifierWatcher = "org.kde.StatusNotifierWatcher";

class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    StatusNotifierItem(const QString& tooltip, const QIcon& icon, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Tells the watcher on the session bus about the item (again, after the watcher restarted).
    // False when there is no watcher or it refused.
    bool RegisterWithWatcher();
    bool Registered() const { return registered_; }

    QString ToolTip() const { return tooltip_; }
    // Tells the host of the new tooltip (which is also the item's title).
    void SetToolTip(const QString& tooltip);
    const QIcon& Icon() const { return icon_; }

signals:
    void activated();
    void menuRequested();
    void toolTipChanged();

private:
    QDBusConnection bus_;
    QString serviceName_;
    QString tooltip_;
    QIcon icon_;
    bool exported_ = false;
    bool registered_ = false;
};
