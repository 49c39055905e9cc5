/*
 * Builds the caption strip under the processed picture. DrawCaption turns the document's options
 * into a font and layout, asks the rasteriser first for the text's height and then for its one-bit
 * bitmap, and hands both to ComposeCaption, which grows the picture in place. The document's
 * BodyHeight marks where the strip begins, so each drawing replaces the strip before it instead of
 * stacking under it. An empty caption text shrinks the picture back to that body instead.
 */
#include "document/CaptionDrawing.h"

#include "document/CVistrelDoc.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// Takes an earlier strip away: the picture shrinks back to its body, in place.
void DropCaptionStrip(CVistrelDoc& document) {
    RgbImage* picture = document.ProcessedImage();
    const int32_t body = document.BodyHeight();
    // A body at or past the last row means there is no strip, so the picture is left alone.
    if (body < 0 || body >= picture->height) return;
    picture->height = body;
    picture->pixels.resize(size_t(picture->width) * size_t(body) * 3);
}

}  // namespace

std::optional<LogicalFont> CaptionFontFor(const DocumentOptions& options) {
    // A size the dialog would refuse never reaches the text engine (and NaN fails both tests).
    if (!(options.Size >= kSmallestCaptionSize && options.Size < kCaptionSizeLimit)) return std::nullopt;
    LogicalFont font = options.CaptionFont;
    // The size is cut toward zero before it is negated: 12.7 gives -12.
    font.height = -int32_t(options.Size);
    font.weight = options.Bold ? 700 : 400;
    font.italic = options.Italic ? 1 : 0;
    return font;
}

void ComposeCaption(RgbImage& picture, int32_t bodyHeight, int64_t textHeight, const MonoBitmap& text,
                    uint32_t backColor) {
    const int64_t width = picture.width;
    const int64_t body = std::clamp<int64_t>(bodyHeight, 0, picture.height);
    // Example: body 300 and textHeight 20 give 325 rows. Rows 300 to 324 become background, and
    // the text starts at row 305.
    const int64_t height = body + std::max<int64_t>(textHeight, 0) + kCaptionGap;
    if (!ImageSizeFits(width, height)) throw std::bad_alloc();
    // The body rows stay where they are; only the strip below them is written.
    picture.pixels.resize(size_t(width) * size_t(height) * 3, PixelBuffer::Fill::Overwrite);
    picture.height = int32_t(height);
    if (width == 0) return;

    const uint8_t background[3] = {uint8_t(backColor), uint8_t(backColor >> 8), uint8_t(backColor >> 16)};
    // Every row from the body down is repainted, so anything an earlier strip left there is
    // covered.
    for (int64_t y = body; y < height; ++y) {
        uint8_t* row = picture.row(int32_t(y));
        for (int64_t x = 0; x < width; ++x) std::memcpy(row + x * 3, background, 3);
    }

    const int64_t rows = std::min<int64_t>(text.height, height - body - kCaptionGap);
    const int64_t columns = std::min<int64_t>(text.width, width - kCaptionLeft);
    for (int64_t r = 0; r < rows; ++r) {
        const uint8_t* ink = text.ink.data() + size_t(r) * size_t(text.width);
        uint8_t* row = picture.row(int32_t(body + kCaptionGap + r)) + kCaptionLeft * 3;
        for (int64_t x = 0; x < columns; ++x)
            if (ink[x]) std::memset(row + x * 3, 0, 3);
    }
}

void DrawCaption(CVistrelDoc& document, TextRasteriser& rasteriser, SenderWindow sender) {
    const RgbImage* picture = document.ProcessedImage();
    if (!picture) return;
    if (document.CaptionText.empty()) {
        document.CaptionOn = 0;
        DropCaptionStrip(document);
        return;
    }
    // The caption counts as on from here, even when the font, the text engine or the memory then
    // stops the drawing.
    document.CaptionOn = 1;
    const std::optional<LogicalFont> font = CaptionFontFor(document);
    // A picture narrower than the margins leaves no room to lay text out in.
    if (!font || picture->width <= kCaptionGap) return;

    CaptionLayout layout{document.CaptionText, *font, CaptionAlign(std::clamp(document.Align, 0, 2)),
                         picture->width - kCaptionGap, kCaptionClipHeight};
    const std::optional<int64_t> textHeight = rasteriser.MeasureHeight(layout);
    if (!textHeight) return;
    try {
        // Checked before drawing, so text that could never fit is not drawn at all.
        if (!ImageSizeFits(picture->width, int64_t(document.BodyHeight()) + *textHeight + kCaptionGap))
            throw std::bad_alloc();
        // Text taller than the clip height is drawn only to 1000 rows, while the strip still gets
        // its full measured height.
        const int32_t rows = int32_t(std::clamp<int64_t>(*textHeight, 0, kCaptionClipHeight));
        const std::optional<MonoBitmap> text = rasteriser.Render(layout, rows);
        // A bitmap of any other shape than the one asked for is ignored, and the picture stays as
        // it was.
        if (!text || text->width != layout.width || text->height != rows ||
            text->ink.size() != size_t(text->width) * size_t(rows))
            return;
        ComposeCaption(*document.ProcessedImage(), document.BodyHeight(), *textHeight, *text,
                       uint32_t(document.BackColor));
    } catch (const std::bad_alloc&) {
        if (MessageSink* sink = document.Ports().messages) sink->ShowMessage(Translated(kOutOfMemoryText));
        return;
    }
    // Only a finished compose gets here; every early return above skips the clipboard.
    if (document.Clipboard && sender) document.CopyToClipboard(sender);
}
