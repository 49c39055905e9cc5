#pragma once
// The caption's text engine over Qt: word-wrapped, aligned text without anti-aliasing, drawn
// black on white and read back as one-bit pixels. Needs a QGuiApplication. Calls from several
// threads (the command-line tool's workers) are taken one at a time.

#include "annotate/TextRasteriser.h"

class QtTextRasteriser : public TextRasteriser {
public:
    std::optional<int64_t> MeasureHeight(const CaptionLayout& layout) override;
    std::optional<MonoBitmap> Render(const CaptionLayout& layout, int32_t rows) override;
};
