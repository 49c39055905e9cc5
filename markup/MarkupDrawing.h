#pragma once
// Draws a markup onto the finished picture, item by item in list order. Redaction, pixelation
// and highlight are drawn here, exactly; shapes, lines, the pen, text and steps through a
// MarkPainter, which the platform provides (anti-aliased, with the system's fonts).

#include "markup/MarkupItems.h"
#include "picture/RgbImage.h"

#include <cstdint>

// A picture's pixels laid out as RgbImage's (RGB, rows of width * 3 bytes), writable: the
// painter needs nothing of the core's code, so a module of its own can hold it.
struct MarkCanvas {
    uint8_t* pixels = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

class MarkPainter {
public:
    virtual ~MarkPainter() = default;
    // Draws one shape, stroke, pen, text or step mark onto the canvas, clipped to it.
    virtual void Draw(const MarkCanvas& canvas, const MarkupItem& item) = 0;
};

// True when some item of the markup is drawn by a MarkPainter.
bool NeedsMarkPainter(const Markup& markup);

// Draws every item onto the picture. `painter` may be null only when !NeedsMarkPainter(markup).
// A markup without items leaves the picture as it was, byte for byte.
void DrawMarkup(RgbImage& picture, const Markup& markup, MarkPainter* painter);
