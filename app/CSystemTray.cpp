#include "app/CSystemTray.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

CSystemTray::CSystemTray(QObject* parent) : QObject(parent) {}

CSystemTray::~CSystemTray() {
    RemoveIcon();
}

bool CSystemTray::Create(const QString& tooltip, const QIcon& icon, QMenu* menu) {
    RemoveIcon();
    menu_ = menu;
    icon_ = std::make_unique<QSystemTrayIcon>(icon);
    icon_->setToolTip(tooltip);
    icon_->setContextMenu(menu_);
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger) RunDefaultItem();
    });
    icon_->show();
    return TrayAvailable();
}

void CSystemTray::ShowMessage(const QString& title, const QString& text) {
    if (icon_) icon_->showMessage(title, text, QSystemTrayIcon::Warning);
}

bool CSystemTray::TrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void CSystemTray::RemoveIcon() {
    if (!icon_) return;
    icon_->hide();
    icon_.reset();
}

void CSystemTray::RunDefaultItem() {
    if (!icon_ || !menu_) return;
    if (QAction* item = menu_->defaultAction()) item->trigger();
}
