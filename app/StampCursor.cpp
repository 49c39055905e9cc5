/*
 * Draws the hand as overlapping rounded rectangles. Winding fill and simplified() merge them into
 * one outline, so the black pen traces only the silhouette and not the seams between finger, palm
 * and thumb.
 */
#include "app/StampCursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QCursor StampPlacementCursor() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainterPath hand;
    // The half-pixel offsets put the 1-pixel pen on pixel centres, so the outline stays crisp.
    hand.addRoundedRect(QRectF(4.5, 0.5, 4, 16), 2, 2);  // the pointing finger
    hand.addRoundedRect(QRectF(8.5, 9.5, 4, 8), 2, 2);   // the folded fingers
    hand.addRoundedRect(QRectF(12.5, 10.5, 4, 8), 2, 2);
    hand.addRoundedRect(QRectF(16.5, 11.5, 4, 8), 2, 2);
    hand.addRoundedRect(QRectF(4.5, 14.5, 16, 12), 3, 3);  // the palm
    hand.addRoundedRect(QRectF(0.5, 13.5, 6, 4), 2, 2);    // the thumb
    hand.addRect(QRectF(7.5, 26.5, 11, 4));                // the cuff
    hand.setFillRule(Qt::WindingFill);
    {
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::white);
        painter.drawPath(hand.simplified());
    }
    return QCursor(pixmap, 6, 0);
}
