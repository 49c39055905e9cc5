/*
 * Draws a QLabel as a link and opens its address through QDesktopServices. Three flags drive the
 * colour: mouseOver_ from enter and leave events, focusFlag_ from presses and focus changes, and
 * visited_ after a successful open. Each handler updates its flag and calls update(), and
 * paintEvent asks TextColour for the colour. Attach reads the label's text and Options, so it must
 * run after both are set.
 */
#include "app/CHyperLink.h"

#include "app/QtMessageSink.h"
#include "app/Texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

namespace {

QColor FromColorRef(uint32_t value) {
    // The low byte is red, the next green, the third blue: kLinkColour 0xFF0000 gives red 0, green
    // 0, blue 255.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QString ResultText(int code) {
    // Codes not listed fall to the last case, which shows the number.
    switch (code) {
        case 0: return Texts::tr("操作系统内存资源溢出。");
        case 2: return Texts::tr("指定的文件未找到。");
        case 3: return Texts::tr("指定的路径未找到。");
        case 5: return Texts::tr("操作系统拒绝访问指定的文件。");
        case 8: return Texts::tr("没有足够的内存完成操作。");
        case 11: return Texts::tr("此 .EXE 文件无效\n(非 Win32 .EXE 或 .EXE 图像错误)。");
        case 26: return Texts::tr("出现共享违例。");
        case 27: return Texts::tr("文件名关联不完整或无效。");
        case 28: return QStringLiteral("The DDE transaction could not\nbe completed because the request timed out.");
        case 29: return QStringLiteral("The DDE transaction failed.");
        case 30:
            return QStringLiteral(
                "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.");
        case 31: return Texts::tr("没有程序与指定的扩展名关联。");
        case 32: return Texts::tr("指定的动态链接库未找到。");
        default: return Texts::tr("出现了未知错误 (%1)。").arg(code);
    }
}

}  // namespace

QString LinkFailureText(int code) {
    return Texts::tr("打不开链接:\n\n") + ResultText(code);
}

CHyperLink::CHyperLink(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::ClickFocus);
}

void CHyperLink::Attach() {
    // Address and text each fill the other when empty; when both are empty, both stay empty.
    if (Address.isEmpty()) Address = text();
    if (text().isEmpty()) setText(Address);
    QFont underlined = font();
    underlined.setUnderline((Options & kUnderline) != 0);
    setFont(underlined);
    if (Options & kFitToText) FitToText();
    if (!(Options & kDefaultCursor)) setCursor(Qt::PointingHandCursor);
    setToolTip(Address);
    setFocusPolicy(Options & kFocusOnClick ? Qt::ClickFocus : Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

// Keeps the text's horizontal anchor (left, centre or right) and its vertical centre.
void CHyperLink::FitToText() {
    const QSize textSize = fontMetrics().size(Qt::TextSingleLine, text());
    const QRect old = geometry();
    int left = old.left();
    // Example: a 100-pixel label at x 0 with centre alignment and 40-pixel text gets left = 49 -
    // 20 = 29. With right alignment it gets 100 - 40 = 60.
    if (alignment() & Qt::AlignHCenter) left = old.center().x() - textSize.width() / 2;
    else if (alignment() & Qt::AlignRight) left = old.right() + 1 - textSize.width();
    const int top = old.center().y() - textSize.height() / 2;
    setGeometry(left, top, textSize.width(), textSize.height());
}

uint32_t CHyperLink::TextColour() const {
    // When its option is set, the hover colour wins over everything. Otherwise the focus colour
    // shows only while focusFlag_ is set and kNoFocusColour is clear; in every other case the
    // visited or plain link colour is used.
    if (mouseOver_ && (Options & kUseHoverColour)) return kHoverColour;
    if ((Options & kNoFocusColour) || !focusFlag_) return visited_ ? kVisitedColour : kLinkColour;
    return kFocusColour;
}

bool CHyperLink::OpenLink() {
    // QUrl::fromUserInput also accepts text without a scheme, such as a bare host name.
    if (QDesktopServices::openUrl(QUrl::fromUserInput(Address))) {
        visited_ = true;
        update();
        return true;
    }
    QApplication::beep();
    QtMessageSink messages;
    messages.SetParentWindow(window());
    // kUnknownOpenFailure is 1, which is not among ResultText's cases, so the message ends with
    // the unknown-error text carrying 1.
    messages.ShowMessage(LinkFailureText(kUnknownOpenFailure).toStdString());
    return false;
}

void CHyperLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(FromColorRef(TextColour()));
    painter.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, text());
}

void CHyperLink::enterEvent(QEnterEvent* event) {
    mouseOver_ = true;
    update();
    QLabel::enterEvent(event);
}

void CHyperLink::leaveEvent(QEvent* event) {
    mouseOver_ = false;
    update();
    QLabel::leaveEvent(event);
}

void CHyperLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QLabel::mousePressEvent(event);
    if (Options & kFocusOnClick) setFocus(Qt::MouseFocusReason);
    if (Options & kOpenOnButtonDown) OpenLink();
    // focusFlag_ is set on every left press, with or without kFocusOnClick, and mouseReleaseEvent
    // opens the link only when it is set.
    focusFlag_ = true;
    update();
}

void CHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QLabel::mouseReleaseEvent(event);
    // With kOpenOnButtonDown the press has already opened the link, so the release does nothing.
    if (focusFlag_ && !(Options & kOpenOnButtonDown)) OpenLink();
}

void CHyperLink::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) OpenLink();
    else QLabel::keyPressEvent(event);
}

void CHyperLink::focusInEvent(QFocusEvent* event) {
    focusFlag_ = true;
    update();
    QLabel::focusInEvent(event);
}

void CHyperLink::focusOutEvent(QFocusEvent* event) {
    focusFlag_ = false;
    // Losing focus also clears the hover flag, so the hover colour stays off until the mouse
    // enters again.
    mouseOver_ = false;
    update();
    QLabel::focusOutEvent(event);
}
