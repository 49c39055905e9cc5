/*
 * Renders one markup item per call onto an RGB888 buffer owned by the caller. It wraps those
 * pixels in a QImage and dispatches on the variant to a drawer for each mark kind. A single global
 * mutex makes calls from different threads run one after another. The painter is new for every
 * call, so each drawer sets its own pen and brush.
 */
#include "platform/QtMarkPainter.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

// Shared by every QtMarkPainter instance.
std::mutex gPainterMutex;

QColor ColourOf(MarkColour colour) {
    return QColor(colour.r, colour.g, colour.b);
}

QPen LinePen(MarkColour colour, int32_t line, Qt::PenCapStyle cap = Qt::RoundCap) {
    return QPen(ColourOf(colour), line, Qt::SolidLine, cap, Qt::RoundJoin);
}

// The shape's outline lies inside its box; a box too small for the outline is filled.
void DrawShape(QPainter& painter, const ShapeMark& shape) {
    const QRectF box(shape.area.x, shape.area.y, shape.area.width, shape.area.height);
    const bool solid = shape.fill || shape.area.width <= shape.line || shape.area.height <= shape.line;
    if (solid) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ColourOf(shape.colour));
    } else {
        painter.setPen(QPen(ColourOf(shape.colour), shape.line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
    }
    const qreal inset = solid ? 0 : shape.line / 2.0;
    const QRectF outline = box.adjusted(inset, inset, -inset, -inset);
    if (shape.kind == ShapeMark::Kind::Rectangle) {
        painter.drawRect(outline);
    } else {
        painter.drawEllipse(outline);
    }
}

// The head is a filled triangle with its tip on `to`; the shaft stops at the head's base so
// its end never shows past the tip.
void DrawStroke(QPainter& painter, const StrokeMark& stroke) {
    const QLineF line(stroke.from.x, stroke.from.y, stroke.to.x, stroke.to.y);
    // A zero-length arrow has no direction to divide by, so it is drawn as a plain line, a dot
    // with the round cap.
    if (stroke.kind == StrokeMark::Kind::Line || line.length() == 0) {
        painter.setPen(LinePen(stroke.colour, stroke.line));
        painter.drawLine(line);
        return;
    }
    const qreal headLength = std::min(line.length(), std::max<qreal>(12, stroke.line * 4.0));
    const qreal headHalfWidth = std::max<qreal>(5, stroke.line * 2.0);
    const QPointF direction = (line.p2() - line.p1()) / line.length();
    // The unit vector perpendicular to the shaft, used to spread the head's base corners.
    const QPointF across(-direction.y(), direction.x());
    const QPointF base = line.p2() - direction * headLength;
    painter.setPen(LinePen(stroke.colour, stroke.line, Qt::FlatCap));
    // The shaft runs half the head's length past the base. Its flat end is covered by the
    // triangle, so no gap shows between them.
    painter.drawLine(QLineF(line.p1(), base + direction * (headLength / 2)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColourOf(stroke.colour));
    painter.drawPolygon(QPolygonF({line.p2(), base + across * headHalfWidth, base - across * headHalfWidth}));
}

void DrawPen(QPainter& painter, const PenMark& pen) {
    painter.setPen(LinePen(pen.colour, pen.line));
    // One point forms no path to stroke, so it is drawn as a dot with the round pen.
    if (pen.points.size() == 1) {
        painter.drawPoint(QPointF(pen.points[0].x, pen.points[0].y));
        return;
    }
    QPainterPath path(QPointF(pen.points[0].x, pen.points[0].y));
    for (size_t i = 1; i < pen.points.size(); ++i) path.lineTo(pen.points[i].x, pen.points[i].y);
    // One path stroked as a whole joins its segments with round joins, rather than overlapping
    // separate caps.
    painter.strokePath(path, painter.pen());
}

// A box big enough for any text from `at`, so nothing wraps and the picture alone clips it.
QRectF OpenBox(qreal x, qreal y) {
    return QRectF(x, y, 1e7, 1e7);
}

void DrawText(QPainter& painter, const TextMark& text) {
    painter.setFont(MarkTextFont(text));
    painter.setPen(ColourOf(text.colour));
    // TextDontClip with the huge box keeps the text on one line per newline, so only the picture's
    // edge cuts it.
    painter.drawText(OpenBox(text.at.x, text.at.y), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QString::fromStdString(text.text));
}

// The number in white on dark discs and in black on light ones, smaller as it gets longer.
void DrawStep(QPainter& painter, const StepMark& step) {
    const qreal radius = step.size / 2.0;
    const QPointF centre(step.at.x, step.at.y);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColourOf(step.colour));
    painter.drawEllipse(centre, radius, radius);

    const QString number = QString::number(step.number);
    QFont font;
    font.setBold(true);
    // Two digits or fewer get 0.6 of the disc, and longer numbers get 1.3 divided by their digit
    // count, never below 1 px. Example: size 30 gives 18 px for "7" and "42", and 13 px for "123".
    font.setPixelSize(std::max(1, int(std::lround(step.size * std::min(0.6, 1.3 / double(number.size()))))));
    painter.setFont(font);
    // The weighted brightness runs from 0 to 255. Example: pure red gives 76, which is below 150,
    // so the number is white.
    const int luminance = (step.colour.r * 299 + step.colour.g * 587 + step.colour.b * 114) / 1000;
    painter.setPen(luminance < 150 ? Qt::white : Qt::black);
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, step.size, step.size), Qt::AlignCenter, number);
}

}  // namespace

QFont MarkTextFont(const TextMark& text) {
    QFont font;
    if (!text.font.empty()) font.setFamily(QString::fromStdString(text.font));
    font.setPixelSize(text.size);
    return font;
}

void QtMarkPainter::Draw(const MarkCanvas& canvas, const MarkupItem& item) {
    // With no pixels or an empty size there is nothing to draw into, and the lock is never taken.
    if (!canvas.pixels || canvas.width <= 0 || canvas.height <= 0) return;
    std::lock_guard<std::mutex> lock(gPainterMutex);
    // Rows are packed at three bytes per pixel. The image paints into canvas.pixels itself, so the
    // marks land in the caller's buffer.
    QImage image(canvas.pixels, canvas.width, canvas.height, qsizetype(canvas.width) * 3, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A kind not listed here leaves the pixels unchanged.
    if (const auto* shape = std::get_if<ShapeMark>(&item)) {
        DrawShape(painter, *shape);
    } else if (const auto* stroke = std::get_if<StrokeMark>(&item)) {
        DrawStroke(painter, *stroke);
    } else if (const auto* pen = std::get_if<PenMark>(&item)) {
        DrawPen(painter, *pen);
    } else if (const auto* text = std::get_if<TextMark>(&item)) {
        DrawText(painter, *text);
    } else if (const auto* step = std::get_if<StepMark>(&item)) {
        DrawStep(painter, *step);
    }
}
