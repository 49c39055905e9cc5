/*
 * Draws every toolbar, mark-tool and application picture in code with QPainter instead of loading
 * image files. Each picture has a drawing function that paints on a transparent 16 x 15 image,
 * which Painted creates along with a fresh painter. Toolbar commands are looked up by command id
 * in a static map, so an id without an entry gives a null image and an empty icon. Mark tools are
 * looked up with at(), which throws for a tool missing from its map. The application icon is drawn
 * on a 16-unit grid and scaled to each requested size.
 */
#include "app/ToolbarIcons.h"

#include "shell/CommandIds.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

// A small palette so the buttons read as one set.
const QColor kInk(0x20, 0x20, 0x20);
const QColor kBlue(0x2a, 0x6f, 0xd6);
const QColor kPaleBlue(0xa8, 0xc8, 0xf0);
const QColor kYellow(0xe8, 0xb7, 0x30);
const QColor kGrey(0x9a, 0x9a, 0x9a);
const QColor kRed(0xd0, 0x30, 0x30);
const QColor kGreen(0x2e, 0x9e, 0x4a);
const QColor kWhite(Qt::white);

// drawRect with a 1-pixel pen covers w + 1 columns, so passing w - 1 keeps the box exactly w
// pixels wide: Box(p, 1, 1, 14, 13, ...) spans columns 1 to 14. Pen and brush stay set afterwards,
// so each later drawing sets its own.
void Box(QPainter& p, int x, int y, int w, int h, const QColor& fill, const QColor& line = kInk) {
    p.setPen(line);
    p.setBrush(fill);
    p.drawRect(x, y, w - 1, h - 1);
}

// Two pixels on, two off, with no brush, so whatever is under the box shows through.
void DashedBox(QPainter& p, int x, int y, int w, int h) {
    QPen pen(kInk);
    pen.setDashPattern({2, 2});
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(x, y, w - 1, h - 1);
}

// SquareCap extends each end by half the pen width, so a width-2 line reaches one pixel past its
// end points.
void Line(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour, int width = 1) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(x1, y1, x2, y2);
}

// A circular arrow turning anticlockwise from the right, head at the top left.
void TurningArrow(QPainter& p, const QRectF& circle, const QColor& colour) {
    // Antialiasing is on only for the curved arc and head, and is switched off again at the end so
    // the straight helpers that follow stay pixel-sharp.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock: the arc starts 60
    // degrees below the right side and sweeps 240 degrees over the top to the left side.
    p.drawArc(circle, -60 * 16, 240 * 16);
    // The head sits 15% in from the left and 20% down from the top of the circle's box, near where
    // the arc ends; for the undo icon's QRectF(3, 3, 10, 9) that is (4.5, 4.8).
    const QPointF tip(circle.left() + circle.width() * 0.15, circle.top() + circle.height() * 0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({tip + QPointF(-2.5, -1.5), tip + QPointF(2.5, -2.5), tip + QPointF(0.5, 3)}));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawOpen(QPainter& p) {
    Box(p, 1, 3, 7, 3, kYellow);
    Box(p, 1, 5, 12, 9, kYellow);
    p.setPen(kInk);
    p.setBrush(kYellow.lighter(125));
    // The lighter front flap is drawn after the body, so it covers the body's lower part.
    p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(12, 13), QPoint(1, 13)}));
}

void DrawSaveAs(QPainter& p) {
    Box(p, 1, 1, 14, 13, kBlue);
    Box(p, 4, 1, 8, 6, kWhite);
    Box(p, 4, 9, 8, 5, kGrey);
    Line(p, 9, 10, 9, 12, kInk);
}

void DrawCopy(QPainter& p) {
    Box(p, 1, 1, 9, 10, kWhite);
    Box(p, 6, 4, 9, 10, kWhite);
    for (int y = 7; y <= 11; y += 2) Line(p, 8, y, 12, y, kBlue);
}

