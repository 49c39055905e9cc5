/*
 * Estimates a control's text room from its font and style metrics, without laying it out. Each
 * supported kind adds its own surroundings to the size of its text lines: frame and margin for
 * push buttons, indicator and spacing for check and radio buttons, a side inset for group box
 * titles. Mnemonic ampersands are stripped first so they add no width.
 */
#include "app/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace {

// The text as drawn: a single "&" marks the mnemonic and is not shown, "&&" shows one.
QString ShownText(QString text) {
    // A placeholder character keeps each doubled ampersand from being removed with the single
    // ones, so "Save && &Quit" becomes "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

QSize LinesRoom(const QFontMetrics& metrics, const QString& text) {
    const QStringList lines = ShownText(text).split(u'\n');
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    // Width is that of the widest line and height counts every line; two lines at a font height of
    // 17 give 34.
    return QSize(width, metrics.height() * int(lines.size()));
}

}  // namespace

QSize TextRoom(const QWidget* control) {
    const QFontMetrics metrics = control->fontMetrics();
    const QStyle* style = control->style();
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        auto* tool = qobject_cast<const QToolButton*>(control);
        if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)) return {};
        QSize room = LinesRoom(metrics, button->text());
        if (qobject_cast<const QPushButton*>(control)) {
            const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, control);
            // Half the button margin plus the frame is added on each side. With a margin of 6 and
            // a frame of 2, the text gains 10 pixels of width and 4 of height.
            return room +
                   QSize(2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, control) / 2 + frame), 2 * frame);
        }
        const bool radio = qobject_cast<const QRadioButton*>(control) != nullptr;
        const int indicator = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                                 nullptr, control);
        const int spacing = style->pixelMetric(
            radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, control);
        return QSize(indicator + spacing + room.width(), room.height());
    }
    if (auto* label = qobject_cast<const QLabel*>(control)) {
        if (label->text().isEmpty() || label->wordWrap()) return {};
        return LinesRoom(metrics, label->text());
    }
    if (auto* group = qobject_cast<const QGroupBox*>(control)) {
        if (group->title().isEmpty()) return {};
        // The title sits inside the frame, a few pixels in from each side.
        return LinesRoom(metrics, group->title()) + QSize(2 * metrics.averageCharWidth(), 0);
    }
    return {};
}
