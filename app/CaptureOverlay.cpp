#include "app/CaptureOverlay.h"

#include "app/OverlayCursors.h"
#include "app/Texts.h"
#include "app/WaylandSelectionGate.h"
#include "app/X11FocusKeeper.h"
#include "capture/FrozenScreen.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <new>

namespace {

constexpr int kGrabRetryMilliseconds = 10;
constexpr int kGrabTries = 200;

// Overlays open at this moment, the newest last: when one on top closes, the one below takes
// the keyboard and pointer back.
std::vector<CaptureOverlay*>& OpenOverlays() {
    static std::vector<CaptureOverlay*> open;
    return open;
}

uint32_t HighlightColour() {
    const QColor colour = QApplication::palette().color(QPalette::Highlight);
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}

// One line of text in the font, one text line high, without smoothing.
TextMask RenderTextMask(const QString& text, const QFont& font) {
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(plain);
    QImage image(std::max(1, metrics.horizontalAdvance(text)), std::max(1, metrics.height()),
                 QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(plain);
        painter.setPen(Qt::white);
        painter.drawText(0, metrics.ascent(), text);
    }
    TextMask mask;
    mask.width = image.width();
    mask.height = image.height();
    mask.ink.resize(size_t(mask.width) * size_t(mask.height));
    for (int y = 0; y < mask.height; ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < mask.width; ++x) mask.ink[size_t(y) * size_t(mask.width) + size_t(x)] = row[x] >= 128;
    }
    return mask;
}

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

}  // namespace

CaptureOverlay::CaptureOverlay(const OverlaySetup& setup, RgbImage frozen,
                               const std::vector<OverlaySurfacePlacement>& surfaces, const WindowTree* windows,
                               bool ownWindowsComparable, OverlayPointer* pointer, OverlaySurfaceSteering* steering)
    : setup_(setup),
      frozen_(std::move(frozen)),
      windows_(windows),
      ownWindowsComparable_(ownWindowsComparable),
      pointer_(pointer ? pointer : &drawnPointer_),
      steering_(steering) {
    // Each surface is a window of its own: a compositor places a child window beside its parent,
    // not full screen on another output. One alone keeps the other windows from input; several
    // would block each other, since a modal window blocks every window shown before it.
    for (const OverlaySurfacePlacement& placement : surfaces) {
        surfaces_.push_back(std::make_unique<OverlaySurface>(*this, placement, nullptr));
        surfaces_.back()->setWindowTitle(setup.mode == OverlayMode::Window ? QString::fromUtf8(kWindowModeTitle)
                                                                           : QGuiApplication::applicationName());
    }
    if (surfaces_.size() == 1) Main().setWindowModality(Qt::ApplicationModal);
    if (setup.mode == OverlayMode::Crop) {
        helpText_ = RenderTextMask(Texts::tr(kCropHelpText), Main().font());
        look_.helpText = &helpText_;
    }
    look_.highlightColour = HighlightColour();
}

CaptureOverlay::~CaptureOverlay() {
    ReleaseInput();
}

OverlayOutcome CaptureOverlay::Run() {
    // The native window exists before the logic, which skips it when picking windows.
    const WindowId ownWindow = ownWindowsComparable_ ? WindowId(Main().winId()) : kNoWindow;
    logic_.emplace(setup_, ScreenSize{frozen_.width, frozen_.height}, windows_, ownWindow);
    const OverlayReaction opening = logic_->Open();
    if (opening.finished) return Outcome();

    CancelOnLayoutChange();
    // Ending the program (a logout, SIGTERM) ends the capture unconfirmed.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CaptureOverlay::Cancel);
    OpenOverlays().push_back(this);
    const X11FocusKeeper focus;
    // The main surface last: the output the user is on keeps the focus.
    for (auto surface = surfaces_.rbegin(); surface != surfaces_.rend(); ++surface) (*surface)->ShowInPlace(steering_);
    Main().raise();
    Main().activateWindow();
    drawnPointer_.MoveTo(Main().ToPicture(Main().mapFromGlobal(QCursor::pos(Main().screen()))));
    GrabInput(kGrabTries);
    Apply(opening);
    if (!Finished()) loop_.exec();
    ReleaseInput();
    return Outcome();  // the focus goes back as `focus` ends, after the surfaces were hidden
}

void CaptureOverlay::CancelOnLayoutChange() {
    connect(qApp, &QGuiApplication::screenAdded, this, &CaptureOverlay::Cancel);
    connect(qApp, &QGuiApplication::screenRemoved, this, &CaptureOverlay::Cancel);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &CaptureOverlay::Cancel);
    for (QScreen* screen : QGuiApplication::screens())
        connect(screen, &QScreen::geometryChanged, this, &CaptureOverlay::Cancel);
}

void CaptureOverlay::Cancel() {
    if (Finished()) return;
    cancelled_ = true;
    loop_.exit();
}

bool CaptureOverlay::Finished() const {
    if (!logic_) return true;
    return cancelled_ || logic_->Phase() == OverlayPhase::Confirmed || logic_->Phase() == OverlayPhase::Cancelled;
}

