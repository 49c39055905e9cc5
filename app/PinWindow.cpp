/*
 * Shows one picture in a frameless window kept above others, sized by its zoom and its screen's
 * device pixel ratio. ShowAt must follow construction: it creates the native window, puts it on a
 * screen, sizes it through FitSize and places it, and FitSize runs again whenever the window
 * changes screen. Mouse, wheel, key and menu handlers all end in SetZoom, SetOpacity,
 * CopyToClipboard, the drag-out source or close. Where the toolkit runs on Wayland, opacity is
 * painted from the window's alpha and moves are left to the compositor; elsewhere the window's own
 * opacity and move are used.
 */
#include "app/PinWindow.h"

#include "app/DesktopPlace.h"
#include "app/DragOutSource.h"
#include "app/MessageLog.h"
#include "app/RgbQImage.h"
#include "app/Texts.h"
#include "document/CVistrelDoc.h"
#include "platform/DisplaySession.h"
#include "shell/PinGeometry.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

namespace {

constexpr const char* kPinTitle = QT_TRANSLATE_NOOP("Grabora", "钉图");
constexpr const char* kCopyText = QT_TRANSLATE_NOOP("Grabora", "复制(&C)\tCtrl+C");
constexpr const char* kActualSizeText = QT_TRANSLATE_NOOP("Grabora", "实际大小(&S)");
constexpr const char* kOpacityText = QT_TRANSLATE_NOOP("Grabora", "不透明度(&O)");
constexpr const char* kDragOutHint = QT_TRANSLATE_NOOP("Grabora", "按住 Ctrl 拖动：拖出为文件");
constexpr const char* kNotOnTopText = QT_TRANSLATE_NOOP("Grabora", "此桌面不支持置顶");
constexpr const char* kCloseText = QT_TRANSLATE_NOOP("Grabora", "关闭(&X)\tEsc");
constexpr const char* kCloseAllText = QT_TRANSLATE_NOOP("Grabora", "关闭所有钉图(&L)");

// One notch of an ordinary mouse wheel, in the toolkit's eighths of a degree.
constexpr int kWheelNotch = 120;

// A Wayland compositor neither lets a client place its windows nor keep one above the others,
// and it draws a translucent window from the window's own alpha.
bool ToolkitOnWayland() {
    return QGuiApplication::platformName().startsWith("wayland");
}

}  // namespace

PinWindow::PinWindow(const RgbImage& picture, Ports ports)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picture_(picture),
      ports_(std::move(ports)) {
    // Closing the pin deletes it, so nothing may keep a plain pointer to it past its close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Texts::tr(kPinTitle));
    // Without this, the alpha that paintEvent paints on Wayland would not show through.
    if (ToolkitOnWayland()) setAttribute(Qt::WA_TranslucentBackground);
    // The pin takes focus, so Escape and Ctrl+C reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void PinWindow::ShowAt(std::optional<ScreenPoint> place) {
    QScreen* screen = nullptr;
    QPointF topLeft;
    if (place) {
        const LogicalPlace logical = LogicalPlaceOf(QPoint(place->x, place->y));
        screen = logical.screen;
        topLeft = logical.point;
    } else {
        screen = QGuiApplication::screenAt(QCursor::pos());
        if (!screen) screen = QGuiApplication::primaryScreen();
    }
    // The window takes its scale from its screen, which must be known before its size is.
    create();
    // The screen is set before FitSize, so devicePixelRatioF is that screen's ratio and not the
    // default one.
    if (screen) windowHandle()->setScreen(screen);
    FitSize();
    // Centres the pin on the screen: a 1920x1080 screen at 0,0 and a 400x300 pin give a top-left
    // of 760,390.
    if (!place && screen) topLeft = QPointF(screen->geometry().center()) - QPointF(width(), height()) / 2;
    move(topLeft.toPoint());
    // After a move to a screen with another scale, the pin is refitted so that at 100 % one
    // picture pixel stays one device pixel.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { FitSize(); });
    show();
    // Raised and activated, so the new pin is on top and gets the keys.
    raise();
    activateWindow();
}

void PinWindow::FitSize() {
    const PinSize size = PinSizeAt(picture_.width, picture_.height, zoom_, devicePixelRatioF());
    setFixedSize(size.width, size.height);
}

void PinWindow::SetZoom(int percent, QPointF about) {
    // An unchanged zoom returns early, so the window neither resizes nor moves.
    if (percent == zoom_) return;
    // Computed with the old zoom, before zoom_ changes, so the point under `about` keeps its place
    // on the screen after the resize.
    const PinPlace place = ZoomedAboutPointer({x(), y()}, about.x(), about.y(), zoom_, percent);
    zoom_ = percent;
    FitSize();
    move(place.left, place.top);
    update();
}

