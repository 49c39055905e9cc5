#include "app/OverlaySurface.h"

#include "app/CaptureOverlay.h"
#include "app/DesktopPlace.h"

#include <QCloseEvent>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>
#include <new>

namespace {

MouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Other;
}

}  // namespace

OverlaySurface::OverlaySurface(CaptureOverlay& overlay, const OverlaySurfacePlacement& placement, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      overlay_(overlay),
      placement_(placement) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
}

void OverlaySurface::ShowInPlace(OverlaySurfaceSteering* steering) {
    if (placement_.fullScreenOn) {
        // A Wayland client cannot place itself: full screen on an output is how it covers it.
        if (steering) steering->BeforeShowing(*placement_.fullScreenOn);
        // The toolkit takes the window's screen from its geometry when it creates it; the
        // full-screen request names that screen's output.
        setGeometry(placement_.fullScreenOn->geometry());
        create();
        windowHandle()->setScreen(placement_.fullScreenOn);
        showFullScreen();
        if (steering) steering->AfterShowing(*placement_.fullScreenOn);
    } else {
        PlaceOverArea();
        show();
    }
}

void OverlaySurface::PlaceOverArea() {
    const ScreenRect& area = placement_.deviceArea;
    const LogicalPlace corner = LogicalPlaceOf(QPoint(area.left, area.top));
    const qreal ratio = corner.screen ? corner.screen->devicePixelRatio() : 1.0;
    setGeometry(QRect(corner.point.toPoint(), QSize(int(std::ceil(qreal(area.Width()) / ratio)),
                                                    int(std::ceil(qreal(area.Height()) / ratio)))));
}

// Over an area the toolkit's own scale holds; a full-screen surface shows its part of the picture
// on the whole output, which fixes the scale (a fractional one the toolkit rounds included).
QPointF OverlaySurface::Scale() const {
    if (!placement_.fullScreenOn || width() <= 0 || height() <= 0) return {devicePixelRatioF(), devicePixelRatioF()};
    return {qreal(placement_.picture.Width()) / width(), qreal(placement_.picture.Height()) / height()};
}

ScreenPoint OverlaySurface::ToPicture(const QPointF& local) const {
    const QPointF scale = Scale();
    return {placement_.picture.left + int32_t(std::floor(local.x() * scale.x())),
            placement_.picture.top + int32_t(std::floor(local.y() * scale.y()))};
}

void OverlaySurface::RepaintPicture(const ScreenRect& area) {
    const ScreenRect shown = Intersection(area, placement_.picture);
    if (shown.IsEmpty()) return;
    const QPointF scale = Scale();
    const ScreenPoint origin{placement_.picture.left, placement_.picture.top};
    update(QRect(QPoint(int(std::floor((shown.left - origin.x) / scale.x())),
                        int(std::floor((shown.top - origin.y) / scale.y()))),
                 QPoint(int(std::ceil((shown.right - origin.x) / scale.x())) - 1,
                        int(std::ceil((shown.bottom - origin.y) / scale.y())) - 1)));
}

void OverlaySurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QPointF scale = Scale();
    const ScreenPoint origin{placement_.picture.left, placement_.picture.top};
    for (const QRect& rect : event->region()) {
        const ScreenRect area = Intersection({origin.x + int32_t(std::floor(rect.left() * scale.x())),
                                              origin.y + int32_t(std::floor(rect.top() * scale.y())),
                                              origin.x + int32_t(std::ceil((rect.right() + 1) * scale.x())),
                                              origin.y + int32_t(std::ceil((rect.bottom() + 1) * scale.y()))},
                                             placement_.picture);
        try {
            const OverlayPicture picture = overlay_.Paint(area);
            if (picture.area.IsEmpty()) continue;
            const QImage image(picture.pixels.pixels.data(), picture.pixels.width, picture.pixels.height,
                               qsizetype(picture.pixels.width) * 3, QImage::Format_RGB888);
            const QRectF target(double(picture.area.left - origin.x) / scale.x(),
                                double(picture.area.top - origin.y) / scale.y(),
                                double(picture.area.Width()) / scale.x(), double(picture.area.Height()) / scale.y());
            painter.drawImage(target, image);
        } catch (const std::bad_alloc&) {
            painter.fillRect(rect, Qt::black);
        }
    }
}

void OverlaySurface::keyPressEvent(QKeyEvent* event) {
    overlay_.KeyPressed(*event, *this);
}

void OverlaySurface::keyReleaseEvent(QKeyEvent* event) {
    overlay_.KeyReleased(*event);
}

// The pointer coming over from another output's surface arrives without a move; a compositor may
// repeat the pointer's place when a click activates the surface, which is no move either (and would
// undo a move made with the arrow keys).
void OverlaySurface::enterEvent(QEnterEvent* event) {
    PointerAt(event->position());
}

void OverlaySurface::mouseMoveEvent(QMouseEvent* event) {
    PointerAt(event->position());
}

void OverlaySurface::PointerAt(const QPointF& local) {
    if (lastPointer_ == local) return;
    lastPointer_ = local;
    overlay_.PointerMoved(ToPicture(local));
}

void OverlaySurface::mousePressEvent(QMouseEvent* event) {
    overlay_.Button(ButtonOf(event->button()), ButtonAction::Press);
}

void OverlaySurface::mouseReleaseEvent(QMouseEvent* event) {
    overlay_.Button(ButtonOf(event->button()), ButtonAction::Release);
}

void OverlaySurface::mouseDoubleClickEvent(QMouseEvent* event) {
    overlay_.Button(ButtonOf(event->button()), ButtonAction::DoubleClick);
}

// The desktop closing a surface, or the program ending (which closes every window first), ends the
// capture without a picture; the surface lets itself be closed so that the end is not refused.
void OverlaySurface::closeEvent(QCloseEvent* event) {
    overlay_.Cancel();
    QWidget::closeEvent(event);
}
