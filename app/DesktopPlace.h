#pragma once
// Desktop points in device pixels (capture coordinates) turned into the toolkit's logical ones.

#include <QPoint>
#include <QPointF>

class QScreen;

struct LogicalPlace {
    QScreen* screen = nullptr;  // the screen that holds the point; the primary one when none does
    QPointF point;
};

// The toolkit places windows in logical pixels: a screen keeps its device top-left corner and its
// size is divided by its scale. The point is found on the screen that holds it.
LogicalPlace LogicalPlaceOf(QPoint device);
