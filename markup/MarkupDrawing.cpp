/*
 * Applies a markup's items to the picture in list order. The three area marks are drawn here
 * through AreaMarks, and every other mark goes to the MarkPainter on a canvas over the picture's
 * own pixels, so a later area mark also changes whatever was painted before it.
 */
#include "markup/MarkupDrawing.h"

#include "markup/AreaMarks.h"

#include <algorithm>

namespace {
bool DrawnHere(const MarkupItem& item) {
    return std::holds_alternative<RedactMark>(item) || std::holds_alternative<HighlightMark>(item) ||
           std::holds_alternative<PixelateMark>(item);
}
}  // namespace

bool NeedsMarkPainter(const Markup& markup) {
    return std::any_of(markup.items.begin(), markup.items.end(),
                       [](const MarkupItem& item) { return !DrawnHere(item); });
}

void DrawMarkup(RgbImage& picture, const Markup& markup, MarkPainter* painter) {
    // An empty picture returns before any item, so the painter is never called.
    if (picture.empty()) return;
    for (const MarkupItem& item : markup.items) {
        if (const auto* redaction = std::get_if<RedactMark>(&item)) {
            DrawRedaction(picture, *redaction);
        } else if (const auto* highlight = std::get_if<HighlightMark>(&item)) {
            DrawHighlight(picture, *highlight);
        } else if (const auto* pixelation = std::get_if<PixelateMark>(&item)) {
            DrawPixelation(picture, *pixelation);
        } else {
            painter->Draw({picture.pixels.data(), picture.width, picture.height}, item);
        }
    }
}
