/*
 * Runs one capture overlay as a modal dialog. Run builds the overlay logic once the native window
 * exists, shows the window over the capture area (or full screen on Wayland), grabs keyboard and
 * pointer, then enters the dialog's event loop. Each key and mouse event is turned from the
 * toolkit's logical pixels into device pixels and passed to the logic, and Apply carries out each
 * reaction it returns: repaint areas, cursor shape, pointer moves and the end. A process-wide list
 * of open overlays lets one that closes hand the grabs back to the one below, and Outcome copies
 * the chosen area out of the frozen picture after the loop ends.
 */
#include "app/CaptureOverlayWidget.h"

#include "app/OverlayCursors.h"
#include "app/Texts.h"
#include "app/WaylandSelectionGate.h"
#include "capture/FrozenScreen.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The retries are 10 ms apart, so 200 tries give the server roughly two seconds to map the window
// before the overlay stops asking for grabs.
constexpr int kGrabRetryMilliseconds = 10;
constexpr int kGrabTries = 200;

// Overlays open at this moment, the newest last: when one on top closes, the one below takes
// the keyboard and pointer back.
std::vector<CaptureOverlayWidget*>& OpenOverlays() {
    // Holds non-owning pointers. Run pushes each overlay and ReleaseInput erases it, so the last
    // entry is the one that should hold the grabs.
    static std::vector<CaptureOverlayWidget*> open;
    return open;
}

// Packs red into the low byte, green into the next and blue into the third, leaving the top byte
// zero. For example, the highlight (0x30, 0x80, 0xC0) gives 0x00C08030.
uint32_t HighlightColour() {
    const QColor colour = QApplication::palette().color(QPalette::Highlight);
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

// The crop canvas's help line in the default font, one text line high, without smoothing.
TextMask RenderHelpText(const QFont& font) {
    const QString text = Texts::tr(kCropHelpText);
    QFont plain = font;
    // With antialiasing off every pixel is drawn as full ink or left blank, so the 128 threshold
    // below keeps the glyphs exactly as drawn.
    plain.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(plain);
    // std::max(1, …) keeps the image at least 1×1 even when the text or the font's metrics give
    // zero width or height.
    QImage image(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()),
                 QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(plain);
        painter.setPen(Qt::white);
        // The baseline is placed at the ascent so the tallest glyphs start on row 0 and descenders
        // fit inside the metrics' height.
        painter.drawText(0, metrics.ascent(), text);
    }
    TextMask mask;
    mask.width = image.width();
    mask.height = image.height();
    mask.ink.resize(size_t(mask.width) * size_t(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        const uchar* row = image.constScanLine(y);
        // The mask is row-major with width entries per row, and a grey value of 128 or more counts
        // as ink.
        for (int x = 0; x < mask.width; ++x) mask.ink[size_t(y) * size_t(mask.width) + size_t(x)] = row[x] >= 128;
    }
    return mask;
}

// Return and keypad Enter both become Enter. Any key not listed becomes Other, which the logic
// still receives.
OverlayKey KeyOf(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return OverlayKey::Enter;
        case Qt::Key_Escape: return OverlayKey::Escape;
        case Qt::Key_Left: return OverlayKey::Left;
        case Qt::Key_Up: return OverlayKey::Up;
        case Qt::Key_Right: return OverlayKey::Right;
        case Qt::Key_Down: return OverlayKey::Down;
        case Qt::Key_Z: return OverlayKey::Z;
        default: return OverlayKey::Other;
    }
}

// Middle and extra buttons become Other rather than being dropped.
MouseButton ButtonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton) return MouseButton::Left;
    if (button == Qt::RightButton) return MouseButton::Right;
    return MouseButton::Other;
}

}  // namespace

// screen_ is only the area's size, so the logic works in coordinates relative to the area's
// top-left corner. Without a desktop pointer, pointer_ aims at the widget's own drawnPointer_.
CaptureOverlayWidget::CaptureOverlayWidget(const OverlaySetup& setup, RgbImage frozen, const ScreenRect& area,
                                           const WindowTree* windows, OverlayPointer* pointer)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint),
      setup_(setup),
      frozen_(std::move(frozen)),
      area_(area),
      screen_{int32_t(area.Width()), int32_t(area.Height())},
      windows_(windows),
      pointer_(pointer ? pointer : &drawnPointer_) {
    // paintEvent fills every rectangle it is asked for, so the toolkit does not need to clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setModal(true);
    setWindowTitle(setup.mode == OverlayMode::Window ? QString::fromUtf8(kWindowModeTitle)
                                                     : QGuiApplication::applicationName());
    // The help line is rendered only in crop mode. look_.helpText points into the member
    // helpText_, so it stays valid as long as the widget does.
    if (setup.mode == OverlayMode::Crop) {
        helpText_ = RenderHelpText(font());
        look_.helpText = &helpText_;
    }
    look_.highlightColour = HighlightColour();
}

CaptureOverlayWidget::~CaptureOverlayWidget() {
    ReleaseInput();
}