OverlayOutcome CaptureOverlay::Outcome() const {
    OverlayOutcome outcome;
    outcome.confirmed = !cancelled_ && logic_->Phase() == OverlayPhase::Confirmed;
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
void CaptureOverlay::GrabInput(int triesLeft) {
    if (ToolkitOnWayland()) return;
    if (OpenOverlays().empty() || OpenOverlays().back() != this || !Main().isVisible()) return;
    QWindow* window = Main().windowHandle();
    const bool keyboard = window && window->setKeyboardGrabEnabled(true);
    const bool pointer = window && window->setMouseGrabEnabled(true);
    if (keyboard && pointer) {
        Main().grabKeyboard();
        Main().grabMouse();
        return;
    }
    if (triesLeft > 1)
        QTimer::singleShot(kGrabRetryMilliseconds, this, [this, triesLeft] { GrabInput(triesLeft - 1); });
}

void CaptureOverlay::ReleaseInput() {
    auto& open = OpenOverlays();
    const auto self = std::find(open.begin(), open.end(), this);
    if (self == open.end()) return;
    const bool wasTop = std::next(self) == open.end();
    open.erase(self);
    Main().releaseKeyboard();
    Main().releaseMouse();
    if (QWindow* window = Main().windowHandle()) {
        window->setKeyboardGrabEnabled(false);
        window->setMouseGrabEnabled(false);
    }
    for (const auto& surface : surfaces_) surface->hide();
    if (wasTop && !open.empty()) open.back()->GrabInput(kGrabTries);
}

void CaptureOverlay::Apply(const OverlayReaction& reaction) {
    if (reaction.repaint)
        for (const auto& surface : surfaces_) surface->RepaintPicture(*reaction.repaint);
    if (reaction.cursor)
        for (const auto& surface : surfaces_) surface->setCursor(OverlayCursorShape(*reaction.cursor));
    if (reaction.movePointerTo) {
        const ScreenPoint p = *reaction.movePointerTo;
        pointer_->MoveTo(p);
        // The server reports the move later, possibly after keys already typed; the logic
        // learns of it now so a following Enter fixes the corner where the pointer went.
        Apply(logic_->PointerMoved(p));
    }
    if (reaction.finished) loop_.exit();
}

OverlayPicture CaptureOverlay::Paint(const ScreenRect& area) const {
    if (!logic_) return {};
    if (!logic_->Guided()) return PaintOverlayArea(*logic_, frozen_, area, look_);
    // Each surface paints each repaint area: the text is rendered only when it changes.
    const QString text = ReadoutText();
    if (text != readoutText_) {
        readoutText_ = text;
        readoutMask_ = RenderTextMask(text, ReadoutFont());
    }
    OverlayLook look = look_;
    look.readout = &readoutMask_;
    return PaintOverlayArea(*logic_, frozen_, area, look);
}

// Where the first corner is chosen, its position; then the selection's size; and the colour of
// the pixel under the point, as a colour is written in style sheets.
QString CaptureOverlay::ReadoutText() const {
    const ScreenPoint p = logic_->ActivePoint();
    const std::optional<ScreenRect> selection = logic_->Selection();
    QString text = selection ? QString("%1 × %2").arg(selection->Width()).arg(selection->Height())
                             : QString("%1, %2").arg(p.x).arg(p.y);
    // The second point lies just past the selection: the pixel under the pointer is the one before it.
    const ScreenPoint pixel = selection ? ScreenPoint{p.x - 1, p.y - 1} : p;
    if (pixel.x >= 0 && pixel.y >= 0 && pixel.x < frozen_.width && pixel.y < frozen_.height) {
        const uint8_t* rgb = frozen_.row(pixel.y) + size_t(pixel.x) * 3;
        text += QString("    #%1%2%3")
                    .arg(rgb[0], 2, 16, QChar('0'))
                    .arg(rgb[1], 2, 16, QChar('0'))
                    .arg(rgb[2], 2, 16, QChar('0'));
    }
    return text;
}

// Sized to the readout's box in screen pixels, whatever the screen's scale.
QFont CaptureOverlay::ReadoutFont() const {
    QFont font = Main().font();
    font.setPixelSize(CaptureOverlayLogic::kReadoutHeight - 10);
    return font;
}

void CaptureOverlay::KeyPressed(const QKeyEvent& event, const OverlaySurface& surface) {
    if (Finished()) return;
    KeyPress press;
    press.key = KeyOf(event.key());
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    press.modifiers = {bool(modifiers & Qt::AltModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::MetaModifier)};
    const std::optional<ScreenPoint> pointer = pointer_->Position();
    press.pointer = pointer ? *pointer : surface.ToPicture(surface.mapFromGlobal(QCursor::pos(surface.screen())));
    Apply(logic_->Key(press));
}

void CaptureOverlay::PointerMoved(ScreenPoint point) {
    if (Finished()) return;
    drawnPointer_.MoveTo(point);
    Apply(logic_->PointerMoved(point));
}

void CaptureOverlay::Button(MouseButton button, ButtonAction action) {
    if (Finished()) return;
    Apply(logic_->Button(button, action));
}