void DrawPrint(QPainter& p) {
    Box(p, 4, 1, 8, 5, kWhite);
    Box(p, 1, 5, 14, 6, kGrey);
    Line(p, 11, 7, 12, 7, kGreen);
    Box(p, 3, 9, 10, 5, kWhite);
    Line(p, 5, 11, 10, 11, kInk);
}

// A pointer arrow, the kind of stamp the stamp folder holds, over a ring.
void DrawStampArrow(QPainter& p, int x, int y) {
    p.setPen(kInk);
    p.setBrush(kWhite);
    // Seven points trace the pointer's outline, starting at its tip (x, y).
    p.drawPolygon(QPolygon({QPoint(x, y), QPoint(x, y + 9), QPoint(x + 2, y + 7), QPoint(x + 4, y + 10),
                            QPoint(x + 5, y + 9), QPoint(x + 4, y + 6), QPoint(x + 6, y + 6)}));
}

// Outline only and antialiased; the painter is left with antialiasing off.
void Ring(QPainter& p, const QRectF& rect, const QColor& colour) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(rect);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawAddStamp(QPainter& p) {
    Ring(p, QRectF(1.5, 2.5, 9, 9), kRed);
    DrawStampArrow(p, 8, 4);
}

void DrawCaption(QPainter& p) {
    Box(p, 2, 0, 12, 8, kPaleBlue);
    p.setPen(kGreen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygon({QPoint(3, 6), QPoint(7, 2), QPoint(11, 6)}));
    Line(p, 1, 10, 14, 10, kInk);
    Line(p, 3, 13, 12, 13, kInk);
}

void DrawUndoStamp(QPainter& p) {
    TurningArrow(p, QRectF(3, 3, 10, 9), kBlue);
}

void DrawClearStamps(QPainter& p) {
    Ring(p, QRectF(1.5, 2.5, 9, 9), kGrey);
    Line(p, 9, 7, 14, 12, kRed, 2);
    Line(p, 14, 7, 9, 12, kRed, 2);
}

void DrawResetDefaults(QPainter& p) {
    // Sliders, as the settings panel has them.
    const int knobs[][2] = {{10, 3}, {3, 8}, {7, 13}};
    // Each pair is {knob x, track y}. All tracks are drawn first, so every knob box, 3 wide and 5
    // high from y - 2 to y + 2, covers its track.
    for (const auto& knob : knobs) Line(p, 1, knob[1], 14, knob[1], kGrey);
    for (const auto& knob : knobs) Box(p, knob[0], knob[1] - 2, 3, 5, kBlue);
}

// A dashed rectangle with the cross-hair at its top left, as the selection is drawn.
void DrawRegion(QPainter& p) {
    DashedBox(p, 3, 3, 12, 11);
    // The cross-hair's arms meet at (3, 3), the dashed box's top-left corner.
    Line(p, 0, 3, 5, 3, kRed);
    Line(p, 3, 0, 3, 5, kRed);
}

void DrawRegionMagnified(QPainter& p) {
    DashedBox(p, 0, 0, 12, 11);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaleBlue);
    p.drawEllipse(QRectF(5.5, 4.5, 7, 7));
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 11), QPointF(14.5, 13.5));
    p.setRenderHint(QPainter::Antialiasing, false);
}

void DrawWindow(QPainter& p) {
    Box(p, 1, 1, 14, 13, kWhite);
    // fillRect paints exactly the given pixels with no outline, unlike Box.
    p.fillRect(2, 2, 12, 3, kBlue);
    p.fillRect(11, 3, 2, 1, kWhite);
}

void DrawScreen(QPainter& p) {
    Box(p, 0, 0, 16, 11, kBlue);
    p.fillRect(1, 1, 14, 2, kPaleBlue);
    Line(p, 7, 11, 8, 11, kInk);
    Line(p, 4, 13, 11, 13, kInk, 2);
}

void DrawRepeat(QPainter& p) {
    DashedBox(p, 0, 0, 11, 10);
    TurningArrow(p, QRectF(6, 5.5, 8, 8), kGreen);
}

