/*
 * Builds the overlay's cursors pixel by pixel. Each shape collects ink points, and Draw first
 * paints a white 3 by 3 square around every point, then paints the points themselves black, so
 * every line gets a one-pixel white rim.
 */
#include "app/OverlayCursors.h"

#include <QImage>
#include <QPixmap>

#include <vector>

namespace {

constexpr int kSide = 32;
constexpr int kArm = 5;

struct Pixel {
    int x;
    int y;
};

// A cross with 5-pixel arms around the centre, whose own pixel stays clear.
void AddCross(std::vector<Pixel>& ink, int cx, int cy) {
    for (int d = 1; d <= kArm; ++d) {
        ink.push_back({cx - d, cy});
        ink.push_back({cx + d, cy});
        ink.push_back({cx, cy - d});
        ink.push_back({cx, cy + d});
    }
}

// Adds the points (i, i) from (from, from) to (to, to), running from top left to bottom right.
void AddDiagonal(std::vector<Pixel>& ink, int from, int to) {
    for (int i = from; i <= to; ++i) ink.push_back({i, i});
}

QCursor Draw(const std::vector<Pixel>& ink, int hotX, int hotY) {
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    auto inside = [](int x, int y) { return x >= 0 && y >= 0 && x < kSide && y < kSide; };
    for (const Pixel& p : ink) {
        // Rim pixels that would fall outside the 32 by 32 image are skipped.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (inside(p.x + dx, p.y + dy)) image.setPixel(p.x + dx, p.y + dy, 0xFFFFFFFF);
            }
        }
    }
    // The black pass runs second so that no rim square covers a neighbouring ink pixel.
    for (const Pixel& p : ink) image.setPixel(p.x, p.y, 0xFF000000);
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

}  // namespace

QCursor OverlayCursorShape(OverlayCursor cursor) {
    std::vector<Pixel> ink;
    switch (cursor) {
        case OverlayCursor::Arrow: return QCursor(Qt::ArrowCursor);
        case OverlayCursor::FirstCorner:
            // The cross is centred at (10,10), and the diagonal runs from (12,12) to (31,31) away
            // to the bottom right; the hot spot is the cross centre.
            AddCross(ink, 10, 10);
            AddDiagonal(ink, 12, kSide - 1);
            return Draw(ink, 10, 10);
        case OverlayCursor::SecondCorner:
            // The diagonal from (0,0) to (19,19) ends just short of the cross centred at (21,21);
            // the hot spot, at (22,22), is one pixel down and right of that centre.
            AddCross(ink, 21, 21);
            AddDiagonal(ink, 0, 19);
            return Draw(ink, 22, 22);
        case OverlayCursor::Magnifier: AddCross(ink, 10, 10); return Draw(ink, 10, 10);
    }
    // Reached only for a value outside the enum's listed cases.
    return QCursor(Qt::ArrowCursor);
}
