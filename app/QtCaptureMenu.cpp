/*
 * Rewrites the command and text of the Capture menu's items, and finds that menu by its place in a
 * main window's menu bar.
 */
#include "app/QtCaptureMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {
constexpr int kCaptureMenuPosition = 3;
}

void QtCaptureMenu::ReplaceItem(int32_t position, int32_t command, const std::string& text) {
    const QList<QAction*> items = menu_->actions();
    // Positions outside the menu are ignored.
    if (position < 0 || position >= items.size()) return;
    QAction* item = items[position];
    item->setData(int(command));
    item->setText(QString::fromStdString(text));
}

QMenu* CaptureMenuOf(QWidget* mainWindow) {
    auto* frame = qobject_cast<QMainWindow*>(mainWindow);
    if (!frame || !frame->menuWidget()) return nullptr;
    const QList<QAction*> menus = frame->menuBar()->actions();
    // Null also when the bar holds three menus or fewer.
    return menus.size() > kCaptureMenuPosition ? menus[kCaptureMenuPosition]->menu() : nullptr;
}