void DrawCrop(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // Four bars make two L shapes. One is a vertical bar at x 3 joined at the bottom by a
    // horizontal bar at y 10. The other is a horizontal bar at y 3 joined at the right by a
    // vertical bar at x 10.
    p.drawRect(3, 0, 2, 12);
    p.drawRect(3, 10, 13, 2);
    p.drawRect(0, 3, 12, 2);
    p.drawRect(10, 3, 2, 12);
}

// The mark tools.
void Smooth(QPainter& p, const QColor& colour, qreal width) {
    // Leaves antialiasing on. Each icon gets a fresh painter in Painted, so the setting does not
    // carry over to another icon.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void DrawSelectTool(QPainter& p) {
    DrawStampArrow(p, 5, 2);
}

void DrawArrowTool(QPainter& p) {
    Smooth(p, kRed, 2);
    p.drawLine(QPointF(2, 13), QPointF(11, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawPolygon(QPolygonF({QPointF(14, 1), QPointF(7, 3), QPointF(12, 8)}));
}

void DrawLineTool(QPainter& p) {
    Smooth(p, kInk, 2);
    p.drawLine(QPointF(2, 13), QPointF(14, 2));
}

void DrawRectangleTool(QPainter& p) {
    // MiterJoin keeps the corners square where the 2-pixel pen meets itself.
    p.setPen(QPen(kRed, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(2, 3, 12, 9);
}

void DrawEllipseTool(QPainter& p) {
    Smooth(p, kRed, 2);
    p.drawEllipse(QRectF(1.5, 2.5, 13, 10));
}

void DrawPenTool(QPainter& p) {
    Smooth(p, kBlue, 2);
    QPainterPath path(QPointF(1, 11));
    path.cubicTo(QPointF(4, 2), QPointF(7, 2), QPointF(8, 8));
    path.cubicTo(QPointF(9, 13), QPointF(12, 12), QPointF(15, 4));
    p.drawPath(path);
}

void DrawHighlighterTool(QPainter& p) {
    p.fillRect(1, 4, 14, 7, kYellow);
    // Two lines, at y 6 and y 9.
    for (int y = 6; y <= 9; y += 3) Line(p, 3, y, 12, y, kInk);
}

void DrawTextTool(QPainter& p) {
    Smooth(p, kInk, 2);
    p.drawPolyline(QPolygonF({QPointF(3, 13), QPointF(8, 1), QPointF(13, 13)}));
    p.drawLine(QPointF(5, 9), QPointF(11, 9));
}

void DrawStepTool(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QRectF(1, 0.5, 14, 14));
    p.setRenderHint(QPainter::Antialiasing, false);
    // A "1" with its flag and foot.
    Line(p, 8, 3, 8, 10, kWhite);
    Line(p, 6, 5, 7, 4, kWhite);
    Line(p, 6, 11, 10, 11, kWhite);
}

void DrawRedactTool(QPainter& p) {
    Line(p, 1, 3, 14, 3, kGrey);
    p.fillRect(1, 5, 14, 5, kInk);
    Line(p, 1, 12, 14, 12, kGrey);
}

void DrawPixelateTool(QPainter& p) {
    const QColor shades[] = {kGrey, kPaleBlue, kBlue, kGrey.darker(130)};
    // The cells are 4 x 4 on a 5-pixel pitch. The shade index (row * 2 + column) % 4 moves by two
    // per row, giving rows 0 1 2, 2 3 0, 0 1 2, so no two neighbouring cells share a shade.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.fillRect(1 + column * 5, row * 5, 4, 4, shades[(row * 2 + column) % 4]);
}

void DrawColourPicker(QPainter& p) {
    Smooth(p, kInk, 2);
    p.drawLine(QPointF(3, 12), QPointF(10, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(12, 3), 2.5, 2.5);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(2.5, 12.5), 1.5, 1.5);
}

void DrawFill(QPainter& p) {
    Box(p, 2, 2, 12, 11, kBlue);
}

// Built once, on the first call, as a function-local static, and shared by every later lookup.
const std::map<int, std::function<void(QPainter&)>>& Artwork() {
    using namespace CommandId;
    static const std::map<int, std::function<void(QPainter&)>> artwork = {
        {OpenImage, DrawOpen},
        {SaveAs, DrawSaveAs},
        {Copy, DrawCopy},
        {Print, DrawPrint},
        {AddStamp, DrawAddStamp},
        {AddCaption, DrawCaption},
        {UndoStamp, DrawUndoStamp},
        {ClearStamps, DrawClearStamps},
        {ResetDefaults, DrawResetDefaults},
        {CaptureRegion, DrawRegion},
        {CaptureRegionMagnified, DrawRegionMagnified},
        {CaptureWindow, DrawWindow},
        {CaptureScreen, DrawScreen},
        {RepeatCapture, DrawRepeat},
        {CropCapture, DrawCrop},
    };
    return artwork;
}

QImage Painted(const std::function<void(QPainter&)>& draw) {
    // Premultiplied ARGB filled with transparent, so anything a drawing function leaves unpainted
    // lets the button's background through.
    QImage image(kToolbarIconWidth, kToolbarIconHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    return image;
}

}  // namespace

QImage ToolbarImage(int commandId) {
    const auto found = Artwork().find(commandId);
    // The id is looked up once, but the picture is painted afresh on each call; nothing is cached.
    return found == Artwork().end() ? QImage() : Painted(found->second);
}

QIcon ToolbarIcon(int commandId) {
    const QImage image = ToolbarImage(commandId);
    // A null image gives an empty QIcon rather than an icon holding a null pixmap.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon MarkToolIcon(MarkTool tool) {
    static const std::map<MarkTool, std::function<void(QPainter&)>> artwork = {
        {MarkTool::Select, DrawSelectTool},
        {MarkTool::Arrow, DrawArrowTool},
        {MarkTool::Line, DrawLineTool},
        {MarkTool::Rectangle, DrawRectangleTool},
        {MarkTool::Ellipse, DrawEllipseTool},
        {MarkTool::Pen, DrawPenTool},
        {MarkTool::Highlighter, DrawHighlighterTool},
        {MarkTool::Text, DrawTextTool},
        {MarkTool::Step, DrawStepTool},
        {MarkTool::Redact, DrawRedactTool},
        {MarkTool::Pixelate, DrawPixelateTool},
    };
    // at() throws std::out_of_range for a tool missing from the map, where ToolbarIcon would
    // return an empty icon.
    return QIcon(QPixmap::fromImage(Painted(artwork.at(tool))));
}

QIcon ColourPickerIcon() {
    return QIcon(QPixmap::fromImage(Painted(DrawColourPicker)));
}

QIcon FillIcon() {
    return QIcon(QPixmap::fromImage(Painted(DrawFill)));
}

// A view-finder: a dark rounded body, a blue lens field with white corner marks and a red
// recording dot, drawn on a 16-unit grid and scaled.
QImage AppIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Maps the 16-unit grid onto size pixels: at size 32 each unit is 2 pixels, so the body's
    // rectangle from 0.5 to 15.5 covers pixels 1 to 31.
    p.scale(size / 16.0, size / 16.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    p.setBrush(kBlue);
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    QPen corner(kWhite, 1.2, Qt::SolidLine, Qt::SquareCap);
    p.setPen(corner);
    // a and b are where the corner marks sit; each arm points inward by arm units. A coordinate
    // equal to a gets +2.5 and one equal to b gets -2.5, so the mark at (12, 4) runs left to 9.5
    // and down to 6.5.
    const qreal a = 4, b = 12, arm = 2.5;
    for (const QPointF& c : {QPointF(a, a), QPointF(b, a), QPointF(a, b), QPointF(b, b)}) {
        const qreal dx = c.x() == a ? arm : -arm;
        const qreal dy = c.y() == a ? arm : -arm;
        p.drawLine(c, c + QPointF(dx, 0));
        p.drawLine(c, c + QPointF(0, dy));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawEllipse(QPointF(8, 8), 2, 2);
    return image;
}

QIcon AppIcon() {
    QIcon icon;
    // One pixmap per common size lets the icon supply the closest match instead of scaling a
    // single image.
    for (int size : {16, 22, 24, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
    return icon;
}
