/*
 * Maps a device-pixel point onto the screen that holds it, giving the point in that screen's
 * logical coordinates.
 */
#include "app/DesktopPlace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

LogicalPlace LogicalPlaceOf(QPoint device) {
    QScreen* holder = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
        if (area.contains(device)) holder = screen;
    }
    if (!holder) return {nullptr, QPointF(device)};
    const QPoint origin = holder->geometry().topLeft();
    // Only the offset from the corner is scaled: (2920,100) on a scale-2 screen at (1920,0) gives
    // (2420,50).
    return {holder, QPointF(origin) + QPointF(device - origin) / holder->devicePixelRatio()};
}