OverlayOutcome CaptureOverlayWidget::Run() {
    // The native window exists before the logic, which skips it when picking windows.
    logic_.emplace(setup_, screen_, windows_, WindowId(winId()));
    const OverlayReaction opening = logic_->Open();
    // When the opening already finishes, the window is never shown or added to OpenOverlays, so
    // the destructor's ReleaseInput does nothing.
    if (opening.finished) return Outcome();

    CancelOnLayoutChange();
    // The overlay is pushed before GrabInput, because GrabInput only grabs for the last entry in
    // the list.
    OpenOverlays().push_back(this);
    if (ToolkitOnWayland()) {
        // A Wayland client cannot place itself: full screen is how it covers the output.
        if (QScreen* primary = QGuiApplication::primaryScreen()) setScreen(primary);
        showFullScreen();
    } else {
        PlaceOverArea();
        show();
    }
    raise();
    activateWindow();
    // Seeds the drawn pointer with the cursor's current position, so the marks start where the
    // pointer is before any move arrives.
    drawnPointer_.MoveTo(ToScreen(mapFromGlobal(QCursor::pos(screen()))));
    GrabInput(kGrabTries);
    // The opening reaction is applied after showing, so its repaint and cursor reach a window that
    // is visible.
    Apply(opening);
    // Returns when Apply calls done or a layout change rejects the dialog.
    exec();
    ReleaseInput();
    return Outcome();
}

// The toolkit places windows in logical pixels: a screen keeps its device top-left corner and its
// size is divided by the scale. The area's corner is found on the screen that holds it.
void CaptureOverlayWidget::PlaceOverArea() {
    // Example: a screen at logical (1920,0) sized 1280×720 at ratio 1.5 covers device
    // (1920,0)–(3840,1080). The corner (2220,300) then maps to (1920+300/1.5, 200) = (2120,200),
    // and a 1920×1080 area gets a 1280×720 geometry.
    const QPoint corner(area_.left, area_.top);
    QScreen* holder = QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect device(screen->geometry().topLeft(), screen->geometry().size() * screen->devicePixelRatio());
        // The last screen that contains the corner wins. If none does, the primary screen is used.
        if (device.contains(corner)) holder = screen;
    }
    const qreal ratio = holder ? holder->devicePixelRatio() : 1.0;
    const QPoint origin = holder ? holder->geometry().topLeft() : QPoint();
    const QPointF topLeft = QPointF(origin) + QPointF(corner - origin) / ratio;
    setGeometry(QRect(topLeft.toPoint(), QSize(int(std::ceil(qreal(screen_.width) / ratio)),
                                               int(std::ceil(qreal(screen_.height) / ratio)))));
}

void CaptureOverlayWidget::CancelOnLayoutChange() {
    const auto cancel = [this] {
        // The isVisible check makes a signal that arrives after the dialog has already hidden do
        // nothing.
        if (isVisible()) done(Rejected);
    };
    connect(qApp, &QGuiApplication::screenAdded, this, cancel);
    connect(qApp, &QGuiApplication::screenRemoved, this, cancel);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, cancel);
    // Only screens present now are watched here; a screen added later is covered by screenAdded.
    for (QScreen* screen : QGuiApplication::screens()) connect(screen, &QScreen::geometryChanged, this, cancel);
}

OverlayOutcome CaptureOverlayWidget::Outcome() const {
    OverlayOutcome outcome;
    // Any phase other than Confirmed yields an outcome with no rectangle and no picture.
    outcome.confirmed = logic_->Phase() == OverlayPhase::Confirmed;
    if (!outcome.confirmed) return outcome;
    outcome.resultRect = logic_->ResultRect();
    try {
        outcome.picture = CopyScreenArea(frozen_, logic_->CaptureArea());
    } catch (const std::bad_alloc&) {
        outcome.picture.reset();  // confirmed without pixels: the capture keeps what it had
    }
    return outcome;
}

// An override-redirect window can be grabbed once the server has mapped it; until then the
// grab is refused and tried again shortly.
// Wayland has no grabs: the full-screen window has the keyboard and pointer while it is on top.
void CaptureOverlayWidget::GrabInput(int triesLeft) {
    if (ToolkitOnWayland()) return;
    // A retry that fires after this overlay was hidden, or was covered by a newer one, stops here.
    if (OpenOverlays().empty() || OpenOverlays().back() != this || !isVisible()) return;
    QWindow* window = windowHandle();
    // Both window grabs must succeed before the widget-level grabs are taken; otherwise the
    // attempt is repeated.
    const bool keyboard = window && window->setKeyboardGrabEnabled(true);
    const bool pointer = window && window->setMouseGrabEnabled(true);
    if (keyboard && pointer) {
        grabKeyboard();
        grabMouse();
        return;
    }
    // triesLeft counts down, so with kGrabTries the 200th attempt is the last. After that the
    // overlay runs without grabs.
    if (triesLeft > 1)
        QTimer::singleShot(kGrabRetryMilliseconds, this, [this, triesLeft] { GrabInput(triesLeft - 1); });
}

