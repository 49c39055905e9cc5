#include "app/MarkTextBox.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QTextDocument>

#include <algorithm>

MarkTextBox::MarkTextBox(QWidget* parent, const QFont& font, const QColor& colour, const QString& text)
    : QPlainTextEdit(parent) {
    // The first line's top-left is the widget's, where the mark will draw it.
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(0);
    setViewportMargins(0, 0, 0, 0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    viewport()->setAutoFillBackground(false);
    setPlainText(text);
    moveCursor(QTextCursor::End);
    connect(this, &QPlainTextEdit::textChanged, this, &MarkTextBox::FitText);
    Restyle(font, colour);
}

void MarkTextBox::Restyle(const QFont& font, const QColor& colour) {
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, colour);
    colours.setColor(QPalette::Base, Qt::transparent);
    setPalette(colours);
    FitText();
}

void MarkTextBox::FitText() {
    const QFontMetrics metrics(font());
    const QStringList lines = toPlainText().split(u'\n');
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    // Room for the next character, so the text never scrolls inside the box.
    resize(width + metrics.height(), int(lines.size()) * metrics.lineSpacing() + metrics.descent() + 2);
}

void MarkTextBox::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        emit finished();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit cancelled();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MarkTextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    // Another window coming up (a menu, the input method's list, another program) leaves the box open.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) emit finished();
}
