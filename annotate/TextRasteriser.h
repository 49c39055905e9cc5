#pragma once
// What the caption needs from the platform's text engine: the height of word-wrapped text and
// the text drawn in one-bit black on white. The Qt layer implements it; tests use a fake.

#include "settings/DocumentOptions.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class CaptionAlign { Left = 0, Centre = 1, Right = 2 };

// Text laid out in a rectangle from (0, 0) to (width, clipHeight): wrapped between words at
// `width` (a typed line break always starts a new line), each line aligned, no prefix
// characters; drawing is clipped to the rectangle, measuring is not.
struct CaptionLayout {
    std::string text;  // UTF-8
    LogicalFont font;  // height < 0: character height in pixels
    CaptionAlign align = CaptionAlign::Left;
    int32_t width = 0;
    int32_t clipHeight = 0;
};

// One-bit pixels, one byte each: 1 black (ink), 0 white.
struct MonoBitmap {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> ink;
};

class TextRasteriser {
public:
    virtual ~TextRasteriser() = default;
    // The full height of the laid-out text in pixels; nothing when the font cannot be made.
    virtual std::optional<int64_t> MeasureHeight(const CaptionLayout& layout) = 0;
    // The first `rows` rows of the laid-out text, layout.width pixels wide, without
    // anti-aliasing; nothing when drawing fails.
    virtual std::optional<MonoBitmap> Render(const CaptionLayout& layout, int32_t rows) = 0;
};
