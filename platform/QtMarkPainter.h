#pragma once
// Draws the marks that need a drawing toolkit (shapes, lines and arrows, the pen, text and
// steps) with QPainter straight onto the picture's pixels, anti-aliased. Needs a
// QGuiApplication for the fonts. Calls from several threads are taken one at a time.

#include "markup/MarkupDrawing.h"

#include <QFont>

// The font a text mark is drawn in: its family, or the toolkit's default one when it names none
// (an empty family name would match whatever the font configuration puts first, often a serif).
QFont MarkTextFont(const TextMark& text);

class QtMarkPainter : public MarkPainter {
public:
    void Draw(const MarkCanvas& canvas, const MarkupItem& item) override;
};
