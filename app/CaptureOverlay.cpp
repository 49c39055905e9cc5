#include "app/CaptureOverlay.h"

#include "app/OverlayCursors.h"
#include "app/Texts.h"
#include "app/WaylandSelectionGate.h"
#include "app/X11FocusKeeper.h"
#include "capture/FrozenScreen.h"
#include "capture/OverlayReadout.h"

#include <QApplication>
#include <QClipboard>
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
constexpr int kReleaseSettleMilliseconds = 100;

constexpr const char* kColourCopiedText = QT_TRANSLATE_NOOP("Grabora", "已复制");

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

// Lines of text in the font, each one text line high, without smoothing.
TextMask RenderTextMask(const QStringList& lines, const QFont& font) {
    QFont plain = font;
    plain.setStyleStrategy(QFont::NoAntialias);
    const QFontMetrics metrics(plain);
    int width = 1;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    QImage image(width, std::max(1, metrics.height() * int(lines.size())), QImage::Format_Grayscale8);
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setFont(plain);
        painter.setPen(Qt::white);
        for (int i = 0; i < lines.size(); ++i) painter.drawText(0, i * metrics.height() + metrics.ascent(), lines[i]);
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
        case Qt::Key_C: return OverlayKey::C;
        case Qt::Key_M: return OverlayKey::M;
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
        helpText_ = RenderTextMask({Texts::tr(kCropHelpText)}, Main().font());
        look_.helpText = &helpText_;
    }
    look_.highlightColour = HighlightColour();
    releaseSettle_.setSingleShot(true);
    releaseSettle_.setInterval(kReleaseSettleMilliseconds);
    connect(&releaseSettle_, &QTimer::timeout, this, &CaptureOverlay::ReleaseSettled);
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
    if (reaction.copyColourOf) {
        const ScreenPoint p = *reaction.copyColourOf;
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(ColourHexText(frozen_.row(p.y) + size_t(p.x) * 3)));
    }
    if (reaction.finished) loop_.exit();
}

OverlayPicture CaptureOverlay::Paint(const ScreenRect& area) const {
    if (!logic_) return {};
    if (!logic_->Guided()) return PaintOverlayArea(*logic_, frozen_, area, look_);
    // Each surface paints each repaint area: the text is rendered only when it changes.
    const QStringList text = ReadoutText();
    if (text != readoutText_) {
        readoutText_ = text;
        readoutMask_ = RenderTextMask(text, ReadoutFont());
    }
    OverlayLook look = look_;
    look.readout = &readoutMask_;
    return PaintOverlayArea(*logic_, frozen_, area, look);
}

QStringList CaptureOverlay::ReadoutText() const {
    const OverlayReadoutLines lines = ComposeOverlayReadout(*logic_, frozen_);
    QString colour = QString::fromStdString(lines.colour);
    if (logic_->ColourCopied()) colour += "   " + Texts::tr(kColourCopiedText);
    return {QString::fromStdString(lines.measure), colour};
}

// Sized to the readout's box in screen pixels, whatever the screen's scale.
QFont CaptureOverlay::ReadoutFont() const {
    QFont font = Main().font();
    font.setPixelSize((CaptureOverlayLogic::kReadoutHeight - 6) / 2 - 4);
    return font;
}

void CaptureOverlay::KeyPressed(const QKeyEvent& event, const OverlaySurface& surface) {
    if (Finished()) return;
    KeyPress press;
    press.key = KeyOf(event.key());
    if (releasedKey_ == press.key) {
        releaseSettle_.stop();
        releasedKey_.reset();
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    press.modifiers = {bool(modifiers & Qt::AltModifier), bool(modifiers & Qt::ControlModifier),
                       bool(modifiers & Qt::ShiftModifier), bool(modifiers & Qt::MetaModifier)};
    const std::optional<ScreenPoint> pointer = pointer_->Position();
    press.pointer = pointer ? *pointer : surface.ToPicture(surface.mapFromGlobal(QCursor::pos(surface.screen())));
    Apply(logic_->Key(press));
}

// The X server repeats a held key as a release and a press at one moment, which the toolkit does
// not always tell from the key let go: a release counts once no press of the key follows it soon.
void CaptureOverlay::KeyReleased(const QKeyEvent& event) {
    if (Finished() || event.isAutoRepeat()) return;
    releasedKey_ = KeyOf(event.key());
    releaseSettle_.start();
}

void CaptureOverlay::ReleaseSettled() {
    if (!Finished() && releasedKey_) Apply(logic_->KeyReleased(*releasedKey_));
    releasedKey_.reset();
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