void PinWindow::SetOpacity(int percent) {
    opacity_ = percent;
    // On Wayland the new value is used by the next paint; elsewhere 50 becomes a window opacity of
    // 0.5.
    if (ToolkitOnWayland()) {
        update();
    } else {
        setWindowOpacity(percent / 100.0);
    }
}

void PinWindow::CopyToClipboard() {
    // Does nothing when the document has no clipboard port.
    if (ClipboardPort* clipboard = ports_.document.Ports().clipboard) clipboard->PutImage(picture_, this);
}

void PinWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Shrunk pictures are averaged; enlarged ones show their pixels as blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ < 100);
    // The toolkit clears a translucent window before it is painted.
    if (ToolkitOnWayland()) painter.setOpacity(opacity_ / 100.0);
    // Exactly the picture's size at the zoom, so that at 100 % each picture pixel is one device pixel.
    const qreal scale = zoom_ / 100.0 / devicePixelRatioF();
    painter.drawImage(QRectF(0, 0, picture_.width * scale, picture_.height * scale), RgbImageView(picture_));
}

void PinWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Other buttons go to the base class, so the right button still brings up the context
        // menu.
        QWidget::mousePressEvent(event);
        return;
    }
    pressedAt_ = event->position().toPoint();
    // Ctrl is read only at the press, so letting go of it mid-drag does not switch between moving
    // and dragging out.
    dragOutPress_ = event->modifiers() & Qt::ControlModifier;
    // A Wayland client cannot move its window itself; the compositor moves it for the press.
    if (!dragOutPress_ && ToolkitOnWayland() && windowHandle()->startSystemMove()) pressedAt_.reset();
}

void PinWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
    const QPoint local = event->position().toPoint();
    if (!dragOutPress_) {
        // Keeps the pressed point under the pointer: the new top-left is the pointer's desktop
        // position minus the press's place inside the pin.
        move(event->globalPosition().toPoint() - *pressedAt_);
        return;
    }
    // Moves shorter than the toolkit's drag distance, measured as a Manhattan length, start
    // nothing.
    if ((local - *pressedAt_).manhattanLength() < QApplication::startDragDistance()) return;
    // Cleared before Start, so one press starts at most one drag-out.
    pressedAt_.reset();
    ports_.dragOut.Start(ports_.document, picture_, this, ports_.report);
}

void PinWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}

void PinWindow::wheelEvent(QWheelEvent* event) {
    // Partial deltas from fine-grained wheels add up: three events of 40 give one step with 0
    // left; -130 gives -1 step with -10 kept.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ %= kWheelNotch;
    if (steps == 0) return;
    if (event->modifiers() & Qt::ControlModifier) {
        SetOpacity(NextPinOpacity(opacity_, steps));
    } else {
        SetZoom(NextPinZoom(zoom_, steps), event->position());
    }
}

void PinWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
    } else if (event->matches(QKeySequence::Copy)) {
        CopyToClipboard();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PinWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(Texts::tr(kCopyText), this, &PinWindow::CopyToClipboard);
    const QPointF middle(width() / 2.0, height() / 2.0);
    // Zooms about the pin's centre, so the centre stays put; disabled when the zoom is 100
    // already.
    menu.addAction(Texts::tr(kActualSizeText), this, [this, middle] { SetZoom(100, middle); })
        ->setEnabled(zoom_ != 100);
    QMenu* opacity = menu.addMenu(Texts::tr(kOpacityText));
    // The group makes the checks exclusive; it is parented to the submenu, so it goes when the
    // menu does.
    auto* choices = new QActionGroup(opacity);
    // Lists kPinOpacitySteps from its last entry to its first.
    for (auto step = kPinOpacitySteps.rbegin(); step != kPinOpacitySteps.rend(); ++step) {
        const int percent = *step;
        QAction* choice =
            opacity->addAction(QStringLiteral("%1%").arg(percent), this, [this, percent] { SetOpacity(percent); });
        choice->setCheckable(true);
        // An action is checked only when its step equals the current opacity exactly.
        choice->setChecked(percent == opacity_);
        choices->addAction(choice);
    }
    menu.addSeparator();
    if (ports_.document.Drag) menu.addAction(Texts::tr(kDragOutHint))->setEnabled(false);
    // Tested against the display session rather than the toolkit's platform name used elsewhere in
    // this file.
    if (CurrentDisplaySession() == DisplaySession::Wayland) menu.addAction(Texts::tr(kNotOnTopText))->setEnabled(false);
    menu.addSeparator();
    menu.addAction(Texts::tr(kCloseText), this, &QWidget::close);
    // Each pin only asks through its port; the closing itself is the port's.
    menu.addAction(Texts::tr(kCloseAllText), this, [this] { ports_.closeAll(); });
    LogMenuShown(QStringLiteral("pin"), menu);
    menu.exec(event->globalPos());
}
