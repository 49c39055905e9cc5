#include "app/ViewGeometry.h"

#include <algorithm>
#include <limits>

QRect ScreenPlacement(QSize client, QSize picture) {
    const int x = std::max(0, (client.width() - picture.width()) / 2);
    const int y = std::max(0, (client.height() - picture.height()) / 2);
    return QRect(QPoint(x, y), picture);
}

QSize PrintDestination(int pageWidth, int dotsPerInchX, int dotsPerInchY, QSize picture) {
    if (pageWidth <= 0 || dotsPerInchX <= 0 || dotsPerInchY <= 0 || picture.isEmpty()) return {};
    const double height =
        double(dotsPerInchY) * pageWidth * picture.height() / (double(dotsPerInchX) * picture.width());
    // A picture a pixel wide and very tall would pass the int range on paper.
    return QSize(pageWidth, int(std::min(height, double(std::numeric_limits<int>::max()))));
}