void CaptureOverlayWidget::ReleaseInput() {
    auto& open = OpenOverlays();
    const auto self = std::find(open.begin(), open.end(), this);
    // An overlay that is not in the list returns at once, so the calls from both Run and the
    // destructor do no harm.
    if (self == open.end()) return;
    const bool wasTop = std::next(self) == open.end();
    open.erase(self);
    releaseKeyboard();
    releaseMouse();
    if (QWindow* window = windowHandle()) {
        window->setKeyboardGrabEnabled(false);
        window->setMouseGrabEnabled(false);
    }
    hide();
    // Only the overlay that was on top hands over, and the next one down gets a full set of grab
    // tries.
    if (wasTop && !open.empty()) open.back()->GrabInput(kGrabTries);
}

ScreenPoint CaptureOverlayWidget::ToScreen(const QPointF& local) const {
    const qreal ratio = devicePixelRatioF();
    // Multiplies by the scale and floors. For example, logical (10.4, 3) at ratio 1.5 gives device
    // (15, 4).
    return {int32_t(std::floor(local.x() * ratio)), int32_t(std::floor(local.y() * ratio))};
}

void CaptureOverlayWidget::Apply(const OverlayReaction& reaction) {
    const qreal ratio = devicePixelRatioF();
    if (reaction.repaint) {
        const ScreenRect& r = *reaction.repaint;
        // The device rectangle has exclusive right and bottom edges and is rounded outward into an
        // inclusive logical QRect. For example, device (3,3)–(10,10) at ratio 2 becomes logical
        // (1,1)–(4,4).
        const QRect area(QPoint(int(std::floor(r.left / ratio)), int(std::floor(r.top / ratio))),
                         QPoint(int(std::ceil(r.right / ratio)) - 1, int(std::ceil(r.bottom / ratio)) - 1));
        update(area);
    }
    if (reaction.cursor) setCursor(OverlayCursorShape(*reaction.cursor));
    if (reaction.movePointerTo) {
        const ScreenPoint p = *reaction.movePointerTo;
        pointer_->MoveTo(p);
        // The server reports the move later, possibly after keys already typed; the logic
        // learns of it now so a following Enter fixes the corner where the pointer went.
        Apply(logic_->PointerMoved(p));
    }
    // The dialog is accepted only when the logic has reached Confirmed; any other end rejects it.
    if (reaction.finished) done(logic_->Phase() == OverlayPhase::Confirmed ? Accepted : Rejected);
}

void CaptureOverlayWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    for (const QRect& rect : event->region()) {
        // Each inclusive logical rectangle is widened to exclusive device edges. For example,
        // (0,0)–(9,9) at ratio 1.25 becomes device 0 to ceil(12.5) = 13.
        const ScreenRect area{int32_t(std::floor(rect.left() * ratio)), int32_t(std::floor(rect.top() * ratio)),
                              int32_t(std::ceil((rect.right() + 1) * ratio)),
                              int32_t(std::ceil((rect.bottom() + 1) * ratio))};
        try {
            const OverlayPicture picture = PaintOverlayArea(*logic_, frozen_, area, look_);
            if (picture.area.IsEmpty()) continue;
            // The QImage wraps the picture's buffer with a row stride of width×3 and is drawn
            // while that picture is still in scope.
            const QImage image(picture.pixels.pixels.data(), picture.pixels.width, picture.pixels.height,
                               qsizetype(picture.pixels.width) * 3, QImage::Format_RGB888);
            // The target is divided back by the ratio, so each device pixel of the picture lands
            // on one device pixel of the window.
            const QRectF target(double(picture.area.left) / ratio, double(picture.area.top) / ratio,
                                double(picture.area.Width()) / ratio, double(picture.area.Height()) / ratio);
            painter.drawImage(target, image);
        } catch (const std::bad_alloc&) {
            // When memory runs out, the requested rectangle is painted black instead of showing
            // stale content.
            painter.fillRect(rect, Qt::black);
        }
    }
}

void CaptureOverlayWidget::keyPressEvent(QKeyEvent* event) {
    KeyPress press;
    press.key = KeyOf(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    press.modifiers = {bool(modifiers & Qt::AltModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::MetaModifier)};
    const std::optional<ScreenPoint> pointer = pointer_->Position();
    // The given pointer's position is preferred; when it reports none, the cursor's current
    // position is read instead.
    press.pointer = pointer ? *pointer : ToScreen(mapFromGlobal(QCursor::pos(screen())));
    Apply(logic_->Key(press));
}

void CaptureOverlayWidget::mouseMoveEvent(QMouseEvent* event) {
    const ScreenPoint point = ToScreen(event->position());
    // The drawn pointer follows real moves even when pointer_ is the desktop's, so it is current
    // whenever it is used.
    drawnPointer_.MoveTo(point);
    Apply(logic_->PointerMoved(point));
}

void CaptureOverlayWidget::mousePressEvent(QMouseEvent* event) {
    Apply(logic_->Button(ButtonOf(event->button()), ButtonAction::Press));
}

void CaptureOverlayWidget::mouseReleaseEvent(QMouseEvent* event) {
    Apply(logic_->Button(ButtonOf(event->button()), ButtonAction::Release));
}

void CaptureOverlayWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    Apply(logic_->Button(ButtonOf(event->button()), ButtonAction::DoubleClick));
}
